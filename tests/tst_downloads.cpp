#include "online/downloads.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace stavex;

namespace {

// A small web server on 127.0.0.1 serving the test's files. A path it does not
// know, or one given another status, is answered with that status; in silent
// mode it takes every connection and never answers.
class SiteServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    explicit SiteServer(bool silent = false) : m_silent(silent) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl site() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
    }
    void set(const QString &path, int status, const QByteArray &body) {
        m_answers.insert(path, {status, body});
    }
    QStringList requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket) {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        m_requests << QString::fromLatin1(requestLine.value(1));
        if (m_silent)
            return;
        const Answer answer = m_answers.value(m_requests.last(), Answer{404, "not here"});
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) +
                      " X\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    bool m_silent;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_requests;
};

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray bodyOf(const QString &name) {
    return "content of " + name.toLatin1() + QByteArray(300, char(name.size()));
}

QByteArray previousOf(const QString &name) {
    return "previous run's " + name.toLatin1();
}

// A program folder whose "stavex/" holds what an earlier run left there.
class FolderWithOldFiles {
public:
    FolderWithOldFiles() {
        QDir(m_dir.path()).mkdir(QStringLiteral("stavex"));
        for (const QString &name : newsFileNames())
            test::writeFile(file(name), previousOf(name));
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const {
        return m_dir.filePath(QStringLiteral("stavex/") + name);
    }

private:
    QTemporaryDir m_dir;
};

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
    SiteServer server;
    const QStringList names = newsFileNames();
    QCOMPARE(names,
             QStringList({"test.ini", "sap.ini", "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"}));
    for (const QString &name : names)
        server.set(QStringLiteral("/sap/stavex/") + name, 200, bodyOf(name));
    // A file that held more than the new one is cut to the new length.
    FolderWithOldFiles folder;
    test::writeFile(folder.file(QStringLiteral("sap.ini")), QByteArray(5000, 'x'));

    const DownloadResult result = DownloadNewsFiles(server.site(), folder.path());

    QVERIFY2(result.complete(), qPrintable(result.error));
    QCOMPARE(result.fetched, names);
    QCOMPARE(server.requests(), sitePaths(names));
    for (const QString &name : names)
        QCOMPARE(fileBytes(folder.file(name)), bodyOf(name));
}

void TestDownloads::firstFailureEndsTheSeries_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("maxFileBytes");
    QTest::newRow("404 on 2.bmp") << "2.bmp" << 404 << qint64(1 << 20);
    QTest::newRow("404 on test.ini") << "test.ini" << 404 << qint64(1 << 20);
    QTest::newRow("500 on 5.bmp") << "5.bmp" << 500 << qint64(1 << 20);
    QTest::newRow("oversized 3.bmp") << "3.bmp" << 200 << qint64(1000);
}

void TestDownloads::firstFailureEndsTheSeries() {
    QFETCH(QString, failing);
    QFETCH(int, status);
    QFETCH(qint64, maxFileBytes);
    SiteServer server;
    const QStringList names = newsFileNames();
    for (const QString &name : names) {
        server.set(QStringLiteral("/sap/stavex/") + name, name == failing ? status : 200,
                   name == failing && status == 200 ? QByteArray(5000, 'b') : bodyOf(name));
    }
    FolderWithOldFiles folder;
    DownloadLimits limits;
    limits.maxFileBytes = maxFileBytes;

    const DownloadResult result = DownloadNewsFiles(server.site(), folder.path(), limits);

    const int at = names.indexOf(failing);
    QCOMPARE(result.failedName, failing);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.fetched, names.mid(0, at));
    QCOMPARE(server.requests(), sitePaths(names.mid(0, at + 1)));
    for (const QString &name : names.mid(0, at))
        QCOMPARE(fileBytes(folder.file(name)), bodyOf(name));
    // The failing file holds at most what arrived before the failure, never
    // an error page.
    const QByteArray left = fileBytes(folder.file(failing));
    QVERIFY2(left.isEmpty() || (status == 200 && left.size() <= limits.maxFileBytes &&
                                QByteArray(5000, 'b').startsWith(left)),
             left.left(40).constData());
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
    std::unique_ptr<SiteServer> server;
    if (silent) {
        server = std::make_unique<SiteServer>(true);
        site = server->site();
    } else {
        // A port that was free a moment ago: nobody listens there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        site = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    FolderWithOldFiles folder;

    QElapsedTimer clock;
    clock.start();
    const DownloadResult result = DownloadNewsFiles(site, folder.path());
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(result.failedName, QStringLiteral("test.ini"));
    QVERIFY(result.fetched.isEmpty());
    // Generous: the window must still come up at once, not after minutes.
    QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
    if (server)
        QCOMPARE(server->requests(), sitePaths({QStringLiteral("test.ini")}));
    QCOMPARE(fileBytes(folder.file(QStringLiteral("test.ini"))), QByteArray());
    for (const QString &name : newsFileNames().mid(1))
        QCOMPARE(fileBytes(folder.file(name)), previousOf(name));
}

void TestDownloads::missingFolderIsNotCreated() {
    SiteServer server;
    QTemporaryDir dir;
    const DownloadResult result = DownloadNewsFiles(server.site(), dir.path());
    QCOMPARE(result.failedName, QStringLiteral("test.ini"));
    QVERIFY(server.requests().isEmpty());
    QVERIFY(!QDir(dir.filePath(QStringLiteral("stavex"))).exists());
}

QTEST_GUILESS_MAIN(TestDownloads)
#include "tst_downloads.moc"
