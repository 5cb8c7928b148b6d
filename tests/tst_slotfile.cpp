/*
 * Checks the slot files and the report file against raw bytes on disk, so that an error made alike
 * in writing and reading still shows. A full slot file is 176 bytes, 22 records of eight bytes:
 * record 0 is left alone and slots 1 to 21 hold little-endian doubles. Each test works in its own
 * temporary folder, so the tests share no files and depend on no order.
 */
#include "base/errors.h"
#include "results/reportfile.h"
#include "results/slotfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

using namespace stavex;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file; where the
// difference matters, a test needs another check.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Builds the expected record without the class under test, in the same byte order on any host:
// 22.0 has the bits 0x4036000000000000, so its record ends in 36 40.
QByteArray realBytes(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray out(8, '\0');
    qToLittleEndian(bits, out.data());
    return out;
}

} // namespace

class TestSlotFile : public QObject {
    Q_OBJECT

private slots:
    void startFilesAreZeroSlotFiles();
    void slotsLieAtEightTimesTheirNumber();
    void writingPastTheEndGrowsTheFile();
    void damagedFilesRaiseFileError_data();
    void damagedFilesRaiseFileError();
    void writingNeedsAnExistingFile();
    void temporariesAreRemovedAtExit();
    void reportFileIsWindows1251WithCrLf();
    void missingReportFileRaisesFileError();
};

void TestSlotFile::startFilesAreZeroSlotFiles() {
    QTemporaryDir dir;
    const QString last = dir.filePath(kLastResultFileName);
    test::writeFile(last, QByteArray(400, 'x')); // an old, longer file is replaced
    createStartResultFiles(dir.path(), i18n::Lang::Ru);
    for (const char *name : {kLastResultFileName, kRunningTotalFileName}) {
        const QByteArray bytes = readBytes(dir.filePath(name));
        QCOMPARE(bytes.size(), 176);
        QCOMPARE(bytes, QByteArray(176, '\0'));
    }
    ClearLastResult(dir.path(), i18n::Lang::Ru);
    QCOMPARE(readBytes(last), QByteArray(176, '\0'));
}

void TestSlotFile::slotsLieAtEightTimesTheirNumber() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slots.txt"));
    QByteArray bytes(176, '\0');
    bytes.replace(0, 8, QByteArray(8, '\xAB')); // record 0 must stay as it is
    test::writeFile(path, bytes);

    const ResultSlotFile file(path, i18n::Lang::Ru);
    file.writeSlot(1, 22.0);
    // Slot 15 starts at byte 120; slot 21 starts at 168 and fills the file exactly to 176.
    file.writeSlots({{15, 3.5}, {21, -7.25}});
    bytes = readBytes(path);
    QCOMPARE(bytes.size(), 176);
    QCOMPARE(bytes.mid(0, 8), QByteArray(8, '\xAB'));
    QCOMPARE(bytes.mid(8, 8), realBytes(22.0));
    QCOMPARE(bytes.mid(8 * 15, 8), realBytes(3.5));
    QCOMPARE(bytes.mid(8 * 21, 8), realBytes(-7.25));

    QCOMPARE(file.readSlot(15), 3.5);
    // The array counts from 0 and the slots from 1, so all[20] is slot 21.
    const SlotValues all = file.readAll();
    QCOMPARE(all[0], 22.0);
    QCOMPARE(all[1], 0.0);
    QCOMPARE(all[20], -7.25);

    // Every slot gets a different value, 0.5 to 20.5, so a shift or a swap of slots cannot pass.
    SlotValues values{};
    for (int i = 0; i < kSlotCount; ++i)
        values[i] = i + 0.5;
    file.writeAll(values);
    QCOMPARE(file.readAll(), values);
    QCOMPARE(readBytes(path).mid(0, 8), QByteArray(8, '\xAB'));

    const QString made = dir.filePath(QStringLiteral("made.txt"));
    ResultSlotFile(made, i18n::Lang::Ru).createWith(values);
    QCOMPARE(readBytes(made).size(), 176);
    QCOMPARE(readBytes(made).mid(0, 8), QByteArray(8, '\0'));
    QCOMPARE(ResultSlotFile(made, i18n::Lang::Ru).readAll(), values);
}

void TestSlotFile::writingPastTheEndGrowsTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.txt"));
    test::writeFile(path, QByteArray());
    const ResultSlotFile file(path, i18n::Lang::Ru);
    // Slot 3 covers bytes 24 to 31, hence a size of 32; the gap before it must read as zero.
    file.writeSlot(3, 9.0);
    QCOMPARE(readBytes(path).size(), 32);
    QCOMPARE(file.readSlot(1), 0.0);
    QCOMPARE(file.readSlot(3), 9.0);
    // Single slots may be read from a short file, but reading all needs slots 4 to 21 too.
    QVERIFY_THROWS_EXCEPTION(FileError, file.readAll());
}

