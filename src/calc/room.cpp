/*
 * Counts the boards, profiles, battens and fixings for cladding a room's ceiling and four walls,
 * and produces the plan, the drawing values and the text report in the same run. makeRoomInput
 * copies the needed values out of the shared state, calculateRoom works on that copy, and
 * applyRoomResult writes the outcome back. The steps build on each other: ceiling, long walls,
 * short walls, totals, material table, nails, plan counts, report. With the cutting option off the
 * three board counts pass through the state from one run to the next, so a result has to be
 * applied before the next input is made.
 */
#include "calc/room.h"

#include "base/numbertext.h"
#include "base/rounding.h"
#include "calc/cladding.h"
#include "calc/materialtable.h"
#include "i18n/plan_texts.h"
#include "i18n/room_texts.h"

namespace stavex::calc {

namespace {

using i18n::Lang;

// How the inputs are named in the errors that stop the calculation.
// (by control; the texts show their labels in the user's language).
const QString kNameA = QStringLiteral("Edit9");
const QString kNameB = QStringLiteral("Edit10");
const QString kNameH = QStringLiteral("Edit11");
const QString kNameL = QStringLiteral("Edit5");
const QString kNameW = QStringLiteral("Edit6");
const QString kNameS = QStringLiteral("ComboBox4");
// Used where a value mixes several sides, so that an error names all three controls.
const QString kNameSides = QStringLiteral("Edit9 Edit10 Edit11");
// The rows of the ceiling frame are this far apart.
constexpr double kCeilingRowSpacing = 0.5;

// The quantities of one wall of a pair (the wall-pair rule).
struct WallValues {
    double boards = 0;     // board count per wall (cutting option on)
    double crab = 0;       // crab connectors
    // Left as a fraction, because the screw and dowel formulas and the room total work from it
    // before rounding.
    double hangerBase = 0; // G
    double frameScrews = 0;
    double dowelBase = 0;
    double cd60x4 = 0;
    double cd60x3 = 0;
    // Outline of the wall in 3 m lengths, not rounded up per wall, so that the offcuts of all
    // walls count together.
    double ud27Base = 0;
};

// Both members refer to the caller's objects, which must outlive the calculation; calculateRoom
// ensures this by using a temporary within one statement.
class RoomCalculation : CheckedCalculation {
public:
    RoomCalculation(const RoomInput &in, drawing::PlanUpdate &plan)
        : CheckedCalculation(in.LanguageCode), in(in), plan(plan) {}

    RoomResult run();

private:
    WallValues wall(double side, const QString &sideName, bool longPair, double rows) const;
    double supportsInside(double side, const QString &sideName) const;
    void writeReport(RoomResult &r, const MaterialQuantities &q) const;

