/*
 * Tests the functions that turn typed text into numbers and into bytes of the Windows-1251 code
 * page: dimension parsing, the currency name, the control character check, the shortened quote for
 * messages and the conversion itself. The tests are independent and share no state, and all but
 * two take their cases from a _data slot. The conversion functions toAnsi() and fromAnsi() also
 * serve the currency and control character tests, so an error in them can show up there too.
 */
#include "base/numericinput.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace stavex;

class TestNumericInput : public QObject {
    Q_OBJECT
private slots:
    void dimension_data();
    void dimension();
    void currencyNameKeepsTenCharacters();
    void controlCharacters_data();
    void controlCharacters();
    void quotedTextIsOneShortLine_data();
    void quotedTextIsOneShortLine();
    void codePageAsTheSystemConverts();
};

void TestNumericInput::dimension_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centimetres");
    // In rows where this is false the value column is only a filler and isn't compared.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << "2.5" << false << true << 2.5;
    QTest::newRow("comma") << "2,5" << false << true << 2.5;
    // An empty field counts as zero, while a lone sign or separator further down is refused.
    QTest::newRow("empty is zero") << "" << false << true << 0.0;
    QTest::newRow("sign") << "-3" << false << true << -3.0;
    QTest::newRow("plus sign") << "+3" << false << true << 3.0;
    QTest::newRow("trailing separator while typing") << "2," << false << true << 2.0;
    QTest::newRow("leading separator") << ",5" << false << true << 0.5;
    QTest::newRow("exponent") << "1e3" << false << true << 1000.0;
    // Centimetres become metres: 10 / 100 = 0.1.
    QTest::newRow("cm 10") << "10" << true << true << 0.1;
    QTest::newRow("cm 14.7") << "14.7" << true << true << 0.147;
    QTest::newRow("cm empty") << "" << true << true << 0.0;
    QTest::newRow("letters") << "abc" << false << false << 0.0;
    QTest::newRow("two separators") << "2.5.1" << false << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << false << 0.0;
    QTest::newRow("inf") << "inf" << false << false << 0.0;
    QTest::newRow("nan") << "nan" << false << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << false << 0.0;
    // Beyond the range of a double; it has to be refused and must not come back as infinity.
    QTest::newRow("too large") << "1e999" << false << false << 0.0;
    // Blanks are dropped at the two ends only. Inside a number they make it invalid, so "2 5"
    // can't turn into 25.
    QTest::newRow("space inside") << "2 5" << false << false << 0.0;
    QTest::newRow("blank before") << " 5" << false << true << 5.0;
    QTest::newRow("blank after") << "5 " << false << true << 5.0;
    QTest::newRow("pasted with tab and line end") << "\t2,5\r\n" << false << true << 2.5;
    QTest::newRow("cm with blanks") << " 10 " << true << true << 0.1;
    QTest::newRow("blanks only are empty") << "  " << false << true << 0.0;
    QTest::newRow("blank sign") << "- 5" << false << false << 0.0;
    // The comma must still work as a separator before an exponent: 2.5 / 10 = 0.25.
    QTest::newRow("signed exponent with comma") << "2,5e-1" << false << true << 0.25;
    QTest::newRow("separator before exponent") << "1.E2" << false << true << 100.0;
    QTest::newRow("exponent without digits") << "1e" << false << false << 0.0;
    QTest::newRow("exponent sign only") << "1e+" << false << false << 0.0;
    QTest::newRow("exponent alone") << "e5" << false << false << 0.0;
    QTest::newRow("lone comma") << "," << false << false << 0.0;
    QTest::newRow("separator and exponent only") << ".e1" << false << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << false << 0.0;
    // Unicode classes this character and the full-width one below as digits, so a check by
    // QChar::isDigit() alone would let them through. Only 0 to 9 count.
    QTest::newRow("other script digits") << "\u0662" << false << false << 0.0;
    QTest::newRow("full-width digits") << "\uFF12" << false << false << 0.0;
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
    // The input has 13 characters and the cut falls after 6 + 1 + 3 = 10. The limit is in bytes of
    // the code page, one per character; in UTF-8 the same ten would need 19.
    QCOMPARE(name.size(), 10);
    QCOMPARE(fromAnsi(name), QStringLiteral("гривна укр"));
    QCOMPARE(currencyName(QString()), QByteArray());
}

