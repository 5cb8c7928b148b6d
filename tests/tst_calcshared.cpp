/*
 * Checks the arithmetic shared by the calculations without opening a window: counting gaps and
 * boards, rounding, checked conversions, the table of materials kept, and number and date texts.
 * Most checks are tables, where a _data slot supplies rows and the slot of the same name runs once
 * for each. Inputs that cannot be calculated must end in a CalcError whose message names the
 * input. Exact limits matter throughout, because a rounding slip of one changes a quantity the
 * user buys.
 */
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/rounding.h"
#include "calc/materialtable.h"

#include <QLocale>
#include <QtTest>

using namespace stavex;
using namespace stavex::calc;

class TestCalcShared : public QObject {
    Q_OBJECT

private slots:
    void gapCount_data();
    void gapCount();
    void gapCountZeroDivisor();
    void tolerantRoundUp_data();
    void tolerantRoundUp();
    void boardCount_data();
    void boardCount();
    void boardCountStops_data();
    void boardCountStops();
    void checkedHelpers();
    void int32();
    void frameScrewProof();
    void materialTable_data();
    void materialTable();
    void fixed_data();
    void fixed();
    void windowNumber_data();
    void windowNumber();
    void dateAndTime();
};

// The rows follow x / t rounded up, less one: the dividing lines strictly inside a span. 4 / 0.5 =
// 8 gives 7, and 2.2 / 0.5 = 4.4 rounds to 5 and gives 4. Nothing is clamped at zero, so a span of
// 0 gives -1 and -1.2 / 0.5 = -2.4 rounds up to -2 and gives -3.
void TestCalcShared::gapCount_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");
    QTest::newRow("4 by 0.5: 7 rows inside") << 4.0 << 0.5 << 7.0;
    QTest::newRow("5 by 0.1: 49 joints") << 5.0 << 0.1 << 49.0;
    QTest::newRow("4 by 0.1: 39 joints") << 4.0 << 0.1 << 39.0;
    QTest::newRow("2 by 0.5: 3") << 2.0 << 0.5 << 3.0;
    QTest::newRow("5 by 3: 1 support") << 5.0 << 3.0 << 1.0;
    QTest::newRow("4 by 3: 1 support") << 4.0 << 3.0 << 1.0;
    QTest::newRow("2.2 by 0.5: 4") << 2.2 << 0.5 << 4.0;
    QTest::newRow("0.5 by 0.5: none") << 0.5 << 0.5 << 0.0;
    QTest::newRow("0.3 by 0.5: none") << 0.3 << 0.5 << 0.0;
    QTest::newRow("0 by 0.5: minus one") << 0.0 << 0.5 << -1.0;
    QTest::newRow("negative -1.2 by 0.5") << -1.2 << 0.5 << -3.0;
}

void TestCalcShared::gapCount() {
    QFETCH(double, x);
    QFETCH(double, t);
    QFETCH(double, expected);
    QCOMPARE(calc::gapCount(x, t, i18n::Lang::Ru, QStringLiteral("t")), expected);
}

// The error has to speak of the field in words, "strip width" for Edit6, and not only of the
// division. With no language chosen the message must still not be empty.
void TestCalcShared::gapCountZeroDivisor() {
    try {
        calc::gapCount(5.0, 0.0, i18n::Lang::Eng, QStringLiteral("Edit6"));
        // Reached only when the call returns normally; without it a missing error would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const CalcError &e) {
        QVERIFY(e.message().contains(QStringLiteral("strip width")));
        QVERIFY(e.message().contains(QStringLiteral("division by zero")));
    }
    try {
        calc::gapCount(5.0, 0.0, i18n::Lang::None, QStringLiteral("Edit6"));
        QFAIL("no error");
    } catch (const CalcError &e) {
        QVERIFY(!e.message().isEmpty());
    }
}

// A fraction of one millionth counts as calculation noise and is dropped, while 0.00002 already
// adds a whole unit. A negative value loses its fraction and gets nothing added, so -1.5 becomes
// -1.
void TestCalcShared::tolerantRoundUp_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("expected");
    QTest::newRow("8.75 -> 9") << 8.75 << 9.0;
    QTest::newRow("2.5 -> 3") << 2.5 << 3.0;
    QTest::newRow("whole 6 stays") << 6.0 << 6.0;
    QTest::newRow("6.000001 stays 6") << 6.000001 << 6.0;
    QTest::newRow("6.00002 -> 7") << 6.00002 << 7.0;
    QTest::newRow("0 stays") << 0.0 << 0.0;
    QTest::newRow("negative -1.5 -> -1 + 0") << -1.5 << -1.0;
}

