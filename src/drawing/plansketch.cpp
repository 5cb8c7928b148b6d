/*
 * Builds the plan window's sketch as a list of drawing steps, paints such lists onto a lasting
 * bitmap and prepares the window's label texts. The add functions append steps in fixed pixel
 * positions; order matters, because rectangles are filled white and wipe what lies under them, so
 * the frame goes in first. SketchBitmap paints each new sketch over the former ones and keeps the
 * steps that may still show, from which it redraws itself at another screen density. The label
 * functions are separate from this and return nothing for a language without texts.
 */
#include "drawing/plansketch.h"

#include "base/numbertext.h"
#include "base/rounding.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "i18n/plan_texts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace stavex::drawing {

namespace {

// Takes a size but stores the far corner, which lies just outside the painted pixels: x1 = 64 with
// w = 100 stores 164 and paints up to 163.
void rect(Sketch &s, int x1, int y1, int w, int h) {
    s.push_back({SketchOp::Kind::Rectangle, x1, y1, x1 + w, y1 + h, PlanColor::Black});
}

void fill(Sketch &s, int x1, int y1, int w, int h, PlanColor color) {
    s.push_back({SketchOp::Kind::Fill, x1, y1, x1 + w, y1 + h, color});
}

void line(Sketch &s, int x1, int y1, int x2, int y2, PlanColor color = PlanColor::Black) {
    s.push_back({SketchOp::Kind::Line, x1, y1, x2, y2, color});
}

// The four board rows of a wall, at the same heights in both walls.
constexpr int kWallRows[] = {116, 125, 136, 148};

} // namespace

