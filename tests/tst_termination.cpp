#include "app/form1.h"
#include "app/startup.h"
#include "app/termination.h"
#include "base/userstore.h"
#include "i18n/job_texts.h"
#include "i18n/online_texts.h"
#include "newssite.h"
#include "online/downloads.h"
#include "prices/packs.h"
#include "results/quote.h"
#include "results/recoveryfile.h"
#include "results/slotfile.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace stavex;

namespace {

// In a child of this test: a run in the given folder, ended by a signal.
constexpr char kRunEnv[] = "STAVEX_TEST_RUN_FOLDER";
// The child fetches the news files from this site at start.
constexpr char kSiteEnv[] = "STAVEX_TEST_SITE";
// "add": once the window is up, a floor calculation is added to the running
// total; "add+save": the total is saved as well.
constexpr char kTotalEnv[] = "STAVEX_TEST_TOTAL";
// In a child of this test: holds the lock at this path until killed.
constexpr char kHoldLockEnv[] = "STAVEX_TEST_HOLD_LOCK";
// Set: the child sends the first run's report at its exit, and finds no
// address for it (the lookup is refused at once).
constexpr char kReportEnv[] = "STAVEX_TEST_REPORT";
// An account other than the test's for entries of "another account" (root only).
constexpr uid_t kOtherUid = 65534;

void clickInMainWindow(const char *name) {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *button = window->findChild<QPushButton *>(QLatin1String(name)))
            button->click();
    }
}

int runUntilTerminated(const QString &folder) {
    test::isolateUserStore();
    PoliteTermination termination;
    RunOptions options = test::quietOptions();
    if (qEnvironmentVariableIsSet(kSiteEnv)) {
        options.downloads = true;
        options.site = QUrl(qEnvironmentVariable(kSiteEnv));
    }
    if (qEnvironmentVariableIsSet(kReportEnv)) {
        options.usageReport = true;
        options.addressService = QUrl(QStringLiteral("http://127.0.0.1:1/"));
        options.reportServer = QUrl(QStringLiteral("http://127.0.0.1:1/"));
    }
    // In the first round of the event loop, the window being up.
    QTimer::singleShot(0, [] {
        const QString total = qEnvironmentVariable(kTotalEnv);
        if (total.startsWith(QLatin1String("add"))) {
            clickInMainWindow("AdvGlowButton1");  // the floor's "Итог"
            clickInMainWindow("AdvGlowButton_1"); // " Прибавить"
        }
        if (total.endsWith(QLatin1String("save")))
            clickInMainWindow("AdvGlowButton4"); // "Сохранить общ итог"
        std::puts("ready");
        std::fflush(stdout);
    });
    return runUntilEnd(termination, folder, options);
}

int holdLock(const QString &path) {
    InstanceLock lock;
    std::puts(lock.take(path) == InstanceLock::State::Taken ? "held" : "not held");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

QByteArray settingsLine(const QString &path, int number) {
    return test::fileBytes(path).split('\n').value(number).trimmed();
}

QProcess *startChild(QObject *owner, const QProcessEnvironment &extra) {
    auto *child = new QProcess(owner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {});
    return child;
}

bool endsWithin(QProcess &process, int ms) {
    // The test's own event loop keeps running meanwhile: it serves the sites.
    if (QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, ms))
        return true;
    process.kill();
    process.waitForFinished(10000);
    return false;
}

bool isRoot() {
    return ::geteuid() == 0;
}

// Puts kind at path: a folder of the user's own with mode 0700 or 0755, a
// link to a real folder, a folder of another account, or nothing.
void makeFolder(const QString &kind, const QString &path, const QString &scratch) {
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("own 0700") || kind == QLatin1String("other account"))
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
    else if (kind == QLatin1String("own 0755") || kind == QLatin1String("group-writable"))
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
    if (kind == QLatin1String("own 0755"))
        QCOMPARE(::chmod(native.constData(), 0755), 0);
    if (kind == QLatin1String("group-writable"))
        QCOMPARE(::chmod(native.constData(), 0770), 0);
    if (kind == QLatin1String("other account"))
        QCOMPARE(::chown(native.constData(), kOtherUid, kOtherUid), 0);
    if (kind == QLatin1String("link")) {
        const QString target = scratch + QStringLiteral("/real-") + QFileInfo(path).fileName();
        QCOMPARE(::mkdir(QFile::encodeName(target).constData(), 0700), 0);
        QVERIFY(QFile::link(target, path));
    }
}

