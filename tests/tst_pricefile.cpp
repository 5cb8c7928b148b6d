/*
 * Checks reading and writing of the price file on temporary files, without a window. The tests
 * that need a file build its bytes by hand in sampleFile, put them on disk with writeSample, run
 * loadPrices, savePrices or a PriceFile on the path, and compare the texts, fields or raw bytes
 * that result. Since PriceFile takes no part in making them, the expected layout stays independent
 * of it: three 8-byte reals a record, in the order second currency, first currency, spare.
 */
#include "base/errors.h"
#include "prices/pricefile.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace stavex;

namespace {

// A price file of count records; record n holds n + 0.25, n + 0.5, n + 0.75
// (record 0 holds -1, -2, -3), record 1 the worked example 1.5, 2.25, 9.
QByteArray sampleFile(int count) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream is big-endian unless told otherwise. With these two settings a real takes 8
    // bytes, so record n starts at byte 24 * n and 20 records make 480 bytes.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The values streamed below have to be doubles: an int would go out as 4 bytes and shift all
    // that follows.
    for (int n = 0; n < count; ++n) {
        if (n == 0)
            out << -1.0 << -2.0 << -3.0;
        else if (n == 1)
            out << 1.5 << 2.25 << 9.0;
        else
            out << n + 0.25 << n + 0.5 << n + 0.75;
    }
    return bytes;
}

// The file goes away with dir, so the caller keeps dir alive while it uses the path. f is closed,
// and so flushed, on return.
QString writeSample(const QTemporaryDir &dir, int count, const QByteArray &tail = {}) {
    const QString path = dir.filePath(QLatin1String(kPriceFileName));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(sampleFile(count) + tail);
    return path;
}

// Collects what loadPrices shows, by record number. If loadPrices throws, the texts shown so far
// are lost with the local map, so a test that wants them passes its own callback.
std::map<int, QString> load(const QString &path, Currency currency) {
    std::map<int, QString> shown;
    loadPrices(path, currency, i18n::Lang::Ru,
               [&shown](int record, const QString &text) { shown[record] = text; });
    return shown;
}

} // namespace

class TestPriceFile : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheSelectedCurrency();
    void strayBytesAfterTheRecordsAreIgnored();
    void saveChangesOnlyTheSelectedReal();
    void priceText_data();
    void priceText();
    void badTextStopsTheSaveAtItsRecord();
    void shortFileStopsAtTheMissingRecord();
    void missingFileIsNeverCreated();
};

void TestPriceFile::loadShowsTheSelectedCurrency() {
    QTemporaryDir dir;
    const QString path = writeSample(dir, 20);
    const auto first = load(path, Currency::First);
    QCOMPARE(first.size(), std::size_t(19));
    QCOMPARE(first.at(1), QStringLiteral("2,25"));
    QCOMPARE(first.at(19), QStringLiteral("19,50"));
    const auto second = load(path, Currency::Second);
    QCOMPARE(second.at(1), QStringLiteral("1,50"));
    QCOMPARE(second.at(7), QStringLiteral("7,25"));

    const QVector<PriceRecord> all = PriceFile(path, i18n::Lang::Ru).readPrices();
    QCOMPARE(all.size(), 20);
    // The file holds -3 here, so 0.0 cannot come from it; the entry keeps index and record number
    // equal.
    QCOMPARE(all[0].SparePrice, 0.0); // record 0 is not read
    QCOMPARE(all[1].SparePrice, 9.0);
    QCOMPARE(priceIn(all[1], Currency::Second), 1.5);
    QCOMPARE(all[19].FirstCurrencyPrice, 19.5);
}

void TestPriceFile::strayBytesAfterTheRecordsAreIgnored() {
    QTemporaryDir dir;
    const QString path = writeSample(dir, 20, QByteArray(1, 'x')); // 481 bytes
    QCOMPARE(load(path, Currency::First).at(19), QStringLiteral("19,50"));
    QCOMPARE(PriceFile(path, i18n::Lang::Ru).readPrices().at(19).SecondCurrencyPrice, 19.25);
    // Records are rewritten in place, so the odd byte at offset 480 keeps its position and value.
    savePrices(path, Currency::First, i18n::Lang::Ru, [](int) { return QStringLiteral("2"); });
    const QByteArray after = test::fileBytes(path);
    QCOMPARE(after.size(), 481);
    QCOMPARE(after.back(), 'x');
    QCOMPARE(PriceFile(path, i18n::Lang::Ru).read(19).FirstCurrencyPrice, 2.0);
}

