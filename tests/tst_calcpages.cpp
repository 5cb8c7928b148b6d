/*
 * Presses the calculation buttons of the main window and checks where the results arrive: the slot
 * file of the last calculation, the report file, the result pane and the shared state. Each test
 * starts its own run in a fresh folder, so default field values give fixed expected quantities.
 * Slots are numbered from 1 in the tables, while SlotValues is indexed from 0, hence the "slot -
 * 1" in the checks. The tests also cover the running total, the list codes, a stopped calculation
 * and the Return key.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "results/reportfile.h"
#include "results/slotfile.h"
#include "testsupport_gui.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace stavex;

namespace {

using test::quietOptions;
using SlotMap = QMap<int, double>;

// Reads the file anew on each call, so the values are those the program has written, not those it
// holds in memory.
SlotValues lastSlots(const test::ProgramFolder &folder) {
    return ResultSlotFile(folder.file(kLastResultFileName), i18n::Lang::Ru).readAll();
}

void press(Run &run, const char *button) {
    run.form1()->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace

class TestCalcPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::isolateUserStore(); }
    void roomReportReachesPaneFileAndSlots();
    void floorAfterRoomLeavesOnlyItsSlot();
    void roomListsSetCodesAndBoardSizes_data();
    void roomListsSetCodesAndBoardSizes();
    void zeroBoardWidthStopsAndSaysSoInThePane();
    void enterInAFieldRunsItsPage_data();
    void enterInAFieldRunsItsPage();
    void wallAndCeilingReachTheirSlots_data();
    void wallAndCeilingReachTheirSlots();
    void planWindowAddsToTheTotal();
};

// Each map lists only the slots that are not zero. The test expects 0 in the others, so a quantity
// landing in a wrong slot fails too.
void TestCalcPages::wallAndCeilingReachTheirSlots_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("drawingMode");
    QTest::addColumn<SlotMap>("expected");
    QTest::newRow("wall") << "AdvGlowButton8" << 3 << SlotMap{{1, 5},   {3, 5},   {4, 20},  {9, 10},
                                                              {10, 54}, {11, 50}, {12, 170}};
    QTest::newRow("ceiling") << "AdvGlowButton6" << 2
                             << SlotMap{{2, 7},   {3, 6},    {4, 50},  {9, 36},
                                        {10, 93}, {11, 126}, {12, 425}};
}

void TestCalcPages::wallAndCeilingReachTheirSlots() {
    QFETCH(QString, button);
    QFETCH(int, drawingMode);
    QFETCH(SlotMap, expected);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    press(*run, button.toLatin1().constData());
    const SlotValues values = lastSlots(folder);
    // The whole range is compared, with 0.0 as the value for slots the map leaves out.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        QCOMPARE(values[slot - 1], expected.value(slot, 0.0));
    QCOMPARE(run->state().DrawingMode, drawingMode);
    QVERIFY(!run->form1()->memo2()->toPlainText().isEmpty());
    QVERIFY(reinterpret_cast<QWidget *>(run->form4())->isVisible());
}

// Two windows can add the same floor result: the plan window's own button adds 5 bags, then the
// main window's button adds 5 more, giving 10 in slot 15.
void TestCalcPages::planWindowAddsToTheTotal() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    press(*run, "AdvGlowButton1");
    auto *plan = reinterpret_cast<QWidget *>(run->form3());
    // Both windows have a button of this name, so the search starts from the plan window; from the
    // main window it would mean the floor calculation.
    plan->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->click();
    press(*run, "AdvGlowButton_1");
    const SlotValues total =
        ResultSlotFile(folder.file(kRunningTotalFileName), i18n::Lang::Ru).readAll();
    QCOMPARE(total[14], 10.0); // 5 bags, added twice
    QVERIFY(run->form1()->memo1()->toPlainText().contains(QStringLiteral("10")));
}

void TestCalcPages::roomReportReachesPaneFileAndSlots() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    press(*run, "AdvGlowButton5");
    const SlotValues values = lastSlots(folder);
    // Slots missing here must be zero after a room calculation.
    const std::map<int, double> expected = {{1, 22}, {2, 9},    {3, 25},   {4, 134},
                                            {9, 99}, {10, 326}, {11, 384}, {12, 1139}};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const auto it = expected.find(slot);
        QCOMPARE(values[slot - 1], it == expected.end() ? 0.0 : it->second);
    }
    const QStringList report = readReportFile(folder.file(kReportFileName), i18n::Lang::Ru);
    QVERIFY(report.size() > 10);
    // The pane and the report file must hold the same lines, so a change in how one is written has
    // to reach the other.
    QCOMPARE(run->form1()->memo2()->toPlainText(), report.join(QLatin1Char('\n')));
    // The room sets mode 1; the ceiling and wall rows above expect 2 and 3.
    QCOMPARE(run->state().DrawingMode, 1);
}

void TestCalcPages::floorAfterRoomLeavesOnlyItsSlot() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    press(*run, "AdvGlowButton5");
    // The floor fills only slot 15. The room's quantities from the press before must be cleared,
    // or they would be added to the total along with the floor.
    press(*run, "AdvGlowButton1");
    const SlotValues values = lastSlots(folder);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        QCOMPARE(values[slot - 1], slot == 15 ? 5.0 : 0.0);
    const QStringList pane = run->form1()->memo2()->toPlainText().split(QLatin1Char('\n'));
    // 108.0 kg in bags of 25 kg is 4.32 bags, rounded up to 5, the same 5 the slot holds.
    QCOMPARE(pane,
             (QStringList{QStringLiteral("Самовыравнивающийся пол"), QStringLiteral(" "),
                          QStringLiteral("Самовыравнивающаяся смесь:"),
                          QStringLiteral("  108.0 кг"), QStringLiteral("  = 5 меш.x 25 кг")}));
}

// The lists come in several wordings, and the same choice must give the same code in each. The
// code is one more than the position: index 1 gives 2.0. For ComboBox1 the material also sets the
// board width; the ComboBox2 rows expect 0.1, so choosing a frame must not bring in another width.
void TestCalcPages::roomListsSetCodesAndBoardSizes_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("code");
    QTest::addColumn<double>("boardWidth");
    const QStringList designed = {"Пластик", "Панели мдф", "Деревянная вагонка"};
    const QStringList russianSet = {"пластик", "панели мдф", "дерев вагонка"};
    const QStringList english = {"plastic", "mdf panels", "wood wall paneling"};
    QTest::newRow("MDF as designed") << "ComboBox1" << designed << 1 << 2.0 << 0.147;
    QTest::newRow("wood, Russian set") << "ComboBox1" << russianSet << 2 << 3.0 << 0.086;
    QTest::newRow("plastic, English") << "ComboBox1" << english << 0 << 1.0 << 0.1;
    QTest::newRow("laths, Russian set")
        << "ComboBox2" << QStringList{"металл профиль", "дерев рейки"} << 1 << 2.0 << 0.1;
    QTest::newRow("metal, English")
        << "ComboBox2" << QStringList{"metal profile", "laths"} << 0 << 1.0 << 0.1;
}

void TestCalcPages::roomListsSetCodesAndBoardSizes() {
    QFETCH(QString, list);
    QFETCH(QStringList, items);
    QFETCH(int, index);
    QFETCH(double, code);
    QFETCH(double, boardWidth);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    auto *box = run->form1()->findChild<QComboBox *>(list);
    // The items are replaced first, so the row's wording is what the handler finds when the choice
    // is made.
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index);
    // Sent by hand, since setting the index from code does not count as a choice by the user and
    // leaves activated silent.
    emit box->activated(index);
    const SharedState &s = run->state();
    QCOMPARE(list == "ComboBox1" ? s.RoomMaterialCode : s.RoomFrameCode, code);
    QCOMPARE(s.RoomStripWidth, boardWidth);
}

void TestCalcPages::zeroBoardWidthStopsAndSaysSoInThePane() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // A floor result is put in the pane first, so the test can tell that the stopped room
    // calculation does not leave old figures standing.
    press(*run, "AdvGlowButton1");
    const QString before = run->form1()->memo2()->toPlainText();
    run->form1()->findChild<QLineEdit *>("Edit6")->setText(QStringLiteral("0"));
    // Set up only now, so the count of one covers just the stopped calculation.
    test::BoxRecorder boxes;
    press(*run, "AdvGlowButton5");
    QCOMPARE(boxes.texts().size(), 1);
    const QString pane = run->form1()->memo2()->toPlainText();
    QVERIFY(!pane.contains(before));
    QVERIFY2(pane.contains(QStringLiteral("Результатов нет")), qPrintable(pane));
    // The pane repeats the reason given in the box, so it can still be read after the box is
    // closed.
    QVERIFY(pane.contains(boxes.texts().first()));
    for (double v : lastSlots(folder))
        QCOMPARE(v, 0.0); // cleared before the calculation stopped
}

// Each row pairs a field with a slot its page must fill, enough to show that the right calculation
// ran.
void TestCalcPages::enterInAFieldRunsItsPage_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::newRow("room") << "Edit9" << 1;
    QTest::newRow("ceiling") << "Edit1" << 2;
    QTest::newRow("wall") << "Edit3" << 1;
    QTest::newRow("floor") << "Edit14" << 15;
}

void TestCalcPages::enterInAFieldRunsItsPage() {
    QFETCH(QString, field);
    QFETCH(int, slot);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // The options page is in front; the result comes forward as with a press of "Итог".
    run->form1()->notebook1()->setCurrentIndex(2);
    QTest::keyClick(run->form1()->findChild<QLineEdit *>(field), Qt::Key_Return);
    // Page 1 holds the result; starting from page 2 makes the switch visible.
    QCOMPARE(run->form1()->notebook1()->currentIndex(), 1);
    QVERIFY(lastSlots(folder)[slot - 1] > 0);
    QVERIFY(!run->form1()->memo2()->toPlainText().isEmpty());
    // Tab in the result pane moves the focus on instead of typing a tab.
    QVERIFY(run->form1()->memo2()->tabChangesFocus());
    QVERIFY(!run->form1()->memo2()->isReadOnly());
}

QTEST_MAIN(TestCalcPages)
#include "tst_calcpages.moc"