QRgb planRgb(PlanColor color) {
    switch (color) {
    case PlanColor::Black:
        return qRgb(0, 0, 0);
    case PlanColor::White:
        return qRgb(255, 255, 255);
    case PlanColor::Red:
        return qRgb(236, 0, 0);
    case PlanColor::Green:
        return qRgb(23, 119, 23);
    case PlanColor::Orange:
        return qRgb(255, 191, 0);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new colour lacks its case.
    return qRgb(0, 0, 0);
}

// The three rectangles take in the ceiling (rows 20 to 69) and the two walls (rows 110 to 159).
// Their white filling also clears an earlier sketch's openings and lines there, which is how a
// lasting bitmap gets a fresh plan.
void addFrame(Sketch &sketch) {
    rect(sketch, 64, 20, 100, 50);
    rect(sketch, 64, 110, 100, 50);
    rect(sketch, 165, 110, 80, 50);
}

void addWindow(Sketch &sketch) {
    rect(sketch, 94, 126, 30, 20);
    // One pixel smaller on each side than the rectangle, so its black outline (94 to 123 across)
    // stays visible around the red.
    fill(sketch, 95, 127, 28, 18, PlanColor::Red);
}

void addDoor(Sketch &sketch) {
    rect(sketch, 204, 125, 15, 30);
    fill(sketch, 205, 126, 13, 28, PlanColor::Red);
}

void addFirstWallLines(Sketch &sketch, bool withWindow) {
    if (withWindow) {
        // The uprights stand at 93 and 124, directly beside the window's outline, and the board
        // rows stop at them so that no line crosses the window.
        line(sketch, 93, 110, 93, 160);
        line(sketch, 124, 110, 124, 160);
        for (int y : kWallRows) {
            line(sketch, 64, y, 93, y);
            line(sketch, 124, y, 163, y);
        }
        line(sketch, 93, 117, 124, 117);
    } else {
        line(sketch, 113, 110, 113, 160);
        // End points are not painted, so the rows stop at 162, just inside the frame's edge at
        // 163.
        for (int y : kWallRows)
            line(sketch, 65, y, 163, y);
    }
}

void addSecondWallLines(Sketch &sketch, bool withDoor) {
    if (withDoor) {
        // Same scheme as for the window: the door's outline covers 204 to 218, so the uprights
        // stand at 203 and 219.
        line(sketch, 203, 110, 203, 160);
        line(sketch, 219, 110, 219, 160);
        for (int y : kWallRows) {
            line(sketch, 166, y, 203, y);
            line(sketch, 219, y, 245, y);
        }
        line(sketch, 203, 118, 219, 118);
    } else {
        line(sketch, 215, 110, 215, 160);
        for (int y : kWallRows)
            line(sketch, 166, y, 245, y);
    }
}

void addCeilingRows(Sketch &sketch, double n, i18n::Lang lang, const QString &input) {
    // Divides before anything is appended, so a zero n leaves the sketch as it was.
    const long double spacing = calc::intPart(calc::checkedDiv(50, n, lang, input));
    // Centres the rows in the 50 pixels of the ceiling. For n = 5 the spacing is 10 and the offset
    // 5, giving rows at 25, 35, 45, 55 and 65; for n = 4 they are 12 apart, from 27 to 63.
    const long double offset = calc::intPart((spacing + 50 - n * spacing) / 2);
    // The first row is drawn even when n < 1. Rows 0 pixels apart all fall on one
    // pixel row; rows at least 1 pixel apart are at most 50 (n <= 50).
    const long double rows = std::max<long double>(roundHalfEven(n), 1);
    const long double count = spacing == 0 ? 1 : std::min<long double>(rows, 64);
    const long double top = 20 + roundHalfEven(offset);
    for (int k = 0; k < static_cast<int>(count); ++k) {
        const long double y = top + k * spacing;
        // Tested while y is still a long double: a tiny n makes the spacing huge, and converting
        // such a value to int would be undefined.
        if (y < 0 || y >= kSketchHeight)
            continue;
        line(sketch, 64, static_cast<int>(y), 164, static_cast<int>(y), PlanColor::Green);
    }
}

void addBoardJoints(Sketch &sketch, double m, i18n::Lang lang, const QString &input) {
    // The division comes before the test for no joints, so m = 0 raises the error instead of
    // quietly drawing nothing.
    const long double jointSpacing = calc::intPart(calc::checkedDiv(100, m, lang, input));
    const long double joints = roundHalfEven(m);
    if (joints < 1)
        return;
    // Joints 0 pixels apart all lie on x = 64; joints at least 1 pixel apart are at
    // most 100 (m <= 100).
    const long double count = jointSpacing == 0 ? 1 : std::min<long double>(joints, 128);
    // Counting from 1 puts the first joint one board in from the left edge: m = 4 gives joints at
    // 89, 114, 139 and 164.
    for (int k = 1; k <= static_cast<int>(count); ++k) {
        const long double x = 64 + roundHalfEven(k * jointSpacing);
        if (x < 0 || x >= kSketchWidth)
            continue;
        // Drawn upwards with the end point left out, so it paints rows 20 to 68.
        line(sketch, static_cast<int>(x), 68, static_cast<int>(x), 19, PlanColor::Orange);
    }
}

Sketch roomFixedSketch(double windowArea, double doorArea, double roomHeight) {
    Sketch sketch;
    addFrame(sketch);
    if (windowArea != 0)
        addWindow(sketch);
    if (doorArea != 0)
        addDoor(sketch);
    // Without a height the walls get no board lines, but the openings still show. The same area
    // tests choose the line pattern, so the lines always match the openings drawn.
    if (roomHeight != 0) {
        addFirstWallLines(sketch, windowArea != 0);
        addSecondWallLines(sketch, doorArea != 0);
    }
    return sketch;
}

void addWallPlanStart(Sketch &sketch) {
    addFrame(sketch);
    addWindow(sketch);
    addCeilingRows(sketch, 5, i18n::Lang::None, QString()); // five rows never divide by 0
}

void addWallPlanJoints(Sketch &sketch, double jointCount, i18n::Lang lang, const QString &input) {
    // Can raise an error for a zero joint count; the second wall's lines are then not added, while
    // the steps already in sketch stay.
    addBoardJoints(sketch, jointCount, lang, input);
    addSecondWallLines(sketch, false);
}

Sketch ceilingFixedSketch() {
    Sketch sketch;
    addFrame(sketch);
    addWindow(sketch);
    addDoor(sketch);
    addFirstWallLines(sketch, true);
    addSecondWallLines(sketch, true);
    return sketch;
}

namespace {

// The pixels a step paints: all of them for a rectangle, a fill and a
// horizontal or vertical line; for any other line a box around it. Empty when it
// paints nothing.
QRect paintedArea(const SketchOp &op) {
    const int left = std::min(op.x1, op.x2);
    const int right = std::max(op.x1, op.x2);
    const int top = std::min(op.y1, op.y2);
    const int bottom = std::max(op.y1, op.y2);
    // x2 and y2 are exclusive, so the plain differences are the width and height.
    if (op.kind != SketchOp::Kind::Line)
        return QRect(left, top, right - left, bottom - top);
    // A line's end point is not drawn.
    if (op.y1 == op.y2)
        return QRect(op.x1 <= op.x2 ? op.x1 : op.x2 + 1, op.y1, right - left, 1);
    if (op.x1 == op.x2)
        return QRect(op.x1, op.y1 <= op.y2 ? op.y1 : op.y2 + 1, 1, bottom - top);
    // Wider than the line by a pixel all round. Too large a box only means that the step is kept
    // longer in SketchBitmap::paint(), never dropped too early.
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1);
}

// Whether a step paints every pixel of its area.
bool paintsWholeArea(const SketchOp &op) {
    return op.kind != SketchOp::Kind::Line || op.x1 == op.x2 || op.y1 == op.y2;
}

} // namespace

