// Faults from outside: a program folder where every write fails, files cut short
// or damaged, and the process killed while it saves. Writes are made to fail for
// any user, root included, by a file size limit of 0 bytes (RLIMIT_FSIZE: a full
// disk as the program sees it) or by a folder standing where a file should be.
#include "app/form1.h"
#include "app/startup.h"
#include "base/errors.h"
#include "base/settingsfile.h"
#include "base/wholefile.h"
#include "base/workfolder.h"
#include "drawing/drawingsizes.h"
#include "online/newspanellayout.h"
#include "prices/pricefile.h"
#include "results/jobfile.h"
#include "results/reportfile.h"
#include "results/runningtotal.h"
#include "results/slotfile.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace stavex;

namespace {

using i18n::Lang;

using test::NoFileWrites;

SlotValues slotsOf(double first) {
    SlotValues v{};
    for (int i = 0; i < kSlotCount; ++i)
        v[static_cast<size_t>(i)] = first + i;
    return v;
}

using FolderWrite = std::function<void(const QString &folder)>;

// The file every write of a child process's loop replaces, and the two whole
// versions it alternates between.
constexpr char kLoopEnv[] = "STAVEX_FAULTS_SAVE_LOOP";

SettingsToSave settingsVersion(int n) {
    SettingsToSave s;
    s.currency1 = n % 2 == 0;
    s.currency2 = n % 2 != 0;
    s.themeNumber = n % 2 == 0 ? 1 : 4;
    s.currencyName1 = n % 2 == 0 ? QByteArray("rub") : QByteArray("usd-dollar");
    s.currencyName2 = n % 2 == 0 ? QByteArray("eur") : QByteArray("x");
    return s;
}

// The child's side of killedWhileSaving: saves in a loop until it is killed.
int saveLoop(const QString &what, const QString &folder) {
    bool announced = false;
    for (int n = 0;; ++n) {
        if (what == QLatin1String("settings")) {
            saveSettings(QDir(folder).filePath(QStringLiteral("stavex.ini")), settingsVersion(n),
                         Lang::Ru);
        } else {
            ResultSlotFile(QDir(folder).filePath(kRunningTotalFileName), Lang::Ru)
                .createWith(slotsOf(n % 2 == 0 ? 1 : 1000));
            SaveTotal(folder, Lang::Ru);
        }
        if (!announced) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
            announced = true;
        }
    }
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::isolateUserStore(); }
    void writeFailsAndOldFileStays_data();
    void writeFailsAndOldFileStays();
    void folderInPlaceOfFile_data();
    void folderInPlaceOfFile();
    void runWithoutWritesShowsMessages();
    void settingsCutAtEveryLength();
    void priceFileCutAtEveryRecord();
    void slotFileOfOddLength_data();
    void slotFileOfOddLength();
    void newsFileWithInvalidBytes_data();
    void newsFileWithInvalidBytes();
    void cutShortWriteLeavesTheOldFile_data();
    void cutShortWriteLeavesTheOldFile();
    void seedingOnAFullDiskKeepsTheWorkFolder();
    void killedWhileSaving_data();
    void killedWhileSaving();
};

void TestFaults::writeFailsAndOldFileStays_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<FolderWrite>("write");
    QTest::newRow("settings") << "stavex.ini" << FolderWrite([](const QString &f) {
        saveSettings(QDir(f).filePath("stavex.ini"), settingsVersion(1), Lang::Ru);
    });
    QTest::newRow("saved total") << kSavedTotalFileName
                                 << FolderWrite([](const QString &f) { SaveTotal(f, Lang::Ru); });
    QTest::newRow("running total cleared")
        << kRunningTotalFileName << FolderWrite([](const QString &f) { ClearTotal(f, Lang::Eng); });
    QTest::newRow("running total added")
        << kRunningTotalFileName
        << FolderWrite([](const QString &f) { AddLastResult(f, Lang::Ru); });
    QTest::newRow("saved total opened")
        << kRunningTotalFileName
        << FolderWrite([](const QString &f) { OpenSavedTotal(f, Lang::Ru); });
    QTest::newRow("last result cleared")
        << kLastResultFileName
        << FolderWrite([](const QString &f) { ClearLastResult(f, Lang::Ru); });
    QTest::newRow("report") << kReportFileName << FolderWrite([](const QString &f) {
        writeReportFile(QDir(f).filePath(kReportFileName), {"a", "b"}, Lang::Ru);
    });
    QTest::newRow("prices") << kPriceFileName << FolderWrite([](const QString &f) {
        savePrices(QDir(f).filePath(kPriceFileName), Currency::First, Lang::Ru,
                   [](int record) { return QString::number(record * 3); });
    });
    QTest::newRow("job") << "job.stavexjob" << FolderWrite([](const QString &f) {
        writeJobFile(QDir(f).filePath("job.stavexjob"), JobData{}, Lang::Ru);
    });
    QTest::newRow("drawing bitmap") << "plan.bmp" << FolderWrite([](const QString &f) {
        QImage surface(40, 30, QImage::Format_RGB32);
        surface.fill(Qt::white);
        drawing::saveSurface(surface, QDir(f).filePath("plan.bmp"), Lang::Ru);
    });
}

