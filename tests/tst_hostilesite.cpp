// The maker's site, and whatever stands in "stavex/", as an attacker would make
// them: slow, endless, malformed answers; links, FIFOs and folders under the
// names of the news files; pictures far larger than where they are shown.
#include "app/form1.h"
#include "app/startup.h"
#include "newssite.h"
#include "online/downloads.h"
#include "online/newsfile.h"
#include "online/newspictures.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace stavex;
using namespace stavex::test;

namespace {

// The series failed at failing: the files before it came whole, the later ones
// kept what the earlier run left.
void checkSeriesEndedAt(const DownloadResult &result, const FolderWithOldFiles &folder,
                        const QString &failing) {
    const QStringList names = newsFileNames();
    const int at = names.indexOf(failing);
    QCOMPARE(result.failedName, failing);
    QCOMPARE(result.fetched, names.mid(0, at));
    for (const QString &name : names.mid(0, at))
        QCOMPARE(test::fileBytes(folder.file(name)), bodyOf(name));
    for (const QString &name : names.mid(at + 1))
        QCOMPARE(test::fileBytes(folder.file(name)), previousOf(name));
}

// Every news file sent one byte a second.
void trickleEveryFile(HostileSite &site) {
    for (const QString &name : newsFileNames()) {
        Answer answer = fileAnswer(bodyOf(name));
        answer.pace = Pace::BytePerSecond;
        site.set(name, answer);
    }
}

// Puts instead of the file at path: a link or a hard link to target, a FIFO, or
// a folder holding a file.
void placeInstead(const QString &kind, const QString &path, const QString &target) {
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    else if (kind == QLatin1String("hardlink"))
        QCOMPARE(::link(QFile::encodeName(target).constData(), native.constData()), 0);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else
        test::writeFile(path + QStringLiteral("/inside.txt"), "a file in a folder");
}

// The peak of the process's resident memory, in kB.
qint64 peakMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts measuring the peak anew from what is resident now.
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray hugePng() {
    QImage picture(4090, 4090, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestHostileSite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void slowSiteEndsWithinTheBudget();
    void mainWindowComesUpWhileTheSiteTrickles();
    void endlessErrorBodyIsNeverRead_data();
    void endlessErrorBodyIsNeverRead();
    void malformedAnswerEndsTheSeries_data();
    void malformedAnswerEndsTheSeries();
    void redirectIsFollowed();
    void downloadReplacesWhatStandsInTheFolder_data();
    void downloadReplacesWhatStandsInTheFolder();
    void readingNeverFollowsOrWaits_data();
    void readingNeverFollowsOrWaits();
    void hugePicturesAreKeptAtTheirPlaces();
};

void TestHostileSite::initTestCase() {
    test::isolateUserStore();
}

// Every file trickles in one byte a second: the series ends within its budget,
// at the first file, which keeps what it held.
void TestHostileSite::slowSiteEndsWithinTheBudget() {
    HostileSite site;
    trickleEveryFile(site);
    FolderWithOldFiles folder;

    QElapsedTimer clock;
    clock.start();
    const DownloadResult result = DownloadNewsFiles(site.site(), folder.path());
    const qint64 elapsed = clock.elapsed();

    // Generous: the main window has to appear within 3 s of start.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    checkSeriesEndedAt(result, folder, QStringLiteral("test.ini"));
    QCOMPARE(test::fileBytes(folder.file(QStringLiteral("test.ini"))),
             previousOf(QStringLiteral("test.ini")));
}

void TestHostileSite::mainWindowComesUpWhileTheSiteTrickles() {
    HostileSite site;
    trickleEveryFile(site);
    ProgramFolder folder;
    RunOptions options = quietOptions();
    options.downloads = true;
    options.site = site.site();

    QElapsedTimer clock;
    clock.start();
    const auto run = startRun(folder.path(), options);

    QVERIFY(run->form1()->isVisible());
    // Generous: the main window has to appear within 3 s of start.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(site.requests(), QStringList{QStringLiteral("/sap/stavex/test.ini")});
}

void TestHostileSite::endlessErrorBodyIsNeverRead_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n");
    QTest::newRow("redirect to nowhere")
        << QByteArray("HTTP/1.1 302 Found\r\nLocation: /sap/stavex/gone\r\n\r\n");
}

// An error or redirect whose body never ends: given up at its head (or left for
// the next address), the memory stays small.
void TestHostileSite::endlessErrorBodyIsNeverRead() {
    QFETCH(QByteArray, head);
    HostileSite site;
    site.set(QStringLiteral("test.ini"), fileAnswer(bodyOf(QStringLiteral("test.ini"))));
    site.set(QStringLiteral("sap.ini"), {head, {}, Pace::Endless});
    FolderWithOldFiles folder;
    resetPeakMemory();
    const qint64 before = peakMemoryKb();

    QElapsedTimer clock;
    clock.start();
    const DownloadResult result = DownloadNewsFiles(site.site(), folder.path());

    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    const qint64 growthKb = peakMemoryKb() - before;
    QVERIFY2(growthKb < 100 * 1024, qPrintable(QString::number(growthKb)));
    checkSeriesEndedAt(result, folder, QStringLiteral("sap.ini"));
    QCOMPARE(test::fileBytes(folder.file(QStringLiteral("sap.ini"))),
             previousOf(QStringLiteral("sap.ini")));
}

void TestHostileSite::malformedAnswerEndsTheSeries_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("broken chunks") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                                 "Connection: close\r\n\r\nzz\r\nabc\r\n");
    QTest::newRow("204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n");
    QTest::newRow("empty body") << QByteArray(
        "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    QTest::newRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n"
                                             "Connection: close\r\n\r\nonly this");
    QTest::newRow("no status line") << QByteArray("garbage\r\n\r\nbody");
    QTest::newRow("redirect nowhere") << QByteArray("HTTP/1.1 302 Found\r\nContent-Length: 0\r\n"
                                                    "Connection: close\r\n\r\n");
}

