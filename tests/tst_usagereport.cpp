/*
 * These tests follow a computer's address from the page of a lookup service, through the parser,
 * into a report URL and on to the function that opens it. AddressService plays the lookup service
 * on the local machine, and OpenerLog takes the place of the browser and records the URLs handed
 * to it. The first tests check the parser and the URL builders alone; later ones run the
 * installation report, the end of a whole run and the poll form TForm5. The service lives in the
 * thread of the test, so it can answer only while the code being tested lets events be processed.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/errors.h"
#include "online/ui/form5.h"
#include "online/usagereport.h"
#include "testsupport_gui.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

using namespace stavex;

namespace {

// The what-is-my-address service on 127.0.0.1: every request gets the same
// answer; a status of 0 means the connection is taken and never answered.
class AddressService : public QObject {
public:
    // The connections are made before listening starts, so no client can arrive unnoticed. Both
    // lambdas have this object as their context and end with it.
    AddressService(int status, const QByteArray &page) : m_status(status), m_page(page) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // What was asked is thrown away, since the answer doesn't depend on it. The
                    // counter goes up per readyRead signal, including in the silent mode, where
                    // the socket then stays open and the client has to give up by itself.
                    socket->readAll();
                    ++m_requests;
                    if (m_status == 0)
                        return;
                    // The status goes out as given, so 500 produces "HTTP/1.1 500 X".
                    // Content-Length is taken from the page, which lets the client tell a complete
                    // body.
                    socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                                  " X\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(m_page.size()) +
                                  "\r\nConnection: close\r\n\r\n" + m_page);
                    // Closes only after the pending bytes are written, so the answer isn't cut
                    // off.
                    socket->disconnectFromHost();
                });
            }
        });
        // No port is given, so the system picks a free one; url() reads it back and is useful only
        // after this call.
        m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
    }
    int requests() const { return m_requests; }

private:
    QTcpServer m_server;
    int m_status;
    QByteArray m_page;
    int m_requests = 0;
};

// The only colon on this page stands right before the address, which is where the parser looks for
// it.
const QByteArray kServicePage =
    "<html><head><title>Current IP Check</title></head><body>Current IP Address: "
    "5.6.7.8</body></html>\r\n";

// A fixed moment makes the expected URL independent of the clock. The text still varies with the
// system locale.
QDateTime reportMoment() {
    return QDateTime(QDate(2023, 6, 25), QTime(14, 3, 5));
}

// The report moment as the address carries it: the system's short date and long time.
QString encodedMoment() {
    // Separators are encoded too: a short date written 6/25/23 becomes 6%2F25%2F23.
    const QLocale system = QLocale::system();
    return QStringLiteral("&date=") +
           QUrl::toPercentEncoding(system.toString(reportMoment().date(), QLocale::ShortFormat)) +
           QStringLiteral("&time=") +
           QUrl::toPercentEncoding(system.toString(reportMoment().time(), QLocale::LongFormat));
}

// An address on 127.0.0.1 where nothing listens.
QUrl deadAddress() {
    // The probe takes a free port and gives it up when the function returns. The URL has to be
    // built before that, as a closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
}

// The opener holds a pointer to this log, so the log must outlive it. The URL is recorded even
// when the opener refuses, and accept is read at each call, so changing it affects openers already
// handed out.
struct OpenerLog {
    QList<QUrl> urls;
    bool accept = true;
    UrlOpener opener() {
        return [this](const QUrl &url) {
            urls << url;
            return accept;
        };
    }
};

} // namespace

class TestUsageReport : public QObject {
    Q_OBJECT
private slots:
    void addressFromThePage_data();
    void addressFromThePage();
    void reportAddressIsEncoded_data();
    void reportAddressIsEncoded();
    void firstRunOnly_data();
    void firstRunOnly();
    void failedLookupIsAnErrorAndOpensNothing_data();
    void failedLookupIsAnErrorAndOpensNothing();
    void exitTellsAFailedLookupOnce();
    void longPageIsReadOnlyInPart();
    void pollKeepsTheChosenAnswer();
    void pollOkSendsTheAnswer_data();
    void pollOkSendsTheAnswer();
};

void TestUsageReport::addressFromThePage_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("address");
    // The address starts after the colon and one blank and ends before the "<". Counted from one,
    // the colon is character 3 and the address starts at 5, the position plus 2.
    QTest::newRow("one blank, address, <") << QByteArray("ip: 1.2.3.4<br>") << "1.2.3.4";
    QTest::newRow("service page") << kServicePage << "5.6.7.8";
    // The same sum fits here: no colon counts as position 0, so reading starts at character 2 and
    // skips the x.
    QTest::newRow("no colon: from the second character") << QByteArray("x1.2.3.4<") << "1.2.3.4";
    QTest::newRow("no < in the window") << QByteArray("ip: 1.2.3.4") << "";
    // Here 21 digits stand before the "<", one more than fits with it in view, so the result is
    // empty and not a shortened address.
    QTest::newRow("< beyond 20 characters") << QByteArray("ip: 123456789012345678901<") << "";
    QTest::newRow("empty page") << QByteArray() << "";
}

void TestUsageReport::addressFromThePage() {
    QFETCH(QByteArray, page);
    QFETCH(QString, address);
    QCOMPARE(parseLocalIP(page), address);
}

void TestUsageReport::reportAddressIsEncoded_data() {
    // Only host and port of the server survive. In the second row http becomes https, port 8443
    // stays, and the path /old/path and the query x=1 are dropped.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("answer"); // a poll answer; null for the installation report
    QTest::addColumn<QString>("url");    // the date and time follow the address
    QTest::newRow("plain")
        << "https://report.example/"
        << "1.2.3.4" << QString()
        << "https://report.example/pcht312.php?name=STAVEX&sob=ustanov&ip=1.2.3.4";
    // Whatever the page said cannot add keys to the report.
    QTest::newRow("hostile address, http server")
        << "http://report.example:8443/old/path?x=1"
        << "a&b=c d#" << QString()
        << "https://report.example:8443/pcht312.php?name=STAVEX&sob=ustanov&ip=a%26b%3Dc%20d%23";
    // A poll answer goes to another page with another sob value. Its text isn't in this column,
    // because it comes last, after date and time.
    QTest::newRow("poll answer")
        << "https://report.example/"
        << "1.2.3.4"
        << "Мало & дорого"
        << "https://report.example/mail-messages.php?name=STAVEX&sob=opros&ip=1.2.3.4";
}

void TestUsageReport::reportAddressIsEncoded() {
    QFETCH(QString, server);
    QFETCH(QString, address);
    QFETCH(QString, answer);
    QFETCH(QString, url);
    // A null answer selects the installation report. An empty but non-null one would count as a
    // poll answer.
    const QUrl built = answer.isNull()
                           ? installationReportUrl(QUrl(server), address, reportMoment())
                           : pollAnswerUrl(QUrl(server), address, reportMoment(), answer);
    QVERIFY(built.isValid());
    QString expected = url + encodedMoment();
    if (!answer.isNull())
        expected += QStringLiteral("&mess=") + QUrl::toPercentEncoding(answer);
    // The fully encoded form is compared, so an "&" left bare inside a value would show as a
    // difference from %26.
    QCOMPARE(built.toString(QUrl::FullyEncoded), expected);
}

void TestUsageReport::firstRunOnly_data() {
    QTest::addColumn<int>("firstRun");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("first run") << 1 << true;
    QTest::newRow("later run") << 0 << true;
    QTest::newRow("first run, reports off") << 1 << false;
}

void TestUsageReport::firstRunOnly() {
    QFETCH(int, firstRun);
    QFETCH(bool, enabled);
    AddressService service(200, kServicePage);
    SharedState state;
    state.FirstRun = firstRun;
    RunOptions options;
    options.usageReport = enabled;
    options.reportServer = QUrl(QStringLiteral("https://report.example/"));
    OpenerLog log;

    const UsageReportOutcome outcome =
        sendInstallationReport(state, options, log.opener(), service.url(), reportMoment());

    // Both conditions must hold. Otherwise neither the service nor the opener may be touched,
    // which the two counts below check.
    const bool due = firstRun == 1 && enabled;
    QCOMPARE(outcome, due ? UsageReportOutcome::Opened : UsageReportOutcome::NotDue);
    QCOMPARE(service.requests(), due ? 1 : 0);
    QCOMPARE(log.urls.size(), due ? 1 : 0);
    if (due) {
        QCOMPARE(log.urls.first(),
                 installationReportUrl(options.reportServer, "5.6.7.8", reportMoment()));
    }

    // An opener that refuses is not an error anybody hears of.
    log.accept = false;
    if (due) {
        // The report is due a second time because the first call left FirstRun at 1. With the
        // opener refusing, the outcome changes but nothing is thrown.
        QCOMPARE(sendInstallationReport(state, options, log.opener(), service.url()),
                 UsageReportOutcome::OpenFailed);
    }
}

// A status of 500 is a real answer, 0 a connection without one, and -1 means that no service is
// created at all.
void TestUsageReport::failedLookupIsAnErrorAndOpensNothing_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("error status") << 500;
    QTest::newRow("silent service") << 0;
    QTest::newRow("no service") << -1;
}

void TestUsageReport::failedLookupIsAnErrorAndOpensNothing() {
    QFETCH(int, status);
    // Declared outside the condition so that the service is still alive during the lookup. For -1
    // it stays empty and the dead address is used.
    std::unique_ptr<AddressService> service;
    QUrl url = deadAddress();
    if (status >= 0) {
        service = std::make_unique<AddressService>(status, kServicePage);
        url = service->url();
    }
    SharedState state;
    state.FirstRun = 1;
    // The options keep their defaults, so the test also relies on usageReport being on by default.
    RunOptions options;
    OpenerLog log;

    QElapsedTimer clock;
    clock.start();
    // Stays empty if nothing is thrown, and then the check of its beginning fails.
    QString message;
    try {
        sendInstallationReport(state, options, log.opener(), url);
    } catch (const UserError &error) {
        message = error.message();
    }
    // Matters most for the silent service, where only a time limit in the lookup can end the wait.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось узнать адрес компьютера у 127.0.0.1: ")),
             qPrintable(message));
    QVERIFY(log.urls.isEmpty());
}

void TestUsageReport::exitTellsAFailedLookupOnce() {
    // The first run ends: the settings are saved and the result files removed,
    // then the failed lookup is told in one box and no report is opened.
    test::isolateUserStore();
    test::ProgramFolder folder;
    RunOptions options = test::quietOptions();
    options.usageReport = true;
    options.addressService = deadAddress();
    // Created before the run and still there after it, because the expected box appears while the
    // run is ending.
    test::BoxRecorder boxes;
    {
        auto run = startRun(folder.path(), options);
        QCOMPARE(run->state().FirstRun, 1);
        // A value to look for in stavex.ini: finding it there shows that the failed lookup didn't
        // prevent the saving.
        run->form1()->currencyName1Edit()->setText(QStringLiteral("EUR"));
        // Nothing may be told while the program is still in use; the single box belongs to the end
        // of the scope.
        QVERIFY(boxes.texts().isEmpty());
    }
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts()[0].contains(QStringLiteral("127.0.0.1")), qPrintable(boxes.texts()[0]));
    QVERIFY(test::fileBytes(folder.file("stavex.ini")).contains("EUR"));
    QVERIFY(!QFile::exists(folder.file("Rez1ob.txt")));
}

void TestUsageReport::longPageIsReadOnlyInPart() {
    // A page of several megabytes: reading stops at the limit and the address
    // at its start is still found.
    AddressService service(200, "ip: 9.8.7.6<br>" + QByteArray(4 * 1024 * 1024, 'x'));
    QCOMPARE(GetLocalIP(service.url(), i18n::Lang::Ru), QStringLiteral("9.8.7.6"));
}

void TestUsageReport::pollKeepsTheChosenAnswer() {
    AddressService service(200, kServicePage);
    AppContext ctx;
    ctx.options.addressService = service.url();
    OpenerLog log;
    TForm5 form5(ctx);
    // Set before any click, so a report would land in the log and not in a browser.
    form5.setUrlOpener(log.opener());
    QCOMPARE(form5.windowTitle(), QStringLiteral("Опрос"));
    QVERIFY(!form5.isVisible());
    // The form must be shown first, because isVisible() on Edit1 is false as long as its window is
    // hidden.
    form5.show();
    const auto control = [&](const char *name) {
        return form5.findChild<QWidget *>(QLatin1String(name));
    };

    {
        test::BoxRecorder boxes;
        static_cast<QPushButton *>(control("Button1"))->click();
        // Waits for the box for a limited time, so it may also appear after click() has returned.
        QTRY_COMPARE(boxes.texts(),
                     QStringList{QStringLiteral("Пожалуйста сделайте выбор вариантов ответа!")});
    }
    // Pressing the button without a choice leaves the form open, asks the service nothing and
    // opens nothing.
    QVERIFY(form5.isVisible());
    QVERIFY(form5.answer().isEmpty());
    QCOMPARE(service.requests(), 0);
    QVERIFY(log.urls.isEmpty());

    static_cast<QRadioButton *>(control("RadioButton2"))->click();
    // The answer keeps its number and the blank at both ends.
    QCOMPARE(form5.answer(), QStringLiteral(" 2 - Программа не понравилась, ожидал большего "));
    QVERIFY(!control("Edit1")->isVisible());
    // The fourth choice reveals the text field, and from then on the typed text is the answer.
    static_cast<QRadioButton *>(control("RadioButton4"))->click();
    QVERIFY(control("Edit1")->isVisible());
    static_cast<QLineEdit *>(control("Edit1"))->setText(QStringLiteral("Больше материалов"));
    QCOMPARE(form5.answer(), QStringLiteral("Больше материалов"));

    form5.applyLanguage(QStringLiteral("eng"));
    QCOMPARE(form5.windowTitle(), QStringLiteral("Poll"));
    QCOMPARE(static_cast<QRadioButton *>(control("RadioButton3"))->text(),
             QStringLiteral("I would like more functionality"));
}

// The user is told to write by hand if either step fails; only the first row, where both succeed,
// stays silent.
void TestUsageReport::pollOkSendsTheAnswer_data() {
    QTest::addColumn<bool>("serviceAnswers");
    QTest::addColumn<bool>("browserOpens");
    QTest::addColumn<bool>("toldToWrite");
    QTest::newRow("sent") << true << true << false;
    QTest::newRow("lookup fails") << false << true << true;
    QTest::newRow("browser refuses") << true << false << true;
}

void TestUsageReport::pollOkSendsTheAnswer() {
    QFETCH(bool, serviceAnswers);
    QFETCH(bool, browserOpens);
    QFETCH(bool, toldToWrite);
    AddressService service(200, kServicePage);
    AppContext ctx;
    ctx.options.addressService = serviceAnswers ? service.url() : deadAddress();
    ctx.options.reportServer = QUrl(QStringLiteral("https://report.example/"));
    OpenerLog log;
    log.accept = browserOpens;
    TForm5 form5(ctx);
    form5.setUrlOpener(log.opener());
    form5.show();
    form5.findChild<QRadioButton *>(QStringLiteral("RadioButton4"))->click();
    form5.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Мало & дорого"));

    // In place before the click, since the box may come up while click() is still running.
    test::BoxRecorder boxes;
    form5.findChild<QPushButton *>(QStringLiteral("Button1"))->click();

    // Compared at once, without waiting: the lookup, the opening and any message must be finished
    // when click() returns.
    QCOMPARE(boxes.texts(), toldToWrite
                                ? QStringList{QStringLiteral(
                                      "Извините! попробуйте отправить письмо автору вручную!")}
                                : QStringList());
    QVERIFY(!form5.isVisible());
    // Depends on the lookup alone. A refusing browser was still handed the URL, so that row counts
    // one as well.
    QCOMPARE(log.urls.size(), serviceAnswers ? 1 : 0);
    if (serviceAnswers) {
        const QUrl sent = log.urls.first();
        QCOMPARE(sent.toString(QUrl::RemoveQuery),
                 QStringLiteral("https://report.example/mail-messages.php"));
        const QUrlQuery query(sent);
        QStringList keys;
        for (const auto &[key, value] : query.queryItems())
            keys << key;
        // The "&" in the typed answer must not split it. Unencoded, it would add a seventh key
        // here.
        QCOMPARE(keys, (QStringList{"name", "sob", "ip", "date", "time", "mess"}));
        QCOMPARE(query.queryItemValue("sob"), QStringLiteral("opros"));
        QCOMPARE(query.queryItemValue("ip"), QStringLiteral("5.6.7.8"));
        // Full decoding is requested because the default form may leave some characters
        // percent-encoded.
        QCOMPARE(query.queryItemValue("mess", QUrl::FullyDecoded), QStringLiteral("Мало & дорого"));
    }
}

// Creates the QApplication that the forms need before the test functions run.
QTEST_MAIN(TestUsageReport)
#include "tst_usagereport.moc"