// Puts kind under the lock's name: a folder, a link to a file or to nothing, a
// FIFO, or a file of another account.
void plant(const QString &kind, const QString &path, const QString &linkTarget) {
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("folder"))
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
    else if (kind == QLatin1String("link") || kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(linkTarget, path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (kind == QLatin1String("file of another account")) {
        test::writeFile(path, "12345\n");
        QCOMPARE(::chown(native.constData(), kOtherUid, kOtherUid), 0);
    }
}

// What stands at path, as lstat tells it.
mode_t kindAt(const QString &path) {
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

JobActions *jobsOf(Run &run) {
    return run.form1()->findChild<JobActions *>();
}

QString recoveryPath(const test::ProgramFolder &folder) {
    return folder.file(QString::fromLatin1(kRecoveryFileName));
}

} // namespace

class TestTermination : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::isolateUserStore(); }
    void signalRunsTheExitSteps_data();
    void signalRunsTheExitSteps();
    void signalDuringTheDownloadsEndsTheStart();
    void signalKeepsAnUnsavedTotal_data();
    void signalKeepsAnUnsavedTotal();
    void damagedRecoveryIsRefused_data();
    void damagedRecoveryIsRefused();
    void recoveryKeepsTheWholeJob_data();
    void recoveryKeepsTheWholeJob();
    void recoveryOfAnOlderRunOpens();
    void signalDuringTheOfferKeepsTheRecovery();
    void signalDoesNotWaitForTheExitStepsBoxes();
    void lockFolderChoice_data();
    void lockFolderChoice();
    void lockIsNeverFollowedNorWaitedFor_data();
    void lockIsNeverFollowedNorWaitedFor();
    void lockOfACopyThatDiedIsTakenOver();
    void secondCopyEndsWhateverTheEnvironment_data();
    void secondCopyEndsWhateverTheEnvironment();
    void entryUnderTheOldLockNameDoesNotStopTheStart_data();
    void entryUnderTheOldLockNameDoesNotStopTheStart();
};

void TestTermination::signalRunsTheExitSteps_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestTermination::signalRunsTheExitSteps() {
    QFETCH(int, signal);
    test::ProgramFolder folder;
    const QString ini = folder.file(QStringLiteral("stavex.ini"));
    // Line 8 (no sound) reads as "off" from anything but "1" and is saved as "0":
    // a "2" that turns into "0" shows the options were written back.
    QList<QByteArray> lines = test::fileBytes(ini).split('\n');
    QVERIFY(lines.size() > 22);
    lines[8] = "2\r";
    test::writeFile(ini, lines.join('\n'));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRunEnv), folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForReadyRead(60000));
    QVERIFY(QFile::exists(folder.file(QString::fromLatin1(kRunningTotalFileName))));
    QCOMPARE(settingsLine(ini, 8), QByteArray("2"));

    ::kill(static_cast<pid_t>(child.processId()), signal);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(settingsLine(ini, 8), QByteArray("0"));
    QVERIFY(!QFile::exists(folder.file(QString::fromLatin1(kRunningTotalFileName))));
    QVERIFY(!QFile::exists(folder.file(QString::fromLatin1(kLastResultFileName))));
    // An empty total is nothing to keep.
    QVERIFY(!QFile::exists(recoveryPath(folder)));
}

// The site sends every file one byte a second: the signal comes while the start
// waits for the first one, and the program ends instead of showing its window.
void TestTermination::signalDuringTheDownloadsEndsTheStart() {
    test::ProgramFolder folder;
    test::HostileSite site;
    for (const QString &name : newsFileNames()) {
        test::Answer answer = test::fileAnswer(test::bodyOf(name));
        answer.pace = test::Pace::BytePerSecond;
        site.set(name, answer);
    }
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kRunEnv), folder.path());
    env.insert(QString::fromLatin1(kSiteEnv), site.site().toString());
    QProcess *child = startChild(this, env);
    QVERIFY(QTest::qWaitFor([&] { return !site.requests().isEmpty(); }, 60000));
    ::kill(static_cast<pid_t>(child->processId()), SIGTERM);
    QVERIFY2(endsWithin(*child, 30000), "the program ran on after the signal");
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    QCOMPARE(site.requests().size(), 1); // the series stopped at the file under way
    QVERIFY(!QFile::exists(folder.file(QString::fromLatin1(kRunningTotalFileName))));
}

