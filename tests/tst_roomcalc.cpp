/*
 * Feeds rooms with hand-worked results to `calculateRoom` and checks the quantities, the report
 * text, the drawing values and the plan sketch. `cases()` builds the table, `workedExamples_data`
 * registers a row per case holding just its index, and `workedExamples` starts from `defaults()`,
 * lets the case alter the input, runs the calculation and compares whatever the case specifies.
 * The remaining tests cover the order of the slot values, the copying of a result into
 * `SharedState` and of the state into `RoomInput`, and the early results that can be had even when
 * the full calculation throws.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/room.h"
#include "calctables.h"

#include <QtTest>

#include <functional>
#include <map>
#include <optional>

using namespace stavex;
using namespace stavex::calc;

namespace {

// Date and time are inputs, not read from the clock, so the last report line can be compared as
// fixed text.
const QString kDate = QStringLiteral("07.03.2024");
const QString kTime = QStringLiteral("10:20:30");

// One worked example. Expected numbers are worked out by hand, not by the code.
struct Case {
    const char *name;
    // Changes the default input in place. An empty function leaves the defaults alone; it has to
    // be tested before the call, because calling an empty `std::function` throws.
    std::function<void(RoomInput &)> setup;
    // Keyed by slot number and compared with exact `==`, so the values must be the final whole
    // quantities, not the fractions they are rounded from.
    std::map<int, double> expectedSlots; // expected non-zero slots
    // With false, unlisted slots are not checked at all, which lets a case pin down the one or two
    // quantities it is about.
    bool allSlots = true;                // every slot not listed is 0
    QStringList lines;                   // the whole report, when given
    // Matched as one unbroken run, so the order and the blank lines between the entries count too.
    // An empty list skips the check.
    QStringList contains;                // consecutive lines that must appear
    QStringList absent;                  // lines that must not appear
    // Compared for every case that finishes: `std::nullopt` does not skip the check but demands
    // that no length-below-width message is produced.
    std::optional<QString> message;
    // Extra checks on the result. A failing QCOMPARE inside the lambda records the failure and
    // leaves just the lambda, not the calling test, which is why it is run as the last step.
    std::function<void(const RoomResult &)> extra;
    // When set, the fields between `setup` and this one are not read, since the test returns once
    // the exception has been seen.
    bool stops = false; // the calculation stops with CalcError
};

// Sets just the two texts; the room itself comes from the initial values of `RoomInput`. The
// expected numbers below depend on those values, so changing one of them invalidates most of the
// table.
RoomInput defaults() {
    RoomInput in; // a = 5, b = 4, h = 2.5, Win = Dr = 2, L = 5.95, W = 0.1, plastic, metal
    in.dateText = kDate;
    in.timeText = kTime;
    return in;
}

// Compared line by line and character by character. Separators are a single space, but the line
// before the recommendation is truly empty, and the profile lines end in a space; both differences
// matter. Lengths have two decimals and the board width is turned from metres into centimetres:
// 0.1 becomes 10.0.
const QStringList kDefaultReportRu = {
    QStringLiteral("Вагонка помещение /5.00x4.0м/ итог"),
    QStringLiteral(" "),
    QStringLiteral("потолочный профиль -"),
    QStringLiteral("профиль cd60 22.0x3м "),
    QStringLiteral("профиль cd60 9.0x4м "),
    QString(),
    QStringLiteral("Пластиковую вагонку рекомендуется"),
    QStringLiteral("по возможности собирать на"),
    QStringLiteral("каркас из деревянных реек"),
    QStringLiteral(" "),
    QStringLiteral("пристенный профиль -"),
    QStringLiteral("профиль ud27 25.00x3м"),
    QStringLiteral(" "),
    QStringLiteral("пластиковая вагонка -"),
    QStringLiteral("134 полос /5.95x10.0см/"),
    QStringLiteral(" "),
    QStringLiteral("подвес es  99"),
    QStringLiteral(" "),
    QStringLiteral("саморез по"),
    QStringLiteral("металлу 4мм 326"),
    QStringLiteral(" "),
    QStringLiteral("саморез по мет 4мм /9.5 мм "),
    QStringLiteral("для крепл клеймеров(вагонки) 1139"),
    QStringLiteral(" "),
    QStringLiteral("дюб.-шуруп 6*60  384"),
    QStringLiteral(" "),
    QStringLiteral("\u00A9 \u00AE"),
    QStringLiteral("Ставекс Pro plus"),
    QStringLiteral("время расчета 07.03.2024 10:20:30"),
};

// Same quantities and separators as the Russian report, but not the same number of lines: the
// recommendation and the screw entries take one line here and are split over several there.
const QStringList kDefaultReportEng = {
    QStringLiteral("Wall paneling (room) /5.00x4.0m/ total"),
    QStringLiteral(" "),
    QStringLiteral("ceiling profile -"),
    QStringLiteral("profile cd60 22.0x3m "),
    QStringLiteral("profile cd60 9.0x4m "),
    QString(),
    QStringLiteral(
        "It's recommended to build up plastic wall paneling on the carcass from wood lath"),
    QStringLiteral(" "),
    QStringLiteral("wall profile -"),
    QStringLiteral("profile ud27 25.00x3m"),
    QStringLiteral(" "),
    QStringLiteral("plastic wall paneling -"),
    QStringLiteral("134 stripes /5.95x10.0cm/"),
    QStringLiteral(" "),
    QStringLiteral("wall lining brackets es  99"),
    QStringLiteral(" "),
    QStringLiteral("self-tapping screw for metal 4 mm 326"),
    QStringLiteral(" "),
    QStringLiteral("self-tapping screw for metal 4 mm for foot clamps (center-beaded board) 1139"),
    QStringLiteral(" "),
    QStringLiteral("rawplug anchor 6*60  384"),
    QStringLiteral(" "),
    QStringLiteral("\u00A9 \u00AE"),
    QStringLiteral("Stavex Pro plus"),
    QStringLiteral("time calculation 07.03.2024 10:20:30"),
};

// Totals for the whole room. Values kept per single short wall count twice: slot 1 is 0 + 12 + 2 x
// 5 = 22, slot 10 is 168 + 94 + 2 x 32 = 326. Slots left out here must be 0 when `allSlots` is
// true.
const std::map<int, double> kDefaultSlots = {{1, 22}, {2, 9},    {3, 25},   {4, 134},
                                             {9, 99}, {10, 326}, {11, 384}, {12, 1139}};

// Builds the table afresh on each call. Rows refer to it by index, so the order must be the same
// every time and may not depend on anything outside the function. The entries are aggregates
// filled by position, so a new field in `Case` belongs at its end unless every entry is updated.
std::vector<Case> cases() {
    std::vector<Case> c;

    // The reference case, and the one that checks the result most widely. The 134 boards agree
    // with 50 + 2 x 25 + 2 x 20 = 140, less 4 / (5.95 x 0.1) = 6.72 for the window and door,
    // rounded up from 133.28.
    c.push_back({"defaults, cutting on",
                 nullptr,
                 kDefaultSlots,
                 true,
                 kDefaultReportRu,
                 {},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     // The ceiling has 7 rows of 5 m, hence 7 x 5 / 4 = 8.75 pieces of 4 m. The
                     // perimeter 2 x (5 + 4) = 18 m gives the UD27 base.
                     const RoomDrawingParameters &d = r.drawing;
                     // A 5.95 m board yields one 4 m ceiling piece but two 2.5 m wall pieces. So
                     // the ceiling needs 5 / 0.1 = 50 boards, a long wall 50 / 2 = 25 and a short
                     // wall 40 / 2 = 20.
                     QCOMPARE(d.RoomCeilingStripCount, 50.0);
                     QCOMPARE(d.LongWallStripCount, 25.0);
                     QCOMPARE(d.ShortWallStripCount, 20.0);
                     // Ceiling: CD60 4 m = 8.75 rounded up, UD27 base 18 / 3, hangers 70,
                     // frame screws 168.
                     QCOMPARE(d.CeilingCd60x4Count, 9.0);
                     QCOMPARE(d.CeilingCd60x3Count, 0.0);
                     QCOMPARE(d.CeilingUd27x3Count, 6.0);
                     QCOMPARE(d.CeilingHangerCount[0], 70.0);
                     QCOMPARE(d.CeilingHangerCount[1], 168.0);
                     QCOMPARE(d.CeilingScrew9Count, 168.0);
                     // Long walls: CD60 3 m 6 each, frame screws 47 each, G = 7.386,
                     // UD27 base 5 each.
                     QCOMPARE(d.WallCd60x3Count, 12.0);
                     QCOMPARE(d.WallCd60x4Count, 0.0);
                     QCOMPARE(d.WallScrew9Count[0], 94.0);
                     // The hand-worked value is rounded to three decimals, so it needs an explicit
                     // tolerance; QCOMPARE on doubles accepts only a tiny relative difference.
                     QVERIFY(qAbs(d.WallHangerCount[0] - 14.772) < 0.001);
                     QCOMPARE(d.WallHangerCount[1], 0.0);
                     QVERIFY(qAbs(d.WallScrew9Count[1] - 83.24) < 0.01);
                     // Both long walls together: 2 x (5 + 2.5) = 15 m of outline, 5 pieces of 3 m
                     // per wall.
                     QCOMPARE(d.WallUd27x3Count, 10.0);
                     // One short wall: CD60 3 m 5, frame screws 32, UD27 base 13 / 3.
                     QCOMPARE(d.ShortWallCd60x3Count, 5.0);
                     QCOMPARE(d.ShortWallCd60x4Count, 0.0);
                     QCOMPARE(d.ShortWallScrew9Count, 32.0);
                     // Kept as a fraction, because rounding up comes after the sum: 6 + 10 + 2 x
                     // 13 / 3 = 24.67 gives the 25 of slot 3. Rounding each short wall to 5 first
                     // would give 26.
                     QVERIFY(qAbs(d.ShortWallUd27x3Count - 13.0 / 3) < 1e-12);
                     // The hanger parts add up to 70 + 14.772 + 2 x 7.386 = 99.54, while slot 9
                     // holds 99: this total is not rounded up as the profiles are.
                     QVERIFY(qAbs(d.ShortWallHangerCount - 7.386) < 0.001);
                     // Battens 59 before the table, 0 after it; clamps as clamp screws.
                     QCOMPARE(d.StripQuantities[0], 134.0);
                     QCOMPARE(d.StripQuantities[1], 0.0);
                     QCOMPARE(d.StripQuantities[2], 0.0);
                     QCOMPARE(d.StripQuantities[3], 0.0);
                     QCOMPARE(d.ClampQuantities[0], 1139.0);
                     QCOMPARE(d.ClampQuantities[1], 0.0);
                     QCOMPARE(d.ClampQuantities[2], 0.0);
                     QCOMPARE(d.CeilingNailCount, 0.0);
                     QCOMPARE(d.WallNailCount, 0.0);
                     QCOMPARE(d.ShortWallNailCount, 0.0);
                     // An optional, because the mode is handed on only when the graphics option is
                     // on; `applyToState` covers the other case.
                     QCOMPARE(d.DrawingMode, std::optional<int>(1));
                     QCOMPARE(d.CeilingLength, 2.5);
                     QCOMPARE(d.CeilingWidth, 4.0);
                     QVERIFY(r.showDrawing);
                     QCOMPARE(r.drawingClientHeight, 550.0);
                     QCOMPARE(r.drawingClientWidth, 617.0);
                     // The plan window.
                     QVERIFY(r.plan.show);
                     QVERIFY(r.plan.dimensions);
                     // Plan labels drop trailing zeros and use a decimal comma, unlike the report
                     // with its fixed decimals and point: 5 m is "5" here and "5.00" there.
                     QCOMPARE(r.plan.dimensions->Label2, QStringLiteral("5 м"));
                     QCOMPARE(r.plan.dimensions->Label4, QStringLiteral("4 м"));
                     QCOMPARE(r.plan.dimensions->Label7, QStringLiteral("h = 2,5 м"));
                     QCOMPARE(r.plan.dimensions->Label8, QStringLiteral("L = 5 м"));
                     QCOMPARE(r.plan.dimensions->Label9, QStringLiteral("L = 4 м"));
                     QCOMPARE(r.plan.dimensions->Label18, QStringLiteral("10 см"));
                     QCOMPARE(r.plan.dimensions->Label19, QStringLiteral("5,95 м"));
                     QVERIFY(r.plan.counts);
                     QCOMPARE(r.plan.counts->Label20,
                              std::optional<QString>(QStringLiteral("134 шт")));
                     // The plan repeats the slot totals: slot 3 in Label21, slot 1 in Label22,
                     // slot 2 in Label24 and slot 7, the battens, in Label23.
                     QCOMPARE(r.plan.counts->Label21, QStringLiteral("25 шт x3м"));
                     QCOMPARE(r.plan.counts->Label22, QStringLiteral("22 шт x3м"));
                     QCOMPARE(r.plan.counts->Label24, QStringLiteral("9 шт x4м"));
                     QCOMPARE(r.plan.counts->Label23, QStringLiteral("0 шт"));
                     QVERIFY(r.plan.cutting);
                     QCOMPARE(r.plan.cutting->text, QStringLiteral("вкл."));
                     QCOMPARE(r.plan.cutting->hint, QStringLiteral("порезка вкл."));
                     // The warning about boards shorter than the room height must be unset, as
                     // 5.95 m exceeds 2.5 m.
                     QVERIFY(!r.plan.staticText1);
                     // Rows n = 7 (y = 24 … 66), joints m = 49 (x = 66 … 162).
                     QList<int> rows;
                     // The counts fit the spacing: 4 / 0.5 - 1 = 7 rows and 5 / 0.1 - 1 = 49
                     // joints, since the edges are not counted. In the sketch the rows lie 7 apart
                     // and the joints 2 apart: 66 + 48 x 2 = 162.
                     QList<int> joints;
                     // Colour is what tells the operations apart here: green ones are rows,
                     // identified by their y, and orange ones are joints, identified by their x.
                     for (const drawing::SketchOp &op : r.plan.sketch) {
                         if (op.color == drawing::PlanColor::Green)
                             rows << op.y1;
                         if (op.color == drawing::PlanColor::Orange)
                             joints << op.x1;
                     }
                     QCOMPARE(rows, (QList<int>{24, 31, 38, 45, 52, 59, 66}));
                     QCOMPARE(joints.size(), 49);
                     QCOMPARE(joints.first(), 66);
                     QCOMPARE(joints.last(), 162);
                 }});

    c.push_back({"defaults, cutting off",
                 [](RoomInput &in) {
                     // The three counts get distinct values that no calculation here would
                     // produce, so that the checks below can tell carried-over input from newly
                     // computed numbers. The 103 boards agree with plain area: 20 + 45 - 4 = 61,
                     // divided by 0.595 is 102.5, rounded up.
                     in.cutting = false;
                     in.RoomCeilingStripCount = 7;
                     in.LongWallStripCount = 8;
                     in.ShortWallStripCount = 9;
                 },
                 {{1, 22}, {2, 9}, {3, 25}, {4, 103}, {9, 99}, {10, 326}, {11, 384}, {12, 875}},
                 true,
                 {},
                 {QStringLiteral("103 полос /5.95x10.0см/"), QStringLiteral(" "),
                  QStringLiteral("подвес es  99")},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     // The board counts stay those of the last calculation with cutting.
                     QCOMPARE(r.drawing.RoomCeilingStripCount, 7.0);
                     QCOMPARE(r.drawing.LongWallStripCount, 8.0);
                     QCOMPARE(r.drawing.ShortWallStripCount, 9.0);
                     QCOMPARE(r.plan.cutting->text, QStringLiteral("выкл."));
                     QCOMPARE(r.plan.cutting->hint, QStringLiteral("порезка выкл."));
                 }});

    // With frame code 2 the metal profiles, hangers and frame screws drop to 0 and slot 7 takes
    // the battens. The board, dowel-screw and clamp screw counts stay as on metal.
    c.push_back({"plastic on battens",
                 [](RoomInput &in) { in.RoomFrameCode = 2; },
                 {{4, 134}, {7, 59}, {11, 384}, {12, 1139}},
                 true,
                 {},
                 {QStringLiteral("рейки 20x30мм  59")},
                 {QStringLiteral("Пластиковую вагонку рекомендуется")},
                 std::nullopt,
                 nullptr});

    // Only the board slot moves, from 4 to 5, and slot 13 is filled beside slot 12 with the same
    // 1139. The metal frame quantities equal the plastic ones.
    c.push_back({"MDF on metal",
                 [](RoomInput &in) { in.RoomMaterialCode = 2; },
                 {{1, 22},
                  {2, 9},
                  {3, 25},
                  {5, 134},
                  {9, 99},
                  {10, 326},
                  {11, 384},
                  {12, 1139},
                  {13, 1139}},
                 true,
                 {},
                 {QString(), QStringLiteral("панели мдф рекомендуется"),
                  QStringLiteral("по возможности собирать на"),
                  QStringLiteral("каркас из деревянных реек")},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.plan.counts->Label20,
                              std::optional<QString>(QStringLiteral("134 шт")));
                 }});

    // The recommendation to use battens must vanish once battens are chosen, so the texts for all
    // three materials are listed as absent.
    c.push_back({"MDF on battens",
                 [](RoomInput &in) {
                     in.RoomMaterialCode = 2;
                     in.RoomFrameCode = 2;
                 },
                 {{5, 134}, {7, 59}, {11, 384}, {12, 1139}, {13, 1139}},
                 true,
                 {},
                 {QStringLiteral(" "), QStringLiteral("полосы мдф -"),
                  QStringLiteral("134 полос /5.95x10.0см/")},
                 {QStringLiteral("панели мдф рекомендуется"),
                  QStringLiteral("Пластиковую вагонку рекомендуется"),
                  QStringLiteral("Деревянную вагонку")},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.plan.counts->Label23, QStringLiteral("59 шт"));
                     QCOMPARE(r.plan.counts->Label21, QStringLiteral("0 шт x3м"));
                 }});

    // This pairing is calculated as if battens had been chosen: 59 battens and no metal parts,
    // with a warning in the report. It does not stop the calculation. Slots 12 and 13 are filled
    // here, where real battens fill 13 and 14.
    c.push_back({"wooden on metal",
                 [](RoomInput &in) { in.RoomMaterialCode = 3; },
                 {{6, 134}, {7, 59}, {11, 384}, {12, 1139}, {13, 1139}},
                 true,
                 {},
                 {QString(), QStringLiteral("Деревянную вагонку"),
                  QStringLiteral("не собирают на металлопр."), QStringLiteral("каркас!")},
                 {},
                 std::nullopt,
                 nullptr});

    c.push_back({"wooden on battens",
                 [](RoomInput &in) {
                     in.RoomMaterialCode = 3;
                     in.RoomFrameCode = 2;
                 },
                 {{6, 134}, {7, 59}, {11, 384}, {13, 1139}, {14, 1139}},
                 true,
                 {},
                 {QStringLiteral(" "), QStringLiteral("вагонка -"),
                  QStringLiteral("134 полос /5.95x10.0см/")},
                 {QStringLiteral("Деревянную вагонку")},
                 std::nullopt,
                 [](const RoomResult &r) {
                     // Fastening moves to nails, and these counts were all 0 in the default case.
                     // The first clamp quantity is 0 for the same reason, in line with slot 12
                     // staying empty.
                     QCOMPARE(r.drawing.CeilingNailCount, 595.0);
                     QCOMPARE(r.drawing.WallNailCount, 212.0);
                     QCOMPARE(r.drawing.ShortWallNailCount, 170.0);
                     QCOMPARE(r.drawing.ClampQuantities[0], 0.0);
                 }});

    // The connectors add slot 8 and its report line straight after the hangers; every other
    // quantity must stay as in the default case.
    c.push_back(
        {"crab connectors",
         [](RoomInput &in) { in.crabConnectors = true; },
         {{1, 22}, {2, 9}, {3, 25}, {4, 134}, {8, 12}, {9, 99}, {10, 326}, {11, 384}, {12, 1139}},
         true,
         {},
         {QStringLiteral("подвес es  99"), QStringLiteral(" "),
          QStringLiteral("соединен краб  12")},
         {},
         std::nullopt,
         [](const RoomResult &r) {
             // 3 rows x 1 support on each long wall, both together.
             QCOMPARE(r.drawing.WallHangerCount[1], 6.0);
         }});

    // A taller wall leaves room for just one 3.2 m piece per 5.95 m board instead of two. The
    // boards agree with 50 + 2 x 50 + 2 x 40 = 230, less 6.72, rounded up to 224.
    c.push_back({"h = 3.2",
                 [](RoomInput &in) { in.RoomHeight = 3.2; },
                 {{1, 22}, {2, 13}, {3, 27}, {4, 224}, {9, 108}, {10, 376}, {11, 426}, {12, 1904}},
                 true,
                 {},
                 {QStringLiteral("профиль cd60 22.0x3м "), QStringLiteral("профиль cd60 13.0x4м ")},
                 {},
                 std::nullopt,
                 nullptr});

    // Without wall height the boards are those of the ceiling alone, 5 / 0.1 = 50, and no window
    // or door is deducted. The ceiling profile heading must be missing here although slot 2 is 9;
    // slot 1 is 0.
    c.push_back({"h = 0",
                 [](RoomInput &in) { in.RoomHeight = 0; },
                 {{2, 9}, {3, 6}, {4, 50}, {9, 70}, {10, 176}, {11, 243}, {12, 425}},
                 true,
                 {},
                 {QStringLiteral("50 полос /5.95x10.0см/")},
                 {QStringLiteral("потолочный профиль -")},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.drawing.LongWallStripCount, 0.0);
                     QCOMPARE(r.drawing.ShortWallStripCount, 0.0);
                     // No wall lines in the sketch: only the frame, window and door.
                     for (const drawing::SketchOp &op : r.plan.sketch) {
                         if (op.kind == drawing::SketchOp::Kind::Line &&
                             op.color == drawing::PlanColor::Black)
                             QFAIL("wall line drawn");
                     }
                 }});

    // 3 rows of 2.5 m make 7.5 m, or 2.5 pieces of 3 m, hence 3. The ceiling uses 3 m pieces here
    // and 4 m pieces in the default room.
    c.push_back({"a = 2.5, b = 2",
                 [](RoomInput &in) {
                     in.RoomLength = 2.5;
                     in.RoomWidth = 2;
                 },
                 {{1, 11}},
                 false,
                 {},
                 {QStringLiteral("Вагонка помещение /2.50x2.0м/ итог")},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     // n = 3 rows; ceiling CD60 3 m = tolerant round-up of 2.5.
                     QCOMPARE(r.drawing.CeilingCd60x3Count, 3.0);
                     QCOMPARE(r.drawing.CeilingCd60x4Count, 0.0);
                 }});

    // A width that does not divide the walls evenly shows the rounding: 5 / 0.086 = 58.1 gives 59
    // and 4 / 0.086 = 46.5 gives 47, one piece per board. The ceiling is wider than a board is
    // long, so 59 x 4 / 2.5 = 94.4 gives 95.
    c.push_back({"wooden lining 2.5 x 0.086 on battens",
                 [](RoomInput &in) {
                     in.RoomMaterialCode = 3;
                     in.RoomFrameCode = 2;
                     in.RoomStripLength = 2.5;
                     in.RoomStripWidth = 0.086;
                 },
                 {{6, 289}, {13, 1032}, {14, 1032}},
                 false,
                 {},
                 {QStringLiteral("289 полос /2.50x8.6см/")},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.drawing.LongWallStripCount, 59.0);
                     QCOMPARE(r.drawing.ShortWallStripCount, 47.0);
                     QCOMPARE(r.drawing.RoomCeilingStripCount, 95.0);
                     QCOMPARE(r.drawing.ClampQuantities[1], 1032.0);
                 }});

    // A room wider than it is long yields a message but is still calculated in full, without
    // swapping the sides. The 9 rows follow the width: 5 / 0.5 - 1.
    c.push_back({"a = 4, b = 5",
                 [](RoomInput &in) {
                     in.RoomLength = 4;
                     in.RoomWidth = 5;
                 },
                 {{4, 124}},
                 false,
                 {},
                 {QStringLiteral("Вагонка помещение /4.00x5.0м/ итог")},
                 {},
                 QStringLiteral("Длина помещения должна быть больше ширины!"),
                 [](const RoomResult &r) {
                     int rows = 0;
                     for (const drawing::SketchOp &op : r.plan.sketch)
                         rows += op.color == drawing::PlanColor::Green;
                     QCOMPARE(rows, 9);
                 }});

    // The board is 0.1 m shorter than the room is high. The warning appears in two places, split
    // over two lines in the report after the recommendation and as one line in the plan.
    c.push_back({"MDF 2.6 x 0.147, h = 2.7",
                 [](RoomInput &in) {
                     in.RoomMaterialCode = 2;
                     in.RoomStripLength = 2.6;
                     in.RoomStripWidth = 0.147;
                     in.RoomHeight = 2.7;
                 },
                 {{5, 178}},
                 false,
                 {},
                 {QStringLiteral("каркас из деревянных реек"),
                  QStringLiteral("длина вагонки меньше высоты"), QStringLiteral("помещения!"),
                  QStringLiteral(" "), QStringLiteral("пристенный профиль -")},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.plan.staticText1, std::optional<QString>(QStringLiteral(
                                                      "длина вагонки меньше высоты помещения!")));
                     QCOMPARE(r.plan.dimensions->Label18, QStringLiteral("14,7 см"));
                     QCOMPARE(r.plan.dimensions->Label19, QStringLiteral("2,6 м"));
                 }});

    // Zero length is not a stop, unlike a length of 0.1: all quantities are 0, and the report
    // shrinks to its heading, the recommendation and the footer. The message appears because 0 is
    // below the width of 4.
    c.push_back(
        {"a = 0",
         [](RoomInput &in) { in.RoomLength = 0; },
         {},
         true,
         {QStringLiteral("Вагонка помещение /0.00x4.0м/ итог"), QStringLiteral(" "), QString(),
          QStringLiteral("Пластиковую вагонку рекомендуется"),
          QStringLiteral("по возможности собирать на"), QStringLiteral("каркас из деревянных реек"),
          QStringLiteral(" "), QStringLiteral("\u00A9 \u00AE"), QStringLiteral("Ставекс Pro plus"),
          QStringLiteral("время расчета 07.03.2024 10:20:30")},
         {},
         {},
         QStringLiteral("Длина помещения должна быть больше ширины!"),
         nullptr});

    // Language affects texts and units alone, so the slots are the shared default ones. The plan
    // keeps its decimal comma in English too.
    c.push_back({"English defaults",
                 [](RoomInput &in) { in.LanguageCode = QStringLiteral("eng"); },
                 kDefaultSlots,
                 true,
                 kDefaultReportEng,
                 {},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QCOMPARE(r.plan.dimensions->Label7, QStringLiteral("h = 2,5 m"));
                     QCOMPARE(r.plan.dimensions->Label18, QStringLiteral("10 cm"));
                     QCOMPARE(r.plan.counts->Label20,
                              std::optional<QString>(QStringLiteral("134 pcs")));
                     QCOMPARE(r.plan.counts->Label24, QStringLiteral("9 pcs x4m"));
                     QCOMPARE(r.plan.cutting->text, QStringLiteral("on"));
                 }});

    c.push_back({"English, a = 4, b = 5 message",
                 [](RoomInput &in) {
                     in.LanguageCode = QStringLiteral("eng");
                     in.RoomLength = 4;
                     in.RoomWidth = 5;
                 },
                 {{4, 124}},
                 false,
                 {},
                 {},
                 {},
                 QStringLiteral("Length must be greater than the width of the room!"),
                 nullptr});

    // The input would trigger both the length message and the short-board warning in a known
    // language. With a language that has no texts, both must stay unset, as must the plan labels,
    // while the plan itself is still shown.
    c.push_back({"language de: neutral lines only",
                 [](RoomInput &in) {
                     in.LanguageCode = QStringLiteral("de");
                     in.RoomLength = 4;
                     in.RoomWidth = 5;
                     in.RoomHeight = 2.7;
                     in.RoomStripLength = 2.6;
                 },
                 {},
                 false,
                 // Row 2, the sections UD27, boards, hangers, frame screws, clamp
                 // screws, dowel-screws, and the footer's blank and signs.
                 {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                  QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                  QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("\u00A9 \u00AE")},
                 {},
                 {},
                 std::nullopt,
                 [](const RoomResult &r) {
                     QVERIFY(!r.plan.dimensions);
                     QVERIFY(!r.plan.counts);
                     QVERIFY(!r.plan.cutting);
                     QVERIFY(!r.plan.staticText1);
                     QVERIFY(r.plan.show);
                 }});

    // Every input that makes a divisor zero.
    c.push_back({"stop: b = 0.5",
                 [](RoomInput &in) { in.RoomWidth = 0.5; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    c.push_back({"stop: b = 0.3",
                 [](RoomInput &in) { in.RoomWidth = 0.3; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    c.push_back({"stop: empty Edit6 (W = 0)",
                 [](RoomInput &in) { in.RoomStripWidth = 0; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    // Length equals board width, so the number of joints is 0.1 / 0.1 - 1 = 0.
    c.push_back({"stop: a not greater than W",
                 [](RoomInput &in) { in.RoomLength = 0.1; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    // Stops only with cutting on; the last case of the table has the same width with cutting off
    // and finishes.
    c.push_back({"stop: b = 0 with cutting",
                 [](RoomInput &in) { in.RoomWidth = 0; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    c.push_back({"stop: L = 0",
                 [](RoomInput &in) { in.RoomStripLength = 0; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    // Board length zero stops in both modes, so it is tested with cutting off as well.
    c.push_back({"stop: L = 0, cutting off",
                 [](RoomInput &in) {
                     in.RoomStripLength = 0;
                     in.cutting = false;
                 },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    c.push_back({"stop: s = 0",
                 [](RoomInput &in) { in.RoomBattenStep = 0; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});
    // The sign matters as little as the size here: 5.95 / -7 is about -0.85, so not one whole
    // piece comes out of a board.
    c.push_back({"stop: negative height longer than the board",
                 [](RoomInput &in) { in.RoomHeight = -7; },
                 {},
                 true,
                 {},
                 {},
                 {},
                 std::nullopt,
                 nullptr,
                 true});

    // b = 0 without cutting is no stop: every quantity is 0.
    c.push_back({"b = 0, cutting off",
                 [](RoomInput &in) {
                     in.RoomWidth = 0;
                     in.cutting = false;
                 },
                 {},
                 true,
                 {},
                 {QStringLiteral("Вагонка помещение /5.00x0.0м/ итог")},
                 {},
                 std::nullopt,
                 nullptr});
    return c;
}

} // namespace

class TestRoomCalc : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void slotOrder();
    void applyToState();
    void startBeforeStop();
    void stateInput();
};

// The column carries an index instead of the `Case`, because column types have to be known to the
// Qt meta-type system. The row names are string literals, so they outlive the local table.
void TestRoomCalc::workedExamples_data() {
    QTest::addColumn<int>("index");
    const std::vector<Case> all = cases();
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << static_cast<int>(i);
}

void TestRoomCalc::workedExamples() {
    QFETCH(int, index);
    // Copied out of the temporary table, which is destroyed at the end of this statement.
    const Case c = cases()[static_cast<std::size_t>(index)];
    RoomInput in = defaults();
    if (c.setup)
        c.setup(in);

    if (c.stops) {
        // Nothing is returned when the calculation throws, so there is no result to compare and
        // the test ends here.
        QVERIFY_THROWS_EXCEPTION(CalcError, calculateRoom(in));
        return;
    }
    const RoomResult r = calculateRoom(in);

    // The loop below walks over the result, not over the expected map, so a missing slot would go
    // unnoticed there. This size check, together with `slotOrder`, covers that.
    QCOMPARE(r.slotValues.size(), std::size(test::kSlotOrder));
    for (const SlotValue &s : r.slotValues) {
        const auto it = c.expectedSlots.find(s.slot);
        if (it != c.expectedSlots.end())
            QVERIFY2(s.value == it->second, qPrintable(QStringLiteral("slot %1 = %2, expected %3")
                                                           .arg(s.slot)
                                                           .arg(s.value)
                                                           .arg(it->second)));
        else if (c.allSlots)
            QVERIFY2(
                s.value == 0,
                qPrintable(QStringLiteral("slot %1 = %2, expected 0").arg(s.slot).arg(s.value)));
    }

    if (!c.lines.isEmpty())
        QCOMPARE(r.report, c.lines);
    if (!c.contains.isEmpty()) {
        bool found = false;
        // Slides a window of the expected length over the report. Adding before comparing keeps
        // the bound from going negative when the report is shorter than the run.
        for (int i = 0; i + c.contains.size() <= r.report.size() && !found; ++i)
            found = r.report.mid(i, c.contains.size()) == c.contains;
        QVERIFY2(found, qPrintable(r.report.join(QLatin1Char('|'))));
    }
    for (const QString &line : c.absent)
        QVERIFY2(!r.report.contains(line), qPrintable(line));
    QCOMPARE(r.lengthBelowWidthMessage, c.message);
    if (c.extra)
        c.extra(r);
}

// The order is checked separately because `workedExamples` looks slots up by number and would
// accept any order.
void TestRoomCalc::slotOrder() {
    const RoomResult r = calculateRoom(defaults());
    QList<int> order;
    for (const SlotValue &s : r.slotValues)
        order << s.slot;
    QCOMPARE(order, QList<int>(std::begin(test::kSlotOrder), std::end(test::kSlotOrder)));
}

void TestRoomCalc::applyToState() {
    SharedState state;
    // Both values are set beforehand to see what the copy does with them: the mode must be
    // overwritten, and entry 5 of the clamp quantities must survive, so the array may not be
    // replaced or cleared as a whole.
    state.DrawingMode = 3;
    state.ClampQuantities[5] = 42;
    const RoomResult r = calculateRoom(defaults());
    applyRoomResult(r, state);
    QCOMPARE(state.DrawingMode, 1);
    QCOMPARE(state.CeilingLength, 2.5);
    QCOMPARE(state.CeilingWidth, 4.0);
    QCOMPARE(state.RoomCeilingStripCount, 50.0);
    QCOMPARE(state.LongWallStripCount, 25.0);
    QCOMPARE(state.ShortWallStripCount, 20.0);
    // The state holds single numbers where the result has pairs; the first element is taken, 70
    // here and 94 for the wall screws.
    QCOMPARE(state.CeilingHangerCount, 70.0);
    QCOMPARE(state.CeilingScrew9Count, 168.0);
    QCOMPARE(state.WallScrew9Count, 94.0);
    QCOMPARE(state.ShortWallScrew9Count, 32.0);
    QCOMPARE(state.StripQuantities[0], 134.0);
    QCOMPARE(state.ClampQuantities[0], 1139.0);
    QCOMPARE(state.ClampQuantities[5], 42.0);

    // Without the graphics option DrawingMode keeps its value.
    RoomInput in = defaults();
    in.graphics = false;
    // Set back to 3 because the first copy left 1, the value a graphics run would write; otherwise
    // the check could not tell keeping from writing.
    state.DrawingMode = 3;
    applyRoomResult(calculateRoom(in), state);
    QCOMPARE(state.DrawingMode, 3);
}

// The message and the plan have to be available before the step that throws. Width 0.5 makes the
// calculation stop, and length 0.3 is below it, so one input yields both the message and the
// exception.
void TestRoomCalc::startBeforeStop() {
    RoomInput in = defaults();
    in.RoomLength = 0.3;
    in.RoomWidth = 0.5;
    const RoomStart start = roomCalculationStart(in);
    QCOMPARE(start.lengthBelowWidthMessage,
             std::optional<QString>(QStringLiteral("Длина помещения должна быть больше ширины!")));
    QVERIFY(start.plan.dimensions);
    QCOMPARE(start.plan.dimensions->Label2, QStringLiteral("0,3 м"));
    QVERIFY(!start.plan.sketch.empty());
    QVERIFY_THROWS_EXCEPTION(CalcError, calculateRoom(in));
}

// The length of 6 differs from the default 5, which shows that it was taken from the state.
void TestRoomCalc::stateInput() {
    SharedState state;
    state.RoomLength = 6;
    state.LanguageCode = QStringLiteral("eng");
    state.LongWallStripCount = 3;
    // The flags are positional: connectors, cutting, graphics. Date and time are neighbouring
    // strings as well, and the check of `timeText` would catch them being swapped.
    const RoomInput in = makeRoomInput(state, true, false, true, kDate, kTime);
    QCOMPARE(in.RoomLength, 6.0);
    QCOMPARE(in.LanguageCode, QStringLiteral("eng"));
    QCOMPARE(in.LongWallStripCount, 3.0);
    QVERIFY(in.crabConnectors);
    QVERIFY(!in.cutting);
    QVERIFY(in.graphics);
    QCOMPARE(in.timeText, kTime);
}

// No window is opened: the plan is checked as a list of sketch operations, so the tests also run
// where there is no display.
QTEST_GUILESS_MAIN(TestRoomCalc)
#include "tst_roomcalc.moc"