// Every file the program writes, on a disk that takes no more bytes: the write
// raises FileError with a text, and the file as it was saved before stays whole.
void TestFaults::writeFailsAndOldFileStays() {
    QFETCH(QString, file);
    QFETCH(FolderWrite, write);
    test::ProgramFolder folder;
    createStartResultFiles(folder.path(), Lang::Ru);
    ResultSlotFile(folder.file(kRunningTotalFileName), Lang::Ru).createWith(slotsOf(1));
    ResultSlotFile(folder.file(kLastResultFileName), Lang::Ru).createWith(slotsOf(50));
    ResultSlotFile(folder.file(kSavedTotalFileName), Lang::Ru).createWith(slotsOf(7));
    writeReportFile(folder.file(kReportFileName), {"old report"}, Lang::Ru);
    test::writeFile(folder.file("plan.bmp"), "old bitmap");
    test::writeFile(folder.file("job.stavexjob"), "old job");
    const QByteArray before = test::fileBytes(folder.file(file));
    QVERIFY(!before.isEmpty());

    // Files replaced whole (new file, then rename) must keep the old file too:
    // a write the disk refuses shows only when the buffer is flushed.

    QString message;
    {
        NoFileWrites noWrites;
        QVERIFY(noWrites.active());
        try {
            write(folder.path());
        } catch (const FileError &e) {
            message = e.message();
        }
    }
    QCOMPARE(test::fileBytes(folder.file(file)), before);
    QVERIFY2(message.contains(file), qPrintable(message));
}

void TestFaults::cutShortWriteLeavesTheOldFile_data() {
    QTest::addColumn<int>("bytesAllowed");
    QTest::addColumn<int>("size");
    QTest::newRow("nothing fits") << 0 << 100;
    QTest::newRow("cut after 1000 bytes") << 1000 << 3000;
    QTest::newRow("cut inside the last buffer") << 16000 << 16500;
    QTest::newRow("cut after 64 KiB") << 65536 << 200000;
}