void TestSlotFile::damagedFilesRaiseFileError_data() {
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<int>("slot"); // -1: read all slots
    QTest::newRow("missing file") << -1 << 1;
    QTest::newRow("empty file") << 0 << 1;
    // 96 bytes hold records 0 to 11, so slot 12 would start just at the end.
    QTest::newRow("short file, slot beyond its end") << 96 << 12;
    QTest::newRow("short file, all slots") << 168 << -1;
    // Slot 1 lies whole within the 177 bytes; the length alone, no multiple of 8, must cause the
    // refusal.
    QTest::newRow("odd length") << 177 << 1;
    QTest::newRow("odd length, all slots") << 180 << -1;
    QTest::newRow("slot 0") << 176 << 0;
    QTest::newRow("slot 22") << 176 << 22;
}

void TestSlotFile::damagedFilesRaiseFileError() {
    QFETCH(int, size);
    QFETCH(int, slot);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rez1ob.txt"));
    if (size >= 0)
        test::writeFile(path, QByteArray(size, '\0'));
    // Built outside the try block: even for a missing file the constructor must not throw, only
    // the read.
    const ResultSlotFile file(path, i18n::Lang::Eng);
    try {
        if (slot < 0)
            file.readAll();
        else
            file.readSlot(slot);
        QFAIL("no FileError");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QLatin1String("Rez1ob.txt")), qPrintable(e.message()));
    }
    // Only the row with 177 bytes and slot 1 gets here. Empty files and files of whole records are
    // left out because writing may grow them.
    if (slot > 0 && slot <= kSlotCount && size > 0 && size % 8 != 0) {
        QVERIFY_THROWS_EXCEPTION(FileError, file.writeSlot(slot, 1.0));
        QCOMPARE(readBytes(path).size(), size); // a damaged file is not written into
    }
}

void TestSlotFile::writingNeedsAnExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.txt"));
    QVERIFY_THROWS_EXCEPTION(FileError, ResultSlotFile(path, i18n::Lang::Ru).writeSlot(1, 1.0));
    QVERIFY(!QFile::exists(path));
}

void TestSlotFile::temporariesAreRemovedAtExit() {
    QTemporaryDir dir;
    createStartResultFiles(dir.path(), i18n::Lang::Ru);
    writeReportFile(dir.filePath(kReportFileName), {QStringLiteral("x")}, i18n::Lang::Ru);
    // Made only to show that the removal spares the saved total.
    ResultSlotFile(dir.filePath(kSavedTotalFileName), i18n::Lang::Ru).createZeros();
    removeTemporaryResultFiles(dir.path());
    for (const char *name : {kRunningTotalFileName, kLastResultFileName, kReportFileName})
        QVERIFY2(!QFile::exists(dir.filePath(name)), name);
    QVERIFY(QFile::exists(dir.filePath(kSavedTotalFileName)));
    removeTemporaryResultFiles(dir.path()); // nothing left to delete is no failure
}

void TestSlotFile::reportFileIsWindows1251WithCrLf() {
    QTemporaryDir dir;
    const QString path = dir.filePath(kReportFileName);
    test::writeFile(path, QByteArray(1000, 'z')); // an old report is replaced whole
    const QStringList lines{QStringLiteral("Пол 5.00 x 4.00"), QString(), QStringLiteral(" ")};
    writeReportFile(path, lines, i18n::Lang::Ru);
    // Every line ends in CR LF, the last one too, and the empty line keeps its own pair.
    QCOMPARE(readBytes(path), QByteArray("\xCF\xEE\xEB 5.00 x 4.00\r\n\r\n \r\n"));
    QCOMPARE(readReportFile(path, i18n::Lang::Ru), lines);

    // No lines give zero bytes, not a lone line end; reading them back gives an empty list, while
    // a missing file throws.
    writeReportFile(path, {}, i18n::Lang::Ru);
    QCOMPARE(readBytes(path), QByteArray());
    QCOMPARE(readReportFile(path, i18n::Lang::Ru), QStringList());
}

void TestSlotFile::missingReportFileRaisesFileError() {
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(FileError,
                             readReportFile(dir.filePath(kReportFileName), i18n::Lang::Ru));
}

QTEST_GUILESS_MAIN(TestSlotFile)
#include "tst_slotfile.moc"