void TestTermination::signalKeepsAnUnsavedTotal_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("answer");
    QTest::newRow("restored") << "add" << int(QMessageBox::Yes);
    QTest::newRow("declined") << "add" << int(QMessageBox::No);
    QTest::newRow("saved total") << "add+save" << 0;
}

// A signal asks nothing: an unsaved total and its entries go into the recovery
// file, and the next start offers them back.
void TestTermination::signalKeepsAnUnsavedTotal() {
    QFETCH(QString, total);
    QFETCH(int, answer);
    test::ProgramFolder folder;
    const QString totalPath = folder.file(QString::fromLatin1(kRunningTotalFileName));
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kRunEnv), folder.path());
    env.insert(QString::fromLatin1(kTotalEnv), total);
    QProcess *child = startChild(this, env);
    QVERIFY(QTest::qWaitFor([&] { return child->canReadLine(); }, 60000));
    const QByteArray before = test::fileBytes(totalPath);
    QVERIFY(before != QByteArray(kSlotFileSize, '\0')); // the floor's bags are in it

    ::kill(static_cast<pid_t>(child->processId()), SIGTERM);
    QVERIFY2(endsWithin(*child, 30000), "the program did not end (a question asked?)");
    QCOMPARE(child->exitCode(), 0);
    QVERIFY(!QFile::exists(totalPath));
    if (answer == 0) {
        QVERIFY(!QFile::exists(recoveryPath(folder)));
        return;
    }
    QVERIFY(QFile::exists(recoveryPath(folder)));

    test::BoxRecorder boxes;
    boxes.answerNext(static_cast<QMessageBox::StandardButton>(answer));
    auto run = startRun(folder.path(), test::quietOptions());
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts().first().startsWith(
        i18n::jobText("recoveryQuestion", i18n::Lang::Ru).section(QLatin1Char('%'), 0, 0)));
    QVERIFY(!QFile::exists(recoveryPath(folder)));
    if (answer == QMessageBox::Yes) {
        QCOMPARE(test::fileBytes(totalPath), before);
        QCOMPARE(jobsOf(*run)->entries().size(), std::size_t(1));
        QCOMPARE(jobsOf(*run)->entries().front().inputs.calculator, Calculator::Floor);
        QVERIFY(jobsOf(*run)->totalIsUnsaved());
    } else {
        QCOMPARE(test::fileBytes(totalPath), QByteArray(kSlotFileSize, '\0'));
        QVERIFY(jobsOf(*run)->entries().empty());
    }
}

void TestTermination::damagedRecoveryIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    Recovery kept;
    kept.keptAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    kept.job.total[SlotFloorBags - 1] = 3;
    const QByteArray whole = recoveryToJson(kept);
    QTest::newRow("cut short") << whole.left(whole.size() / 2);
    QTest::newRow("not a job") << QByteArray("{\"format\": \"other\"}");
    QByteArray noTime = whole;
    noTime.replace("2026-03-04T05:06:07", "yesterday");
    QTest::newRow("no time") << noTime;
    QByteArray newer = whole;
    newer.replace("\"version\": 2", "\"version\": 9");
    QTest::newRow("newer format") << newer;
    kept.open = RecoveredJob{QStringLiteral("/tmp/a.stavexjob"), true};
    const QByteArray withJob = recoveryToJson(kept);
    QByteArray pricedWith = withJob;
    pricedWith.replace("\"pricedWithJob\": true", "\"pricedWithJob\": 1");
    QTest::newRow("priced with what") << pricedWith;
    QByteArray noJob = withJob;
    noJob.replace("/tmp/a.stavexjob", "");
    QTest::newRow("priced with a job, none open") << noJob;
    QByteArray twoLines = withJob;
    twoLines.replace("/tmp/a.stavexjob", "/tmp/a\\n.stavexjob");
    QTest::newRow("job name of two lines") << twoLines;
}