// A write the disk stops part way, at any length: the old file stays byte for
// byte, no new file is left beside it, and the message says the disk is full.
void TestFaults::cutShortWriteLeavesTheOldFile() {
    QFETCH(int, bytesAllowed);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.stavexjob");
    test::writeFile(path, "the job saved before");
    QString message;
    {
        NoFileWrites full(static_cast<rlim_t>(bytesAllowed));
        QVERIFY(full.active());
        try {
            writeFileWhole(path, QByteArray(size, 'x'), Lang::Eng);
        } catch (const FileError &e) {
            message = e.message();
        }
    }
    QCOMPARE(test::fileBytes(path), QByteArray("the job saved before"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.stavexjob"});
    QVERIFY2(message.contains(path) && message.contains("The disk is full"), qPrintable(message));
}

// An upgrade that meets a full disk: seeding stops with a message naming the
// file, and every file of the work folder is as it was; at the next start a
// user's file that an older version left empty is copied again.
void TestFaults::seedingOnAFullDiskKeepsTheWorkFolder() {
    QTemporaryDir dir;
    const QString program = dir.filePath("program");
    const QString work = dir.filePath("work");
    for (const char *name : {"hlp.htm", "stavex.ini", "strmat stavex va-zere"})
        test::writeFile(program + "/" + name, QByteArray("installed ") + name);
    QVERIFY(seedWorkFolder(program, work).isEmpty());
    test::writeFile(program + "/hlp.htm", "upgraded help page");
    test::writeFile(work + "/strmat stavex va-zere", "");
    const QByteArray help = test::fileBytes(work + "/hlp.htm");

    QString error;
    {
        NoFileWrites full;
        QVERIFY(full.active());
        error = seedWorkFolder(program, work);
    }
    QVERIFY2(error.contains("The program will not start"), qPrintable(error));
    QCOMPARE(test::fileBytes(work + "/hlp.htm"), help);
    QCOMPARE(test::fileBytes(work + "/strmat stavex va-zere"), QByteArray());

    QVERIFY(seedWorkFolder(program, work).isEmpty());
    QCOMPARE(test::fileBytes(work + "/hlp.htm"), QByteArray("upgraded help page"));
    QCOMPARE(test::fileBytes(work + "/strmat stavex va-zere"),
             QByteArray("installed strmat stavex va-zere"));
    QCOMPARE(test::fileBytes(work + "/stavex.ini"), QByteArray("installed stavex.ini"));
}

void TestFaults::folderInPlaceOfFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<FolderWrite>("write");
    QTest::newRow("settings") << "stavex.ini" << FolderWrite([](const QString &f) {
        saveSettings(QDir(f).filePath("stavex.ini"), settingsVersion(0), Lang::Ru);
    });
    QTest::newRow("saved total") << kSavedTotalFileName
                                 << FolderWrite([](const QString &f) { SaveTotal(f, Lang::Eng); });
    QTest::newRow("report") << kReportFileName << FolderWrite([](const QString &f) {
        writeReportFile(QDir(f).filePath(kReportFileName), {"x"}, Lang::Eng);
    });
    QTest::newRow("last result") << kLastResultFileName << FolderWrite([](const QString &f) {
        ClearLastResult(f, Lang::Eng);
    });
    QTest::newRow("drawing bitmap") << "plan.bmp" << FolderWrite([](const QString &f) {
        drawing::saveSurface(QImage(4, 4, QImage::Format_RGB32), QDir(f).filePath("plan.bmp"),
                             Lang::Eng);
    });
}

// A folder where the file should be cannot be replaced or opened for writing,
// not even by root: FileError with a text, and the folder and what it holds stay.
void TestFaults::folderInPlaceOfFile() {
    QFETCH(QString, file);
    QFETCH(FolderWrite, write);
    test::ProgramFolder folder;
    createStartResultFiles(folder.path(), Lang::Ru);
    QFile::remove(folder.file(file));
    QVERIFY(QDir(folder.path()).mkpath(file + "/kept"));

    QString message;
    try {
        write(folder.path());
    } catch (const FileError &e) {
        message = e.message();
    }
    QVERIFY2(!message.trimmed().isEmpty(), "the write did not fail with a message");
    QVERIFY(QFileInfo(folder.file(file + "/kept")).isDir());
}

// A whole run on a disk that takes no more bytes: each button that writes shows
// one message box with a text and nothing crashes; the saved total stays.
void TestFaults::runWithoutWritesShowsMessages() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    QVERIFY(run);
    ResultSlotFile(folder.file(kSavedTotalFileName), Lang::Ru).createWith(slotsOf(3));
    const QByteArray saved = test::fileBytes(folder.file(kSavedTotalFileName));
    const QByteArray settings = test::fileBytes(folder.file("stavex.ini"));

    test::BoxRecorder boxes;
    {
        NoFileWrites noWrites;
        QVERIFY(noWrites.active());
        for (const char *button :
             {"AdvGlowButton5", "AdvGlowButton6", "AdvGlowButton8", "AdvGlowButton4"}) {
            boxes.clear();
            auto *b = run->form1()->findChild<QPushButton *>(QLatin1String(button));
            QVERIFY2(b, button);
            b->click();
            QCoreApplication::processEvents();
            QVERIFY2(!boxes.texts().isEmpty(), button);
            for (const QString &text : boxes.texts())
                QVERIFY2(!text.trimmed().isEmpty(), button);
        }
        // The exit steps write the settings back; that fails too and ends nothing badly.
        run.reset();
    }
    QCOMPARE(test::fileBytes(folder.file(kSavedTotalFileName)), saved);
    QCOMPARE(test::fileBytes(folder.file("stavex.ini")), settings);
}