void TestNumericInput::controlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("control");
    QTest::newRow("plain name") << "RUB" << false;
    // Where char is signed these bytes are negative, so a plain comparison with 0x20 would wrongly
    // report them as control characters.
    QTest::newRow("Cyrillic and euro, bytes above 0x7F") << "укр грн €" << false;
    // Unicode calls U+0098 a control character, but here only bytes below 0x20 and the byte 0x7F
    // count.
    QTest::newRow("unused byte 0x98") << QString(QChar(0x98)) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("line feed") << "RUB\nUAH" << true;
    QTest::newRow("carriage return") << "RUB\r" << true;
    QTest::newRow("tab") << "\tRUB" << true;
    QTest::newRow("NUL") << QString(QChar(0)) << true;
    QTest::newRow("unit separator 0x1F") << "a\x1f" << true;
    QTest::newRow("DEL") << "a\x7f" << true;
}

void TestNumericInput::controlCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, control);
    // The check works on converted bytes, so the text passes through toAnsi() first.
    QCOMPARE(hasControlCharacter(toAnsi(text)), control);
}

void TestNumericInput::quotedTextIsOneShortLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    const QString forty(40, QLatin1Char('7'));
    QString page;
    // Stops at the first whole line that brings the page to 10000 characters or more.
    for (int line = 0; page.size() < 10000; ++line)
        page += QStringLiteral("line %1 of a pasted page of text\r\n").arg(line);
    QTest::newRow("short") << "7a"
                           << "7a";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("forty characters") << forty << forty;
    // Forty characters are kept and the mark is added after them, so a shortened quote can be 41
    // long.
    QTest::newRow("forty-one characters") << forty + "8" << forty + "…";
    QTest::newRow("two lines") << "2,5\n3"
                               << "2,5…";
    // The mark appears even when only a line end was dropped, and the CR must not remain in the
    // quote.
    QTest::newRow("CR LF") << "2,5\r\n"
                           << "2,5…";
    QTest::newRow("first line empty") << "\nabc"
                                      << "…";
    // The first line has 31 characters, so here the line end makes the cut and not the limit of
    // forty.
    QTest::newRow("10,000 characters on many lines") << page << "line 0 of a pasted page of text…";
    QTest::newRow("10,000 characters on one line")
        << QString(10000, QLatin1Char('x')) << QString(40, QLatin1Char('x')) + "…";
    // The emoji takes two UTF-16 units, numbers 40 and 41. Cutting at 40 would leave half of it,
    // so the quote stops at 39.
    QTest::newRow("a pair of surrogates is not cut in half")
        << QString(39, QLatin1Char('x')) + "\U0001F600" << QString(39, QLatin1Char('x')) + "…";
}

void TestNumericInput::quotedTextIsOneShortLine() {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(quotedText(text), quoted);
}

// The files' code page is the system's Windows-1251 converter's, byte for byte
// both ways, with '?' for every character it cannot hold.
void TestNumericInput::codePageAsTheSystemConverts() {
    // Looked up by name, since not every Qt build has this converter; without it there is nothing
    // to compare with and the test is skipped.
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        QSKIP("this Qt has no Windows-1251 converter to compare with");
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QCOMPARE(fromAnsi(all), decoder.decode(all));
    // Every byte must survive the way there and back, even 0x98, which has no character assigned
    // in this code page.
    QCOMPARE(toAnsi(fromAnsi(all)), all);

    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) // halves of pairs, no characters
            continue;
        // A new encoder for each character, so that an error from one can't carry over to the
        // next.
        QStringEncoder encoder("windows-1251");
        // (fromUcs4 would drop a byte-order mark, leaving nothing to convert)
        const QString one = c < 0x10000 ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1);
        QByteArray expected = encoder.encode(one);
        // An encoder may report an error or return nothing for what it can't hold; both count as
        // the '?' that toAnsi() must give.
        if (encoder.hasError() || expected.isEmpty())
            expected = "?";
        if (toAnsi(one) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
    // The emoji is two units in the QString but must give a single '?'. The euro sign has a byte
    // of its own, 0x88.
    QCOMPARE(toAnsi(QStringLiteral("руб \U0001F600 €")), QByteArray("\xF0\xF3\xE1 ? \x88"));
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestNumericInput)
#include "tst_numericinput.moc"