void TestHostileSite::malformedAnswerEndsTheSeries() {
    QFETCH(QByteArray, answer);
    HostileSite site;
    for (const QString &name : newsFileNames())
        site.set(name, fileAnswer(bodyOf(name)));
    site.set(QStringLiteral("1.bmp"), {answer, {}, Pace::AtOnce});
    FolderWithOldFiles folder;

    const DownloadResult result = DownloadNewsFiles(site.site(), folder.path());

    checkSeriesEndedAt(result, folder, QStringLiteral("1.bmp"));
    QVERIFY(!result.error.isEmpty());
}

void TestHostileSite::redirectIsFollowed() {
    HostileSite site;
    for (const QString &name : newsFileNames())
        site.set(name, fileAnswer(bodyOf(name)));
    site.set(QStringLiteral("2.bmp"), {"HTTP/1.1 302 Found\r\nLocation: /sap/stavex/moved\r\n"
                                       "Content-Length: 0\r\nConnection: close\r\n\r\n",
                                       {},
                                       Pace::AtOnce});
    site.set(QStringLiteral("moved"), fileAnswer(bodyOf(QStringLiteral("2.bmp"))));
    FolderWithOldFiles folder;

    const DownloadResult result = DownloadNewsFiles(site.site(), folder.path());

    QVERIFY2(result.complete(), qPrintable(result.error));
    QCOMPARE(test::fileBytes(folder.file(QStringLiteral("2.bmp"))),
             bodyOf(QStringLiteral("2.bmp")));
}

void TestHostileSite::downloadReplacesWhatStandsInTheFolder_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link out of the folder") << "link";
    QTest::newRow("hard link") << "hardlink";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
}

// Whatever stands under a file's name is replaced by a regular file; nothing
// outside the folder changes and nothing waits.
void TestHostileSite::downloadReplacesWhatStandsInTheFolder() {
    QFETCH(QString, kind);
    HostileSite site;
    for (const QString &name : newsFileNames())
        site.set(name, fileAnswer(bodyOf(name)));
    FolderWithOldFiles folder;
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("precious.txt"));
    const QByteArray precious("the user's own file");
    test::writeFile(target, precious);
    const QString sap = folder.file(QStringLiteral("sap.ini"));
    placeInstead(kind, sap, target);

    QElapsedTimer clock;
    clock.start();
    const DownloadResult result = DownloadNewsFiles(site.site(), folder.path());

    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(result.complete(), qPrintable(result.error));
    const QFileInfo written(sap);
    QVERIFY(written.isFile() && !written.isSymLink());
    QCOMPARE(test::fileBytes(sap), bodyOf(QStringLiteral("sap.ini")));
    QCOMPARE(test::fileBytes(target), precious);
}

void TestHostileSite::readingNeverFollowsOrWaits_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link out of the folder") << "link";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
}

// The news file and a picture that are not regular files are not read: the
// reading neither waits on a FIFO nor shows a file from elsewhere.
void TestHostileSite::readingNeverFollowsOrWaits() {
    QFETCH(QString, kind);
    FolderWithOldFiles folder;
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("secret"));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(target, "BMP"));
    for (const QString &name : {QStringLiteral("sap.ini"), QStringLiteral("1.bmp")})
        placeInstead(kind, folder.file(name), target);

    QElapsedTimer clock;
    clock.start();
    const NewsItems news = readNewsItems(folder.path());
    NewsPictureCache cache;
    const NewsPictures &pictures = loadNewsPictures(folder.path(), cache);

    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!news.fileRead);
    QVERIFY(pictures[0].isNull());
}

// Five small files that decode to 4090 x 4090: each picture is kept no larger
// than its place, and the decoder's limit for the rest of the program is the
// same afterwards.
void TestHostileSite::hugePicturesAreKeptAtTheirPlaces() {
    FolderWithOldFiles folder;
    const QByteArray png = hugePng();
    QVERIFY(png.size() < 1024 * 1024);
    for (int i = 1; i <= 5; ++i)
        test::writeFile(folder.file(QStringLiteral("%1.bmp").arg(i)), png);
    const int decoderLimit = QImageReader::allocationLimit();
    NewsPictureCache cache;

    const NewsPictures &pictures = loadNewsPictures(folder.path(), cache);

    for (int i = 0; i < 5; ++i) {
        const QSize place = newsPicturePlace(i);
        QVERIFY2(!pictures[i].isNull(), qPrintable(QString::number(i)));
        QVERIFY2(pictures[i].width() <= place.width() && pictures[i].height() <= place.height(),
                 qPrintable(QStringLiteral("%1: %2 x %3")
                                .arg(i)
                                .arg(pictures[i].width())
                                .arg(pictures[i].height())));
    }
    // The banner is stretched into its square; news pictures keep their shape.
    QCOMPARE(pictures[3].size(), QSize(250, 250));
    QCOMPARE(pictures[4].size(), QSize(140, 140));
    QCOMPARE(QImageReader::allocationLimit(), decoderLimit);

    // A picture that fits its place is kept as it is.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QVERIFY(small.save(folder.file(QStringLiteral("2.bmp")), "BMP"));
    QCOMPARE(loadNewsPictures(folder.path(), cache)[1].size(), QSize(40, 30));
}

QTEST_MAIN(TestHostileSite)
#include "tst_hostilesite.moc"
