/*
 * Checks the self-leveling floor calculation from plain numbers to finished report lines. Two
 * data-driven tests feed rows of dimensions to calculateFloor, one comparing mass, bags and text,
 * the other expecting a CalcError. A third goes through makeFloorInput, so the step from
 * SharedState to the calculation's input is covered too. Each row builds its own input, so the
 * tests share no state and can run in any order.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/floor.h"

#include <QtTest>

#include <limits>

using namespace stavex;
using namespace stavex::calc;

class TestFloorCalc : public QObject {
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void readsSharedState();
    void outOfRange_data();
    void outOfRange();
};

// Each row's values must follow the column order below, and report() fetches them by the same
// names and types. The expected masses equal length x width x thickness x 1.2, and the bags are
// mass / 25 rounded up: 5 x 4 x 4.5 x 1.2 = 108, and 108 / 25 = 4.32 gives 5.
void TestFloorCalc::report_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("mass");
    QTest::addColumn<double>("bags");
    QTest::addColumn<QStringList>("lines");

    const QStringList ruHead{QStringLiteral("Самовыравнивающийся пол"), QStringLiteral(" "),
                             QStringLiteral("Самовыравнивающаяся смесь:")};
    QTest::newRow("defaults ru") << 5.0 << 4.0 << 4.5 << "ru" << 108.0 << 5.0
                                 << (ruHead + QStringList{QStringLiteral("  108.0 кг"),
                                                          QStringLiteral("  = 5 меш.x 25 кг")});
    // 150 / 25 is exactly 6, so rounding up must not add a seventh bag.
    QTest::newRow("exact multiple of a bag")
        << 5.0 << 5.0 << 5.0 << "ru" << 150.0 << 6.0
        << (ruHead +
            QStringList{QStringLiteral("  150.0 кг"), QStringLiteral("  = 6 меш.x 25 кг")});
    QTest::newRow("empty side") << 0.0 << 4.0 << 4.5 << "ru" << 0.0 << 0.0
                                << (ruHead + QStringList{QStringLiteral("  0.0 кг"),
                                                         QStringLiteral("  = 0 меш.x 25 кг")});
    QTest::newRow("english keeps kg sign on the mass line")
        << 5.0 << 4.0 << 4.5 << "eng" << 108.0 << 5.0
        << QStringList{QStringLiteral("Self-leveling floor"), QStringLiteral(" "),
                       QStringLiteral("Self-leveling mix:"), QStringLiteral("  108.0 кг"),
                       QStringLiteral("  = 5 bags x 25 kg")};
    // A code other than the two languages drops the headings and the bag line, yet the bag count
    // is still calculated.
    QTest::newRow("other language writes neutral lines only")
        << 5.0 << 4.0 << 4.5 << "de" << 108.0 << 5.0 << QStringList{QStringLiteral("  108.0 кг")};
    // Rounding up moves a negative count towards zero: -108 / 25 = -4.32 becomes -4, not -5.
    QTest::newRow("negative thickness is reported as it is")
        << 5.0 << 4.0 << -4.5 << "ru" << -108.0 << -4.0
        << (ruHead +
            QStringList{QStringLiteral("  -108.0 кг"), QStringLiteral("  = -4 меш.x 25 кг")});
    // The bags come from the unrounded mass: 25.296 / 25 is just over 1, hence 2, while the text
    // shows 25.3.
    QTest::newRow("one decimal, just over a bag")
        << 2.0 << 1.7 << 6.2 << "ru" << 25.296 << 2.0
        << (ruHead + QStringList{QStringLiteral("  25.3 кг"), QStringLiteral("  = 2 меш.x 25 кг")});
    // The product of the sides, 1e-600, is below the range of a double and underflows to 0, which
    // is a valid result and not an error.
    QTest::newRow("tiny sides give nothing")
        << 1e-300 << 1e-300 << 4.5 << "ru" << 0.0 << 0.0
        << (ruHead + QStringList{QStringLiteral("  0.0 кг"), QStringLiteral("  = 0 меш.x 25 кг")});
}

void TestFloorCalc::report() {
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(double, thickness);
    QFETCH(QString, language);
    QFETCH(double, mass);
    QFETCH(double, bags);
    QFETCH(QStringList, lines);

    FloorInput in;
    in.FloorLength = length;
    in.FloorWidth = width;
    in.ScreedThickness = thickness;
    in.LanguageCode = language;
    const FloorResult r = calculateFloor(in);
    // An absolute tolerance absorbs rounding in products such as 2 x 1.7 x 6.2 and also works
    // where the expected mass is 0.
    QVERIFY(qAbs(r.mass - mass) < 1e-9);
    QCOMPARE(r.bags, bags);
    QCOMPARE(r.reportLines, lines);
    QCOMPARE(FloorResult::kBagSlot, 15);
}

void TestFloorCalc::readsSharedState() {
    SharedState state;
    state.FloorLength = 5;
    state.FloorWidth = 5;
    state.ScreedThickness = 5;
    state.LanguageCode = QStringLiteral("eng");
    const FloorResult r = calculateFloor(makeFloorInput(state));
    QCOMPARE(r.area, 25.0);
    QCOMPARE(r.bags, 6.0);
    QCOMPARE(r.reportLines.first(), QStringLiteral("Self-leveling floor"));
}

void TestFloorCalc::outOfRange_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("thickness");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("area overflows") << 1e200 << 1e200 << 4.5;
    // Every value here is finite: the mass is 5.4e12 and the bags 2.16e11, more than a 32-bit int
    // holds. A check for infinity alone would let this row through.
    QTest::newRow("bags beyond a count") << 1e6 << 1e6 << 4.5;
    QTest::newRow("negative bags beyond a count") << 1e6 << 1e6 << -4.5;
    // The area, 1e308, still fits a double; only multiplying by the thickness overflows.
    QTest::newRow("mass overflows") << 1e154 << 1e154 << 1e10;
    QTest::newRow("infinite side") << inf << 4.0 << 4.5;
    QTest::newRow("not a number") << 5.0 << nan << 4.5;
    // Zero times infinity is NaN, so an empty side does not turn this into a zero result.
    QTest::newRow("infinite side with an empty one") << 0.0 << inf << 4.5;
}

void TestFloorCalc::outOfRange() {
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(double, thickness);
    FloorInput in;
    in.FloorLength = length;
    in.FloorWidth = width;
    in.ScreedThickness = thickness;
    try {
        calculateFloor(in);
        // Reached only if calculateFloor returns normally, which fails the row.
        QFAIL("expected a CalcError");
    } catch (const CalcError &e) {
        QVERIFY(!e.message().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestFloorCalc)
#include "tst_floorcalc.moc"
