/*
 * Checks the running total of calculation results, first through the functions that work on files
 * and then through the button actions that also print a priced estimate. The last result is added
 * to or subtracted from the total slot by slot, and the total can be saved, opened again or
 * cleared. File-level tests need just a temporary folder, while the action tests share a fixture
 * with widgets, sounds and a price file. Each test creates the start files first, then runs the
 * operation and compares slots, raw bytes, memo lines or message texts.
 */
#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/sounds.h"
#include "prices/pricefile.h"
#include "results/reportfile.h"
#include "results/runningtotal.h"
#include "results/slotfile.h"
#include "results/totalsession.h"
#include "results/ui/totalactions.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace stavex;

namespace {

constexpr auto kRu = i18n::Lang::Ru;

// Slots are numbered from 1 in writeSlots, writeSlot and readSlot, while a SlotValues array is
// indexed from 0: what is written to slot 12 is read back as total[11].
ResultSlotFile slotFile(const QTemporaryDir &dir, const char *name) {
    return ResultSlotFile(dir.filePath(name), kRu);
}

// A program folder with the start files and a price file in which record r costs
// r × 10 in the second currency and r × 100 in the first; record 1 costs 150 in
// the second currency.
struct Fixture {
    // Declaration order matters: the widgets take window as their parent and session takes
    // dir.path(), so dir and window must be constructed before them. Destruction runs in reverse,
    // so actions goes before the session and widgets it was given.
    QTemporaryDir dir;
    AppContext ctx;
    Sounds sounds{false};
    QWidget window;
    // These raw pointers need no delete, because window is their parent and destroys them along
    // with itself.
    QPlainTextEdit *memo1 = new QPlainTextEdit(&window);
    QPlainTextEdit *memo2 = new QPlainTextEdit(&window);
    QStackedWidget *notebook1 = new QStackedWidget(&window);
    QRadioButton *radio3 = new QRadioButton(&window);
    QRadioButton *radio4 = new QRadioButton(&window);
    QCheckBox *check2 = new QCheckBox(&window);
    TotalSession session{dir.path(), [] { return i18n::Lang::Ru; }};
    std::unique_ptr<TotalActions> actions;

