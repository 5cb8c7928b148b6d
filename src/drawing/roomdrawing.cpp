/*
 * Draws a room as flat panels: the ceiling with a long wall under it on the first image, a short
 * wall on the second. The two strip sizes are checked first because the joint and splice steps
 * come from them. A panel then gets its outline, board lines and frame, and after those its
 * dimensions and quantity column, with the window or door picture laid over the lines. The ceiling
 * has to come before the long wall: its Q places the wall, and the rectangle of its column decides
 * where the wall's column may start.
 */
#include "drawing/roomdrawing.h"

#include "base/errors.h"
#include "drawing/canvas.h"
#include "drawing/drawingrules.h"
#include "drawing/panelparts.h"
#include "i18n/drawing_texts.h"

namespace stavex::drawing {

namespace {

// Joints, splices, supports and battens of a wall panel.
void wallLines(PanelPainter &painter, const Panel &panel, const SharedState &s) {
    painter.joints(panel, kPixelsPerMetre * s.RoomStripWidth, panel.top(),
                   panel.y0 + pixel(static_cast<long double>(panel.Q) + 50));
    painter.splices(panel, kPixelsPerMetre * s.RoomStripLength);
    painter.supports(panel, s.RoomSupportSpacing);
    painter.wallBattens(panel, s.RoomBattenStep, s.RoomBattenStepIndex);
}

} // namespace

DrawnTexts drawRoom(SharedState &s, QImage &image1, QImage &image3, const RoomPictures &pictures,
                    const NewsPanelHook &newsPanel) {
    const i18n::Lang lang = i18n::langOf(s.LanguageCode);
    // Both checks come before the first Canvas and the first rounding, so a refused call leaves
    // the images and the counts in s as they were.
    if (s.RoomStripWidth == 0)
        throw CalcError(i18n::drawingMessage("zeroBoardWidth", lang));
    if (s.RoomStripLength == 0)
        throw CalcError(i18n::drawingMessage("zeroBoardLength", lang));

    Canvas canvas1(image1);
    PanelPainter painter1(canvas1, lang);
    const long double jointStep = kPixelsPerMetre * s.RoomStripWidth;
    const long double spliceStep = kPixelsPerMetre * s.RoomStripLength;

    // The ceiling: boards run across the room's width, battens every 0.5 m.
    const Panel ceiling = makePanel(s.RoomLength, s.RoomWidth, 0);
    if (ceiling.hasArea())
        painter1.outline(ceiling, 49);
    // Joints, rows and splices are called for a ceiling without area too; only the outline,
    // dimensions, column and news hook depend on hasArea().
    painter1.joints(ceiling, jointStep, 50, ceiling.bottom);
    painter1.rows(ceiling, frameColor(), countRuleA(ceiling.Q, 50), 50, 50);
    painter1.splices(ceiling, spliceStep);
    QRect ceilingColumnArea;
    if (ceiling.hasArea()) {
        painter1.dimensions(ceiling,
                            painter1.text("ceilingTitle") + formatNumber(s.RoomLength) +
                                painter1.text("metres"),
                            -25);
        // Rounded before ceilingColumn() gets it, so the drawn figure and the one left in s agree:
        // 12.346 becomes 12.35 in both.
        s.RoomCeilingStripCount = roundToHundredths(s.RoomCeilingStripCount);
        ceilingColumnArea = painter1.column(
            ceiling, 50, ceilingColumn(s, s.RoomCeilingStripCount, s.RoomLength, s.RoomWidth));
        if (newsPanel)
            newsPanel();
    }
    painter1.boardWidthLabel(s.RoomStripWidth, 61);

    // One long wall under the ceiling.
    const int y0 = pixel(static_cast<long double>(ceiling.Q) + 50);
    Panel longWall = makePanel(s.RoomLength, s.RoomHeight, y0);
    // Replaces the bottom from makePanel() before the painter sees the panel. With a ceiling Q of
    // 300 and a wall Q of 250, y0 comes from 350 and the bottom from 650.
    longWall.bottom = pixel(static_cast<long double>(ceiling.Q) + longWall.Q + 100);
    if (longWall.hasArea())
        painter1.outline(longWall, 49);
    wallLines(painter1, longWall, s);
    // Drawn after wallLines() so that the picture covers the lines. For P = 600 and Q = 250 its
    // corner is at x = 245 and y = y0 + 129.
    if (s.WindowArea != 0)
        canvas1.draw(pixel(static_cast<long double>(longWall.P) / 2 + 50 - 105),
                     y0 + pixel(static_cast<long double>(longWall.Q) / 2 + 4), pictures.window);
    if (longWall.hasArea())
        painter1.dimensions(longWall,
                            painter1.text("longWallTitle") + formatNumber(s.RoomLength) +
                                painter1.text("metres"),
                            -25);
    painter1.topDimensionLine(ceiling);
    s.LongWallStripCount = roundToHundredths(s.LongWallStripCount);
    // Under a narrow ceiling the long wall's column starts where the ceiling's ends.
    const int longWallColumnTop =
        PanelPainter::below(y0 + 30, QRect(longWall.columnX(), 0, 1, 1), ceilingColumnArea);
    // column() takes an offset from the panel's y0, while longWallColumnTop is a coordinate of the
    // image. With y0 = 350 and nothing in the way, 380 - 350 gives 30, the offset the short wall
    // uses.
    painter1.column(
        longWall, longWallColumnTop - y0,
        wallColumn(s, {s.LongWallStripCount, s.WallCd60x4Count, s.WallCd60x3Count,
                       s.WallUd27x3Count, s.WallHangerCount, s.WallNailCount, s.WallScrew9Count}));

    // One short wall on its own surface.
    Canvas canvas3(image3);
    PanelPainter painter3(canvas3, lang);
    const Panel shortWall = makePanel(s.RoomWidth, s.RoomHeight, 0);
    if (shortWall.hasArea())
        painter3.outline(shortWall, 49);
    wallLines(painter3, shortWall, s);
    // The corner is measured back from P and Q: 400 and 250 put it at (335, 120).
    if (s.DoorArea != 0)
        canvas3.draw(pixel(static_cast<long double>(shortWall.P) - 65),
                     pixel(static_cast<long double>(shortWall.Q) - 130), pictures.door);
    if (shortWall.hasArea()) {
        painter3.dimensions(shortWall,
                            painter3.text("shortWallTitle") + formatNumber(s.RoomWidth) +
                                painter3.text("metres"),
                            -25);
        s.ShortWallStripCount = roundToHundredths(s.ShortWallStripCount);
        const QRect column = painter3.column(
            shortWall, 30,
            wallColumn(s, {s.ShortWallStripCount, s.ShortWallCd60x4Count, s.ShortWallCd60x3Count,
                           s.ShortWallUd27x3Count, s.ShortWallHangerCount, s.ShortWallNailCount,
                           s.ShortWallScrew9Count}));
        // The column's rectangle goes along so that the note can move below a long column.
        painter3.note(pixel(static_cast<long double>(shortWall.Q) + 100), "spliceNote1",
                      "spliceNote2", column);
    }
    return {canvas1.textCells(), canvas3.textCells()};
}

} // namespace stavex::drawing