void paintSketch(QImage &image, const Sketch &sketch) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor white = QColor::fromRgb(planRgb(PlanColor::White));
    for (const SketchOp &op : sketch) {
        const QRect area = paintedArea(op);
        if (area.isEmpty())
            continue;
        const QColor color = QColor::fromRgb(planRgb(op.color));
        if (op.kind == SketchOp::Kind::Rectangle) {
            // White first, then the four edges; the other way round the filling would wipe the
            // outline.
            p.fillRect(area, white);
            p.fillRect(area.left(), area.top(), area.width(), 1, color);
            p.fillRect(area.left(), area.bottom(), area.width(), 1, color);
            p.fillRect(area.left(), area.top(), 1, area.height(), color);
            p.fillRect(area.right(), area.top(), 1, area.height(), color);
        } else if (paintsWholeArea(op)) {
            // Straight lines are filled as areas too, which keeps them exactly one unit thick and
            // leaves out the end point that drawLine() would paint.
            p.fillRect(area, color);
        } else {
            p.setPen(color);
            p.drawLine(op.x1, op.y1, op.x2, op.y2);
        }
    }
}

// The fixed size is well within makeSurface's limits, so no language is needed for a refusal
// message.
SketchBitmap::SketchBitmap(qreal ratio)
    : m_ratio(ratio),
      m_image(makeSurface(QSize(kSketchWidth, kSketchHeight), i18n::Lang::None, ratio)) {}

bool SketchBitmap::setRatio(qreal ratio) {
    // Compares with the ratio last asked for, even if makeSurface fell back to 1, so asking again
    // for the same ratio does not redraw.
    if (ratio == m_ratio)
        return false;
    m_ratio = ratio;
    m_image = makeSurface(QSize(kSketchWidth, kSketchHeight), i18n::Lang::None, ratio);
    // Replays through paintSketch() and not paint(), which would change m_kept while walking
    // through it.
    paintSketch(m_image, m_kept);
    return true;
}

void SketchBitmap::paint(const Sketch &sketch) {
    paintSketch(m_image, sketch);
    // A step whose pixels a later step paints over whole draws nothing that stays.
    for (const SketchOp &op : sketch) {
        const QRect area = paintedArea(op);
        if (area.isEmpty())
            continue;
        // Only a step that fills its whole area can hide others; a slanted line leaves gaps in its
        // box.
        if (paintsWholeArea(op)) {
            // Drops the earlier steps that lie wholly under this one, so repeating a sketch of
            // rectangles, fills and straight lines does not make the list grow. Partly covered
            // steps stay, and remove_if keeps the rest in order, which the replay depends on.
            m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                        [&area](const SketchOp &before) {
                                            return area.contains(paintedArea(before));
                                        }),
                         m_kept.end());
        }
        m_kept.push_back(op);
    }
}

std::optional<PlanDimensionLabels> planDimensionLabels(i18n::Lang lang, double side2, double side4,
                                                       double height, double length8,
                                                       double length9, double boardWidth,
                                                       double boardLength) {
    if (lang == i18n::Lang::None)
        return std::nullopt;
    const QString m = i18n::planText("m", lang);
    const QString cm = i18n::planText("cm", lang);
    PlanDimensionLabels l;
    l.Label2 = windowNumberText(side2) + m;
    l.Label4 = windowNumberText(side4) + m;
    l.Label7 = QStringLiteral("h = ") + windowNumberText(height) + m;
    l.Label8 = QStringLiteral("L = ") + windowNumberText(length8) + m;
    l.Label9 = QStringLiteral("L = ") + windowNumberText(length9) + m;
    // Metres to centimetres: a width of 0.25 is shown as 25.
    l.Label18 = windowNumberText(boardWidth * 100.0L) + cm;
    l.Label19 = windowNumberText(boardLength) + m;
    return l;
}

std::optional<PlanCountLabels> planCountLabels(i18n::Lang lang, double materialCode,
                                               double plasticBoards, double mdfBoards,
                                               double woodenBoards, double ud27, double cd60x3,
                                               double cd60x4, double battens) {
    if (lang == i18n::Lang::None)
        return std::nullopt;
    const QString pcs = i18n::planText("pcs", lang);
    PlanCountLabels l;
    // The code selects which of the three board counts is shown. Any other code leaves Label20
    // unset, while the remaining labels are still filled.
    if (materialCode == 1.0)
        l.Label20 = windowNumberText(plasticBoards) + pcs;
    else if (materialCode == 2.0)
        l.Label20 = windowNumberText(mdfBoards) + pcs;
    else if (materialCode == 3.0)
        l.Label20 = windowNumberText(woodenBoards) + pcs;
    l.Label21 = windowNumberText(ud27) + i18n::planText("pcsX3", lang);
    l.Label22 = windowNumberText(cd60x3) + i18n::planText("pcsX3", lang);
    l.Label24 = windowNumberText(cd60x4) + i18n::planText("pcsX4", lang);
    l.Label23 = windowNumberText(battens) + pcs;
    return l;
}

std::optional<PlanCuttingIndicator> planCuttingIndicator(i18n::Lang lang, bool cutting) {
    if (lang == i18n::Lang::None)
        return std::nullopt;
    // Text and hint are chosen together, so the two cannot contradict each other.
    if (cutting)
        return PlanCuttingIndicator{i18n::planText("cutOnText", lang),
                                    i18n::planText("cutOnHint", lang)};
    return PlanCuttingIndicator{i18n::planText("cutOffText", lang),
                                i18n::planText("cutOffHint", lang)};
}

} // namespace stavex::drawing