// A recovery file that cannot be read is not offered: one message says so and
// the file stays as it was.
void TestTermination::damagedRecoveryIsRefused() {
    QFETCH(QByteArray, bytes);
    test::ProgramFolder folder;
    test::writeFile(recoveryPath(folder), bytes);
    test::BoxRecorder boxes;
    auto run = startRun(folder.path(), test::quietOptions());
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(boxes.texts().first().contains(QString::fromLatin1(kRecoveryFileName)));
    QCOMPARE(test::fileBytes(recoveryPath(folder)), bytes);
    QCOMPARE(test::fileBytes(folder.file(QString::fromLatin1(kRunningTotalFileName))),
             QByteArray(kSlotFileSize, '\0'));
}

namespace {

// What the session shows of the total and the job it belongs to.
struct SessionState {
    SlotValues total{};
    TotalEntries entries;
    QString jobPath;
    std::optional<Pricing> jobPricing;
    QuoteRates quote;
    bool operator==(const SessionState &o) const {
        return total == o.total && entries == o.entries && jobPath == o.jobPath &&
               jobPricing == o.jobPricing && quote == o.quote;
    }
};

// A job keeps the time of an entry to the second.
SessionState stateOf(const TotalSession &session) {
    TotalEntries entries = session.entries();
    for (TotalEntry &entry : entries)
        entry.when = entry.when.addMSecs(-entry.when.time().msec());
    return {session.total(), entries, session.jobPath(), session.jobPricing(), session.quote()};
}

QuoteRates someRates() {
    QuoteRates rates;
    rates.rate(LabourKind::Ceiling) = {5, 0.25};
    rates.rate(LabourKind::Fixed) = {1500, 60};
    rates.materialsMarkup = 12.5;
    rates.vat = 20;
    return rates;
}

} // namespace

void TestTermination::recoveryKeepsTheWholeJob_data() {
    QTest::addColumn<bool>("openJob");
    QTest::newRow("a job priced with its own prices") << true;
    QTest::newRow("no job, the current price list") << false;
}

// What a run ended by the system kept comes back whole at the next start: the
// total and its entries, the quote, the job that was open with the prices it
// was priced with; the file keeps the packs as a saved job does.
void TestTermination::recoveryKeepsTheWholeJob() {
    QFETCH(bool, openJob);
    test::ProgramFolder folder;
    calc::PackTable packs;
    packs.reserveHundredths = {500, 300, 1000};
    packs.items.push_back(
        {calc::buyItemOfKey(QStringLiteral("screws9")), {{100, {4000, 55}}, {1000, {30000, 400}}}});
    calc::writePackFile(folder.file(QLatin1String(calc::kPackFileName)), packs, i18n::Lang::Ru);
    SessionState before;
    JobData expected;
    {
        auto run = startRun(folder.path(), test::quietOptions());
        JobActions &jobs = *jobsOf(*run);
        const QString jobPath = folder.file(QStringLiteral("kitchen.stavexjob"));
        if (openJob) {
            JobData job;
            job.currency = Currency::Second;
            job.currencyName1 = QStringLiteral("руб");
            job.currencyName2 = QStringLiteral("EUR");
            job.prices = run->form1()->totalActions()->currentPricing().prices;
            job.prices[3].FirstCurrencyPrice += 7; // not the price list's any more
            writeJobFile(jobPath, job, i18n::Lang::Ru);
            QVERIFY(jobs.openJobFile(jobPath, false));
        }
        clickInMainWindow("AdvGlowButton1");  // the floor's "Итог"
        clickInMainWindow("AdvGlowButton_1"); // " Прибавить"
        QVERIFY(jobs.applyQuote(someRates()));
        before = stateOf(jobs.session());
        QCOMPARE(before.entries.size(), std::size_t(1));
        QCOMPARE(before.jobPricing.has_value(), openJob);
        expected = jobs.session().jobData(run->form1()->totalActions()->currentPricing(), packs);
        QVERIFY(run->keepUnsavedTotal());
    }
    const std::optional<Recovery> kept = readRecoveryFile(folder.path(), i18n::Lang::Ru);
    QVERIFY(kept);
    // What saving the job would have kept, the packs too.
    QCOMPARE(kept->job, jobFromJson(jobToJson(expected), QString(), i18n::Lang::Ru));

    // The next run starts with the defaults, then takes the kept total back.
    test::BoxRecorder boxes;
    boxes.answerNext(QMessageBox::Yes);
    auto run = startRun(folder.path(), test::quietOptions());
    QCOMPARE(boxes.texts().size(), 1);
    TotalSession &session = jobsOf(*run)->session();
    QCOMPARE(stateOf(session), before);
    QCOMPARE(session.jobModified(), openJob);
    QVERIFY(session.hasUnsavedWork());
    QVERIFY(!QFile::exists(recoveryPath(folder)));
    // One step: undone, the run is as it started.
    session.undo();
    QCOMPARE(session.quote(), QuoteRates{});
    QVERIFY(session.jobPath().isEmpty());
    QVERIFY(!session.jobPricing());
    QVERIFY(session.entries().empty());
}