    Fixture() {
        ctx.workFolder = dir.path();
        ctx.sounds = &sounds;
        ctx.state.CurrencyName1 = toAnsi(QStringLiteral("рос руб"));
        ctx.state.CurrencyName2 = toAnsi(QStringLiteral("укр грн"));
        // Two pages with the second one showing, so that a test can tell a move to page 0 after a
        // successful estimate from staying on page 1 after a failed one.
        notebook1->addWidget(new QWidget);
        notebook1->addWidget(new QWidget);
        notebook1->setCurrentIndex(1);
        radio4->setChecked(true);
        createStartResultFiles(dir.path(), kRu);
        // A record is three doubles: second-currency price, first-currency price and a zero.
        // Record 12, for example, holds 120, 1200 and 0. The byte order is set explicitly because
        // QDataStream writes big-endian by default.
        QByteArray prices;
        QDataStream out(&prices, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        for (int r = 0; r < 20; ++r)
            out << (r == 1 ? 150.0 : r * 10.0) << r * 100.0 << 0.0;
        QFile f(dir.filePath(QLatin1String(kPriceFileName)));
        f.open(QIODevice::WriteOnly);
        f.write(prices);
        f.close();
        // As after a calculation that finished.
        session.calculated(CalculationInputs{});
        actions = std::make_unique<TotalActions>(ctx, session, memo1, memo2, notebook1, radio3,
                                                 radio4, check2);
    }

    QStringList memo1Lines() const { return memo1->toPlainText().split(QLatin1Char('\n')); }
};

} // namespace

// Qt Test runs each private slot as a test, and the one ending in _data supplies the rows for its
// namesake. Every test builds its own temporary folder, so none depends on files left by another.
class TestRunningTotal : public QObject {
    Q_OBJECT

private slots:
    void addTwiceSubtractBelowZero();
    void zeroSlotsAreLeftUntouched();
    void shortTotalStopsAtTheMissingSlot();
    void sumTooLargeIsRefusedAndNothingWritten();
    void saveThenOpen();
    void openingAMissingOrShortSavedTotalChangesNothing_data();
    void openingAMissingOrShortSavedTotalChangesNothing();
    void failedSaveKeepsTheOldSavedTotal();
    void clearEmptiesTheTotal();
    void addShowsTheEstimate();
    void estimateSoundAndCurrencyFollowTheOptions();
    void saveAndOpenButtons();
    void estimateFailureShowsOneBoxAndStaysOnThePage();
};

void TestRunningTotal::addTwiceSubtractBelowZero() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    // Slot 1 goes 22, 44 over the two additions and then 22, 0, -22 over the three subtractions: a
    // total may fall below zero and is not clamped.
    slotFile(dir, kLastResultFileName).writeSlots({{1, 22}, {2, 9}, {12, 1139}, {15, 2.5}});
    AddLastResult(dir.path(), kRu);
    AddLastResult(dir.path(), kRu);
    SlotValues total = slotFile(dir, kRunningTotalFileName).readAll();
    QCOMPARE(total[0], 44.0);
    QCOMPARE(total[1], 18.0);
    QCOMPARE(total[11], 2278.0);
    QCOMPARE(total[14], 5.0);
    for (int i : {2, 3, 4, 10, 13, 20})
        QCOMPARE(total[i], 0.0);
    for (int i = 0; i < 3; ++i)
        SubtractLastResult(dir.path(), kRu);
    total = slotFile(dir, kRunningTotalFileName).readAll();
    QCOMPARE(total[0], -22.0);
    QCOMPARE(total[14], -2.5);
    // The sums replace values in place, so the file keeps its full length of 176 bytes.
    QCOMPARE(test::fileBytes(dir.filePath(kRunningTotalFileName)).size(), 176);

    // A total held in memory takes the same sums, and refuses one that would
    // not be finite without changing.
    const SlotValues last = slotFile(dir, kLastResultFileName).readAll();
    SlotValues memory{};
    // The signs add up to -1, so each slot ends as the negated last result, such as -22 for slot
    // 1, just as in the file.
    for (double sign : {1.0, 1.0, -1.0, -1.0, -1.0})
        addToTotal(memory, last, sign, kRu);
    QVERIFY(memory == total);
    // The first addition meets a zero in slot 13 and fits. The second would give 3.4e308, beyond
    // the largest double of about 1.8e308, and must throw with the array as it was.
    SlotValues huge{};
    huge[12] = 1.7e308;
    addToTotal(memory, huge, 1, kRu);
    const SlotValues before = memory;
    QVERIFY_THROWS_EXCEPTION(CalcError, addToTotal(memory, huge, 1, kRu));
    QVERIFY(memory == before);
}

void TestRunningTotal::zeroSlotsAreLeftUntouched() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    // Slot 5 is filled only in the total and slot 15 on both sides, so the 7 must survive while
    // slot 15 becomes 1 + 3 = 4.
    slotFile(dir, kRunningTotalFileName).writeSlots({{5, 7}, {15, 1}});
    slotFile(dir, kLastResultFileName).writeSlot(15, 3); // a floor result
    AddLastResult(dir.path(), kRu);
    const SlotValues total = slotFile(dir, kRunningTotalFileName).readAll();
    SlotValues expected{};
    expected[4] = 7;
    expected[14] = 4;
    QCOMPARE(total, expected);
}

