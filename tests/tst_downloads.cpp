/*
 * Runs DownloadNewsFiles against a test server and compares three things after each run: the
 * result it returns, the requests the server saw, and the bytes of the files on disk. The server
 * is told beforehand what to answer for each name, and the folder starts with known old contents,
 * so an untouched file can be told from a replaced one. The files are fetched in the order of
 * newsFileNames(), and the first failure has to end the series: earlier files are new, the failing
 * one and those after it are old.
 */
#include "newssite.h"
#include "online/downloads.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace stavex;
using test::bodyOf;
using test::FolderWithOldFiles;
using test::HostileSite;
using test::Pace;
using test::previousOf;
using test::statusAnswer;

namespace {

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The paths as the server records them, without host and port.
QStringList sitePaths(const QStringList &names) {
    QStringList paths;
    for (const QString &name : names)
        paths << QStringLiteral("/sap/stavex/") + name;
    return paths;
}

} // namespace

class TestDownloads : public QObject {
    Q_OBJECT
private slots:
    void addressesLieUnderTheSite_data();
    void addressesLieUnderTheSite();
    void fetchesEveryFileInOrder();
    void firstFailureEndsTheSeries_data();
    void firstFailureEndsTheSeries();
    void unreachableOrSilentSiteEndsQuickly_data();
    void unreachableOrSilentSiteEndsQuickly();
    void missingFolderIsNotCreated();
};

void TestDownloads::addressesLieUnderTheSite_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("address");
    // The same address has to come out with and without the slash at the end of the site; in the
    // last row the port and the folder of the site are kept.
    QTest::newRow("root") << "http://maker.example/"
                          << "http://maker.example/sap/stavex/1.bmp";
    QTest::newRow("no slash") << "http://maker.example"
                              << "http://maker.example/sap/stavex/1.bmp";
    QTest::newRow("sub folder") << "https://maker.example:8080/base/"
                                << "https://maker.example:8080/base/sap/stavex/1.bmp";
}

void TestDownloads::addressesLieUnderTheSite() {
    QFETCH(QString, site);
    QFETCH(QString, address);
    QCOMPARE(newsFileUrl(QUrl(site), QStringLiteral("1.bmp")).toString(), address);
}

void TestDownloads::fetchesEveryFileInOrder() {
    HostileSite server;
    const QStringList names = newsFileNames();
    // The literal list pins both the names and their order, which the other tests then take from
    // newsFileNames().
    QCOMPARE(names,
             QStringList({"test.ini", "sap.ini", "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"}));
    for (const QString &name : names)
        server.set(name, statusAnswer(200, bodyOf(name)));
    // A file that held more than the new one is cut to the new length.
    FolderWithOldFiles folder;
    test::writeFile(folder.file(QStringLiteral("sap.ini")), QByteArray(5000, 'x'));

    const DownloadResult result = DownloadNewsFiles(server.site(), folder.path());

    QVERIFY2(result.complete(), qPrintable(result.error));
    QCOMPARE(result.fetched, names);
    // Equal lists mean one request for each file, in order and with none repeated.
    QCOMPARE(server.requests(), sitePaths(names));
    for (const QString &name : names)
        QCOMPARE(fileBytes(folder.file(name)), bodyOf(name));
}

void TestDownloads::firstFailureEndsTheSeries_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("maxFileBytes");
    // The failures fall in the middle of the series, on its first file and on its last. The last
    // row answers 200, but with 5000 bytes against a limit of 1000.
    QTest::newRow("404 on 2.bmp") << "2.bmp" << 404 << qint64(1 << 20);
    QTest::newRow("404 on test.ini") << "test.ini" << 404 << qint64(1 << 20);
    QTest::newRow("500 on 5.bmp") << "5.bmp" << 500 << qint64(1 << 20);
    QTest::newRow("oversized 3.bmp") << "3.bmp" << 200 << qint64(1000);
}

void TestDownloads::firstFailureEndsTheSeries() {
    QFETCH(QString, failing);
    QFETCH(int, status);
    QFETCH(qint64, maxFileBytes);
    HostileSite server;
    const QStringList names = newsFileNames();
    for (const QString &name : names) {
        server.set(name, statusAnswer(name == failing ? status : 200,
                                      name == failing && status == 200 ? QByteArray(5000, 'b')
                                                                       : bodyOf(name)));
    }
    FolderWithOldFiles folder;
    DownloadLimits limits;
    // The limit holds for every file of the run, so in the oversized row the bodies sent before
    // 3.bmp have to be within 1000 bytes.
    limits.maxFileBytes = maxFileBytes;

    const DownloadResult result = DownloadNewsFiles(server.site(), folder.path(), limits);

    // For 2.bmp this is 3: three files are fetched and four requests made, the fourth being the
    // one that failed.
    const int at = names.indexOf(failing);
    QCOMPARE(result.failedName, failing);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.fetched, names.mid(0, at));
    QCOMPARE(server.requests(), sitePaths(names.mid(0, at + 1)));
    for (const QString &name : names.mid(0, at))
        QCOMPARE(fileBytes(folder.file(name)), bodyOf(name));
    // The failing file keeps what it held: never a part of the download or an
    // error page.
    QCOMPARE(fileBytes(folder.file(failing)), previousOf(failing));
    for (const QString &name : names.mid(at + 1))
        QCOMPARE(fileBytes(folder.file(name)), previousOf(name));
}

void TestDownloads::unreachableOrSilentSiteEndsQuickly_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("no server") << false;
    QTest::newRow("silent server") << true;
}

void TestDownloads::unreachableOrSilentSiteEndsQuickly() {
    QFETCH(bool, silent);
    QUrl site;
    // Declared outside the branch so that the server lives through the download and can be asked
    // for its requests afterwards.
    std::unique_ptr<HostileSite> server;
    if (silent) {
        server = std::make_unique<HostileSite>();
        server->set(QStringLiteral("test.ini"), {{}, {}, Pace::Silent});
        site = server->site();
    } else {
        // A port that was free a moment ago: nobody listens there.
        QTcpServer probe;
        // Without a port number listen() takes any free one. The probe closes at the end of this
        // block, before the download starts.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        site = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    FolderWithOldFiles folder;

    QElapsedTimer clock;
    clock.start();
    // Runs with the default limits, since those decide how long the program itself would wait.
    const DownloadResult result = DownloadNewsFiles(site, folder.path());
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(result.failedName, QStringLiteral("test.ini"));
    QVERIFY(result.fetched.isEmpty());
    // Generous: the window must still come up at once, not after minutes.
    QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
    // One request, for the first file: the silent answer is neither asked for again nor followed
    // by the next name.
    if (server)
        QCOMPARE(server->requests(), sitePaths({QStringLiteral("test.ini")}));
    for (const QString &name : newsFileNames())
        QCOMPARE(fileBytes(folder.file(name)), previousOf(name));
}

void TestDownloads::missingFolderIsNotCreated() {
    HostileSite server;
    // The folder itself exists, but there is no stavex folder in it.
    QTemporaryDir dir;
    const DownloadResult result = DownloadNewsFiles(server.site(), dir.path());
    QCOMPARE(result.failedName, QStringLiteral("test.ini"));
    // The download gives up before it asks the server for anything.
    QVERIFY(server.requests().isEmpty());
    QVERIFY(!QDir(dir.filePath(QStringLiteral("stavex"))).exists());
}

QTEST_GUILESS_MAIN(TestDownloads)
#include "tst_downloads.moc"
