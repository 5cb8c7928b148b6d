/*
 * Checks the ceiling lining calculation, from typed sizes to the texts and shared state that come
 * out of it. Table rows describe a ceiling as a compact Case, inputOf widens it to a CeilingInput
 * with a fixed date and time, and calculateCeiling turns that into slot counts, report lines,
 * drawing parameters and plan labels. Inputs that lead to a zero divisor or to counts out of range
 * are expected to stop the calculation. The last test leaves the calculation aside and follows one
 * SharedState through a chain of list selections, so its steps depend on their order.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/ceiling.h"
#include "calc/listchoices_wallceiling.h"
#include "calctables.h"

#include <QtTest>

#include <cmath>

using namespace stavex;
using namespace stavex::calc;
using namespace stavex::test;

namespace {

// Date and time are pinned because the report footer prints the time of calculation, which would
// otherwise change from run to run. The sizes keep the initial values of CeilingInput;
// drawingAndPlan relies on them giving the same counts as the 5 x 4 m rows.
CeilingInput defaults() {
    CeilingInput in;
    in.dateText = kDate;
    in.timeText = kTime;
    return in;
}

// Rows fill this by position: sides a and b, board length L and width W and batten spacing s in
// metres, then two codes, the cutting flag and the language. Swapping two doubles still compiles
// but shifts the meaning of the rows.
struct Case {
    double a, b, L, W, s, material, frame;
    bool cutting;
    const char *language;
};

CeilingInput inputOf(const Case &c) {
    CeilingInput in = defaults();
    in.CeilingLength = c.a;
    in.CeilingWidth = c.b;
    in.CeilingStripLength = c.L;
    in.CeilingStripWidth = c.W;
    in.CeilingBattenStep = c.s;
    in.CeilingMaterialCode = c.material;
    in.CeilingFrameCode = c.frame;
    in.cutting = c.cutting;
    in.LanguageCode = QString::fromLatin1(c.language);
    return in;
}

} // namespace

// Lets QtTest keep a Case in a data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace and before the first addColumn<Case>.
Q_DECLARE_METATYPE(Case)

class TestCeilingCalc : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs a slot once per row of the function that has the same name plus _data, so the
    // two must be renamed together.
    void slotValues_data();
    void slotValues();
    void report_data();
    void report();
    void drawingAndPlan();
    void lengthBelowWidth();
    void divisionStops_data();
    void divisionStops();
    void extremeInputs_data();
    void extremeInputs();
    void listChoices();
};

// Keys are slot numbers, values the expected counts. With othersZero set the complete slot set is
// compared, so a count that leaks into an unlisted slot fails; otherwise the listed slots alone
// are checked.
void TestCeilingCalc::slotValues_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<SlotMap>("expected");
    QTest::addColumn<bool>("othersZero");

    // By hand: 5 / 0.1 gives 50 boards, the perimeter 18 / 3 gives 6 wall profiles, and 50 x 5.95
    // / 0.7 gives 425 fixings. For slot 2, 4 / 0.7 rounds up to 6 spaces with 5 inner rows, and 5
    // x 5 / 4 = 6.25 rounds up to 7 profiles of 4 m.
    QTest::newRow("defaults") << Case{5, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"}
                              << SlotMap{{2, 7},   {3, 6},    {4, 50},  {9, 36},
                                         {10, 93}, {11, 126}, {12, 425}}
                              << true;
    // Without cutting the boards follow from the area: 20 / (5.95 x 0.1) = 33.6, rounded up to 34.
    // The fixings use the rounded count, 34 x 5.95 / 0.7 = 289, and the frame slots do not change.
    QTest::newRow("cutting off") << Case{5, 4, 5.95, 0.1, 0.7, 1, 1, false, "ru"}
                                 << SlotMap{{2, 7},   {3, 6},    {4, 34},  {9, 36},
                                            {10, 93}, {11, 126}, {12, 289}}
                                 << true;
    // 6 / 0.086 rounds up to 70 rows, and since a 2.5 m board does not span 3 m, 70 x 3 / 2.5 = 84
    // boards are needed. Fixings are 84 x 2.5 / 0.6 = 350. The metal profile slots 2 and 3 must be
    // zero on battens.
    QTest::newRow("wooden on battens")
        << Case{6, 3, 2.5, 0.086, 0.6, 3, 2, true, "eng"}
        << SlotMap{{6, 84}, {7, 14}, {11, 123}, {13, 350}, {14, 350}} << true;
    QTest::newRow("short ceiling takes 3 m profiles")
        << Case{3, 2, 5.95, 0.1, 1.0, 1, 1, true, "ru"} << SlotMap{{1, 1}, {2, 0}, {3, 4}} << false;
    // A spacing of 0.5 m on 2 m leaves 3 inner rows, and 3 x 2.5 / 3 = 2.5 profiles must become 3,
    // where rounding half to even would give 2.
    QTest::newRow("tolerant round-up of 2.5")
        << Case{2.5, 2, 5.95, 0.1, 0.5, 1, 1, true, "ru"} << SlotMap{{1, 3}, {2, 0}} << false;
    QTest::newRow("board as long as the width gives one piece")
        << Case{5, 4, 4, 0.1, 0.7, 1, 1, true, "ru"} << SlotMap{{4, 50}} << false;
    QTest::newRow("board shorter than the width is joined")
        << Case{5, 4, 3, 0.1, 0.7, 1, 1, true, "ru"} << SlotMap{{4, 67}} << false;
    // A zero length gives zeros without a stop. A zero width does so with cutting off, as in the
    // next row, but is a stop in divisionStops_data with cutting on.
    QTest::newRow("empty length") << Case{0, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << SlotMap{}
                                  << true;
    QTest::newRow("empty width with cutting off")
        << Case{5, 0, 5.95, 0.1, 0.7, 1, 1, false, "ru"} << SlotMap{} << true;
    QTest::newRow("MDF on metal keeps clamps")
        << Case{5, 4, 2.6, 0.147, 0.7, 2, 1, true, "ru"}
        << SlotMap{{2, 7}, {3, 6}, {4, 0}, {5, 54}, {6, 0}, {7, 0}, {12, 200}, {13, 200}, {14, 0}}
        << false;
    // Code 0 matches no material, so slots 4, 5 and 6 all keep the 50 boards. For a known material
    // the slots that do not apply are zeroed.
    QTest::newRow("unknown material clears nothing")
        << Case{5, 4, 5.95, 0.1, 0.7, 0, 1, true, "ru"}
        << SlotMap{{2, 7},  {3, 6},   {4, 50},   {5, 50},   {6, 50},   {7, 16},
                   {9, 36}, {10, 93}, {11, 126}, {12, 425}, {13, 425}, {14, 425}}
        << true;
}

void TestCeilingCalc::slotValues() {
    QFETCH(Case, input);
    QFETCH(SlotMap, expected);
    QFETCH(bool, othersZero);

    const CeilingResult r = calculateCeiling(inputOf(input));
    if (othersZero)
        QCOMPARE(describe(r.slotValues), describe(slotsOf(expected)));
    else
        compareListedSlots(r.slotValues, expected);
}

// Lines are compared literally, so leading and trailing blanks and the one-blank spacer lines
// count. The + operators join the lists before << adds the result as a single column value.
void TestCeilingCalc::report_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("defaults") << Case{5, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"}
                              << QStringList{QStringLiteral(
                                                 " Вагонка / потолок / 5.00x4.00м/ итог/"),
                                             QStringLiteral(" "),
                                             QStringLiteral("потолочный профиль -"),
                                             QStringLiteral("профиль cd60 7.0x4м ")} +
                                     kPlasticAdvice +
                                     QStringList{QStringLiteral(" "),
                                                 QStringLiteral("пристенный профиль -"),
                                                 QStringLiteral("профиль ud27 6.00x3м"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("пластиковая вагонка -"),
                                                 QStringLiteral("50 полос /5.95x10.0см/"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("подвесы es  36"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("саморез по"),
                                                 QStringLiteral("металлу 4мм 93"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("саморез по мет 4мм /9.5 мм"),
                                                 QStringLiteral("для крепл клеймеров(вагонки)425"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("дюб.-шуруп 6*60  126")} +
                                     kRuFooter;
    // Headings stay even when nothing is counted under them, as both profile headings show. The
    // board width is printed in centimetres, 0.086 m as 8.6, and the warning appears because 2.5 m
    // is less than 3 m.
    QTest::newRow("wooden on battens in English")
        << Case{6, 3, 2.5, 0.086, 0.6, 3, 2, true, "eng"}
        << QStringList{
               QStringLiteral(" Wall paneling / ceiling / 6.00x3.00m/ total/"),
               QStringLiteral(" "),
               QStringLiteral("ceiling profile -"),
               QStringLiteral(" length is less than the width of the ceiling panelling boards!"),
               QStringLiteral(" "),
               QStringLiteral("wall profile -"),
               QStringLiteral(" "),
               QStringLiteral("wall paneling -"),
               QStringLiteral("84 stripes /2.50x8.6cm/"),
               QStringLiteral(" "),
               QStringLiteral("laths 20x30mm  14"),
               QStringLiteral(" "),
               QStringLiteral("nails 350"),
               QStringLiteral(" "),
               QStringLiteral("clamp 350"),
               QStringLiteral(" "),
               QStringLiteral("rawplug anchor 6*60  123"),
               QStringLiteral(" "),
               QStringLiteral("\u00A9 \u00AE"),
               QStringLiteral("Stavex Pro plus"),
               QStringLiteral("time calculation 01.02.2024 10:11:12")};
    QTest::newRow("empty length keeps the fixed lines")
        << Case{0, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"}
        << QStringList{QStringLiteral(" Вагонка / потолок / 0.00x4.00м/ итог/"),
                       QStringLiteral(" "), QStringLiteral("потолочный профиль -")} +
               kPlasticAdvice +
               QStringList{QStringLiteral(" "), QStringLiteral("пристенный профиль -"),
                           QStringLiteral(" ")} +
               kRuFooter;
    // Length 0 suppresses the quantity lines and leaves two advice texts. Wood on a metal frame
    // causes the first, a 2.5 m board under a 4 m width the second.
    QTest::newRow("wooden on metal explains the battens")
        << Case{0, 4, 2.5, 0.086, 0.7, 3, 1, true, "ru"}
        << QStringList{QStringLiteral(" Вагонка / потолок / 0.00x4.00м/ итог/"),
                       QStringLiteral(" "),
                       QStringLiteral("потолочный профиль -"),
                       QString(),
                       QStringLiteral("Деревянную вагонку"),
                       QStringLiteral("не собирают на металлопр."),
                       QStringLiteral("каркас! "),
                       QStringLiteral(" длина вагонки меньше ширины"),
                       QStringLiteral("потолка!"),
                       QStringLiteral(" "),
                       QStringLiteral("пристенный профиль -"),
                       QStringLiteral(" ")} +
               kRuFooter;
    // For a language that is neither Russian nor English the worded lines are dropped, although
    // this ceiling has counts. The parentheses make the inner << append to the list; without them
    // the sign line would become an extra data value.
    QTest::newRow("other language writes neutral lines only")
        << Case{5, 4, 5.95, 0.1, 0.7, 1, 1, true, "de"}
        << (QStringList(7, QStringLiteral(" ")) << QStringLiteral("\u00A9 \u00AE"));
}

void TestCeilingCalc::report() {
    QFETCH(Case, input);
    QFETCH(QStringList, lines);
    const CeilingResult r = calculateCeiling(inputOf(input));
    QCOMPARE(r.report, lines);
}

void TestCeilingCalc::drawingAndPlan() {
    const CeilingResult r = calculateCeiling(defaults());
    const CeilingDrawingParameters &d = r.drawing;
    QCOMPARE(d.CeilingUd27x3Count, 6.0);
    QCOMPARE(d.CeilingCd60x3Count, 0.0);
    QCOMPARE(d.CeilingCd60x4Count, 7.0);
    QCOMPARE(d.CeilingHangerCount[0], 36.0);
    QCOMPARE(d.CeilingHangerCount[1], 93.0);
    // Copies taken before the material table keep the battens' frame and clamps.
    QCOMPARE(d.CeilingScrew9Count, 425.0);
    QCOMPARE(d.StripQuantities, (std::array<double, 4>{50, 0, 0, 0}));
    QCOMPARE(d.ClampQuantities, (std::array<double, 3>{425, 0, 0}));
    QCOMPARE(d.CeilingNailCount, 0.0);
    QCOMPARE(d.DrawingMode, std::optional<int>(2));
    QVERIFY(r.showDrawing);
    QCOMPARE(r.drawingClientHeight, 550.0);
    QCOMPARE(r.drawingClientWidth, 617.0);

    QVERIFY(r.plan.show);
    QVERIFY(r.plan.dimensions);
    QCOMPARE(r.plan.dimensions->Label2, QStringLiteral("5 м"));
    QCOMPARE(r.plan.dimensions->Label7, QStringLiteral("h = 2,5 м"));
    QCOMPARE(r.plan.dimensions->Label18, QStringLiteral("10 см"));
    QCOMPARE(r.plan.dimensions->Label19, QStringLiteral("5,95 м"));
    QVERIFY(r.plan.counts);
    QCOMPARE(r.plan.counts->Label20, std::optional<QString>(QStringLiteral("50 шт")));
    QCOMPARE(r.plan.counts->Label21, QStringLiteral("6 шт x3м"));
    QCOMPARE(r.plan.counts->Label22, QStringLiteral("0 шт x3м"));
    QCOMPARE(r.plan.counts->Label24, QStringLiteral("7 шт x4м"));
    QCOMPARE(r.plan.counts->Label23, QStringLiteral("0 шт"));
    QVERIFY(!r.plan.staticText1);

    // The start values differ from the result, so the checks show that applyCeilingResult
    // overwrites them. The state takes one hanger count, element 0 of the result's array: 36, not
    // 93.
    SharedState state;
    state.RoomStripLength = 1;
    state.DrawingMode = 1;
    applyCeilingResult(r, state);
    QCOMPARE(state.RoomStripLength, 5.95);
    QCOMPARE(state.RoomStripWidth, 0.1);
    QCOMPARE(state.CeilingHangerCount, 36.0);
    QCOMPARE(state.CeilingScrew9Count, 425.0);
    QCOMPARE(state.ClampQuantities[0], 425.0);
    QCOMPARE(state.DrawingMode, 2);

    // Wooden lining on battens: nails are counted, the short board is warned of,
    // and without graphics the drawing mode stays.
    CeilingInput in = inputOf({6, 3, 2.5, 0.086, 0.6, 3, 2, true, "eng"});
    in.graphics = false;
    const CeilingResult w = calculateCeiling(in);
    QCOMPARE(w.drawing.CeilingNailCount, 350.0);
    QCOMPARE(w.plan.staticText1,
             std::optional<QString>(
                 QStringLiteral("length is less than the width of the ceiling panelling boards!")));
    QVERIFY(!w.drawing.DrawingMode);
    QVERIFY(!w.showDrawing);
    QVERIFY(!w.plan.show);
}

// The message is a warning and not a stop: 4 x 4.2 m still produces a report.
// ceilingCalculationStart must give the same text for the same input.
void TestCeilingCalc::lengthBelowWidth() {
    CeilingInput in = defaults();
    in.CeilingLength = 4;
    in.CeilingWidth = 4.2;
    const CeilingResult r = calculateCeiling(in);
    QCOMPARE(r.lengthBelowWidthMessage,
             std::optional<QString>(QStringLiteral("Длина помещения должна быть больше ширины!")));
    QCOMPARE(r.report.first(), QStringLiteral(" Вагонка / потолок / 4.00x4.20м/ итог/"));
    QCOMPARE(ceilingCalculationStart(in).lengthBelowWidthMessage, r.lengthBelowWidthMessage);

    // The sides are still 4 x 4.2 m, so here the language suppresses the message; in the last
    // check the sides themselves give no cause for it.
    in.LanguageCode = QStringLiteral("de");
    QVERIFY(!calculateCeiling(in).lengthBelowWidthMessage);
    QVERIFY(!calculateCeiling(defaults()).lengthBelowWidthMessage);
}

// The rows lead to a zero divisor, directly or through a derived count, and name the quantity the
// stop must mention. A width of 0.5 m at spacing 0.5 or 0.7 is a single space with 1 - 1 = 0 inner
// rows, so the width is named although it is not zero.
void TestCeilingCalc::divisionStops_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<QString>("named");
    QTest::newRow("no inner row, spacing 0.5")
        << Case{5, 0.5, 5.95, 0.1, 0.5, 1, 1, true, "ru"} << "ширина потолка b (0,5 м)";
    QTest::newRow("no inner row, spacing 0.7")
        << Case{5, 0.5, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << "ширина потолка b (0,5 м)";
    QTest::newRow("empty board width")
        << Case{5, 4, 5.95, 0, 0.7, 1, 1, true, "ru"} << "ширина полосы потолка";
    QTest::newRow("no spacing chosen")
        << Case{5, 4, 5.95, 0.1, 0, 1, 1, true, "eng"} << "ceiling firring step";
    // 0.05 / 0.1 rounds up to one board, which leaves 1 - 1 = 0 joints.
    QTest::newRow("no board joint")
        << Case{0.05, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << "ширина полосы потолка (0,1 м)";
    QTest::newRow("empty width with cutting")
        << Case{5, 0, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << "ширина потолка b";
    QTest::newRow("empty board length with cutting")
        << Case{5, 4, 0, 0.1, 0.7, 1, 1, true, "ru"} << "длина полосы потолка";
    // Stop texts fall back to English for de, unlike the report, which drops its words.
    QTest::newRow("empty board length without cutting")
        << Case{5, 4, 0, 0.1, 0.7, 1, 1, false, "de"} << "ceiling strip length";
}

void TestCeilingCalc::divisionStops() {
    QFETCH(Case, input);
    QFETCH(QString, named);
    verifyStopNaming([&] { calculateCeiling(inputOf(input)); }, named);
}

// The flag tells whether an input must stop or give a finite result. 3e9 is above the int limit of
// 2147483647, so it stops before any question of double overflow. A width of 1e-300 passes, while
// an exact 0 with cutting is a stop.
void TestCeilingCalc::extremeInputs_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<bool>("stops");
    QTest::newRow("huge length") << Case{1e300, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << true;
    QTest::newRow("huge width") << Case{5, 1e300, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << true;
    QTest::newRow("huge sides without cutting")
        << Case{1e200, 1e200, 5.95, 0.1, 0.7, 1, 1, false, "ru"} << true;
    QTest::newRow("hair-thin boards") << Case{5, 4, 5.95, 1e-300, 0.7, 1, 1, true, "ru"} << true;
    QTest::newRow("counts just beyond int")
        << Case{3e9, 4, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << true;
    QTest::newRow("tiny width") << Case{5, 1e-300, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << false;
    QTest::newRow("tiny board length") << Case{5, 4, 1e-300, 0.1, 0.7, 1, 1, true, "ru"} << true;
    QTest::newRow("negative sides") << Case{-5, -4, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << false;
    QTest::newRow("a large hall") << Case{100, 60, 5.95, 0.1, 0.7, 1, 1, true, "ru"} << false;
}

void TestCeilingCalc::extremeInputs() {
    QFETCH(Case, input);
    QFETCH(bool, stops);
    verifyBounded([&] { return calculateCeiling(inputOf(input)); }, stops,
                  [](const CeilingResult &r) {
                      // QVERIFY returns from the lambda and not from extremeInputs, so the lambda
                      // must not return a value. isfinite rejects both infinity and NaN.
                      QVERIFY(std::isfinite(r.drawing.CeilingUd27x3Count));
                      QVERIFY(std::isfinite(r.drawingClientWidth) &&
                              std::isfinite(r.drawingClientHeight));
                  });
}

void TestCeilingCalc::listChoices() {
    SharedState state;
    const std::optional<BoardSizeChoice> mdf =
        selectCeilingMaterial(QStringLiteral("Панели мдф"), state);
    QVERIFY(mdf);
    // The returned texts give the width in centimetres, while the state holds metres: 14.7 against
    // 0.147. The Room fields are set along with the Ceiling ones.
    QCOMPARE(mdf->lengthText, QStringLiteral("2.6"));
    QCOMPARE(mdf->widthText, QStringLiteral("14.7"));
    QCOMPARE(state.CeilingMaterialCode, 2.0);
    QCOMPARE(state.CeilingStripLength, 2.6);
    QCOMPARE(state.CeilingStripWidth, 0.147);
    QCOMPARE(state.RoomStripLength, 2.6);
    QCOMPARE(state.RoomStripWidth, 0.147);

    QVERIFY(selectCeilingMaterial(QStringLiteral("wood wall paneling"), state));
    QCOMPARE(state.CeilingMaterialCode, 3.0);
    QCOMPARE(state.RoomStripWidth, 0.086);
    // The language switch's Russian items are recognised as well.
    QVERIFY(selectCeilingMaterial(QStringLiteral("пластик"), state));
    QCOMPARE(state.CeilingMaterialCode, 1.0);
    QCOMPARE(state.RoomStripLength, 5.95);
    QCOMPARE(state.RoomStripWidth, 0.1);
    // An unknown item sets the code to 0 but leaves the board size alone: 5.95 is still the
    // plastic length chosen just before.
    QVERIFY(!selectCeilingMaterial(QStringLiteral("стекло"), state));
    QCOMPARE(state.CeilingMaterialCode, 0.0);
    QCOMPARE(state.CeilingStripLength, 5.95);

    selectCeilingFrame(QStringLiteral("laths"), state);
    QCOMPARE(state.CeilingFrameCode, 2.0);
    selectCeilingFrame(QStringLiteral("металлич профиль"), state);
    QCOMPARE(state.CeilingFrameCode, 1.0);
    selectCeilingFrame(QStringLiteral("Металлический профиль"), state);
    QCOMPARE(state.CeilingFrameCode, 1.0);
    // This word is part of the accepted Russian names and still gives 0, so a fragment of an item
    // is not enough.
    selectCeilingFrame(QStringLiteral("профиль"), state);
    QCOMPARE(state.CeilingFrameCode, 0.0);

    selectCeilingBattenStep(QStringLiteral("1.0 m"), state);
    QCOMPARE(state.CeilingBattenStep, 1.0);
    QCOMPARE(state.CeilingBattenStepIndex, 4.0);
    selectCeilingBattenStep(QStringLiteral("0.5 м"), state);
    QCOMPARE(state.CeilingBattenStep, 0.5);
    QCOMPARE(state.CeilingBattenStepIndex, 1.0);
    // The wall's spelling without a blank is not an item of this list.
    selectCeilingBattenStep(QStringLiteral("0.6м"), state);
    // An unknown text sets the step to 0, the value on which divisionStops expects a stop, while
    // the index keeps the 1 of the 0.5 m choice.
    QCOMPARE(state.CeilingBattenStep, 0.0);
    QCOMPARE(state.CeilingBattenStepIndex, 1.0);
}

// No GUI application object is created, as nothing here paints.
QTEST_GUILESS_MAIN(TestCeilingCalc)
#include "tst_ceilingcalc.moc"