// A recovery file of an older run holds the total and its entries only: they
// come back, and the run keeps its own quote and pricing.
void TestTermination::recoveryOfAnOlderRunOpens() {
    test::ProgramFolder folder;
    writeQuoteDefaults(folder.path(), someRates(), i18n::Lang::Ru);
    Recovery older;
    older.keptAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    older.job.total[SlotFloorBags - 1] = 3;
    TotalEntry entry;
    entry.when = older.keptAt;
    entry.values[SlotFloorBags - 1] = 3;
    older.job.entries = {entry};
    const QByteArray bytes = recoveryToJson(older);
    QVERIFY(!bytes.contains("pricedWithJob") && !bytes.contains("jobPath"));
    test::writeFile(recoveryPath(folder), bytes);

    test::BoxRecorder boxes;
    boxes.answerNext(QMessageBox::Yes);
    auto run = startRun(folder.path(), test::quietOptions());
    QCOMPARE(boxes.texts().size(), 1);
    const TotalSession &session = jobsOf(*run)->session();
    QCOMPARE(session.total(), older.job.total);
    QCOMPARE(session.entries(), older.job.entries);
    QCOMPARE(session.quote(), someRates());
    QVERIFY(session.jobPath().isEmpty());
    QVERIFY(!session.jobPricing());
}

// A signal while the offer is shown ends the box without an answer: the kept
// total stays for the next start.
void TestTermination::signalDuringTheOfferKeepsTheRecovery() {
    test::ProgramFolder folder;
    Recovery kept;
    kept.keptAt = QDateTime::currentDateTime();
    kept.job.total[SlotFloorBags - 1] = 3;
    writeRecoveryFile(folder.path(), kept, i18n::Lang::Ru);
    const QByteArray bytes = test::fileBytes(recoveryPath(folder));
    std::unique_ptr<Run> run;
    {
        PoliteTermination termination;
        const BoxHook previous = setBoxHook([](const BoxRequest &) {
            ::raise(SIGTERM);
            return QMessageBox::No;
        });
        run = startRun(folder.path(), test::quietOptions());
        setBoxHook(previous);
    }
    QCOMPARE(test::fileBytes(recoveryPath(folder)), bytes);
}

// The first run's report fails at the exit on a machine without network: after
// a signal its message goes to the standard error instead of a box that nobody
// answers while the session ends.
void TestTermination::signalDoesNotWaitForTheExitStepsBoxes() {
    test::ProgramFolder folder;
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kRunEnv), folder.path());
    env.insert(QString::fromLatin1(kReportEnv), QStringLiteral("1"));
    QProcess *child = startChild(this, env);
    QVERIFY(QTest::qWaitFor([&] { return child->canReadLine(); }, 60000));
    ::kill(static_cast<pid_t>(child->processId()), SIGTERM);
    QVERIFY2(endsWithin(*child, 30000), "the program waited for an answer after the signal");
    QCOMPARE(child->exitCode(), 0);
    const QString failed = i18n::onlineText("msg.addressLookupFailed", i18n::Lang::Ru);
    QVERIFY(QString::fromLocal8Bit(child->readAllStandardError())
                .contains(failed.section(QLatin1Char('%'), 0, 0)));
}

