// The installation data the build puts beside the executable: every file the
// program opens by name is there and in the form the program reads.

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringDecoder>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

using stavex::test::programDir;

namespace {

// A missing file and an empty one both give an empty array; the callers' checks of size or content
// then fail.
QByteArray readProgramFile(const QString &name) {
    QFile file(QDir(programDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Splits a CR LF text into its lines; fails the test at a bare LF or CR.
QList<QByteArray> crlfLines(const QByteArray &text) {
    // A text that ends in LF splits into one empty element too many, which is dropped. Without a
    // final LF the last line has no CR and is turned down below.
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        // The empty list is the sign of failure, and the callers' size checks catch it. For "a",
        // CR, LF, "b" the last line lacks its CR, so nothing is returned, not even "a".
        if (!line.endsWith('\r') || line.count('\r') != 1)
            return {};
        line.chop(1);
    }
    return lines;
}

// Goes by the flag because toInt() also returns 0 for a text that is no number. An empty text does
// not count as one.
bool isWholeNumber(const QByteArray &text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Takes a plain decimal number, or a hexadecimal one after a dollar sign: 255 and $FF are the same
// value. A dollar sign alone fails.
bool isColourNumber(const QByteArray &text) {
    bool ok = false;
    if (text.startsWith('$'))
        text.mid(1).toUInt(&ok, 16);
    else
        text.toUInt(&ok);
    return ok;
}

// The caller has to make sure that eight bytes follow the offset. The bits are put in the
// machine's byte order first and then copied, so neither alignment nor the host's byte order
// matters.
double readDouble(const QByteArray &bytes, int offset) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT

private slots:
    void settingsFileHasEveryLineInItsForm();
    void newsFileAnnouncesTheBuiltInVersion();
    void priceFileHoldsTwentyRecordsWithPrices();
    void picturesLoad_data();
    void picturesLoad();
    void helpPagesAreUtf8Html_data();
    void helpPagesAreUtf8Html();
    void soundsAreCompiledInAsWave_data();
    void soundsAreCompiledInAsWave();
};

void TestDataFiles::settingsFileHasEveryLineInItsForm() {
    const QByteArray text = readProgramFile(QStringLiteral("stavex.ini"));
    QVERIFY(!text.isEmpty());
    const QList<QByteArray> lines = crlfLines(text);
    // The highest index read below is 22. This check returns from the test before a short list
    // could be indexed past its end.
    QVERIFY2(lines.size() >= 23, "lines 0 to 22 with CR LF ends");

    QVERIFY(!lines[0].isEmpty());
    QVERIFY(!lines[1].isEmpty());
    for (int i = 2; i <= 4; ++i)
        QVERIFY2(isColourNumber(lines[i]), lines[i].constData());
    // The values stand on every second line from here on; the odd lines between them are not
    // looked at.
    for (int i : {6, 8, 10, 12})
        QVERIFY(lines[i] == "1" || lines[i] == "0");
    // "рос руб" and "укр грн" in Windows-1251.
    QCOMPARE(lines[14], QByteArray("\xF0\xEE\xF1 \xF0\xF3\xE1"));
    QCOMPARE(lines[16], QByteArray("\xF3\xEA\xF0 \xE3\xF0\xED"));
    // A text that is no number gives 0 here and fails the range as well as the check for a number.
    const int theme = lines[18].toInt();
    QVERIFY(isWholeNumber(lines[18]) && theme >= 1 && theme <= 5);
    QVERIFY(lines[20] == "0" || lines[20] == "1");
    QVERIFY(lines[22] == "0" || lines[22] == "1");

    // Whether Qt knows this code page depends on how it was built, so the decoding is an extra;
    // the byte comparisons above hold without it.
    QStringDecoder cp1251("windows-1251");
    if (cp1251.isValid()) {
        QCOMPARE(QString(cp1251(lines[14])), QStringLiteral("рос руб"));
        QVERIFY(!cp1251.hasError());
    }
}

void TestDataFiles::newsFileAnnouncesTheBuiltInVersion() {
    const QList<QByteArray> lines = crlfLines(readProgramFile(QStringLiteral("stavex/sap.ini")));
    // Covers the highest line used below, number 32, before anything is indexed.
    QVERIFY(lines.size() >= 34);
    // Counted from 1 in the news file.
    QCOMPARE(lines[1], QByteArray("25.06.2023"));
    for (int n : {15, 17, 19})
        QVERIFY2(isWholeNumber(lines[n - 1]), lines[n - 1].constData());
    const int opacity = lines[14].toInt();
    QVERIFY(opacity >= 0 && opacity <= 255);
    for (int n : {6, 8, 10, 12, 21, 24, 26, 32})
        QVERIFY2(lines[n - 1].startsWith("http"), lines[n - 1].constData());
}

void TestDataFiles::priceFileHoldsTwentyRecordsWithPrices() {
    const QByteArray bytes = readProgramFile(QStringLiteral("strmat stavex va-zere"));
    // 20 records of 24 bytes. Every offset read below relies on this size.
    QCOMPARE(bytes.size(), 480);
    // Record 0 is left out of the price check.
    for (int record = 1; record < 20; ++record) {
        // The second price stands first in the record and the first one 8 bytes on; the last 8
        // bytes are not read. For record 19 the offsets are 456 and 464, still inside the 480
        // bytes.
        const double second = readDouble(bytes, 24 * record);
        const double first = readDouble(bytes, 24 * record + 8);
        QVERIFY2(std::isfinite(first) && first > 0 && first < 10000,
                 qPrintable(QString::number(record)));
        QVERIFY2(std::isfinite(second) && second > 0 && second < 10000,
                 qPrintable(QString::number(record)));
    }
}

void TestDataFiles::picturesLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    const QSize icon(32, 32);
    QTest::newRow("sketch") << "picture/s_.jpg" << QByteArray("jpeg") << QSize(120, 100);
    QTest::newRow("price icon") << "picture/c_.jpg" << QByteArray("jpeg") << QSize(40, 40);
    for (const char *theme : {"1K", "1M", "1C", "1L", "1F"})
        QTest::newRow(theme) << QStringLiteral("picture/%1.ico").arg(QLatin1String(theme))
                             << QByteArray("ico") << icon;
    QTest::newRow("window") << "picture/ok.bmp" << QByteArray("bmp") << QSize(210, 110);
    QTest::newRow("door") << "picture/dv.bmp" << QByteArray("bmp") << QSize(90, 180);
    QTest::newRow("plan strip") << "picture/sx.jpg" << QByteArray("jpeg") << QSize(193, 28);
    QTest::newRow("plan strip eng") << "picture/sx-eng.jpg" << QByteArray("jpeg") << QSize(193, 28);
    QTest::newRow("plan heading") << "picture/sx11.jpg" << QByteArray("jpeg") << QSize(153, 17);
    QTest::newRow("plan heading eng")
        << "picture/sx11_eng.jpg" << QByteArray("jpeg") << QSize(153, 17);
}

void TestDataFiles::picturesLoad() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // The format is taken from the content, as the windows' loaders do.
    QImageReader reader(QDir(programDir()).filePath(name));
    reader.setDecideFormatFromContent(true);
    // Fails for a missing file too, whose format comes back empty, and for a picture whose content
    // does not match the suffix of its name.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // Something is drawn: not a single flat colour.
    QVERIFY(image.pixel(0, 0) != image.pixel(size.width() / 2, size.height() / 2) ||
            image.pixel(size.width() / 3, size.height() / 3) != image.pixel(0, 0));
}

void TestDataFiles::helpPagesAreUtf8Html_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("ru") << "hlp.htm";
    QTest::newRow("eng") << "hlp_eng.htm";
}

