/*
 * Counts the material for lining one wall and fills the plan, the drawing values and the report.
 * The wall's height, length and batten step give rows and supports, from which hangers, screws,
 * dowels and CD60 bars follow; the boards come from cutting or from the area. The material and
 * frame table then changes these quantities, and the plan's count labels and the report are made
 * from the changed ones. Shared state is touched only at the ends: makeWallInput copies it in and
 * applyWallResult copies the results back.
 */
#include "calc/wall.h"

#include "base/rounding.h"
#include "calc/cladding.h"
#include "calc/materialtable.h"
#include "i18n/plan_texts.h"
#include "i18n/wall_texts.h"

namespace stavex::calc {

namespace {

using i18n::Lang;

// How the inputs are named in the errors that stop the calculation.
// (by control; the texts show their labels in the user's language).
const QString kNameH = QStringLiteral("Edit3");
const QString kNameLength = QStringLiteral("Edit4");
const QString kNameL = QStringLiteral("Edit17");
const QString kNameW = QStringLiteral("Edit18");
const QString kNameS = QStringLiteral("ComboBox10");
// A value made from two inputs names both controls in its error.
const QString kNameSides = QStringLiteral("Edit3 Edit4");
const QString kNameBoards = QStringLiteral("Edit4 Edit18");
// The plan's joints come from the ceiling length and the room's strip width.
const QString kNameSketchWidth = QStringLiteral("Edit6");
const QString kNameSketchJoints = QStringLiteral("Edit1 Edit6");

class WallCalculation : CheckedCalculation {
public:
    // Both arguments are kept as references and must outlive the object; calculateWall creates it
    // and runs it in one statement.
    WallCalculation(const WallInput &in, drawing::PlanUpdate &plan)
        : CheckedCalculation(in.LanguageCode), in(in), plan(plan) {}

    WallResult run();

private:
    // The definition names these r, q and m: there q is the number of supports, not the
    // quantities.
    void frameByHeight(double rows, double supports, MaterialQuantities &q) const;