// The settings file cut after every byte: the load never fails hard, and every
// line that was whole before the cut gives what the whole file gives.
void TestFaults::settingsCutAtEveryLength() {
    test::ProgramFolder folder;
    const QByteArray whole = test::fileBytes(folder.file("stavex.ini"));
    QVERIFY(whole.count("\r\n") >= kSettingsLineCount);
    const LoadedSettings full = loadSettings(folder.file("stavex.ini"), Lang::Ru);
    QVERIFY2(full.error.isEmpty(), qPrintable(full.error));

    const QString path = folder.file("cut.ini");
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        const QByteArray cut = whole.left(n);
        test::writeFile(path, cut);
        const LoadedSettings s = loadSettings(path, Lang::Ru);
        const int wholeLines = static_cast<int>(cut.count("\r\n"));
        const auto check = [&](int line, const auto &got, const auto &want) {
            if (line < wholeLines && got != want)
                QFAIL(
                    qPrintable(QStringLiteral("line %1 differs when cut at %2").arg(line).arg(n)));
        };
        check(0, s.caption, full.caption);
        check(1, s.windowColour, full.windowColour);
        check(2, s.subtractButtonColour, full.subtractButtonColour);
        check(3, s.addButtonColour, full.addButtonColour);
        check(4, s.tabColour, full.tabColour);
        check(6, s.currency1, full.currency1);
        check(8, s.noSound, full.noSound);
        check(10, s.cutting, full.cutting);
        check(12, s.drawing, full.drawing);
        check(14, s.currencyName1, full.currencyName1);
        check(16, s.currencyName2, full.currencyName2);
        check(18, s.themeNumber, full.themeNumber);
        check(20, s.hideBanner, full.hideBanner);
        check(22, s.hideLinkButtons, full.hideLinkButtons);
        // Saving over a cut file refuses (too few lines) and leaves it as it was.
        const int lineCount = cut.isEmpty() ? 0 : wholeLines + (cut.endsWith("\r\n") ? 0 : 1);
        if (lineCount < kSettingsLineCount) {
            QVERIFY_THROWS_EXCEPTION(FileError, saveSettings(path, settingsVersion(0), Lang::Ru));
            QCOMPARE(test::fileBytes(path), cut);
        }
    }
}

// The price file cut at every record and inside records: the prices the file
// still holds are shown as the whole file shows them, the first missing one
// stops the load with FileError, and nothing crashes.
void TestFaults::priceFileCutAtEveryRecord() {
    test::ProgramFolder folder;
    const QString original = folder.file(kPriceFileName);
    const QByteArray whole = test::fileBytes(original);
    QCOMPARE(whole.size(), kPriceRecordSize * (kPriceCount + 1));
    QStringList fullTexts;
    loadPrices(original, Currency::First, Lang::Ru,
               [&](int, const QString &text) { fullTexts << text; });
    QCOMPARE(fullTexts.size(), kPriceCount);

    const QString path = folder.file("cut prices");
    for (qsizetype n = 0; n <= whole.size(); n += (n % kPriceRecordSize == 0) ? 5 : 19) {
        test::writeFile(path, whole.left(n));
        QStringList shown;
        bool failed = false;
        try {
            loadPrices(path, Currency::First, Lang::Eng, [&](int record, const QString &text) {
                QCOMPARE(record, shown.size() + 1);
                shown << text;
            });
        } catch (const FileError &e) {
            failed = true;
            QVERIFY(!e.message().isEmpty());
        }
        QCOMPARE(shown, fullTexts.mid(0, shown.size()));
        QCOMPARE(failed, shown.size() < kPriceCount);
        if (n % kPriceRecordSize == 0 && n > 0)
            QCOMPARE(shown.size(), static_cast<int>(n / kPriceRecordSize) - 1);
    }
}

void TestFaults::slotFileOfOddLength_data() {
    QTest::addColumn<int>("length");
    for (int length : {1, 7, 9, 175, 177, 183})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

// A slot file whose length is not a whole number of reals: reading it raises
// FileError, and adding such a last result leaves the running total as it was.
void TestFaults::slotFileOfOddLength() {
    QFETCH(int, length);
    test::ProgramFolder folder;
    createStartResultFiles(folder.path(), Lang::Ru);
    ResultSlotFile(folder.file(kRunningTotalFileName), Lang::Ru).createWith(slotsOf(2));
    const QByteArray total = test::fileBytes(folder.file(kRunningTotalFileName));
    test::writeFile(folder.file(kLastResultFileName), QByteArray(length, '\x11'));

    const ResultSlotFile last(folder.file(kLastResultFileName), Lang::Ru);
    QVERIFY_THROWS_EXCEPTION(FileError, last.readAll());
    QVERIFY_THROWS_EXCEPTION(FileError, last.readSlot(1));
    QVERIFY_THROWS_EXCEPTION(FileError, AddLastResult(folder.path(), Lang::Ru));
    QVERIFY_THROWS_EXCEPTION(FileError, SubtractLastResult(folder.path(), Lang::Ru));
    QCOMPARE(test::fileBytes(folder.file(kRunningTotalFileName)), total);
}

void TestFaults::newsFileWithInvalidBytes_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("undefined in the code page") << QByteArray("\x98\x98 news \x98");
    QTest::newRow("nul bytes") << QByteArray("a\0b\0c", 5);
    QTest::newRow("lone carriage returns") << QByteArray("a\rb\r\rc");
    QTest::newRow("utf-8 cut in two") << QByteArray("\xd0\x9f\xd1");
    QTest::newRow("every high byte") << [] {
        QByteArray all;
        for (int b = 0x80; b <= 0xff; ++b)
            all.append(static_cast<char>(b));
        return all;
    }();
}