void TestTermination::lockFolderChoice_data() {
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("runtime folder of the user's, 0700") << "own 0700"
                                                        << "missing"
                                                        << "runtime";
    QTest::newRow("runtime folder 0755") << "own 0755"
                                         << "missing"
                                         << "home";
    QTest::newRow("runtime folder a link") << "link"
                                           << "missing"
                                           << "home";
    QTest::newRow("no runtime folder") << "missing"
                                       << "missing"
                                       << "home";
    QTest::newRow("runtime folder of another account") << "other account"
                                                       << "own 0700"
                                                       << "home";
    QTest::newRow("home folder made before") << "missing"
                                             << "own 0700"
                                             << "home";
    QTest::newRow("home folder a link") << "missing"
                                        << "link"
                                        << "";
    QTest::newRow("home folder others may write") << "missing"
                                                  << "group-writable"
                                                  << "";
    QTest::newRow("home folder of another account") << "missing"
                                                    << "other account"
                                                    << "";
}

void TestTermination::lockFolderChoice() {
    QFETCH(QString, runtime);
    QFETCH(QString, home);
    QFETCH(QString, chosen);
    if ((runtime == QLatin1String("other account") || home == QLatin1String("other account")) &&
        !isRoot())
        QSKIP("only root can make a folder of another account");
    QTemporaryDir scratch;
    const QString runtimePath = scratch.filePath(QStringLiteral("run-user"));
    const QString homePath = scratch.filePath(QStringLiteral("home/.local/state/stavex-pro"));
    makeFolder(runtime, runtimePath, scratch.path());
    QVERIFY(QDir().mkpath(QFileInfo(homePath).path()));
    makeFolder(home, homePath, scratch.path());
    const QString expected = chosen == QLatin1String("runtime") ? runtimePath
                             : chosen == QLatin1String("home")  ? homePath
                                                                : QString();
    QCOMPARE(chooseLockFolder(runtimePath, homePath), expected);
    if (chosen == QLatin1String("home")) {
        QCOMPARE(kindAt(homePath), mode_t(S_IFDIR));
        QCOMPARE(QFileInfo(homePath).permissions() & 0x0077, QFileDevice::Permissions());
    }
}

void TestTermination::lockIsNeverFollowedNorWaitedFor_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::newRow("nothing") << "" << int(InstanceLock::State::Taken);
    QTest::newRow("folder") << "folder" << int(InstanceLock::State::Unavailable);
    QTest::newRow("link to a file") << "link" << int(InstanceLock::State::Unavailable);
    QTest::newRow("dangling link") << "dangling link" << int(InstanceLock::State::Unavailable);
    QTest::newRow("fifo") << "fifo" << int(InstanceLock::State::Unavailable);
    QTest::newRow("file of another account")
        << "file of another account" << int(InstanceLock::State::Unavailable);
}

// Whatever stands under the lock's name, taking it returns at once: a link is
// not followed, its target neither made nor changed, a FIFO not waited on.
void TestTermination::lockIsNeverFollowedNorWaitedFor() {
    QFETCH(QString, kind);
    QFETCH(int, state);
    if (kind == QLatin1String("file of another account") && !isRoot())
        QSKIP("only root can make a file of another account");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stavex-pro.lock"));
    const QString target = folder.filePath(QStringLiteral("target"));
    if (kind == QLatin1String("link"))
        test::writeFile(target, "someone's file");
    plant(kind, path, target);
    const mode_t planted = kindAt(path);

    QElapsedTimer clock;
    clock.start();
    InstanceLock lock;
    QCOMPARE(int(lock.take(path)), state);
    QVERIFY(clock.elapsed() < 2000);
    if (kind.isEmpty()) {
        QCOMPARE(kindAt(path), mode_t(S_IFREG));
        // A second take, as by a second copy, finds the lock held.
        InstanceLock second;
        QCOMPARE(second.take(path), InstanceLock::State::HeldByAnotherCopy);
        return;
    }
    QCOMPARE(kindAt(path), planted);
    QVERIFY(lock.failure(i18n::Lang::Ru).contains(path));
    if (kind == QLatin1String("link"))
        QCOMPARE(test::fileBytes(target), QByteArray("someone's file"));
    else
        QVERIFY(!QFileInfo::exists(target));
}