void TestPriceFile::saveChangesOnlyTheSelectedReal() {
    QTemporaryDir dir;
    const QString path = writeSample(dir, 22); // records after 19 are not touched either
    const QByteArray before = test::fileBytes(path);
    auto shown = load(path, Currency::First);
    shown[1] = QStringLiteral("3.1");
    savePrices(path, Currency::First, i18n::Lang::Ru,
               [&shown](int record) { return shown.at(record); });

    const QByteArray after = test::fileBytes(path);
    QCOMPARE(after.size(), before.size());
    const PriceFile file(path, i18n::Lang::Ru);
    const PriceRecord r1 = file.read(1);
    QCOMPARE(r1.SecondCurrencyPrice, 1.5);
    QCOMPARE(r1.FirstCurrencyPrice, 3.1);
    QCOMPARE(r1.SparePrice, 9.0);
    // Everything else is byte for byte as it was: record 0, the other records
    // (their prices survive the round trip through two decimals) and the spare reals.
    QCOMPARE(after.left(24), before.left(24));
    // Record 2 starts at byte 48. Bytes 24 to 47 are record 1, where the price changed; its three
    // reals are checked above.
    QCOMPARE(after.mid(48), before.mid(48));
}

void TestPriceFile::priceText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "12.5" << true << 12.5;
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("whole") << "40" << true << 40.0;
    QTest::newRow("blanks around") << " 7,25 " << true << 7.25;
    QTest::newRow("minus") << "-3" << true << -3.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("two separators") << "1,2.3" << false << 0.0;
    // inf and nan are spellings that number parsers commonly accept, and 1e400 is beyond a
    // double's range of about 1.8e308; a price has to be finite.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("too large") << "1e400" << false << 0.0;
}

void TestPriceFile::priceText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed = parsePriceText(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestPriceFile::badTextStopsTheSaveAtItsRecord() {
    QTemporaryDir dir;
    const QString path = writeSample(dir, 20);
    try {
        savePrices(path, Currency::Second, i18n::Lang::Eng, [](int record) {
            return record == 5 ? QStringLiteral("12,5x") : QStringLiteral("100");
        });
        // QFAIL returns from the test, so the checks after the catch run only when a UserError
        // came.
        QFAIL("no UserError");
    } catch (const UserError &e) {
        QVERIFY2(e.message().contains(QLatin1String("12,5x")), qPrintable(e.message()));
    }
    // Records are written one by one in ascending order with no rollback: 1 to 4 keep the new 100,
    // while 5 and 6 still hold n + 0.25.
    const PriceFile file(path, i18n::Lang::Ru);
    for (int record = 1; record <= 4; ++record)
        QCOMPARE(file.read(record).SecondCurrencyPrice, 100.0);
    QCOMPARE(file.read(5).SecondCurrencyPrice, 5.25);
    QCOMPARE(file.read(6).SecondCurrencyPrice, 6.25);
}

void TestPriceFile::shortFileStopsAtTheMissingRecord() {
    QTemporaryDir dir;
    // 10 records are 240 bytes and 23 more make 263. Record 10 would end at byte 264, so it is one
    // byte short.
    const QString path = writeSample(dir, 10, QByteArray(23, '\0'));
    std::map<int, QString> shown;
    QVERIFY_THROWS_EXCEPTION(
        FileError, loadPrices(path, Currency::First, i18n::Lang::Ru,
                              [&shown](int record, const QString &text) { shown[record] = text; }));
    QCOMPARE(shown.size(), std::size_t(9));
    // The message names the record size, in both languages.
    for (const i18n::Lang lang : {i18n::Lang::Ru, i18n::Lang::Eng}) {
        try {
            PriceFile(path, lang).readPrices();
            QFAIL("no FileError");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(QLatin1String(" 24 ")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String(" 263 ")), qPrintable(e.message()));
        }
    }

    QVERIFY_THROWS_EXCEPTION(FileError, savePrices(path, Currency::First, i18n::Lang::Ru,
                                                   [](int) { return QStringLiteral("1"); }));
    QCOMPARE(test::fileBytes(path).size(), 263); // never extended
    QCOMPARE(PriceFile(path, i18n::Lang::Ru).read(9).FirstCurrencyPrice, 1.0);
    QVERIFY_THROWS_EXCEPTION(FileError, PriceFile(path, i18n::Lang::Ru).write(10, PriceRecord{}));
    QCOMPARE(test::fileBytes(path).size(), 263);
}

void TestPriceFile::missingFileIsNeverCreated() {
    QTemporaryDir dir;
    // The folder exists but the file does not, so opening it with QIODevice::WriteOnly alone would
    // be enough to create it.
    const QString path = dir.filePath(QLatin1String(kPriceFileName));
    QVERIFY_THROWS_EXCEPTION(FileError, load(path, Currency::First));
    QVERIFY_THROWS_EXCEPTION(FileError, savePrices(path, Currency::First, i18n::Lang::Ru,
                                                   [](int) { return QStringLiteral("1"); }));
    QVERIFY_THROWS_EXCEPTION(FileError, PriceFile(path, i18n::Lang::Ru).write(1, PriceRecord{}));
    QVERIFY(!QFile::exists(path));
}

// No widget is used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestPriceFile)
#include "tst_pricefile.moc"
