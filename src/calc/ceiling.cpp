/*
 * Works out the materials of a suspended ceiling and what the plan, drawing and report show of
 * them. makeCeilingInput takes the values from the shared state, calculateCeiling runs the steps
 * in one CeilingCalculation, and applyCeilingResult writes the drawing values back. The steps
 * share one set of quantities: frame first, then boards and what follows from both, then the
 * material table, and last the plan counts and the report. A CalcError can leave between the
 * steps, so the plan is filled as they go.
 */
#include "calc/ceiling.h"

#include "base/rounding.h"
#include "calc/cladding.h"
#include "calc/materialtable.h"
#include "i18n/ceiling_texts.h"
#include "i18n/plan_texts.h"

namespace stavex::calc {

namespace {

using i18n::Lang;

// How the inputs are named in the errors that stop the calculation.
// (by control; the texts show their labels in the user's language).
const QString kNameA = QStringLiteral("Edit1");
const QString kNameB = QStringLiteral("Edit2");
const QString kNameL = QStringLiteral("Edit7");
const QString kNameW = QStringLiteral("Edit8");
const QString kNameS = QStringLiteral("ComboBox7");
// Two controls in one name: for values made from both inputs, where either may be the one out of
// range.
const QString kNameSides = QStringLiteral("Edit1 Edit2");
const QString kNameBoards = QStringLiteral("Edit1 Edit8");

// Holds references to the caller's input and plan, so an object must not outlive the call that
// makes it.
class CeilingCalculation : CheckedCalculation {
public:
    CeilingCalculation(const CeilingInput &in, drawing::PlanUpdate &plan)
        : CheckedCalculation(in.LanguageCode), in(in), plan(plan) {}