// Adding to a file that is too short is not all-or-nothing: slot 2 is updated before slot 12 turns
// out to be missing, and that update stays. An overflowing sum differs, as it is refused before
// any slot is written.
void TestRunningTotal::shortTotalStopsAtTheMissingSlot() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    QFile::resize(dir.filePath(kRunningTotalFileName), 8 * 10); // slots 1 to 9 only
    slotFile(dir, kLastResultFileName).writeSlots({{2, 1}, {12, 1}});
    QVERIFY_THROWS_EXCEPTION(FileError, AddLastResult(dir.path(), kRu));
    QCOMPARE(slotFile(dir, kRunningTotalFileName).readSlot(2), 1.0); // written before the failure
}

void TestRunningTotal::sumTooLargeIsRefusedAndNothingWritten() {
    Fixture f;
    test::BoxRecorder boxes;
    const QString totalPath = f.dir.filePath(kRunningTotalFileName);
    const QString savedPath = f.dir.filePath(kSavedTotalFileName);
    // A board width of 1e-304 cm gives counts this large; slot 1 shows that no
    // slot is written when a later one overflows.
    slotFile(f.dir, kLastResultFileName).writeSlots({{1, 2}, {13, 1.13e308}});
    QVERIFY(f.actions->add());
    QVERIFY(f.actions->saveTotal());
    const QByteArray total = test::fileBytes(totalPath);
    const QByteArray saved = test::fileBytes(savedPath);

    // Slot 13 would become 1.13e308 + 1.13e308 = 2.26e308, which overflows. Slot 1 alone would fit
    // (2 + 2), so unchanged bytes prove that the whole addition was refused.
    QVERIFY(!f.actions->add());
    QCOMPARE(test::fileBytes(totalPath), total);
    QCOMPARE(boxes.texts().size(), 1);
    QCOMPARE(boxes.texts()[0],
             QStringLiteral("Общий итог не изменен: число в ячейке 13 было бы слишком велико"));
    // Subtracting a negative count raises the total, so this reaches the same overflow through the
    // other action.
    slotFile(f.dir, kLastResultFileName).writeSlot(13, -1.13e308);
    QVERIFY(!f.actions->subtract());
    QCOMPARE(test::fileBytes(totalPath), total);

    // A total or a saved total that already holds inf (written by an older run)
    // is neither saved nor opened.
    slotFile(f.dir, kRunningTotalFileName).writeSlot(5, qInf());
    QVERIFY(!f.actions->saveTotal());
    QCOMPARE(test::fileBytes(savedPath), saved);
    slotFile(f.dir, kSavedTotalFileName).writeSlot(7, -qInf());
    const QByteArray damaged = test::fileBytes(totalPath);
    QVERIFY(!f.actions->openSavedTotal());
    QCOMPARE(test::fileBytes(totalPath), damaged);
    // One box for each refusal: the add, the subtract, the save and the open.
    QCOMPARE(boxes.texts().size(), 4);
    QCOMPARE(boxes.texts()[3],
             QStringLiteral("Сохраненный итог не открыт: число в ячейке 7 слишком велико"));
}

void TestRunningTotal::saveThenOpen() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    SlotValues values{};
    // Gives -3 in slot 1, 0 in slot 3 and 1.5 in slot 4, so the round trip covers negative, zero
    // and fractional values.
    for (int i = 0; i < kSlotCount; ++i)
        values[i] = i * 1.5 - 3;
    slotFile(dir, kRunningTotalFileName).writeAll(values);
    SaveTotal(dir.path(), kRu);
    QCOMPARE(test::fileBytes(dir.filePath(kSavedTotalFileName)).size(), 176);

    // The next run: temporaries gone, a fresh empty total, then the saved one opened.
    removeTemporaryResultFiles(dir.path());
    // The running total is now empty, so the values compared at the end can come only from the
    // saved file, which the removal has to leave in place.
    createStartResultFiles(dir.path(), kRu);
    QCOMPARE(slotFile(dir, kRunningTotalFileName).readAll(), SlotValues{});
    OpenSavedTotal(dir.path(), kRu);
    QCOMPARE(slotFile(dir, kRunningTotalFileName).readAll(), values);
}