void TestDataFiles::helpPagesAreUtf8Html() {
    QFETCH(QString, name);
    const QByteArray bytes = readProgramFile(name);
    QVERIFY(bytes.contains("charset=utf-8"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens while the QString is made, so hasError() has something to report just
    // after this line.
    const QString text = utf8(bytes);
    QVERIFY(!utf8.hasError());
    QVERIFY(text.contains(QLatin1String("<body")) && text.contains(QLatin1String("</html>")));
}

// The rate and the length tell the two sounds apart: a swapped file would still be a valid wave
// file.
void TestDataFiles::soundsAreCompiledInAsWave_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<double>("seconds");
    QTest::newRow("click") << ":/sounds/XPMC.wav" << quint32(22050) << 0.05;
    QTest::newRow("estimate") << ":/sounds/PAYMENT.wav" << quint32(11025) << 4.3;
}

void TestDataFiles::soundsAreCompiledInAsWave() {
    QFETCH(QString, resource);
    QFETCH(quint32, rate);
    QFETCH(double, seconds);
    QFile file(resource);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(resource));
    const QByteArray wav = file.readAll();
    // The numbers below are read straight from memory at offsets up to 43, so the 44 bytes of the
    // header must be there.
    QVERIFY(wav.size() > 44);
    const char *d = wav.constData();
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    // The size in a RIFF header leaves out its own first 8 bytes, the tag and the size field.
    QCOMPARE(qFromLittleEndian<quint32>(d + 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(d + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint16>(d + 22), quint16(1)); // mono
    QCOMPARE(qFromLittleEndian<quint32>(d + 24), rate);
    QCOMPARE(qFromLittleEndian<quint16>(d + 34), quint16(16));
    // The fixed offsets hold for a format block of 16 bytes with the samples right behind it; a
    // file with another block in between fails here.
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const quint32 dataBytes = qFromLittleEndian<quint32>(d + 40);
    QCOMPARE(qsizetype(dataBytes), wav.size() - 44);
    // One sample of 16-bit mono takes two bytes: 22 050 bytes at 11 025 Hz last one second.
    const double length = dataBytes / 2.0 / rate;
    QVERIFY2(std::abs(length - seconds) < 0.01, qPrintable(QString::number(length)));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