void TestCalcShared::tolerantRoundUp() {
    QFETCH(double, v);
    QFETCH(double, expected);
    QCOMPARE(calc::tolerantRoundUp(v), expected);
}

// Strips of width W fill x, and each must be y long, cut from boards of length L. When y fits into
// L, whole pieces per board are counted; when it is longer, boards are joined end to end and the
// total length decides.
void TestCalcShared::boardCount_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("expected");
    // Default room: C = 50, A = 25, B = 20.
    QTest::newRow("ceiling 5x4") << 5.0 << 4.0 << 5.95 << 0.1 << 50.0;
    // 5 / 0.1 makes 50 strips, and a 5.95 board yields two pieces of 2.5, so 25 boards are enough.
    QTest::newRow("long wall 5x2.5") << 5.0 << 2.5 << 5.95 << 0.1 << 25.0;
    QTest::newRow("short wall 4x2.5") << 4.0 << 2.5 << 5.95 << 0.1 << 20.0;
    // Wooden lining 2.5 x 0.086: A = Ceil(5 / 0.086) = 59, B = 47, C = Ceil(59 x 4 / 2.5).
    QTest::newRow("wooden long wall") << 5.0 << 2.5 << 2.5 << 0.086 << 59.0;
    QTest::newRow("wooden short wall") << 4.0 << 2.5 << 2.5 << 0.086 << 47.0;
    // The span of 4 is longer than the 2.5 board: 59 x 4 / 2.5 = 94.4, rounded up to 95.
    QTest::newRow("wooden ceiling") << 5.0 << 4.0 << 2.5 << 0.086 << 95.0;
}

void TestCalcShared::boardCount() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, L);
    QFETCH(double, W);
    QFETCH(double, expected);
    const CuttingInputNames names{QStringLiteral("y"), QStringLiteral("L"), QStringLiteral("W")};
    QCOMPARE(calc::boardCountWithCutting(x, y, L, W, i18n::Lang::Ru, names), expected);
}

// The last column is the input that the error must blame. In the last row y is -7, longer than the
// board if its sign is ignored, and the fault must still be put on y and not on L.
void TestCalcShared::boardCountStops_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("W");
    QTest::addColumn<QString>("named");
    QTest::newRow("W = 0") << 5.0 << 4.0 << 5.95 << 0.0 << "W";
    QTest::newRow("span 0") << 5.0 << 0.0 << 5.95 << 0.1 << "y";
    QTest::newRow("L = 0") << 5.0 << 4.0 << 0.0 << 0.1 << "L";
    QTest::newRow("negative span longer than L") << 5.0 << -7.0 << 5.95 << 0.1 << "y";
}

void TestCalcShared::boardCountStops() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, L);
    QFETCH(double, W);
    QFETCH(QString, named);
    const CuttingInputNames names{QStringLiteral("y"), QStringLiteral("L"), QStringLiteral("W")};
    try {
        calc::boardCountWithCutting(x, y, L, W, i18n::Lang::Eng, names);
        QFAIL("no error");
    } catch (const CalcError &e) {
        // The names are single letters, so the ": " before them keeps a letter elsewhere in the
        // message from matching.
        QVERIFY2(e.message().contains(QStringLiteral(": ") + named), qPrintable(e.message()));
    }
}

void TestCalcShared::checkedHelpers() {
    QCOMPARE(double(checkedDiv(1.0L, 4.0L, i18n::Lang::Ru, QStringLiteral("x"))), 0.25);
    // 0 / 0 must be an error as well, not a NaN that would spread through later sums.
    QVERIFY_THROWS_EXCEPTION(CalcError,
                             checkedDiv(0.0L, 0.0L, i18n::Lang::Ru, QStringLiteral("x")));
    QCOMPARE(checkedStore(2.5L, i18n::Lang::Ru, QStringLiteral("x")), 2.5);
    // 1e400 fits the extended long double of x86 but lies beyond double's limit of about 1.8e308,
    // so storing it has to fail instead of giving infinity.
    QVERIFY_THROWS_EXCEPTION(CalcError, checkedStore(1e400L, i18n::Lang::Ru, QStringLiteral("x")));
    // The fraction is cut towards zero; rounding down would give -3.
    QCOMPARE(double(intPart(-2.7L)), -2.0);
    QCOMPARE(double(fracPart(2.75L)), 0.75);
}

