/*
 * Draws a ceiling or a single wall as one panel on the caller's image and returns the cells of the
 * texts it drew. Both functions take the same path: check the board size, put a Canvas and a
 * PanelPainter over the image, lay the lines, then add the texts if the panel has an area. The
 * shared state supplies the measurements and takes back one rounded quantity. The quantity column
 * has to be drawn before the note, because the note is given the column's rectangle.
 */
#include "drawing/ceilingwalldrawing.h"

#include "base/errors.h"
#include "drawing/canvas.h"
#include "drawing/drawingrules.h"
#include "drawing/panelparts.h"
#include "i18n/drawing_texts.h"

namespace stavex::drawing {

namespace {

// Only an exact zero is refused, the width first when both are zero. These sizes later serve as
// the steps between joints and splices, which must not be zero.
void checkBoard(double width, double length, i18n::Lang lang) {
    if (width == 0)
        throw CalcError(i18n::drawingMessage("zeroBoardWidth", lang));
    if (length == 0)
        throw CalcError(i18n::drawingMessage("zeroBoardLength", lang));
}

} // namespace

DrawnTexts drawCeiling(SharedState &s, QImage &image1, const NewsPanelHook &newsPanel) {
    const i18n::Lang lang = i18n::langOf(s.LanguageCode);
    checkBoard(s.CeilingStripWidth, s.CeilingStripLength, lang);
    Canvas canvas(image1);
    PanelPainter painter(canvas, lang);
    const Panel panel = makePanel(s.CeilingLength, s.CeilingWidth, 0);

    if (panel.hasArea())
        painter.outline(panel, 49);
    painter.joints(panel, kPixelsPerMetre * s.CeilingStripWidth, 50, panel.bottom);
    // Rows of battens per step: 0.6 m is counted as 0.55 m.
    long double divisor = 0;
    // An index outside 1..4 leaves the divisor at 0, and then no battens are drawn.
    if (s.CeilingBattenStepIndex == 1)
        divisor = 50;
    else if (s.CeilingBattenStepIndex == 2)
        divisor = 55;
    else if (s.CeilingBattenStepIndex == 3)
        divisor = 70;
    else if (s.CeilingBattenStepIndex == 4)
        divisor = 100;
    // The divisor sets only how many rows there are; their spacing comes from CeilingBattenStep.
    // With Q = 300 and index 2, 300 / 55 = 5.45 gives 5 rows.
    if (divisor != 0)
        painter.rows(panel, frameColor(), wholeCount(panel.Q / divisor),
                     kPixelsPerMetre * s.CeilingBattenStep, 50);
    painter.splices(panel, kPixelsPerMetre * s.CeilingStripLength);
    // Leaving here keeps StripQuantities[0] unrounded and does not call the hook.
    if (!panel.hasArea())
        return {canvas.textCells(), {}};

    painter.dimensions(
        panel,
        painter.text("ceilingTitle") + formatNumber(s.CeilingLength) + painter.text("metres"), -25);
    painter.boardWidthLabel(s.CeilingStripWidth, 60);
    // Rounded before the column is built, so that the column and the state hold the same value:
    // 12.3456 becomes 12.35.
    s.StripQuantities[0] = roundToHundredths(s.StripQuantities[0]);
    const QRect column = painter.column(
        panel, 50, ceilingColumn(s, s.StripQuantities[0], s.CeilingLength, s.CeilingWidth));
    painter.note(pixel(static_cast<long double>(panel.Q) + 100), "orientationHint1",
                 "orientationHint2", column);
    if (newsPanel)
        newsPanel();
    return {canvas.textCells(), {}};
}

DrawnTexts drawWall(SharedState &s, QImage &image1, const NewsPanelHook &newsPanel) {
    const i18n::Lang lang = i18n::langOf(s.LanguageCode);
    checkBoard(s.WallStripWidth, s.WallStripLength, lang);
    Canvas canvas(image1);
    PanelPainter painter(canvas, lang);
    const Panel panel = makePanel(s.WallLength, s.WallHeight, 0);

    if (panel.hasArea())
        painter.outline(panel, 50);
    // The canvas keeps what is drawn, so where lines cross, the later call lies on top: supports
    // and battens go over joints and splices.
    painter.joints(panel, kPixelsPerMetre * s.WallStripWidth, 50, panel.bottom);
    painter.splices(panel, kPixelsPerMetre * s.WallStripLength);
    painter.supports(panel, s.WallSupportSpacing);
    painter.wallBattens(panel, s.WallBattenStep, s.WallBattenStepIndex);
    if (!panel.hasArea())
        return {canvas.textCells(), {}};

    painter.dimensions(
        panel, painter.text("wallTitle") + formatNumber(s.WallLength) + painter.text("metres"),
        -50);
    s.StripQuantities[0] = roundToHundredths(s.StripQuantities[0]);
    // The quantities are passed by position, so their order here must match what wallColumn
    // expects.
    const QRect column =
        painter.column(panel, 50,
                       wallColumn(s, {s.StripQuantities[0], s.WallCd60x4Count, s.WallCd60x3Count,
                                      s.WallUd27x3Count, s.WallHangerCount, s.WallNailCount,
                                      s.ClampQuantities[0]}));
    painter.note(pixel(static_cast<long double>(panel.Q) + 70), "spliceNote1", "spliceNote2",
                 column);
    if (newsPanel)
        newsPanel();
    return {canvas.textCells(), {}};
}

} // namespace stavex::drawing