// Damaged bytes in one line of the news file spoil nothing around them: the
// date and the numbers on the other lines are read, and the panel is laid out.
void TestFaults::newsFileWithInvalidBytes() {
    QFETCH(QByteArray, message);
    QByteArray file;
    // Lines are counted from 1: the date on line 2, the message on line 4, the
    // first picture's link on line 6, the banner's opacity and left on 15 and 17.
    QList<QByteArray> lines(20, ";");
    lines[2 - 1] = "25.06.2023";
    lines[4 - 1] = message;
    lines[6 - 1] = "http://a.example/1";
    lines[15 - 1] = "128";
    lines[17 - 1] = "700";
    for (const QByteArray &line : lines)
        file += line + "\r\n";
    const NewsItems news = parseNewsFile(file);
    QCOMPARE(news.date, QDate(2023, 6, 25));
    QCOMPARE(news.bannerOpacity, std::optional<int>(128));
    QCOMPARE(news.bannerLeft, std::optional<int>(700));
    QCOMPARE(news.picture1Link, QStringLiteral("http://a.example/1"));

    NewsPanelInput panel;
    panel.news = news;
    panel.drawingMode = 1;
    panel.drawingBottom = 690;
    panel.image1Width = 640;
    panel.languageCode = QStringLiteral("ru");
    const NewsPanelLayout layout = layoutNewsPanel(panel);
    QVERIFY(!layout.message.contains(QChar(0)) || message.contains('\0'));
}

void TestFaults::killedWhileSaving_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("file");
    QTest::newRow("settings") << "settings"
                              << "stavex.ini";
    QTest::newRow("saved total") << "total" << QString::fromLatin1(kSavedTotalFileName);
}

// A child process saves in a loop, alternating two versions, and is killed at a
// random moment: the file is always one of the two versions, whole.
void TestFaults::killedWhileSaving() {
    QFETCH(QString, what);
    QFETCH(QString, file);
    test::ProgramFolder folder;
    createStartResultFiles(folder.path(), Lang::Ru);

    // The two whole versions, made the same way the child makes them.
    QSet<QByteArray> versions;
    for (int n = 0; n < 2; ++n) {
        if (what == QLatin1String("settings")) {
            saveSettings(folder.file("stavex.ini"), settingsVersion(n), Lang::Ru);
        } else {
            ResultSlotFile(folder.file(kRunningTotalFileName), Lang::Ru)
                .createWith(slotsOf(n % 2 == 0 ? 1 : 1000));
            SaveTotal(folder.path(), Lang::Ru);
        }
        versions.insert(test::fileBytes(folder.file(file)));
    }
    QCOMPARE(versions.size(), 2);

    for (int round = 0; round < 12; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLoopEnv), what + QLatin1Char('|') + folder.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(10000));
        QVERIFY(child.waitForReadyRead(30000));
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const QByteArray now = test::fileBytes(folder.file(file));
        QVERIFY2(versions.contains(now),
                 qPrintable(QStringLiteral("round %1: %2 bytes, not a whole version")
                                .arg(round)
                                .arg(now.size())));
    }
}

int main(int argc, char **argv) {
    const QString loop = qEnvironmentVariable(kLoopEnv);
    if (!loop.isEmpty()) {
        QCoreApplication app(argc, argv);
        const qsizetype bar = loop.indexOf(QLatin1Char('|'));
        return saveLoop(loop.left(bar), loop.mid(bar + 1));
    }
    QApplication app(argc, argv);
    TestFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