// The fraction is dropped towards zero, as -3.7 gives -3. The largest 32-bit value is accepted and
// the next whole number is refused. NaN needs its own row because it compares false with both
// limits.
void TestCalcShared::int32() {
    QCOMPARE(toInt32(49.0L, i18n::Lang::Ru, QStringLiteral("m")), 49);
    QCOMPARE(toInt32(-3.7L, i18n::Lang::Ru, QStringLiteral("m")), -3);
    QCOMPARE(toInt32(2147483647.0L, i18n::Lang::Ru, QStringLiteral("m")), 2147483647);
    QVERIFY_THROWS_EXCEPTION(CalcError,
                             toInt32(2147483648.0L, i18n::Lang::Ru, QStringLiteral("m")));
    QVERIFY_THROWS_EXCEPTION(CalcError, toInt32(-1e30L, i18n::Lang::Ru, QStringLiteral("m")));
    QVERIFY_THROWS_EXCEPTION(CalcError, toInt32(std::numeric_limits<long double>::quiet_NaN(),
                                                i18n::Lang::Ru, QStringLiteral("m")));
}

// Guards a sum that sits exactly on a whole number: 2 x 7 + 7 + 147 = 168. If 2.1 x 70 came out a
// trace above 147, rounding up would give 169 screws. The factor is therefore written as long
// double.
void TestCalcShared::frameScrewProof() {
    // The default room's ceiling: n = 7, H' = 5 / 0.5 x 7 = 70; 2.1 x 70 is exactly 147.
    const double n = calc::gapCount(4.0, 0.5, i18n::Lang::Ru, QStringLiteral("b"));
    const double hangerBase = static_cast<double>(5.0L / 0.5L * n);
    QCOMPARE(hangerBase, 70.0);
    QCOMPARE(2.1L * hangerBase, 147.0L);
    QCOMPARE(double(ceilOf(2 * (long double)n + 7 + 2.1L * hangerBase)), 168.0);
}

// Each flag says whether a quantity survives for that pair of codes: 1 keeps it, 0 clears it.
// Wooden boards keep the battens and lose the metal profiles with either frame code; there the
// frame only decides between clamp screws and nails. A code of 0 for material or frame clears
// nothing.
void TestCalcShared::materialTable_data() {
    QTest::addColumn<double>("material");
    QTest::addColumn<double>("frame");
    // Kept flags, in the order of MaterialQuantities.
    QTest::addColumn<QString>("kept");
    // Columns: cd60x3 cd60x4 ud27 plastic mdf wooden battens crab hangers
    //          frameScrews dowelScrews K0 K1 K2
    QTest::newRow("plastic metal") << 1.0 << 1.0 << "11110001111100";
    QTest::newRow("plastic battens") << 1.0 << 2.0 << "00010010001100";
    QTest::newRow("mdf metal") << 2.0 << 1.0 << "11101001111110";
    QTest::newRow("mdf battens") << 2.0 << 2.0 << "00001010001110";
    QTest::newRow("wooden metal") << 3.0 << 1.0 << "00000110001110";
    QTest::newRow("wooden battens") << 3.0 << 2.0 << "00000110001011";
    QTest::newRow("material 0") << 0.0 << 1.0 << "11111111111111";
    QTest::newRow("frame 0") << 1.0 << 0.0 << "11111111111111";
}

void TestCalcShared::materialTable() {
    QFETCH(double, material);
    QFETCH(double, frame);
    QFETCH(QString, kept);
    MaterialQuantities q;
    // The pointers must stand in the order of the flag string. Its last three columns, K0, K1 and
    // K2, are clampScrews, clamps and nails.
    double *fields[] = {&q.cd60x3,    &q.cd60x4,       &q.ud27,        &q.plasticBoards,
                        &q.mdfBoards, &q.woodenBoards, &q.battens,     &q.crabConnectors,
                        &q.hangers,   &q.frameScrews,  &q.dowelScrews, &q.clampScrews,
                        &q.clamps,    &q.nails};
    // Each field gets its own number from 1 to 14, so a swapped quantity is caught as surely as
    // one wrongly kept or cleared.
    int i = 1;
    for (double *f : fields)
        *f = i++;
    applyMaterialTable(material, frame, q);
    QCOMPARE(int(std::size(fields)), 14);
    for (int k = 0; k < 14; ++k) {
        // A kept field still holds its position plus one; a cleared one holds 0.
        const double expected = kept.at(k) == QLatin1Char('1') ? k + 1 : 0;
        QVERIFY2(*fields[k] == expected, qPrintable(QStringLiteral("field %1").arg(k)));
    }
}

