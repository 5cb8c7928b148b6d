/*
 * Turns a panel's measurements and piece counts into the lines and texts that the drawings share.
 * makePanel converts metres to pixels once, and the drawing methods then take their edges and
 * column positions from the Panel. wallColumn and ceilingColumn settle the values and optional
 * rows that column() writes; the rectangle column() returns can go to note(), which moves its
 * hints clear of it. The methods share one canvas and hand its pen back in outline colour, one
 * pixel wide, because some lines are drawn without setting the pen first. For Lang::None the lines
 * still appear but the texts do not.
 */
#include "drawing/panelparts.h"

#include "drawing/drawingrules.h"
#include "i18n/drawing_texts.h"

#include <algorithm>

namespace stavex::drawing {

int Panel::right() const {
    return pixel(static_cast<long double>(P) + 50);
}

// The two parts are not merged into P + 110: only P + 60 goes through pixel(). A 4 m panel has P =
// 400, so its right edge is at 450 and its column at 510.
int Panel::columnX() const {
    return pixel(static_cast<long double>(P) + 60) + 50;
}

Panel makePanel(double widthMetres, double heightMetres, int y0) {
    Panel panel;
    panel.P = static_cast<double>(kPixelsPerMetre * widthMetres);
    panel.Q = static_cast<double>(kPixelsPerMetre * heightMetres);
    panel.y0 = y0;
    // A 2.5 m high panel at y0 = 0 has Q = 250 and its bottom at 300, which is 250 below top().
    panel.bottom = y0 + pixel(static_cast<long double>(panel.Q) + 50);
    return panel;
}

ColumnRows wallColumn(const SharedState &s, const WallCounts &c) {
    ColumnRows rows;
    rows.boardWidth = s.RoomStripWidth;
    rows.boardLength = s.RoomStripLength;
    rows.boardCount = c.strips;
    rows.cd60x4 = c.cd60x4;
    rows.cd60x3 = c.cd60x3;
    // With no UD27 profiles the optional stays empty, and column() then skips those rows instead
    // of writing a zero.
    if (c.ud27x3 != 0)
        rows.ud27x3 = roundToHundredths(c.ud27x3);
    // Halves go to the even neighbour: 2.5 hangers show as 2 and 3.5 as 4.
    rows.hangers = static_cast<double>(roundHalfEven(c.hangers));
    rows.nails = c.nails;
    rows.screws = c.screws;
    return rows;
}

ColumnRows ceilingColumn(const SharedState &s, double strips, double length, double width) {
    ColumnRows rows;
    rows.boardWidth = s.RoomStripWidth;
    rows.boardLength = s.RoomStripLength;
    rows.boardCount = strips;
    rows.cd60x4 = s.CeilingCd60x4Count;
    rows.cd60x3 = s.CeilingCd60x3Count;
    // Set even when the count is 0, so a ceiling, unlike a wall, shows the UD27 rows in every
    // case.
    rows.ud27x3 = roundToHundredths(s.CeilingUd27x3Count);
    rows.hangers = s.CeilingHangerCount;
    rows.nails = s.CeilingNailCount;
    rows.screws = s.CeilingScrew9Count;
    // The limit itself counts: 4 m by 3.2 m shows an area of 12.8, while a narrower ceiling leaves
    // the area empty.
    if (width >= 3.2)
        rows.area = roundToHundredths(static_cast<long double>(length) * width);
    return rows;
}

// Only a reference to the canvas is kept, so the canvas must outlive the painter.
PanelPainter::PanelPainter(Canvas &canvas, i18n::Lang lang) : m_canvas(canvas), m_lang(lang) {}

QString PanelPainter::text(const char *key) const {
    return i18n::drawingText(key, m_lang);
}

void PanelPainter::label(int x, int y, const QString &text, float angle) {
    if (m_lang == i18n::Lang::None || text.isEmpty())
        return;
    // Font and angle are set for each text, so a label after an upright one does not depend on
    // what that one left behind.
    m_canvas.setFont(QStringLiteral("Times New Roman"), 10);
    CanvasSetAngle(m_canvas, angle);
    m_canvas.textOut(x, y, text);
}

void PanelPainter::coloredLine(const QColor &color, int x1, int y1, int x2, int y2) {
    m_canvas.setPenColor(color);
    m_canvas.line(x1, y1, x2, y2);
    // The pen goes back to outline colour here; its width is left alone.
    m_canvas.setPenColor(outlineColor());
}

void PanelPainter::outline(const Panel &panel, int topStartX) {
    const int right = panel.right();
    m_canvas.setPenColor(outlineColor());
    m_canvas.setPenWidth(2);
    m_canvas.line(topStartX, panel.top(), right, panel.top());
    m_canvas.line(50, panel.bottom, right, panel.bottom);
    m_canvas.line(50, panel.top(), 50, panel.bottom);
    m_canvas.line(right, panel.top(), right, panel.bottom);
    // Back to one pixel, since the other line methods do not set a width themselves.
    m_canvas.setPenWidth(1);
}

void PanelPainter::joints(const Panel &panel, long double stepPx, int y1, int y2) {
    const long double count = countRuleA(panel.P, stepPx);
    forEachLine(count, stepPx, 50, -2, m_canvas.size().width() + 2,
                [&](int x) { coloredLine(jointColor(), x, y1, x, y2); });
}

void PanelPainter::rows(const Panel &panel, const QColor &color, long double count,
                        long double stepPx, long double offset) {
    const int right = panel.right();
    forEachLine(count, stepPx, panel.y0 + offset, -2, m_canvas.size().height() + 2,
                [&](int y) { coloredLine(color, 50, y, right, y); });
}

void PanelPainter::splices(const Panel &panel, long double stepPx) {
    // Offset 50 is the panel's top edge relative to y0, so splices are measured from that edge.
    rows(panel, spliceColor(), countRuleA(panel.Q, stepPx), stepPx, 50);
}

void PanelPainter::supports(const Panel &panel, double spacing) {
    long double stepPx = 0;
    // The comparison is exact: any spacing other than 3.0 or 1.5 draws no supports.
    if (spacing == 3.0)
        stepPx = 300;
    else if (spacing == 1.5)
        stepPx = 150;
    else
        return;
    // Only whole spacings count: a 7 m panel with 3 m supports gives 700 / 300, so 2 supports.
    const long double count = wholeCount(panel.P / stepPx);
    const long double marks = countRuleB(panel.Q);
    const int width = m_canvas.size().width();
    const int height = m_canvas.size().height();
    // The margin is 4 here, not 2, because fixing marks reach 2 pixels to either side of their
    // support. Each support is drawn before its marks, which would otherwise be painted over where
    // they cross it.
    forEachLine(count, stepPx, 50, -4, width + 4, [&](int x) {
        coloredLine(frameColor(), x, panel.top(), x, panel.bottom);
        forEachLine(marks, 50, panel.top(), -2, height + 2,
                    [&](int y) { coloredLine(fixingColor(), x - 2, y, x + 2, y); });
    });
}

void PanelPainter::wallBattens(const Panel &panel, double battenStep, double battenIndex) {
    long double divisor = 0;
    if (battenIndex == 1)
        divisor = 50;
    else if (battenIndex == 2)
        divisor = 60;
    else if (battenIndex == 3)
        divisor = 70;
    else
        return;
    // Count and distance come from separate arguments, so the caller must pass a matching pair.
    // With Q = 250, index 2 gives 250 / 60, so 4 battens, and battenStep 0.6 sets them 60 pixels
    // apart.
    rows(panel, frameColor(), wholeCount(panel.Q / divisor), kPixelsPerMetre * battenStep, 30);
}

void PanelPainter::topDimensionLine(const Panel &panel) {
    const int y0 = panel.y0;
    const int right = panel.right();
    m_canvas.setPenColor(outlineColor());
    m_canvas.line(50, y0 + 26, right, y0 + 26);
    m_canvas.line(50, y0 + 19, 50, y0 + 50);
    m_canvas.line(right, y0 + 19, right, y0 + 50);
}

void PanelPainter::dimensions(const Panel &panel, const QString &title, int titleShift) {
    const long double P = panel.P;
    const long double Q = panel.Q;
    const int y0 = panel.y0;
    // With P = 400 and a shift of -25 the title starts at x = 200.
    label(pixel((P + 50) / 2 + titleShift), y0 + 10, title);
    topDimensionLine(panel);
    // Dividing Q by 100 gives back metres. The text runs upwards, so its start lies 25 pixels
    // below the middle: for Q = 250 that is y0 + 175.
    label(pixel(P + 60), y0 + pixel((Q + 50) / 2 + 25), formatNumber(Q / 100) + text("metres"), 90);
    const int x = pixel(P + 75);
    // These lines rely on the outline pen that topDimensionLine() has set.
    m_canvas.line(x, panel.top(), x, panel.bottom);
    m_canvas.line(panel.right(), panel.top(), pixel(P + 81), panel.top());
    m_canvas.line(panel.right(), panel.bottom, pixel(P + 81), panel.bottom);
}

void PanelPainter::boardWidthLabel(double boardWidth, int textY) {
    m_canvas.setPenColor(outlineColor());
    m_canvas.line(110, 74, 27, 74);
    // The factor 100 serves here as centimetres per metre: a 0.25 m board reads 25.
    label(55, textY, formatNumber(kPixelsPerMetre * boardWidth) + text("centimetres"));
}

void PanelPainter::group(int x, int y, const char *heading, const char *kind, double count) {
    label(x, y, text(heading));
    label(x, y + 15, text(kind));
    label(x, y + 30, formatNumber(count) + text("pieces"));
}

QRect PanelPainter::column(const Panel &panel, int firstRow, const ColumnRows &rows) {
    if (m_lang == i18n::Lang::None)
        return QRect();
    // Remembers how many texts the canvas already holds, so that the returned rectangle covers
    // this column alone.
    const std::size_t before = m_canvas.textCells().size();
    const int x = panel.columnX();
    const int y = panel.y0 + firstRow;
    label(x, y, text("stripsFor"));
    label(x, y + 15,
          text("sheathing") + formatNumber(rows.boardWidth) + text("times") +
              formatNumber(rows.boardLength) + text("metres"));
    label(x, y + 30, formatNumber(rows.boardCount) + text("strips"));
    group(x, y + 50, "profile", "cd60x4", rows.cd60x4);
    group(x, y + 100, "profile", "cd60x3", rows.cd60x3);
    // Row positions are fixed, so a skipped group leaves a gap and the groups below keep their
    // places.
    if (rows.ud27x3)
        group(x, y + 150, "profile", "ud27x3", *rows.ud27x3);
    group(x, y + 200, "hanger", "hangerKind", rows.hangers);
    if (rows.nails != 0)
        group(x, y + 250, "nails", "nailsFor", rows.nails);
    else
        group(x, y + 250, "screw", "screw9", rows.screws);
    if (rows.area) {
        label(x, y + 300, text("areaHeading"));
        label(x, y + 315, text("area"));
        label(x, y + 330, formatNumber(*rows.area) + text("squareMetres"));
    }
    return cellsSince(before);
}

QRect PanelPainter::cellsSince(std::size_t first) const {
    QRect all;
    const std::vector<QRect> &cells = m_canvas.textCells();
    // Uniting with a null rectangle gives the other one, so the first cell needs no special case
    // and no cells give a null result.
    for (std::size_t i = first; i < cells.size(); ++i)
        all |= cells[i];
    return all;
}

int PanelPainter::below(int y, const QRect &area, const QRect &clear) {
    // area is given as if y were 0. A null clear intersects nothing, so y comes back unchanged
    // when no column was written.
    if (area.translated(0, y).intersects(clear))
        return clear.bottom() + 1 + kTextGap;
    return y;
}

void PanelPainter::note(int y, const char *key1, const char *key2, const QRect &column) {
    // On a narrow panel the hint would run into the quantity column: it then
    // starts under the column.
    m_canvas.setFont(QStringLiteral("Times New Roman"), 10);
    const QString first = text(key1);
    const QString second = text(key2);
    const QSize one = m_canvas.textSize(first);
    const QSize two = m_canvas.textSize(second);
    // Left edge and line distance must match the two label() calls below, or the overlap test
    // checks the wrong place.
    const QRect area(50, 0, std::max(one.width(), two.width()), 15 + two.height());
    const int top = below(y, area, column);
    label(50, top, first);
    label(50, top + 15, second);
}

} // namespace stavex::drawing
