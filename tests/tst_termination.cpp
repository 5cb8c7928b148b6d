#include "app/startup.h"
#include "app/termination.h"
#include "base/userstore.h"
#include "results/slotfile.h"
#include "testsupport.h"

#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace stavex;

namespace {

// In a child of this test: a run in the given folder, ended by a signal.
constexpr char kRunEnv[] = "STAVEX_TEST_RUN_FOLDER";

int runUntilTerminated(const QString &folder) {
    test::isolateUserStore();
    const PoliteTermination termination;
    std::unique_ptr<Run> run = startRun(folder, test::quietOptions());
    std::puts("ready");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    run.reset();
    return code;
}

QByteArray settingsLine(const QString &path, int number) {
    return test::fileBytes(path).split('\n').value(number).trimmed();
}

} // namespace

class TestTermination : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::isolateUserStore(); }
    void signalRunsTheExitSteps_data();
    void signalRunsTheExitSteps();
    void secondCopyEndsWhateverTheEnvironment_data();
    void secondCopyEndsWhateverTheEnvironment();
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
}

void TestTermination::secondCopyEndsWhateverTheEnvironment_data() {
    QTest::addColumn<QString>("variable");
    QTest::newRow("another runtime folder") << "XDG_RUNTIME_DIR";
    QTest::newRow("another temporary folder") << "TMPDIR";
}

// Holding the per-user lock stands for a first copy started with the usual
// environment; the second copy starts with another folder in the variable.
void TestTermination::secondCopyEndsWhateverTheEnvironment() {
    QFETCH(QString, variable);
    QLockFile lock(instanceLockPath());
    // A copy the user runs meanwhile holds the lock as well.
    if (!lock.tryLock(0))
        QCOMPARE(lock.error(), QLockFile::LockFailedError);
    QTemporaryDir other;
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(variable, other.path());
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(STAVEX_PROGRAM_DIR "/stavex-pro"), {});
    const bool ended = second.waitForFinished(20000);
    if (!ended) {
        second.kill();
        second.waitForFinished(10000);
    }
    QVERIFY2(ended, "the second copy kept running");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

int main(int argc, char **argv) {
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