void TestCalcShared::fixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5 (1.2)") << 5.0 << 1 << 2 << "5.00";
    QTest::newRow("4 (1.1)") << 4.0 << 1 << 1 << "4.0";
    QTest::newRow("2.25 (1.1) half away") << 2.25 << 1 << 1 << "2.3";
    QTest::newRow("-2.25 (1.1) half away") << -2.25 << 1 << 1 << "-2.3";
    QTest::newRow("0.125 (1.2)") << 0.125 << 1 << 2 << "0.13";
    QTest::newRow("5.95 (1.2)") << 5.95 << 1 << 2 << "5.95";
    QTest::newRow("134 (0.0)") << 134.0 << 0 << 0 << "134";
    QTest::newRow("0.5 (0.0)") << 0.5 << 0 << 0 << "1";
    QTest::newRow("2.5 (0.0)") << 2.5 << 0 << 0 << "3";
    QTest::newRow("negative zero") << -0.0 << 1 << 2 << "0.00";
    QTest::newRow("tiny negative") << -0.001 << 1 << 2 << "0.00";
    // Rounding carries into a new digit: 9.999 becomes 10.00.
    QTest::newRow("9.999 (1.2) carries") << 9.999 << 1 << 2 << "10.00";
    QTest::newRow("padding (6.1)") << 3.14 << 6 << 1 << "   3.1";
    QTest::newRow("8.6 (2.1)") << 8.6 << 2 << 1 << "8.6";
    QTest::newRow("14.7 (2.1)") << 14.7 << 2 << 1 << "14.7";
    QTest::newRow("large") << 1e20 << 1 << 1 << "100000000000000000000.0";
}

void TestCalcShared::fixed() {
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(fixedText(value, width, decimals), expected);
}

// Numbers for the windows use a decimal comma and at most 15 significant digits. The plain form
// holds down to 0.0001 and for 15 whole digits; 0.00001 and 1e15 switch to the exponent form,
// written without a plus sign or padding zeros.
void TestCalcShared::windowNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5") << 5.0 << "5";
    QTest::newRow("2.5") << 2.5 << "2,5";
    QTest::newRow("5.95") << 5.95 << "5,95";
    // The product is not exact in binary; 15 digits hide the error and leave 14,7.
    QTest::newRow("0.147 x 100") << double(0.147L * 100) << "14,7";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("-0.5") << -0.5 << "-0,5";
    QTest::newRow("0.0001") << 0.0001 << "0,0001";
    QTest::newRow("0.00001") << 0.00001 << "1E-5";
    QTest::newRow("1e15") << 1e15 << "1E15";
    QTest::newRow("123456789012345") << 123456789012345.0 << "123456789012345";
    QTest::newRow("1.5e20") << 1.5e20 << "1,5E20";
    QTest::newRow("1/3") << 1.0 / 3 << "0,333333333333333";
}

void TestCalcShared::windowNumber() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(windowNumberText(value), expected);
}

void TestCalcShared::dateAndTime() {
    // A one-digit day and month show the difference: the Russian form pads them and prints the
    // full year, the English one puts the month first, unpadded, with a two-digit year.
    const QDate date(2024, 3, 7);
    QCOMPARE(reportDateText(date, QStringLiteral("ru")), QStringLiteral("07.03.2024"));
    QCOMPARE(reportDateText(date, QStringLiteral("eng")), QStringLiteral("3/7/24"));
    QCOMPARE(reportTimeText(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    QCOMPARE(reportTimeText(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    // W x 100 of a 10 cm board in the report: 10.0 with (2.1).
    QCOMPARE(fixedText(0.1L * 100, 2, 1), QStringLiteral("10.0"));
}

// Starts only a core application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestCalcShared)
#include "tst_calcshared.moc"