void TestRunningTotal::openingAMissingOrShortSavedTotalChangesNothing_data() {
    QTest::addColumn<int>("savedSize"); // -1: no saved file
    QTest::newRow("missing") << -1;
    // 96 bytes are 12 whole doubles but less than the full 176; 170 bytes also end in the middle
    // of a value, being 21 * 8 + 2.
    QTest::newRow("short") << 96;
    QTest::newRow("odd length") << 170;
}

void TestRunningTotal::openingAMissingOrShortSavedTotalChangesNothing() {
    QFETCH(int, savedSize);
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    // For -1 no file is written, as the start files do not include a saved total. Otherwise the
    // inner scope closes the file, which flushes it before OpenSavedTotal reads it.
    if (savedSize >= 0) {
        QFile f(dir.filePath(kSavedTotalFileName));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(savedSize, '\x11'));
    }
    // A non-zero slot makes it visible if a failed open clears or partly overwrites the total.
    slotFile(dir, kRunningTotalFileName).writeSlot(3, 5);
    const QByteArray before = test::fileBytes(dir.filePath(kRunningTotalFileName));
    QVERIFY_THROWS_EXCEPTION(FileError, OpenSavedTotal(dir.path(), kRu));
    QCOMPARE(test::fileBytes(dir.filePath(kRunningTotalFileName)), before);
}

void TestRunningTotal::failedSaveKeepsTheOldSavedTotal() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    slotFile(dir, kRunningTotalFileName).writeSlot(1, 8);
    SaveTotal(dir.path(), kRu);
    const QByteArray saved = test::fileBytes(dir.filePath(kSavedTotalFileName));
    // Cutting the source to 100 of its 176 bytes makes the save fail while a good saved total
    // already exists; that older copy must remain byte for byte.
    QFile::resize(dir.filePath(kRunningTotalFileName), 100);
    QVERIFY_THROWS_EXCEPTION(FileError, SaveTotal(dir.path(), kRu));
    QCOMPARE(test::fileBytes(dir.filePath(kSavedTotalFileName)), saved);
}

void TestRunningTotal::clearEmptiesTheTotal() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), kRu);
    slotFile(dir, kRunningTotalFileName).writeSlot(4, 99);
    ClearTotal(dir.path(), kRu);
    QCOMPARE(test::fileBytes(dir.filePath(kRunningTotalFileName)), QByteArray(176, '\0'));
}

void TestRunningTotal::addShowsTheEstimate() {
    Fixture f;
    slotFile(f.dir, kLastResultFileName).writeSlot(1, 12);
    QVERIFY(f.actions->add());
    QCOMPARE(f.notebook1->currentIndex(), 0);
    const QStringList lines = f.memo1Lines();
    // Slot 1 is priced from record 1, whose second-currency price is 150, so 12 pieces cost 1800.
    QCOMPARE(lines.mid(0, 6),
             (QStringList{"Ставекс Pro plus!", " ", "Общий итог /смета/", " ", "профиль cd60(3м) ",
                          "12 (12*150,00) = 1800,00 укр грн"}));
    QVERIFY(lines.last().startsWith(QStringLiteral("1800,00 укр грн ")));
    // The estimate also stores the slot 1 quantity in the shared state, negative values included.
    QCOMPARE(f.ctx.state.ClampQuantities[4], 12.0);

    // Two subtractions take the total from 12 through 0 to -12, and the estimate prints the
    // negative quantity and cost as they are.
    QVERIFY(f.actions->subtract());
    QVERIFY(f.actions->subtract());
    QVERIFY(f.memo1Lines().contains(QStringLiteral("-12 (-12*150,00) = -1800,00 укр грн")));
    QCOMPARE(f.ctx.state.ClampQuantities[4], -12.0);

    // Right after start (no calculation yet) adding changes nothing.
    ClearLastResult(f.dir.path(), kRu);
    QVERIFY(f.actions->clearTotal());
    QVERIFY(f.actions->add());
    // With all slots zero no item lines appear between the heading and the sum. The last line is
    // compared with itself here, which checks only its position; its beginning is checked next.
    QCOMPARE(f.memo1Lines().mid(3),
             (QStringList{" ", "---------------------", "итог ", f.memo1Lines().last()}));
    QVERIFY(f.memo1Lines().last().startsWith(QStringLiteral("0,00 укр грн ")));
}

