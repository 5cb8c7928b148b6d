#include "base/numericinput.h"

#include <QTest>

using namespace stavex;

class TestNumericInput : public QObject {
    Q_OBJECT
private slots:
    void dimension_data();
    void dimension();
    void currencyNameKeepsTenCharacters();
};

void TestNumericInput::dimension_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centimetres");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << "2.5" << false << true << 2.5;
    QTest::newRow("comma") << "2,5" << false << true << 2.5;
    QTest::newRow("empty is zero") << "" << false << true << 0.0;
    QTest::newRow("sign") << "-3" << false << true << -3.0;
    QTest::newRow("plus sign") << "+3" << false << true << 3.0;
    QTest::newRow("trailing separator while typing") << "2," << false << true << 2.0;
    QTest::newRow("leading separator") << ",5" << false << true << 0.5;
    QTest::newRow("exponent") << "1e3" << false << true << 1000.0;
    QTest::newRow("cm 10") << "10" << true << true << 0.1;
    QTest::newRow("cm 14.7") << "14.7" << true << true << 0.147;
    QTest::newRow("cm empty") << "" << true << true << 0.0;
    QTest::newRow("letters") << "abc" << false << false << 0.0;
    QTest::newRow("two separators") << "2.5.1" << false << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << false << 0.0;
    QTest::newRow("inf") << "inf" << false << false << 0.0;
    QTest::newRow("nan") << "nan" << false << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << false << 0.0;
    QTest::newRow("too large") << "1e999" << false << false << 0.0;
    QTest::newRow("space inside") << "2 5" << false << false << 0.0;
    QTest::newRow("blank before") << " 5" << false << true << 5.0;
    QTest::newRow("blank after") << "5 " << false << true << 5.0;
    QTest::newRow("pasted with tab and line end") << "\t2,5\r\n" << false << true << 2.5;
    QTest::newRow("cm with blanks") << " 10 " << true << true << 0.1;
    QTest::newRow("blanks only are empty") << "  " << false << true << 0.0;
    QTest::newRow("blank sign") << "- 5" << false << false << 0.0;
}

void TestNumericInput::dimension() {
    QFETCH(QString, text);
    QFETCH(bool, centimetres);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> result = dimensionValue(text, centimetres);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value); // exact: 14.7 / 100 must be the double nearest 0.147
}

void TestNumericInput::currencyNameKeepsTenCharacters() {
    const QByteArray name = currencyName(QStringLiteral("гривна укр 12"));
    QCOMPARE(name.size(), 10);
    QCOMPARE(fromAnsi(name), QStringLiteral("гривна укр"));
    QCOMPARE(currencyName(QString()), QByteArray());
}

QTEST_GUILESS_MAIN(TestNumericInput)
#include "tst_numericinput.moc"
