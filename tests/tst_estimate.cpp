/*
 * Pins down the text and the sums that buildEstimate produces from quantities, prices, currency,
 * language and time. Tests start from input(), whose quantities print no rows until a test sets
 * some, then compare the returned lines, and in places the unrounded total, with literal
 * expectations. With Russian or English texts the output is three heading lines, three lines per
 * printed row and four closing lines, so the fixed indexes used below depend on that layout. One
 * further test passes a result on to applyEstimateQuantities and checks the shared arrays it
 * fills.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "results/estimate.h"

#include <QtTest>

using namespace stavex;

namespace {

// Day and month differ, and day, month, hour, minute and second all have one digit, so swapped
// fields or lost zero padding change the expected text.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// Prices: record r costs r × 10 in the second currency and r × 100 in the first.
EstimateInput input(Currency currency = Currency::Second, const QString &language = "ru") {
    EstimateInput in;
    // Valid indexes are 0 to 19. Record 0 keeps its default values because the loop numbers
    // records from 1, as the tests do.
    in.prices.resize(20);
    for (int r = 1; r < 20; ++r) {
        in.prices[r].SecondCurrencyPrice = r * 10;
        in.prices[r].FirstCurrencyPrice = r * 100;
        // A negative value makes a row priced from this field by mistake stand out, since the
        // other prices set here are positive.
        in.prices[r].SparePrice = -1;
    }
    in.currency = currency;
    in.languageCode = language;
    in.currencyName1 = QStringLiteral("рос руб");
    in.currencyName2 = QStringLiteral("укр грн");
    in.now = kNow;
    return in;
}

// Builds the closing line: sum, currency name, date and time separated by single spaces. The time
// part is fixed to match kNow, while the date is a parameter because English output formats it
// differently.
QString totalLine(const QString &sum, const QString &currency,
                  const QString &date = QStringLiteral("05.03.2024")) {
    return sum + ' ' + currency + ' ' + date + " 09:07:03";
}

const QStringList kRuHeading{"Ставекс Pro plus!", " ", "Общий итог /смета/"};

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per table row.
class TestEstimate : public QObject {
    Q_OBJECT

private slots:
    void workedExample();
    void rowPricing_data();
    void rowPricing();
    void emptyTotal_data();
    void emptyTotal();
    void floorOnlyTotal();
    void labelQuirks_data();
    void labelQuirks();
    void currencyChoosesPriceAndName();
    void rowsInOrderAndSumOfUnroundedCosts();
    void negativeQuantityLowersTheTotal();
    void totalQuantitiesReplaceSharedOnes();
    void missingPriceRecordOrDamagedValueFails();
    void otherLanguageWritesNoTexts();
};

void TestEstimate::workedExample() {
    EstimateInput in = input(Currency::Second);
    in.total[0] = 12;
    // Replaces the default price of 10, so the row costs 12 * 150 = 1800.
    in.prices[1].SecondCurrencyPrice = 150;
    const EstimateResult r = buildEstimate(in);
    const QStringList expected = kRuHeading + QStringList{" ",
                                                          "профиль cd60(3м) ",
                                                          "12 (12*150,00) = 1800,00 укр грн",
                                                          " ",
                                                          "---------------------",
                                                          "итог ",
                                                          totalLine("1800,00", "укр грн")};
    QCOMPARE(r.lines, expected);
    QCOMPARE(r.total, 1800.0);
}

void TestEstimate::rowPricing_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("label");
    // The half in 250.5 shows which rows print whole pieces (251) and which keep two decimals
    // (250,50).
    QTest::addColumn<QString>("line"); // quantity 250.5 at the row's record price
    QTest::newRow("cd60 3m") << 1 << "профиль cd60(3м) "
                             << "251 (251*10,00) = 2505,00 укр грн";
    QTest::newRow("cd60 4m") << 2 << "профиль cd60(4м) "
                             << "251 (251*20,00) = 5010,00 укр грн";
    // Slot and price record numbers agree for slots 1 to 3 but not for the next one: slot 4 costs
    // 130, which is record 13. The expected prices therefore also fix the mapping from slot to
    // record.
    QTest::newRow("ud27 3m") << 3 << "профиль ud27(3м) "
                             << "251 (251*30,00) = 7515,00 укр грн";
    QTest::newRow("plastic") << 4 << "пластик "
                             << "250,50 (250,50*130,00) = 32565,00 укр грн";
    QTest::newRow("mdf") << 5 << "полосы мдф "
                         << "250,50 (250,50*140,00) = 35070,00 укр грн";
    QTest::newRow("lining") << 6 << "вагонка "
                            << "250,50 (250,50*150,00) = 37575,00 укр грн";
    QTest::newRow("laths") << 7 << "дерев рейки "
                           << "250,50 (250,50*60,00) = 15030,00 укр грн";
    QTest::newRow("crabs, per piece") << 8 << "соединен краб "
                                      << "251 (251*100,00) = 25050,00 укр грн";
    QTest::newRow("hangers") << 9 << "подвесы es "
                             << "251 (251*50,00) = 12525,00 укр грн";
    // The cost uses the unrounded quantity although 251 is printed: 250.5 * 80 / 100 = 200.40,
    // whereas 251 would give 200.80.
    QTest::newRow("screws 4, per 100") << 10 << "саморез 4мм "
                                       << "251 (251*80,00) = 200,40 укр грн";
    QTest::newRow("dowels, per 100") << 11 << "дюб.-шур. 6x60мм "
                                     << "251 (251*110,00) = 275,55 укр грн";
    QTest::newRow("screws 9, per 100") << 12 << "саморез 9мм "
                                       << "251 (251*120,00) = 300,60 укр грн";
    QTest::newRow("clamps, per 100") << 13 << "клеймерн соединен "
                                     << "250,50 (250,50*70,00) = 175,35 укр грн";
    QTest::newRow("nails, per 100") << 14 << "гвозди"
                                    << "251 (251*160,00) = 400,80 укр грн";
    QTest::newRow("floor bags") << 15 << "самовыравн. пол "
                                << "251 (251*180,00) = 45090,00 укр грн";
}

void TestEstimate::rowPricing() {
    QFETCH(int, slot);
    QFETCH(QString, label);
    QFETCH(QString, line);
    EstimateInput in = input();
    // Slots count from 1 and the array from 0.
    in.total[slot - 1] = 250.5;
    const QStringList lines = buildEstimate(in).lines;
    // Indexes 0 to 2 hold the heading, so the single row takes 3 to 5.
    QCOMPARE(lines.mid(3, 3), (QStringList{" ", label, line}));
    // 3 heading lines, 3 for the row and 4 closing lines. A second row printed by mistake would
    // make it 13.
    QCOMPARE(lines.size(), 10);
}

void TestEstimate::emptyTotal_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ru") << "ru"
                        << kRuHeading + QStringList{" ", "---------------------", "итог ",
                                                    totalLine("0,00", "укр грн")};
    // English output puts the month first, without zero padding and with a two-digit year. The
    // currency name still comes from the input and is not translated.
    QTest::newRow("eng") << "eng" << QStringList{"*Stavex pro plus!*",
                                                 " ",
                                                 "overal results /estimates/",
                                                 " ",
                                                 "---------------------",
                                                 "total ",
                                                 totalLine("0,00", "укр грн", "3/5/24")};
}

void TestEstimate::emptyTotal() {
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    const EstimateResult r = buildEstimate(input(Currency::Second, language));
    QCOMPARE(r.lines, expected);
    QCOMPARE(r.total, 0.0);
}

void TestEstimate::floorOnlyTotal() {
    EstimateInput in = input(Currency::First);
    // Slot 15 uses record 18, which costs 1800 in the first currency, so 7 pieces give 12600.
    in.total[14] = 7;
    const QStringList lines = buildEstimate(in).lines;
    QCOMPARE(lines.mid(3, 3),
             (QStringList{" ", "самовыравн. пол ", "7 (7*1800,00) = 12600,00 рос руб"}));
    QCOMPARE(lines.last(), totalLine("12600,00", "рос руб"));
}

void TestEstimate::labelQuirks_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("firstCurrency");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("label");
    // Labels are compared exactly, including spelling and trailing space. For Russian clamps and
    // English laths the text also depends on the currency, so merging the two variants would break
    // these rows.
    QTest::newRow("ru clamps, currency 1") << "ru" << true << 13 << "клймерн соединен ";
    QTest::newRow("ru clamps, currency 2") << "ru" << false << 13 << "клеймерн соединен ";
    QTest::newRow("eng laths, currency 2") << "eng" << false << 7 << "lath ";
    QTest::newRow("eng laths, currency 1") << "eng" << true << 7 << "laths ";
    QTest::newRow("eng clamps") << "eng" << true << 13 << "clamp ";
    QTest::newRow("eng crabs") << "eng" << false << 8 << "crab ";
    QTest::newRow("eng nails") << "eng" << false << 14 << "nails";
}

void TestEstimate::labelQuirks() {
    QFETCH(QString, language);
    QFETCH(bool, firstCurrency);
    QFETCH(int, slot);
    QFETCH(QString, label);
    EstimateInput in = input(firstCurrency ? Currency::First : Currency::Second, language);
    in.total[slot - 1] = 1;
    QCOMPARE(buildEstimate(in).lines.at(4), label);
}

void TestEstimate::currencyChoosesPriceAndName() {
    EstimateInput in = input(Currency::First);
    in.total[11] = 250;
    // Only the first currency's price changes: 250 * 40 / 100 = 100. After the switch below, the
    // second currency still has 120, giving 300.
    in.prices[12].FirstCurrencyPrice = 40;
    QCOMPARE(buildEstimate(in).lines.at(5), QStringLiteral("250 (250*40,00) = 100,00 рос руб"));
    in.currency = Currency::Second;
    QCOMPARE(buildEstimate(in).lines.at(5), QStringLiteral("250 (250*120,00) = 300,00 укр грн"));
}

void TestEstimate::rowsInOrderAndSumOfUnroundedCosts() {
    EstimateInput in = input();
    // Slots 16 to 21 are filled too, yet only 15 labels are expected, so those slots must not
    // print rows.
    for (int slot = 1; slot <= 21; ++slot)
        in.total[slot - 1] = 1;
    for (PriceRecord &p : in.prices)
        p.SecondCurrencyPrice = 0.004; // every cost shows as 0,00
    const EstimateResult r = buildEstimate(in);
    QStringList labels;
    // Labels start at index 4 and repeat every three lines. Stopping four short of the end keeps
    // the closing lines out.
    for (int i = 4; i < r.lines.size() - 4; i += 3)
        labels << r.lines[i];
    // Print order is not slot order: clamps (13) come after laths (7), floor bags (15) come before
    // screws 9 (12), and crabs (8) come last.
    QCOMPARE(labels,
             (QStringList{"профиль cd60(3м) ", "профиль cd60(4м) ", "профиль ud27(3м) ", "пластик ",
                          "полосы мдф ", "вагонка ", "дерев рейки ", "клеймерн соединен ",
                          "подвесы es ", "саморез 4мм ", "дюб.-шур. 6x60мм ", "самовыравн. пол ",
                          "саморез 9мм ", "гвозди", "соединен краб "}));
    QCOMPARE(r.lines.at(5), QStringLiteral("1 (1*0,00) = 0,00 укр грн"));
    // 10 rows per piece at 0.004 and 5 rows per 100: 0.04 + 0.0002
    QCOMPARE(r.lines.last(), totalLine("0,04", "укр грн"));
    // Adding the rounded costs would give 0. The tolerance allows for binary floating-point error
    // in the sum.
    QVERIFY(qAbs(r.total - 0.0402) < 1e-12);
}

void TestEstimate::negativeQuantityLowersTheTotal() {
    EstimateInput in = input();
    in.total[0] = 3;
    // The total is 3 * 10 - 2 * 20 = -10, so a negative quantity still prints its row and is not
    // clamped to zero.
    in.total[1] = -2; // subtracted once more than added
    const EstimateResult r = buildEstimate(in);
    QVERIFY(r.lines.contains(QStringLiteral("-2 (-2*20,00) = -40,00 укр грн")));
    QCOMPARE(r.total, -10.0);
    QCOMPARE(r.lines.last(), totalLine("-10,00", "укр грн"));
}

void TestEstimate::totalQuantitiesReplaceSharedOnes() {
    EstimateInput in = input();
    for (int slot = 1; slot <= 21; ++slot)
        in.total[slot - 1] = slot;
    SharedState state;
    // The marker value reveals which elements applyEstimateQuantities leaves alone.
    state.ClampQuantities.fill(-5);
    applyEstimateQuantities(buildEstimate(in), state);
    QCOMPARE(state.StripQuantities, (std::array<double, 4>{4, 5, 6, 7}));
    // Slots 12 to 15 come first, then 1 to 3. The last two elements keep the marker.
    QCOMPARE(state.ClampQuantities, (std::array<double, 9>{12, 13, 14, 15, 1, 2, 3, -5, -5}));
}

void TestEstimate::missingPriceRecordOrDamagedValueFails() {
    EstimateInput in = input();
    // Indexes now end at 17. No quantity is set, so the failure must not depend on the row being
    // printed.
    in.prices.resize(18); // record 18 (floor bags) is missing
    QVERIFY_THROWS_EXCEPTION(FileError, buildEstimate(in));

    in = input();
    // Again no quantity uses this price, so a NaN has to be rejected even for a row that would not
    // appear.
    in.prices[5].SecondCurrencyPrice = qQNaN();
    QVERIFY_THROWS_EXCEPTION(FileError, buildEstimate(in));

    in = input();
    // Infinite quantities must fail in the same way as damaged prices.
    in.total[2] = qInf();
    QVERIFY_THROWS_EXCEPTION(FileError, buildEstimate(in));
}

// A language other than the two with texts drops the heading, the row labels and the word before
// the total. Separators, amounts and the day-first date remain, leaving five lines.
void TestEstimate::otherLanguageWritesNoTexts() {
    EstimateInput in = input(Currency::Second, "de");
    in.total[0] = 12;
    QCOMPARE(buildEstimate(in).lines,
             (QStringList{" ", "12 (12*10,00) = 120,00 укр грн", " ", "---------------------",
                          totalLine("120,00", "укр грн")}));
}

// Runs the tests with a core application only, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEstimate)
#include "tst_estimate.moc"