    const WallInput &in;
    drawing::PlanUpdate &plan; // written as the steps run; kept when one stops
};

// CD60 by the wall's height; none up to 1.5 m.
void WallCalculation::frameByHeight(double r, double q, MaterialQuantities &m) const {
    const double h = in.WallHeight;
    const long double rowsLength = static_cast<long double>(r) * in.WallLength;
    if (h > 1.5 && h <= 2) {
        // A 4 m bar gives two supports of up to 2 m, so 5 supports take 3 bars.
        m.cd60x4 = count(ceilOf(static_cast<long double>(q) / 2), kNameSides);
        m.cd60x3 = count(intPart(rowsLength / 3), kNameSides);
    } else if (h > 2 && h <= 3) {
        // Rows and supports share the 3 m bars and are added before rounding: 2 rows of 5 m and 3
        // supports make 19 m, which is 7 bars.
        m.cd60x3 = count(ceilOf((rowsLength + 3.0L * q) / 3), kNameSides);
    } else if (h > 3 && h <= 4) {
        // One 4 m bar for each support; the rows are counted apart in 3 m bars.
        m.cd60x4 = count(ceilOf(4.0L * q / 4), kNameSides);
        m.cd60x3 = count(floorOf(rowsLength / 3), kNameSides);
    } else if (h > 4) {
        // Several 4 m bars for each support: a height of 8 m with 3 supports gives 6.
        m.cd60x4 = count(intPart(h / 4.0L) * q, kNameSides);
        m.cd60x3 = count(intPart(rowsLength / 3), kNameSides);
    }
}

WallResult WallCalculation::run() {
    // Mind the case: l is the wall's length, L the board's.
    const double h = in.WallHeight;
    const double l = in.WallLength;
    const double L = in.WallStripLength;
    const double W = in.WallStripWidth;
    const double s = in.WallBattenStep;

    WallResult r;
    WallDrawingParameters &d = r.drawing;

    // The plan: the room's sides, the wall's height and length, and board joints
    // from the values the previous calculation left.
    plan.dimensions =
        drawing::planDimensionLabels(lang, in.RoomLength, in.RoomWidth, h, in.RoomLength, l, W, L);
    drawing::addWallPlanStart(plan.sketch);
    const double joints =
        gapCount(in.CeilingLength, in.RoomStripWidth, lang, kNameSketchWidth, kNameSketchJoints);
    drawing::addWallPlanJoints(plan.sketch, joints, lang, kNameSketchJoints);
    plan.cutting = drawing::planCuttingIndicator(lang, in.cutting);

    // The wall's height goes into CeilingLength and its length into CeilingWidth.
    d.RoomStripLength = L;
    d.RoomStripWidth = W;
    d.CeilingLength = h;
    d.CeilingWidth = l;
    const double perimeter = store(2.0L * l + 2.0L * h, kNameSides);
    const double area = store(static_cast<long double>(l) * h, kNameSides);
    // A height of 2.5 with a step of 0.5 gives 5 rows. A step of 0 stops the calculation here.
    const double rows = store(intPart(checkedDiv(h, s, lang, kNameS, kNameH)), kNameH);
    // Any value other than exactly 3.0 counts as a spacing of 1.5.
    const double spacing = in.WallSupportSpacing == 3.0 ? 3.0 : 1.5;
    // Vertical supports strictly inside the wall; the spacing is a list choice, so
    // a count too large comes from the wall's length.
    const double supports = gapCount(l, spacing, lang, QStringLiteral("ComboBox11"), kNameLength);

    // A wall too short for an inner support hangs its rows at 2.5 per row.
    const double hangerBase = supports != 0
                                  ? store(h / 0.57L * supports + 2.0L * rows * supports, kNameSides)
                                  : store(2.5L * rows, kNameSides);
    MaterialQuantities q;
    // Uses the hanger base before it is made whole: 5 rows, 3 supports and a base of 45 give 6 +
    // 90 + 150 = 246.
    q.frameScrews =
        count(ceilOf(2.0L * supports + 2.0L * hangerBase + 10.0L * rows * supports), kNameSides);
    // A height of 2 and a hanger base of 40 give 10 + 10 + 80 + 10 = 110.
    const double dowelBase =
        store(h / 0.4L * 2 + h / 0.4L * 2 + 2.0L * hangerBase + hangerBase / 4.0L, kNameSides);
    frameByHeight(rows, supports, q);
    // The perimeter in 3 m bars: a wall of 5 by 2.5 has 15 m, so 5. The test is needed because the
    // perimeter of a wall without height is still twice its length.
    const double ud27Base = h == 0 ? 0 : store(perimeter / 3.0L, kNameSides);
    d.WallUd27x3Count = ud27Base;
    d.WallCd60x3Count = q.cd60x3;
    d.WallCd60x4Count = q.cd60x4;
    d.WallHangerCount = hangerBase;
    d.WallScrew9Count = q.frameScrews;

    // The boards: cut into pieces of the height, or by area.
    const double boards = surfaceBoards(in.cutting, h == 0, l, h, area, L, W, lang,
                                        {kNameH, kNameL, kNameW, kNameLength}, kNameBoards);
    addBoardTotals(q, boards, ud27Base, dowelBase, L, s, lang,
                   {kNameSides, kNameBoards, kNameS, kNameL});
    // The material list gets a whole number, while WallHangerCount above keeps the fraction.
    q.hangers = count(intPart(hangerBase), kNameSides);

    // Without this, one side alone would still give material: a height of 0 with 3 supports leaves
    // 6 frame screws. It comes before the table, which then starts from empty quantities.
    if (h == 0 || l == 0)
        q = MaterialQuantities{};
    q.hangers = ceilOf(q.hangers);
    if (q.hangers < 0.1)
        q.hangers = 0;

    // Both the count labels and the report below take q as this call leaves it, so they must stay
    // after it.
    applyMaterialTableForDrawing(in.WallMaterialCode, in.WallFrameCode, q, d);
    if (q.nails != 0)
        d.WallNailCount = q.nails;

    if (in.graphics)
        showPlanAndDrawing(3, r, d);

    plan.counts = planCountsOf(lang, in.WallMaterialCode, q);
    // A board exactly as long as the wall is high is long enough. For a short board with no
    // language set, staticText1 is left as it was.
    const bool boardTooShort = L < h;
    if (!boardTooShort)
        plan.staticText1 = QString();
    else if (lang != Lang::None)
        plan.staticText1 = i18n::planText("boardShorterThanHeight", lang);
    // r.plan is replaced on the next line, so its show flag is first carried over into plan.
    plan.show = r.plan.show;
    r.plan = plan;

    const CladdingReportValues values{
        h, l, L, W, in.WallMaterialCode, in.WallFrameCode, boardTooShort, in.dateText, in.timeText};
    writeCladdingReport({i18n::wallLines, SectionBlank::RussianOnly, SectionBlank::RussianOnly},
                        values, q, lang, r.report, r.slotValues);
    return r;
}

} // namespace

WallInput makeWallInput(const SharedState &state, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText) {
    WallInput in;
    // These two assignments copy every field of the two base structs; the fields of WallInput
    // itself follow one by one.
    static_cast<WallSizes &>(in) = state;
    static_cast<WallOptions &>(in) = state;
    in.RoomLength = state.RoomLength;
    in.RoomWidth = state.RoomWidth;
    in.CeilingLength = state.CeilingLength;
    in.RoomStripWidth = state.RoomStripWidth;
    readCalcOptions(in, state, cutting, graphics, dateText, timeText);
    return in;
}

// The plan is local here, so after a CalcError nothing of it remains. On success the caller finds
// it in the result.
WallResult calculateWall(const WallInput &input) {
    drawing::PlanUpdate plan;
    return calculateWall(input, plan);
}

WallResult calculateWall(const WallInput &input, drawing::PlanUpdate &plan) {
    return WallCalculation(input, plan).run();
}

// CeilingLength and RoomStripWidth written here are read again by the next makeWallInput, so the
// next plan's joints come from this wall's height and board width.
void applyWallResult(const WallResult &result, SharedState &state) {
    const WallDrawingParameters &d = result.drawing;
    state.RoomStripLength = d.RoomStripLength;
    state.RoomStripWidth = d.RoomStripWidth;
    state.CeilingLength = d.CeilingLength;
    state.CeilingWidth = d.CeilingWidth;
    state.WallUd27x3Count = d.WallUd27x3Count;
    state.WallCd60x3Count = d.WallCd60x3Count;
    state.WallCd60x4Count = d.WallCd60x4Count;
    state.WallHangerCount = d.WallHangerCount;
    state.WallScrew9Count = d.WallScrew9Count;
    applyBoardAndNailResults(d, state);
}

} // namespace stavex::calc