    CeilingResult run();

private:
    const CeilingInput &in;
    drawing::PlanUpdate &plan; // written as the steps run; kept when one stops
};

CeilingResult CeilingCalculation::run() {
    const double a = in.CeilingLength;
    const double b = in.CeilingWidth;
    const double L = in.CeilingStripLength;
    const double W = in.CeilingStripWidth;
    const double s = in.CeilingBattenStep;

    CeilingResult r;
    // Replaces whatever the caller's plan held, so that even a stop at the first division leaves
    // the labels and the fixed sketch.
    CeilingStart start = ceilingCalculationStart(in);
    plan = std::move(start.plan);
    r.lengthBelowWidthMessage = start.lengthBelowWidthMessage;
    CeilingDrawingParameters &d = r.drawing;
    d.RoomStripLength = L;
    d.RoomStripWidth = W;

    // The rows strictly inside the width; the rows on the edges are the UD27's.
    const double perimeter = store(2.0L * a + 2.0L * b, kNameSides);
    const double n = gapCount(b, s, lang, kNameS, kNameB);
    // Must come before the rows are drawn and before n is used: with no row there would be no CD60
    // and no hangers.
    requireRow(n, b, s, kNameB, kNameS);
    drawing::addCeilingRows(plan.sketch, n, lang, kNameB);
    const double joints = gapCount(a, W, lang, kNameW, kNameBoards);
    requireJoint(joints, W, a, kNameW, kNameA);
    drawing::addBoardJoints(plan.sketch, joints, lang, kNameA);
    plan.cutting = drawing::planCuttingIndicator(lang, in.cutting);

    // The frame: one ES hanger every 0.7 m along each row.
    const double area = store(static_cast<long double>(a) * b, kNameSides);
    // Kept unrounded because screws and dowels are derived from it too. With n = 5 and a = 4.1 it
    // is 20.5 / 0.7 = 29.29, so 30 hangers, and the screws are 10 + 7 + 61.5 = 78.5, so 79.
    const double hangerBase = store(static_cast<long double>(n) * a / 0.7L, kNameSides);
    const double frameScrews = count(ceilOf(2.0L * n + 7 + 2.1L * hangerBase), kNameSides);
    // A dowel every 0.4 m along both pairs of sides, two per hanger and one more for every four
    // hangers. With a = 4.1, b = 3 and the 29.29 above: 20.5 + 15 + 58.57 + 7.32 = 101.39;
    // addBoardTotals rounds it up.
    const double dowelBase =
        store(a / 0.4L * 2 + b / 0.4L * 2 + 2.0L * hangerBase + hangerBase / 4.0L, kNameSides);
    // The rows count as one run of n x a metres, so offcuts are used again: 5 rows of 4.1 m are
    // 20.5 m, or 5.125 bars of 4 m, hence 6. A length of exactly 3 still takes the 3 m bars.
    MaterialQuantities q;
    if (a > 3)
        q.cd60x4 = count(tolerantRoundUp(static_cast<long double>(n) * a / 4), kNameSides);
    else
        q.cd60x3 = count(tolerantRoundUp(static_cast<long double>(n) * a / 3), kNameSides);
    const double ud27Base = store(perimeter / 3.0L, kNameSides);
    q.hangers = count(ceilOf(hangerBase), kNameSides);
    q.frameScrews = frameScrews;
    d.CeilingUd27x3Count = ud27Base;
    d.CeilingCd60x3Count = q.cd60x3;
    d.CeilingCd60x4Count = q.cd60x4;
    d.CeilingHangerCount = {q.hangers, frameScrews};

    // The boards: cut into pieces of the width, or by area.
    const double boards = surfaceBoards(in.cutting, a == 0, a, b, area, L, W, lang,
                                        {kNameB, kNameL, kNameW, kNameA}, kNameBoards);
    // Needs the CD60 counts set above, as the battens are derived from them. The clamp count is
    // kept here as it is before the table.
    d.CeilingScrew9Count = addBoardTotals(q, boards, ud27Base, dowelBase, L, s, lang,
                                          {kNameSides, kNameBoards, kNameS, kNameL});

    // Placed before the table so that the table, plan and report all start from zeros; the copies
    // already taken into d are not cleared.
    if (a == 0 || b == 0)
        q = MaterialQuantities{};

    applyMaterialTableForDrawing(in.CeilingMaterialCode, in.CeilingFrameCode, q, d);
    if (q.nails != 0)
        d.CeilingNailCount = q.nails;

    if (in.graphics) {
        showPlanAndDrawing(2, r, d);
        sizeDrawingWindow(a, b, lang, kNameA, kNameB, r);
    }

    plan.counts = planCountsOf(lang, in.CeilingMaterialCode, q);
    const bool boardTooShort = L < b;
    if (boardTooShort && lang != Lang::None)
        plan.staticText1 = i18n::ceilingText("planBoardTooShort", lang);
    // showPlanAndDrawing sets the flag in r.plan while the rest was collected in plan, so the flag
    // has to be carried over before r.plan is overwritten.
    plan.show = r.plan.show;
    r.plan = plan;

    const CladdingReportValues values{
        a,           b,          L, W, in.CeilingMaterialCode, in.CeilingFrameCode, boardTooShort,
        in.dateText, in.timeText};
    writeCladdingReport({i18n::ceilingLines, SectionBlank::RussianAlways}, values, q, lang,
                        r.report, r.slotValues);
    return r;
}

} // namespace

CeilingInput makeCeilingInput(const SharedState &state, bool cutting, bool graphics,
                              const QString &dateText, const QString &timeText) {
    CeilingInput in;
    // Each assignment fills just that base part of the input from the state.
    static_cast<CeilingSizes &>(in) = state;
    static_cast<CeilingOptions &>(in) = state;
    in.RoomHeight = state.RoomHeight;
    readCalcOptions(in, state, cutting, graphics, dateText, timeText);
    return in;
}

CeilingStart ceilingCalculationStart(const CeilingInput &in) {
    const Lang lang = i18n::langOf(in.LanguageCode);
    CeilingStart start;
    start.plan.sketch = drawing::ceilingFixedSketch();
    start.plan.dimensions = drawing::planDimensionLabels(
        lang, in.CeilingLength, in.CeilingWidth, in.RoomHeight, in.CeilingLength, in.CeilingWidth,
        in.CeilingStripWidth, in.CeilingStripLength);
    // The calculation goes on with the same values.
    if (in.CeilingLength < in.CeilingWidth && lang != Lang::None)
        start.lengthBelowWidthMessage = i18n::ceilingText("lengthBelowWidth", lang);
    return start;
}

// The partly written plan is lost here when CalcError leaves; callers that want to show it use the
// other overload.
CeilingResult calculateCeiling(const CeilingInput &input) {
    drawing::PlanUpdate plan;
    return calculateCeiling(input, plan);
}

CeilingResult calculateCeiling(const CeilingInput &input, drawing::PlanUpdate &plan) {
    return CeilingCalculation(input, plan).run();
}

void applyCeilingResult(const CeilingResult &result, SharedState &state) {
    const CeilingDrawingParameters &d = result.drawing;
    state.RoomStripLength = d.RoomStripLength;
    state.RoomStripWidth = d.RoomStripWidth;
    state.CeilingUd27x3Count = d.CeilingUd27x3Count;
    state.CeilingCd60x3Count = d.CeilingCd60x3Count;
    state.CeilingCd60x4Count = d.CeilingCd60x4Count;
    // The frame screws in element [1] are not passed on.
    state.CeilingHangerCount = d.CeilingHangerCount[0];
    state.CeilingScrew9Count = d.CeilingScrew9Count;
    applyBoardAndNailResults(d, state);
}

} // namespace stavex::calc
