/*
 * Checks the wall paneling estimate, from the wall's dimensions to the numeric slots, the text
 * report, the drawing values and the plan labels. A Case is the short form of an input: inputOf
 * turns it into a WallInput, calculateWall returns a WallResult, and the tests compare parts of
 * that result with rows worked out beforehand. Table-driven tests take their Case from the
 * matching _data function, while the others change fields step by step. applyWallResult and the
 * select functions write into a SharedState, so where a test keeps one state object through
 * several calls, the order of those calls is part of what it checks.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/listchoices_wallceiling.h"
#include "calc/wall.h"
#include "calctables.h"

#include <QtTest>

#include <cmath>

using namespace stavex;
using namespace stavex::calc;
using namespace stavex::test;

namespace {

// The letters differ by case: h and l are the height and length of the wall, L and W the length
// and width of one board. Lengths are in metres, so a 10 cm board has W = 0.1.
struct Case {
    // kDefaults fills these doubles by position, so changing their order would compile and
    // silently swap the dimensions.
    double h, l, L, W, s, supports, material, frame;
    bool cutting;
    // Copying a Case copies this pointer and not the text, so it has to point at something that
    // outlives the test rows, such as a string literal.
    const char *language;
};

// A 2.6 m high and 4 m long wall, boards of 5.95 x 0.1 m, spacing 0.7 m, supports 3 m apart,
// material 1 on frame 1, cutting on, Russian texts. Many expected numbers below follow from these
// values, so a change here touches nearly every table.
const Case kDefaults{2.6, 4, 5.95, 0.1, 0.7, 3, 1, 1, true, "ru"};

// Fields not set here, such as graphics, RoomLength, CeilingLength and RoomStripWidth, keep the
// defaults of WallInput; tests that need other values set them on the returned object. The fixed
// date and time keep the report footer the same on every run.
WallInput inputOf(const Case &c) {
    WallInput in;
    in.WallHeight = c.h;
    in.WallLength = c.l;
    in.WallStripLength = c.L;
    in.WallStripWidth = c.W;
    in.WallBattenStep = c.s;
    in.WallSupportSpacing = c.supports;
    in.WallMaterialCode = c.material;
    in.WallFrameCode = c.frame;
    in.cutting = c.cutting;
    in.LanguageCode = QString::fromLatin1(c.language);
    in.dateText = kDate;
    in.timeText = kTime;
    return in;
}

// Takes the Case by value, so the caller's object, often kDefaults, stays as it was.
Case with(Case c, double h, double l) {
    c.h = h;
    c.l = l;
    return c;
}

} // namespace

// Lets a Case travel through QTest::addColumn and QFETCH, which store values as QVariant. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class TestWallCalc : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a function with its table by name: slotValues runs once for each row that
    // slotValues_data adds. Renaming one of the two without the other breaks the pair.
    void slotValues_data();
    void slotValues();
    void partialSlots_data();
    void partialSlots();
    void report_data();
    void report();
    void drawingAndPlan();
    void roomFieldsOnlyLabelThePlan();
    void shortBoardWarning();
    void divisionStops_data();
    void divisionStops();
    void extremeInputs_data();
    void extremeInputs();
    void listChoices();
};

// The maps are sparse, from slot number to amount. Comparing them with the report rows shows what
// some slots hold: 3 is the ud27 profile, 9 the hangers, 11 the anchors, and 4 and 6 the plastic
// and wooden boards.
void TestWallCalc::slotValues_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<SlotMap>("expected");

    // Slot 4: 4 / 0.1 = 40 strips are needed and a 5.95 m board yields two pieces of 2.6 m, which
    // makes 20 boards. Slot 12: 20 x 5.95 / 0.7 = 170. Slot 3: 2 x (2.6 + 4) / 3 = 4.4, rounded up
    // to 5.
    QTest::newRow("defaults") << kDefaults << SlotMap{{1, 5},   {3, 5},   {4, 20},  {9, 10},
                                                      {10, 54}, {11, 50}, {12, 170}};
    // Without cutting the boards follow from the area: 2.6 x 4 / (5.95 x 0.1) = 17.48, rounded up
    // to 18. Slot 12 goes down with them, 18 x 8.5 = 153, while the frame slots stay the same.
    Case off = kDefaults;
    off.cutting = false;
    QTest::newRow("cutting off") << off << SlotMap{{1, 5},   {3, 5},   {4, 18},  {9, 10},
                                                   {10, 54}, {11, 50}, {12, 153}};
    // Material 3 moves the 20 boards from slot 4 to slot 6, and frame 2 replaces the profile,
    // hanger and screw slots with 7, 13 and 14. The anchors in slot 11 are common to both frames.
    Case wooden = kDefaults;
    wooden.material = 3;
    wooden.frame = 2;
    QTest::newRow("wooden on battens")
        << wooden << SlotMap{{6, 20}, {7, 10}, {11, 50}, {13, 170}, {14, 170}};
    // A 5.95 m board gives one piece of 3.5 m, so 2.5 / 0.1 = 25 boards are needed. Slot 12 shows
    // rounding down: 25 x 8.5 = 212.5 becomes 212.
    QTest::newRow("no inner support")
        << with(kDefaults, 3.5, 2.5)
        << SlotMap{{1, 4}, {3, 4}, {4, 25}, {9, 12}, {10, 25}, {11, 64}, {12, 212}};
    // Three pieces of 1.8 m fit into one board, so 60 strips again take 20 boards. Slot 3 is 2 x
    // (1.8 + 6) / 3 = 5.2, rounded up to 6.
    Case low = with(kDefaults, 1.8, 6);
    low.supports = 1.5;
    QTest::newRow("low wall, supports 1.5 m apart")
        << low << SlotMap{{1, 4}, {2, 2}, {3, 6}, {4, 20}, {9, 21}, {10, 109}, {11, 67}, {12, 170}};
    // A side of 0 is accepted and leaves no amounts, unlike a board size or spacing of 0, which
    // stops the calculation in divisionStops.
    QTest::newRow("empty length") << with(kDefaults, 2.6, 0) << SlotMap{};
    QTest::newRow("empty height") << with(kDefaults, 0, 4) << SlotMap{};
    // With frame code 0 the amounts of both frames stay, and the 20 boards appear in slots 4, 5
    // and 6 alike. Codes 1 and 2 therefore work by clearing what does not belong to them.
    Case unknown = kDefaults;
    unknown.frame = 0;
    QTest::newRow("unknown frame clears nothing")
        << unknown << SlotMap{{1, 5},  {3, 5},   {4, 20},  {5, 20},   {6, 20},   {7, 10},
                              {9, 10}, {10, 54}, {11, 50}, {12, 170}, {13, 170}, {14, 170}};
}

// slotsOf turns the sparse map into a full set of slots, and describe puts both sides into the
// same comparable form.
void TestWallCalc::slotValues() {
    QFETCH(Case, input);
    QFETCH(SlotMap, expected);
    const WallResult r = calculateWall(inputOf(input));
    QCOMPARE(describe(r.slotValues), describe(slotsOf(expected)));
}

// These rows state the slots of interest and leave the rest open. A slot that has to be empty is
// therefore written out with 0, as 4 and 7 are in the MDF row.
void TestWallCalc::partialSlots_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<SlotMap>("expected");
    QTest::newRow("tall wall") << with(kDefaults, 4.5, 5)
                               << SlotMap{{1, 10}, {2, 1}, {3, 7}, {4, 50}};
    // The board is 2.6 m long on a wall of 2.7 m, so no single board covers the height. That leads
    // to the joined count in slot 5 instead of whole pieces cut from each board.
    Case mdf = with(kDefaults, 2.7, 4);
    mdf.L = 2.6;
    mdf.W = 0.147;
    mdf.material = 2;
    // Boards shorter than the wall are joined: Ceil(Ceil(27.21) x 2.7 / 2.6) = 30.
    QTest::newRow("MDF joined along the height") << mdf << SlotMap{{4, 0}, {5, 30}, {7, 0}};
}

void TestWallCalc::partialSlots() {
    QFETCH(Case, input);
    QFETCH(SlotMap, expected);
    compareListedSlots(calculateWall(inputOf(input)).slotValues, expected);
}

// Each row holds the complete report, in order. Amounts come from the same slots that slotValues
// checks, so a changed formula usually has to be followed up in both tables.
void TestWallCalc::report_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<QStringList>("lines");

    // The size line mixes units: the board length stays in metres (5.95) while the width is turned
    // into centimetres (0.1 m gives 10.0).
    QTest::newRow("defaults") << kDefaults
                              << QStringList{QStringLiteral("Вагонка стена / 2.60x4.00м/ итог"),
                                             QStringLiteral(" "),
                                             QStringLiteral("потолочный профиль -"),
                                             QStringLiteral("профиль cd60 5.0x3м ")} +
                                     kPlasticAdvice +
                                     QStringList{QStringLiteral(" "),
                                                 QStringLiteral("пристенный профиль -"),
                                                 QStringLiteral("профиль ud27 5.00x3м"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("пластиковая вагонка -"),
                                                 QStringLiteral("20 полос /5.95x10.0см/"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("подвесы es  10"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("саморез по"),
                                                 QStringLiteral("металлу 4мм 54"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("саморез по мет 4мм /9.5 мм"),
                                                 QStringLiteral("для крепл клеймеров(вагонки)170"),
                                                 QStringLiteral(" "),
                                                 QStringLiteral("дюб.-шуруп 6*60  50")} +
                                     kRuFooter;
    // Same amounts as the Russian row, but the hangers and the two kinds of screws stand on
    // consecutive lines, where the Russian report puts a separator between them.
    Case eng = kDefaults;
    eng.language = "eng";
    QTest::newRow("English screws without blank lines")
        << eng
        << QStringList{QStringLiteral(" Wall paneling on the wall / 2.60x4.00m/ total/"),
                       QStringLiteral(" "),
                       QStringLiteral("ceiling profile -"),
                       QStringLiteral("profile cd60 5.0x3m "),
                       QString(),
                       QStringLiteral(" It's recommended to build up plastic wall paneling on the "
                                      "carcass from wood lath"),
                       QStringLiteral(" "),
                       QStringLiteral("wall profile -"),
                       QStringLiteral("profile ud27 5.00x3m"),
                       QStringLiteral(" "),
                       QStringLiteral("plastic wall paneling -"),
                       QStringLiteral("20 stripes /5.95x10.0cm/"),
                       QStringLiteral(" "),
                       QStringLiteral("wall lining brackets es  10"),
                       QStringLiteral("self-tapping screw for metal 4 mm 54"),
                       QStringLiteral("self-tapping screw for metal 4 mm /9.5 mm for foot clamps "
                                      "(center-beaded board) 170"),
                       QStringLiteral(" "),
                       QStringLiteral("rawplug anchor 6*60  50"),
                       QStringLiteral(" "),
                       QStringLiteral("\u00A9 \u00AE"),
                       QStringLiteral("Stavex Pro plus"),
                       QStringLiteral("time calculation 01.02.2024 10:11:12")};
    // With a length of 0 the lines with amounts disappear, but two texts do not depend on amounts:
    // the advice, because material 3 meets metal frame 1, and the warning, because the 2.5 m board
    // is shorter than the 2.6 m wall.
    Case wooden = with(kDefaults, 2.6, 0);
    wooden.material = 3;
    wooden.L = 2.5;
    wooden.W = 0.086;
    QTest::newRow("empty wall keeps headings, advice and warning")
        << wooden
        << QStringList{QStringLiteral("Вагонка стена / 2.60x0.00м/ итог"),
                       QStringLiteral(" "),
                       QStringLiteral("потолочный профиль -"),
                       QString(),
                       QStringLiteral("Деревянную вагонку"),
                       QStringLiteral("не собирают на металлопр."),
                       QStringLiteral("каркас! "),
                       QStringLiteral(" длина вагонки меньше высоты"),
                       QStringLiteral("помещения!"),
                       QStringLiteral(" "),
                       QStringLiteral("пристенный профиль -")} +
               kRuFooter;
    // Frame 2 suits the wooden boards and 5.95 m exceeds the height, so neither advice nor warning
    // appears. Both profile headings stay although no profile is counted beneath them.
    Case wood = kDefaults;
    wood.material = 3;
    wood.frame = 2;
    QTest::newRow("wooden boards on battens")
        << wood
        << QStringList{QStringLiteral("Вагонка стена / 2.60x4.00м/ итог"),
                       QStringLiteral(" "),
                       QStringLiteral("потолочный профиль -"),
                       QStringLiteral(" "),
                       QStringLiteral("пристенный профиль -"),
                       QStringLiteral(" "),
                       QStringLiteral("вагонка  "),
                       QStringLiteral("20 полос /5.95x10.0см/"),
                       QStringLiteral(" "),
                       QStringLiteral("рейки 20x30мм  10"),
                       QStringLiteral(" "),
                       QStringLiteral("гвозди 170"),
                       QStringLiteral(" "),
                       QStringLiteral("клеймерн соединен 170"),
                       QStringLiteral(" "),
                       QStringLiteral("дюб.-шуруп 6*60  50")} +
               kRuFooter;
    // For a language other than the ones with texts, the calculation still runs, but just
    // separators and the sign line of the footer are written.
    Case other = kDefaults;
    other.language = "de";
    // The parentheses make the second << append to the string list. Without them it would feed a
    // third value to a row that has two columns.
    QTest::newRow("other language writes neutral lines only")
        << other << (QStringList(6, QStringLiteral(" ")) << QStringLiteral("\u00A9 \u00AE"));
}

// The lists are compared element by element, so the separators, leading blanks and order of the
// lines count as much as the words.
void TestWallCalc::report() {
    QFETCH(Case, input);
    QFETCH(QStringList, lines);
    QCOMPARE(calculateWall(inputOf(input)).report, lines);
}

void TestWallCalc::drawingAndPlan() {
    const WallResult r = calculateWall(inputOf(kDefaults));
    // The drawing takes the wall through fields named after the ceiling: CeilingLength holds the
    // wall height and CeilingWidth the wall length.
    const WallDrawingParameters &d = r.drawing;
    QCOMPARE(d.RoomStripLength, 5.95);
    QCOMPARE(d.RoomStripWidth, 0.1);
    QCOMPARE(d.CeilingLength, 2.6);
    QCOMPARE(d.CeilingWidth, 4.0);
    // The drawing gets the amount before rounding, 2 x 6.6 / 3 = 4.4, whereas slot 3 and the
    // report show 5.
    QVERIFY(qAbs(d.WallUd27x3Count - 4.4) < 1e-12);
    QCOMPARE(d.WallCd60x3Count, 5.0);
    QCOMPARE(d.WallCd60x4Count, 0.0);
    // Also unrounded: 2.6 / 0.57 + 6 is about 10.56, while slot 9 holds 10.
    QVERIFY(qAbs(d.WallHangerCount - (2.6 / 0.57 + 6)) < 1e-12);
    QCOMPARE(d.WallScrew9Count, 54.0);
    // The extra parentheses keep the commas of the template arguments and the braces from being
    // read as further macro arguments.
    QCOMPARE(d.StripQuantities, (std::array<double, 4>{20, 0, 0, 0}));
    QCOMPARE(d.ClampQuantities, (std::array<double, 3>{170, 0, 0}));
    QCOMPARE(d.WallNailCount, 0.0);
    QCOMPARE(d.DrawingMode, std::optional<int>(3));
    QVERIFY(r.showDrawing);

    QVERIFY(r.plan.show);
    // QVERIFY leaves the function when it fails, so the dereferences below are reached just when
    // the dimensions are present. The same holds for counts and cutting.
    QVERIFY(r.plan.dimensions);
    // The 5 m is the default room length in WallInput, not a size from the Case, whose wall is 4 m
    // long.
    QCOMPARE(r.plan.dimensions->Label2, QStringLiteral("5 м"));
    QCOMPARE(r.plan.dimensions->Label4, QStringLiteral("4 м"));
    // Plan labels write the decimal as a comma, while the report writes 2.60 with a point.
    QCOMPARE(r.plan.dimensions->Label7, QStringLiteral("h = 2,6 м"));
    QCOMPARE(r.plan.dimensions->Label8, QStringLiteral("L = 5 м"));
    QCOMPARE(r.plan.dimensions->Label9, QStringLiteral("L = 4 м"));
    QVERIFY(r.plan.counts);
    QCOMPARE(r.plan.counts->Label20, std::optional<QString>(QStringLiteral("20 шт")));
    QCOMPARE(r.plan.counts->Label21, QStringLiteral("5 шт x3м"));
    QCOMPARE(r.plan.counts->Label22, QStringLiteral("5 шт x3м"));
    QCOMPARE(r.plan.counts->Label24, QStringLiteral("0 шт x4м"));
    QVERIFY(r.plan.cutting);
    QCOMPARE(r.plan.cutting->text, QStringLiteral("вкл."));

    SharedState state;
    // Values left over from an earlier calculation: the result has to replace the mode 2 by 3 and
    // the nail count 7 by 0, not skip the zero.
    state.DrawingMode = 2;
    state.WallNailCount = 7;
    applyWallResult(r, state);
    QCOMPARE(state.CeilingLength, 2.6);
    QCOMPARE(state.CeilingWidth, 4.0);
    QCOMPARE(state.WallScrew9Count, 54.0);
    QCOMPARE(state.StripQuantities[0], 20.0);
    QCOMPARE(state.WallNailCount, 0.0);
    QCOMPARE(state.DrawingMode, 3);

    Case wooden = kDefaults;
    wooden.material = 3;
    wooden.frame = 2;
    WallInput in = inputOf(wooden);
    // With graphics off the amounts are still calculated, but the drawing mode is an empty
    // optional and the plan is not shown.
    in.graphics = false;
    const WallResult w = calculateWall(in);
    QCOMPARE(w.drawing.WallNailCount, 170.0);
    QVERIFY(!w.drawing.DrawingMode);
    QVERIFY(!w.plan.show);
    applyWallResult(w, state);
    QCOMPARE(state.WallNailCount, 170.0);
    // An empty DrawingMode leaves the state alone, so the 3 from the first applyWallResult is
    // still there, while the nail count was renewed.
    QCOMPARE(state.DrawingMode, 3);
}

void TestWallCalc::roomFieldsOnlyLabelThePlan() {
    WallInput in = inputOf(kDefaults);
    // The room fields differ from the wall, and a width of 0 is accepted here. The slots must
    // equal those of the plain input, which shows that neither field enters the amounts.
    in.RoomLength = 7;
    in.RoomWidth = 0;
    const WallResult r = calculateWall(in);
    QCOMPARE(describe(r.slotValues), describe(calculateWall(inputOf(kDefaults)).slotValues));
    QCOMPARE(r.plan.dimensions->Label2, QStringLiteral("7 м"));
    QCOMPARE(r.plan.dimensions->Label8, QStringLiteral("L = 7 м"));
}

void TestWallCalc::shortBoardWarning() {
    Case mdf = with(kDefaults, 2.7, 4);
    mdf.L = 2.6;
    mdf.W = 0.147;
    mdf.material = 2;
    const WallResult warned = calculateWall(inputOf(mdf));
    QCOMPARE(warned.plan.staticText1,
             std::optional<QString>(QStringLiteral("длина вагонки меньше высоты помещения!")));
    QVERIFY(warned.report.contains(QStringLiteral(" длина вагонки меньше высоты")));
    QVERIFY(warned.report.contains(QStringLiteral("помещения!")));

    // The limit itself: a board exactly as long as the wall is high gives no warning. The plan
    // text is then present but blank, which differs from an optional without a value.
    mdf.h = 2.6;
    const WallResult fits = calculateWall(inputOf(mdf));
    QCOMPARE(fits.plan.staticText1, std::optional<QString>(QString()));
    QVERIFY(!fits.report.contains(QStringLiteral("помещения!")));

    // The English warning is a single line, where the Russian one is split over two.
    mdf.h = 2.7;
    mdf.language = "eng";
    QVERIFY(calculateWall(inputOf(mdf))
                .report.contains(QStringLiteral(" wall paneling is shorter than room height!")));
}

void TestWallCalc::divisionStops_data() {
    QTest::addColumn<Case>("input");
    // The two "previous" columns go into CeilingLength and RoomStripWidth of the input, which the
    // calculation also divides by, separately from the sizes in the Case.
    QTest::addColumn<double>("previousCeilingLength");
    QTest::addColumn<double>("previousStripWidth");
    QTest::addColumn<QString>("named");

    // A spacing of 0 is what selectWallBattenStep leaves behind for a text it does not know, so
    // this row covers that state reaching the calculation.
    Case noStep = kDefaults;
    noStep.s = 0;
    QTest::newRow("no spacing chosen") << noStep << 5.0 << 0.1 << "шаг обрешетки стены";
    Case noWidth = kDefaults;
    noWidth.W = 0;
    QTest::newRow("empty board width") << noWidth << 5.0 << 0.1 << "ширина полосы стены";
    Case noLength = kDefaults;
    noLength.L = 0;
    QTest::newRow("empty board length") << noLength << 5.0 << 0.1 << "длина полосы стены";
    // The rows already added hold their own copies, so changing noLength or noWidth here does not
    // affect them.
    noLength.cutting = false;
    QTest::newRow("empty board length without cutting")
        << noLength << 5.0 << 0.1 << "длина полосы стены";
    noWidth.cutting = false;
    // For "de" the divisor is named in English, although the report in that language has no
    // English lines.
    noWidth.language = "de";
    QTest::newRow("empty board width without cutting")
        << noWidth << 5.0 << 0.1 << "wall strip width";
    // The board width in the Case is a valid 0.1; the stop comes from the carried-over width
    // alone.
    QTest::newRow("previous board width 0") << kDefaults << 5.0 << 0.0 << "ширина полосы";
    // 0.05 / 0.1 is 0.5, less than one whole board, so there is no joint to divide by. Two values
    // lead to this, and the message names both.
    QTest::newRow("no board joint in the sketch")
        << kDefaults << 0.05 << 0.1 << "длина потолка a, ширина полосы";
}

void TestWallCalc::divisionStops() {
    QFETCH(Case, input);
    QFETCH(double, previousCeilingLength);
    QFETCH(double, previousStripWidth);
    QFETCH(QString, named);
    WallInput in = inputOf(input);
    in.CeilingLength = previousCeilingLength;
    in.RoomStripWidth = previousStripWidth;
    // The call is wrapped in a lambda so that the helper itself runs it and can observe the stop.
    verifyStopNaming([&] { calculateWall(in); }, named);
}

void TestWallCalc::extremeInputs_data() {
    QTest::addColumn<Case>("input");
    QTest::addColumn<bool>("stops");
    QTest::newRow("huge height") << with(kDefaults, 1e300, 4) << true;
    QTest::newRow("huge length") << with(kDefaults, 2.6, 1e300) << true;
    // 3e8 / 0.1 = 3e9 strips, more than a 32-bit int can hold (2147483647), although the number is
    // harmless as a double.
    QTest::newRow("length beyond a count of boards") << with(kDefaults, 2.6, 3e8) << true;
    Case thin = kDefaults;
    thin.W = 1e-300;
    QTest::newRow("hair-thin boards") << thin << true;
    Case stub = kDefaults;
    stub.L = 1e-300;
    QTest::newRow("tiny board length") << stub << true;
    // Tiny and negative sides are legal input and must give finite results. A tiny board size is
    // different, because it is a divisor and makes the counts explode.
    QTest::newRow("tiny height") << with(kDefaults, 1e-300, 4) << false;
    QTest::newRow("tiny length") << with(kDefaults, 2.6, 1e-300) << false;
    QTest::newRow("negative sides") << with(kDefaults, -2.6, -4) << false;
    // A large but realistic wall, 300 / 0.1 = 3000 strips, guards against a limit set too low.
    QTest::newRow("long hall wall") << with(kDefaults, 12, 300) << false;
}

void TestWallCalc::extremeInputs() {
    QFETCH(Case, input);
    QFETCH(bool, stops);
    verifyBounded([&] { return calculateWall(inputOf(input)); }, stops,
                  [](const WallResult &r) {
                      // A failing QVERIFY returns from this lambda and not from extremeInputs; the
                      // failure is still recorded for the row.
                      QVERIFY(std::isfinite(r.drawing.WallHangerCount));
                      QVERIFY(std::isfinite(r.drawing.WallUd27x3Count));
                  });
}

void TestWallCalc::listChoices() {
    SharedState state;
    // The returned choice carries texts for the size fields, with the width in centimetres
    // ("8.6"), while the state gets the same width in metres (0.086).
    const std::optional<BoardSizeChoice> wood =
        selectWallMaterial(QStringLiteral("Деревянная вагонка"), state);
    QVERIFY(wood);
    QCOMPARE(wood->lengthText, QStringLiteral("2.5"));
    QCOMPARE(wood->widthText, QStringLiteral("8.6"));
    QCOMPARE(state.WallMaterialCode, 3.0);
    QCOMPARE(state.WallStripLength, 2.5);
    QCOMPARE(state.WallStripWidth, 0.086);
    QCOMPARE(state.RoomStripLength, 2.5);
    QCOMPARE(state.RoomStripWidth, 0.086);
    // The wall's choice also sets the room's strip sizes but has to leave the ceiling's alone.
    QCOMPARE(state.CeilingStripLength, 5.95);

    // Shortened and English names select the same codes as the full Russian ones.
    QVERIFY(selectWallMaterial(QStringLiteral("mdf panels"), state));
    QCOMPARE(state.WallMaterialCode, 2.0);
    QVERIFY(selectWallMaterial(QStringLiteral("дерев вагонка"), state));
    QCOMPARE(state.WallMaterialCode, 3.0);
    // Without a match the code goes back to 0 but the board sizes stay, here 2.5 from the wooden
    // choice before. The checks depend on that order.
    QVERIFY(!selectWallMaterial(QString(), state));
    QCOMPARE(state.WallMaterialCode, 0.0);
    QCOMPARE(state.WallStripLength, 2.5);

    selectWallFrame(QStringLiteral("Деревянные рейки"), state);
    QCOMPARE(state.WallFrameCode, 2.0);
    selectWallFrame(QStringLiteral("металл профиль"), state);
    QCOMPARE(state.WallFrameCode, 1.0);
    selectWallFrame(QStringLiteral("дерев рейки"), state);
    QCOMPARE(state.WallFrameCode, 2.0);

    // The unit may be the Cyrillic or the Latin letter. The state keeps both the spacing and an
    // index of the item.
    selectWallBattenStep(QStringLiteral("0.6м"), state);
    QCOMPARE(state.WallBattenStep, 0.6);
    QCOMPARE(state.WallBattenStepIndex, 2.0);
    selectWallBattenStep(QStringLiteral("0.5m"), state);
    QCOMPARE(state.WallBattenStep, 0.5);
    QCOMPARE(state.WallBattenStepIndex, 1.0);
    // The ceiling's spelling with a blank is not an item of this list.
    selectWallBattenStep(QStringLiteral("0.7 м"), state);
    // An unknown text resets the spacing to 0 but keeps the index of the last match, 1 from
    // "0.5m".
    QCOMPARE(state.WallBattenStep, 0.0);
    QCOMPARE(state.WallBattenStepIndex, 1.0);

    selectWallSupportSpacing(QStringLiteral("1.5m"), state);
    QCOMPARE(state.WallSupportSpacing, 1.5);
    selectWallSupportSpacing(QStringLiteral("3м"), state);
    QCOMPARE(state.WallSupportSpacing, 3.0);
    // A spacing that is not offered gives 0 rather than keeping the 3 chosen before.
    selectWallSupportSpacing(QStringLiteral("2м"), state);
    QCOMPARE(state.WallSupportSpacing, 0.0);
}

// Creates a QCoreApplication, so the tests run without a display. The .moc include below is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWallCalc)
#include "tst_wallcalc.moc"