void TestRunningTotal::estimateSoundAndCurrencyFollowTheOptions() {
    Fixture f;
    slotFile(f.dir, kRunningTotalFileName).writeSlot(12, 250);
    QVERIFY(f.actions->showEstimate());
    QCOMPARE(f.sounds.click2Count(), 1);
    QCOMPARE(f.sounds.clickCount(), 0);
    // Slot 12 is priced per hundred: 250 / 100 * 120 = 300, not 30000. In the first currency
    // below, the same quantity gives 250 / 100 * 1200 = 3000.
    QVERIFY(f.memo1Lines().contains(QStringLiteral("250 (250*120,00) = 300,00 укр грн")));

    f.check2->setChecked(true); // "отключить звук": the short click instead
    // Radio buttons with the same parent exclude each other, so this also unchecks radio4 and
    // switches the estimate to the first currency.
    f.radio3->setChecked(true);
    // The session's language callback still returns Russian, so the English title below follows
    // from this state field.
    f.ctx.state.LanguageCode = QStringLiteral("eng");
    QVERIFY(f.actions->showEstimate());
    QCOMPARE(f.sounds.clickCount(), 1);
    QCOMPARE(f.sounds.click2Count(), 1);
    QVERIFY(f.memo1Lines().contains(QStringLiteral("250 (250*1200,00) = 3000,00 рос руб")));
    QCOMPARE(f.memo1Lines().first(), QStringLiteral("*Stavex pro plus!*"));
}

void TestRunningTotal::saveAndOpenButtons() {
    Fixture f;
    test::BoxRecorder boxes;
    slotFile(f.dir, kRunningTotalFileName).writeSlot(2, 3);
    QVERIFY(!f.actions->openSavedTotal());
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("Файл с сохраненными расчетами не найден!")});
    QCOMPARE(slotFile(f.dir, kRunningTotalFileName).readSlot(2), 3.0);

    QVERIFY(f.actions->saveTotal());
    QCOMPARE(f.sounds.clickCount(), 1);
    QCOMPARE(f.sounds.click2Count(), 0); // no estimate after saving
    // Clearing first ensures that the 3 pieces in the estimate come from the saved file; record 2
    // costs 20, hence 60.
    QVERIFY(f.actions->clearTotal());
    QVERIFY(f.actions->openSavedTotal());
    QVERIFY(f.memo1Lines().contains(QStringLiteral("3 (3*20,00) = 60,00 укр грн")));
    QCOMPARE(boxes.texts().size(), 1);
}

void TestRunningTotal::estimateFailureShowsOneBoxAndStaysOnThePage() {
    Fixture f;
    test::BoxRecorder boxes;
    QFile::remove(f.dir.filePath(QLatin1String(kPriceFileName)));
    QVERIFY(!f.actions->showEstimate());
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts()[0].contains(QLatin1String(kPriceFileName)),
             qPrintable(boxes.texts()[0]));
    QCOMPARE(f.notebook1->currentIndex(), 1);

    // Opening the saved total tells only that it failed.
    SaveTotal(f.dir.path(), kRu);
    // The price file is still gone, but the saved total now exists. The action must add a single
    // box with its own text, not a second one naming the price file.
    QVERIFY(!f.actions->openSavedTotal());
    QCOMPARE(boxes.texts().size(), 2);
    QCOMPARE(boxes.texts()[1], QStringLiteral("Файл с сохраненными расчетами не найден!"));
}

// Supplies the main function with a QApplication, which must exist before the fixture can create
// widgets.
QTEST_MAIN(TestRunningTotal)
#include "tst_runningtotal.moc"