void TestTermination::lockOfACopyThatDiedIsTakenOver() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stavex-pro.lock"));
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kHoldLockEnv), path);
    QProcess *holder = startChild(this, env);
    QVERIFY(holder->waitForReadyRead(60000));
    QCOMPARE(holder->readLine().trimmed(), QByteArray("held"));
    InstanceLock lock;
    QCOMPARE(lock.take(path), InstanceLock::State::HeldByAnotherCopy);
    holder->kill();
    QVERIFY(holder->waitForFinished(10000));
    QCOMPARE(lock.take(path), InstanceLock::State::Taken);
}

void TestTermination::secondCopyEndsWhateverTheEnvironment_data() {
    QTest::addColumn<QString>("variable");
    QTest::newRow("another runtime folder") << "XDG_RUNTIME_DIR";
    QTest::newRow("another temporary folder") << "TMPDIR";
    QTest::newRow("another home folder") << "HOME";
}

// Holding the per-user lock stands for a first copy started with the usual
// environment; the second copy starts with another folder in the variable.
void TestTermination::secondCopyEndsWhateverTheEnvironment() {
    QFETCH(QString, variable);
    InstanceLock lock;
    // A copy the user runs meanwhile holds the lock as well.
    QVERIFY(lock.take(instanceLockPath()) != InstanceLock::State::Unavailable);
    QTemporaryDir other;
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(variable, other.path());
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(STAVEX_PROGRAM_DIR "/stavex-pro"), {});
    QVERIFY2(endsWithin(second, 20000), "the second copy kept running");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

void TestTermination::entryUnderTheOldLockNameDoesNotStopTheStart_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("file of another account") << "file of another account";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link") << "dangling link";
    QTest::newRow("fifo") << "fifo";
}

// The lock once lay in /tmp, where any account may put anything under its name.
// The program, started from a copy of its folder, comes up and runs until a
// signal ends it, and leaves the entry as it was.
void TestTermination::entryUnderTheOldLockNameDoesNotStopTheStart() {
    QFETCH(QString, kind);
    if (kind == QLatin1String("file of another account") && !isRoot())
        QSKIP("only root can make a file of another account");
    const QString old = QStringLiteral("/tmp/stavex-pro-%1.lock").arg(::getuid());
    if (kindAt(old) != 0)
        QSKIP("something else has the old name already");
    {
        InstanceLock probe;
        if (probe.take(instanceLockPath()) == InstanceLock::State::HeldByAnotherCopy)
            QSKIP("a copy of the program runs");
    }
    QTemporaryDir scratch;
    plant(kind, old, scratch.filePath(QStringLiteral("nothing")));
    const auto cleanup = qScopeGuard([&old] {
        if (!QFile::remove(old))
            QDir(old).removeRecursively();
    });
    const mode_t planted = kindAt(old);

    test::ProgramFolder folder;
    QVERIFY(QFile::copy(QStringLiteral(STAVEX_PROGRAM_DIR "/stavex-pro"),
                        folder.file(QStringLiteral("stavex-pro"))));
    // The first-run marker is there already: the exit sends no report.
    QTemporaryDir config;
    test::writeFile(config.filePath(QStringLiteral("Stavex/stavex-pro.conf")),
                    "[General]\ninstalled=true\n");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(env);
    program.start(folder.file(QStringLiteral("stavex-pro")), {});
    const QString total = folder.file(QString::fromLatin1(kRunningTotalFileName));
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(total); }, 30000), "no start");
    QTest::qWait(300);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(endsWithin(program, 30000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(total));
    QCOMPARE(kindAt(old), planted);
}

int main(int argc, char **argv) {
    const QString lockPath = qEnvironmentVariable(kHoldLockEnv);
    if (!lockPath.isEmpty())
        return holdLock(lockPath);
    const QString folder = qEnvironmentVariable(kRunEnv);
    if (!folder.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return runUntilTerminated(folder);
    }
    QApplication app(argc, argv);
    TestTermination test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination.moc"