    const RoomInput &in;
    drawing::PlanUpdate &plan; // written as the steps run; kept when one stops
};

// Any spacing other than exactly 3.0, including the 0 of an unmatched item, is taken as 1.5, so
// the spacing handed to gapCount is not zero.
double RoomCalculation::supportsInside(double side, const QString &sideName) const {
    const double spacing = in.RoomSupportSpacing == 3.0 ? 3.0 : 1.5;
    return gapCount(side, spacing, lang, QStringLiteral("ComboBox3"), sideName);
}

WallValues RoomCalculation::wall(double side, const QString &sideName, bool longPair,
                                 double r) const {
    const double h = in.RoomHeight;
    const double q = supportsInside(side, sideName);
    WallValues w;
    // One connector where each row crosses a support: 4 rows and 2 supports give 8.
    w.crab = in.crabConnectors ? store(static_cast<long double>(r) * q, kNameSides) : 0;
    // A hanger for every 0.57 m of height on each support, plus one per crossing with a row. For h
    // 2.5, q 2 and r 4 this is about 8.77 + 8 = 16.77.
    w.hangerBase = store(h / 0.57L * q + static_cast<long double>(r) * q, kNameSides);
    const double g = w.hangerBase;
    if (longPair) {
        w.frameScrews = store(ceilOf(2.0L * q + 2.0L * g + 10.0L * r * q), kNameSides);
        w.dowelBase = store(h / 0.4L * 2 + h / 0.4L * 2 + 2.0L * g + g / 4.0L, kNameSides);
    } else {
        // Ten screws per crossing and two per support: r 4 and q 2 give 80 + 4 = 84.
        w.frameScrews = store(ceilOf(10.0L * r * q + 2.0L * q), kNameSides);
        w.dowelBase = store(side / 0.4L * 2 + h / 0.4L * 2 + 2.0L * g + g / 4.0L, kNameSides);
    }
    // The height decides which stock length the supports are cut from. Up to 2 m, two supports
    // share a 4 m profile, so 3 supports need 2; up to 3 m, each takes 3 m and is counted together
    // with the rows; up to 4 m, each takes a whole 4 m profile. At 1.5 m or less no branch is
    // entered and both counts keep their 0.
    if (h > 1.5 && h <= 2) {
        w.cd60x4 = store(ceilOf(static_cast<long double>(q) / 2), kNameSides);
        w.cd60x3 = store(intPart(static_cast<long double>(r) * side / 3), kNameSides);
    } else if (h > 2 && h <= 3) {
        w.cd60x4 = 0;
        // Rows and supports are pooled as one length: r 4, side 5 and q 2 give 26 m, or 8.67
        // profiles, of which the whole part 8 is kept.
        w.cd60x3 = store(intPart((static_cast<long double>(r) * side + 3.0L * q) / 3), kNameSides);
    } else if (h > 3 && h <= 4) {
        w.cd60x4 = store(ceilOf(4.0L * q / 4), kNameSides);
        w.cd60x3 = store(floorOf(static_cast<long double>(r) * side / 3), kNameSides);
    } else if (h > 4) {
        w.cd60x4 = store(intPart(h / 4.0L) * q, kNameSides);
        w.cd60x3 = store(intPart(static_cast<long double>(r) * side / 3), kNameSides);
    }
    // The wall's outline over 3 m: side 5 and h 2.5 give 15 / 3 = 5. Without a height there is no
    // wall, so its side alone must not count.
    w.ud27Base = h == 0 ? 0 : store((2.0L * side + 2.0L * h) / 3, kNameSides);
    return w;
}

RoomResult RoomCalculation::run() {
    const double a = in.RoomLength;
    const double b = in.RoomWidth;
    const double h = in.RoomHeight;
    const double win = in.WindowArea;
    const double dr = in.DoorArea;
    const double L = in.RoomStripLength;
    const double W = in.RoomStripWidth;
    const double s = in.RoomBattenStep;
    // In each set the last name belongs to the first size passed to boardCountWithCutting and the
    // first name to the second size; a changed call needs its names changed with it.
    const CuttingInputNames ceilingNames{kNameB, kNameL, kNameW, kNameA};
    const CuttingInputNames longWallNames{kNameH, kNameL, kNameW, kNameA};
    const CuttingInputNames shortWallNames{kNameH, kNameL, kNameW, kNameB};

    RoomResult r;
    RoomStart start = roomCalculationStart(in);
    // The plan is filled before the first division, so a caller's plan already holds the sketch
    // and labels if a later step stops.
    plan = std::move(start.plan);
    r.lengthBelowWidthMessage = start.lengthBelowWidthMessage;
    RoomDrawingParameters &d = r.drawing;

    // Nails are counted afresh by every calculation.
    d.CeilingNailCount = 0;
    d.WallNailCount = 0;
    d.ShortWallNailCount = 0;
    // Board counts stay those of the last calculation with the cutting option on.
    double C = in.RoomCeilingStripCount;
    double A = in.LongWallStripCount;
    double B = in.ShortWallStripCount;

    // The ceiling frame; its CD60 rows are always 0.5 m apart.
    d.CeilingLength = a;
    // CeilingLength and CeilingWidth are working sizes, set again for each wall pair below;
    // applyRoomResult sees only the last pair, h and b.
    d.CeilingWidth = b;
    const double perimeter = store(2.0L * a + 2.0L * b, kNameSides);
    const double n = gapCount(b, kCeilingRowSpacing, lang, kNameB);
    requireRow(n, b, kCeilingRowSpacing, kNameB, QString());
    drawing::addCeilingRows(plan.sketch, n, lang, kNameB);
    // The ceiling boards lie side by side along the length, so the joints come from a and the
    // board width W.
    const double m = gapCount(a, W, lang, kNameW, kNameA + QLatin1Char(' ') + kNameW);
    requireJoint(m, W, a, kNameW, kNameA);
    drawing::addBoardJoints(plan.sketch, m, lang, kNameA);
    plan.cutting = drawing::planCuttingIndicator(lang, in.cutting);

    const double ceilingArea = store(static_cast<long double>(a) * b, kNameSides);
    // A hanger every 0.5 m on each row: a 4.2 and n 5 give 42. The screws below then come to 10 +
    // 7 + 88.2 = 105.2, rounded up to 106.
    const double ceilingHangerBase = store(a / 0.5L * n, kNameSides);
    const double ceilingScrews = store(ceilOf(2.0L * n + 7 + 2.1L * ceilingHangerBase), kNameSides);
    // Fixings every 0.4 m along all four edges, then two and a quarter for each hanger; rounding
    // waits until the walls are added.
    const double ceilingDowelBase =
        store(a / 0.4L * 2 + b / 0.4L * 2 + 2.0L * ceilingHangerBase + ceilingHangerBase / 4.0L,
              kNameSides);
    double ceilingCd60x4 = 0;
    double ceilingCd60x3 = 0;
    // The ceiling uses one stock length only, and the other count stays 0. For a 3.6 and n 5, 18 m
    // in 4 m profiles is 4.5, so 5 are counted.
    if (a > 3)
        ceilingCd60x4 = tolerantRoundUp(static_cast<long double>(n) * a / 4);
    else
        ceilingCd60x3 = tolerantRoundUp(static_cast<long double>(n) * a / 3);
    const double ceilingUd27Base = store(perimeter / 3.0L, kNameSides);
    const double ceilingHangers = store(ceilOf(ceilingHangerBase), kNameSides);
    // With the option off, C keeps the count that came in with the input.
    if (in.cutting)
        C = a == 0 ? 0 : boardCountWithCutting(a, b, L, W, lang, ceilingNames);
    d.RoomCeilingStripCount = C;
    d.CeilingUd27x3Count = ceilingUd27Base;
    d.CeilingCd60x3Count = ceilingCd60x3;
    d.CeilingCd60x4Count = ceilingCd60x4;
    d.CeilingHangerCount = {ceilingHangers, ceilingScrews};
    d.CeilingScrew9Count = ceilingScrews;

    // The long wall pair; the rows of battens serve both pairs.
    d.CeilingLength = h;
    d.CeilingWidth = a;
    if (in.cutting)
        A = h == 0 ? 0 : boardCountWithCutting(a, h, L, W, lang, longWallNames);
    // Whole battens steps in the height: h 2.5 and s 0.6 give 4. A step of 0, as an unmatched list
    // item leaves it, stops the calculation here, after the ceiling has already been added to the
    // plan.
    const double rows = store(intPart(div(h, s, kNameS, kNameH)), kNameH);
    const WallValues lw = wall(a, kNameA, true, rows);
    d.LongWallStripCount = A;
    // wall returns the figures of a single wall, so everything stored for the long pair is
    // doubled.
    d.WallUd27x3Count = 2 * lw.ud27Base;
    d.WallCd60x3Count = 2 * lw.cd60x3;
    d.WallCd60x4Count = 2 * lw.cd60x4;
    d.WallHangerCount = {2 * lw.hangerBase, 2 * lw.crab};
    d.WallScrew9Count = {2 * lw.frameScrews, 2 * lw.dowelBase};

    // The short wall pair; the drawing receives the values of one wall.
    d.CeilingLength = h;
    d.CeilingWidth = b;
    if (in.cutting)
        B = h == 0 ? 0 : boardCountWithCutting(b, h, L, W, lang, shortWallNames);
    const WallValues sw = wall(b, kNameB, false, rows);
    d.ShortWallStripCount = B;
    d.ShortWallCd60x4Count = sw.cd60x4;
    d.ShortWallCd60x3Count = sw.cd60x3;
    d.ShortWallUd27x3Count = sw.ud27Base;
    d.ShortWallHangerCount = sw.hangerBase;
    d.ShortWallScrew9Count = sw.frameScrews;

    // The board area less the openings (only when there are walls).
    double boardArea = store(ceilingArea + 2.0L * a * h + 2.0L * b * h, kNameSides);
    // For a 5, b 4 and h 2.5 the area is 20 + 25 + 20 = 65; a window of 1.5 and a door of 1.6
    // leave 61.9.
    if (2.0L * a * h != 0)
        boardArea = store(static_cast<long double>(boardArea) - win - dr, kNameSides);

    // The boards: counted one by one when cut to size, else from the area.
    const QString &boardSizeName = L == 0 ? kNameL : kNameW;
    // The divisor below is the product L * W; the name chosen above points to the length if that
    // is 0 and otherwise to the width.
    double boards = 0;
    if (in.cutting) {
        // The openings are taken off as whole boards: 3.1 of openings over a board of 2.6 x 0.147
        // is 8.11, so 8 boards less. When A is 0 nothing is deducted, and the division by the
        // board's area is not made.
        if (A != 0)
            boards = store(intPart(2.0L * A + C -
                                   intPart(div(static_cast<long double>(win) + dr,
                                               static_cast<long double>(L) * W, boardSizeName)) +
                                   2.0L * B),
                           kNameSides);
        else
            boards = store(intPart(2.0L * A + C + 2.0L * B), kNameSides);
    } else {
        // An area of 61.9 over a board of 0.3822 is 161.96, so 162 boards.
        boards = store(ceilOf(div(boardArea, static_cast<long double>(L) * W, boardSizeName)),
                       kNameSides);
    }

    // The totals of the ceiling and the four walls.
    MaterialQuantities q;
    // All three materials start with the same count, and the material table further down keeps the
    // one that applies. With a code pair outside the table all three stay and are reported.
    q.plasticBoards = boards;
    q.mdfBoards = boards;
    q.woodenBoards = boards;
    const double longUd27 = 2 * lw.ud27Base;
    const double shortUd27 = 2 * sw.ud27Base;
    // The walls are rounded up together before the ceiling is added: 10 + 8.67 becomes 19, and 19
    // + 6 gives 25.
    q.ud27 = store(ceilOf(ceilOf(static_cast<long double>(longUd27) + shortUd27) + ceilingUd27Base),
                   kNameSides);
    q.cd60x3 =
        store(static_cast<long double>(ceilingCd60x3) + 2 * lw.cd60x3 + 2 * sw.cd60x3, kNameSides);
    q.cd60x4 =
        store(static_cast<long double>(ceilingCd60x4) + 2 * lw.cd60x4 + 2 * sw.cd60x4, kNameSides);
    // The frame's total length in 3 m battens.
    q.battens = store(ceilOf((3.0L * q.ud27 + 3.0L * q.cd60x3 + 4.0L * q.cd60x4) / 3), kNameSides);
    q.hangers = store(
        intPart(static_cast<long double>(ceilingHangers) + 2 * lw.hangerBase + 2 * sw.hangerBase),
        kNameSides);
    q.crabConnectors = store(static_cast<long double>(2 * lw.crab) + 2 * sw.crab, kNameSides);
    q.frameScrews =
        store(static_cast<long double>(ceilingScrews) + 2 * lw.frameScrews + 2 * sw.frameScrews,
              kNameSides);
    // One clamp per crossing of a board with a batten row.
    const double clamps =
        store(intPart(div(static_cast<long double>(boards) * L, s, kNameS, kNameL)), kNameL);
    // Clamp screws, clamps and nails start from one count, and the table then drops those the
    // cladding does not use. For 162 boards of 2.6 m and a step of 0.5 it is 842.4, cut to 842.
    q.clampScrews = clamps;
    q.clamps = clamps;
    q.nails = clamps;
    q.dowelScrews = store(
        ceilOf(static_cast<long double>(ceilingDowelBase) + 2 * lw.dowelBase + 2 * sw.dowelBase),
        kNameSides);

    // No room without a length and a width.
    if (a == 0 || b == 0)
        q = MaterialQuantities{};

    // Hangers come whole; a fraction left by rounding counts as none.
    q.hangers = store(ceilOf(q.hangers), kNameSides);
    if (q.hangers < 0.1)
        q.hangers = 0;

    // The material and frame table; the drawing keeps the counts it leaves.
    applyMaterialTableForDrawing(in.RoomMaterialCode, in.RoomFrameCode, q, d);

    // Nails along the boards, with the board counts as they stand.
    if (q.nails != 0) {
        // The table leaves nails for wooden lining on battens or for a code pair outside it;
        // otherwise the three counts keep the 0 set at the start. The ceiling divides by its fixed
        // row distance of 0.5, the walls by the chosen step: C 33 and L 2.6 give 171.6, so 171.
        d.CeilingNailCount = store(intPart(static_cast<long double>(C) * L / 0.5L), kNameL);
        d.WallNailCount =
            store(intPart(div(static_cast<long double>(A) * L, s, kNameS, kNameL)), kNameL);
        d.ShortWallNailCount =
            store(intPart(div(static_cast<long double>(B) * L, s, kNameS, kNameL)), kNameL);
    }

    // The plan and the drawing, when the drawing option is on.
    if (in.graphics) {
        showPlanAndDrawing(1, r, d);
        sizeDrawingWindow(a, b, lang, kNameA, kNameB, r);
    }

    // The counts written on the plan.
    plan.counts = planCountsOf(lang, in.RoomMaterialCode, q);
    // The next line replaces r.plan as a whole, so the show flag is carried over first; otherwise
    // what was set in r with the drawing option would be lost.
    plan.show = r.plan.show;
    r.plan = plan;

    // The report.
    writeReport(r, q);
    return r;
}

// Every count gets its slot entry, also when it is 0 or no language is set. The worded lines need
// a language, and most sections also a count other than 0; without a language only separators and
// the signs line remain.
void RoomCalculation::writeReport(RoomResult &r, const MaterialQuantities &q) const {
    QStringList &out = r.report;
    const bool texts = lang != Lang::None;
    const QString blank = QStringLiteral(" ");
    auto t = [this](const char *key) { return i18n::roomText(key, lang); };
    auto lines = [&](const char *key) {
        for (const QString &line : i18n::roomLines(key, lang))
            out << line;
    };
    auto slot = [&](int n, double v) { r.slotValues.push_back({n, v}); };
    auto countLine = [&](double v) { return fixedText(v, 0, 0); };

    const double a = in.RoomLength;
    const double b = in.RoomWidth;
    const double L = in.RoomStripLength;
    const double W = in.RoomStripWidth;
    const double M = in.RoomMaterialCode;
    const double F = in.RoomFrameCode;

    if (texts)
        out << t("title") + fixedText(a, 1, 2) + QStringLiteral("x") + fixedText(b, 1, 1) +
                   t("titleEnd");
    out << blank;

    if (q.cd60x3 != 0 && texts) {
        out << t("ceilingProfile");
        out << t("cd60") + fixedText(q.cd60x3, 1, 1) + t("cd60x3End");
    }
    slot(1, q.cd60x3);
    if (q.cd60x4 != 0 && texts)
        out << t("cd60") + fixedText(q.cd60x4, 1, 1) + t("cd60x4End");
    slot(2, q.cd60x4);

    auto recommendation = [&](const char *key) {
        if (!texts)
            return;
        out << QString();
        lines(key);
    };
    if (M == 1.0 && F == 1.0)
        recommendation("plasticOnMetal");
    if (M == 2.0 && F == 1.0)
        recommendation("mdfOnMetal");
    if (M == 3.0 && F == 1.0)
        recommendation("woodenOnMetal");

    if (L < in.RoomHeight && texts) {
        lines("boardShorterThanHeight");
        // This goes into r.plan after the plan was copied there, so writeReport has to run after
        // that copy, and the caller's own plan does not receive this text.
        r.plan.staticText1 = i18n::planText("boardShorterThanHeight", lang);
    }

    if (q.ud27 != 0) {
        out << blank;
        if (texts) {
            out << t("wallProfile");
            out << t("ud27") + fixedText(q.ud27, 1, 2) + t("ud27End");
        }
    }
    slot(3, q.ud27);

    auto boardSection = [&](const char *key, double count, int slotNumber) {
        if (count != 0) {
            out << blank;
            if (texts) {
                out << t(key);
                // W is held in metres and shown in centimetres: 0.147 becomes 14.7.
                out << countLine(count) + t("boardCountMiddle") + fixedText(L, 1, 2) +
                           QStringLiteral("x") + fixedText(W * 100.0L, 2, 1) + t("boardCountEnd");
            }
        }
        slot(slotNumber, count);
    };
    boardSection("plasticBoards", q.plasticBoards, 4);
    boardSection("mdfBoards", q.mdfBoards, 5);
    boardSection("woodenBoards", q.woodenBoards, 6);

    // A section of one or more text lines, the last ending in the count.
    auto section = [&](const char *key, double count, int slotNumber) {
        if (count != 0) {
            out << blank;
            if (texts) {
                // The wording must have at least one line, because last() may not be called on an
                // empty list.
                QStringList keyLines = i18n::roomLines(key, lang);
                keyLines.last() += countLine(count);
                out << keyLines;
            }
        }
        slot(slotNumber, count);
    };
    // The sections follow the report's order, not the slot numbers, so slotValues is not sorted
    // and has to be read by the number in each entry.
    section("battens", q.battens, 7);
    section("hangers", q.hangers, 9);
    section("crab", q.crabConnectors, 8);
    section("nails", q.nails, 14);
    section("clamps", q.clamps, 13);
    section("frameScrews", q.frameScrews, 10);
    section("clampScrews", q.clampScrews, 12);
    section("dowelScrews", q.dowelScrews, 11);

    out << blank;
    out << i18n::reportSignsLine();
    if (texts) {
        out << t("product");
        out << t("timeLine") + in.dateText + QStringLiteral(" ") + in.timeText;
    }
}

} // namespace

RoomInput makeRoomInput(const SharedState &state, bool crabConnectors, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText) {
    RoomInput in;
    // Each cast selects one base part of in, so the assignment copies that group of fields as a
    // whole and leaves the others alone.
    static_cast<RoomSizes &>(in) = state;
    static_cast<RoomOptions &>(in) = state;
    in.crabConnectors = crabConnectors;
    readCalcOptions(in, state, cutting, graphics, dateText, timeText);
    in.RoomCeilingStripCount = state.RoomCeilingStripCount;
    in.LongWallStripCount = state.LongWallStripCount;
    in.ShortWallStripCount = state.ShortWallStripCount;
    return in;
}

RoomStart roomCalculationStart(const RoomInput &in) {
    const Lang lang = i18n::langOf(in.LanguageCode);
    RoomStart start;
    // The plan's fixed sketch and its dimension labels.
    start.plan.sketch = drawing::roomFixedSketch(in.WindowArea, in.DoorArea, in.RoomHeight);
    start.plan.dimensions = drawing::planDimensionLabels(lang, in.RoomLength, in.RoomWidth,
                                                         in.RoomHeight, in.RoomLength, in.RoomWidth,
                                                         in.RoomStripWidth, in.RoomStripLength);
    // A warning only: the calculation goes on with the same values.
    if (in.RoomLength < in.RoomWidth && lang != Lang::None)
        start.lengthBelowWidthMessage = i18n::roomText("lengthBelowWidth", lang);
    return start;
}

// The plan is local here and is lost when CalcError leaves; a caller that wants to show the steps
// done so far needs the overload below.
RoomResult calculateRoom(const RoomInput &input) {
    drawing::PlanUpdate plan;
    return calculateRoom(input, plan);
}

RoomResult calculateRoom(const RoomInput &input, drawing::PlanUpdate &plan) {
    return RoomCalculation(input, plan).run();
}

void applyRoomResult(const RoomResult &result, SharedState &state) {
    const RoomDrawingParameters &d = result.drawing;
    state.CeilingLength = d.CeilingLength;
    state.CeilingWidth = d.CeilingWidth;
    // makeRoomInput reads these three back, which is how a later run with the cutting option off
    // still has board counts for its nails.
    state.RoomCeilingStripCount = d.RoomCeilingStripCount;
    state.LongWallStripCount = d.LongWallStripCount;
    state.ShortWallStripCount = d.ShortWallStripCount;
    state.CeilingUd27x3Count = d.CeilingUd27x3Count;
    state.CeilingCd60x3Count = d.CeilingCd60x3Count;
    state.CeilingCd60x4Count = d.CeilingCd60x4Count;
    state.CeilingHangerCount = d.CeilingHangerCount[0];
    state.CeilingScrew9Count = d.CeilingScrew9Count;
    state.WallUd27x3Count = d.WallUd27x3Count;
    state.WallCd60x3Count = d.WallCd60x3Count;
    state.WallCd60x4Count = d.WallCd60x4Count;
    state.WallHangerCount = d.WallHangerCount[0];
    state.WallScrew9Count = d.WallScrew9Count[0];
    state.ShortWallCd60x4Count = d.ShortWallCd60x4Count;
    state.ShortWallCd60x3Count = d.ShortWallCd60x3Count;
    state.ShortWallUd27x3Count = d.ShortWallUd27x3Count;
    state.ShortWallHangerCount = d.ShortWallHangerCount;
    state.ShortWallScrew9Count = d.ShortWallScrew9Count;
    applyBoardAndNailResults(d, state);
}

} // namespace stavex::calc
