/*
 * Runs the built program as a child process and compares its exit code, output streams and files
 * with results made in this process. The expected side comes from a main window driven by object
 * names, from the core functions, or from fixed numbers in the test rows. Jobs are built by the
 * program itself through --add-to, then read back, changed or cut short for a further run.
 * Refusals differ by code: 2 for bad input, 3 for a file or folder that cannot be read or written.
 * Three tests instead watch a running window open a job, two of them with its event loop turning.
 */
#include "app/commandline.h"
#include "app/form1.h"
#include "app/jobhandover.h"
#include "app/startup.h"
#include "base/userstore.h"
#include "calc/calcrun.h"
#include "calc/jobbuylist.h"
#include "calc/jobscript.h"
#include "results/calculators.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/reportfile.h"
#include "results/slotfile.h"
#include "results/ui/jobactions.h"
#include "testsupport_gui.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <thread>
#include <unistd.h>

using namespace stavex;

namespace {

using SlotMap = QMap<int, double>;

// The directory macro is joined to the file name by literal concatenation, so the build has to
// define it as a quoted string.
QString program() {
    return QStringLiteral(STAVEX_PROGRAM_DIR "/stavex-pro");
}

// The program's environment on a machine without a display.
QProcessEnvironment headless() {
    // The rest of this process's environment is passed on as it stands at the call, so variables
    // set earlier by the test reach the child as well.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// A code of -1 stands for a run that did not start, timed out or crashed; no test expects it, so
// such a run fails the comparison of codes. errLines counts line ends, so text without a final
// newline does not add a line.
struct Outcome {
    int code = -1;
    QByteArray out;
    QByteArray err;
    // The lines of the standard error.
    int errLines() const { return err.isEmpty() ? 0 : int(err.count('\n')); }
};

Outcome runProgram(const QStringList &arguments, const QString &folder = {}) {
    QProcess p;
    p.setProcessEnvironment(headless());
    // Without a folder the child inherits the working directory of the test, which matters for
    // arguments with relative paths.
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program(), arguments);
    Outcome o;
    // Blocks for up to 60 s without turning the event loop, so it must not be used for a run that
    // needs an answer from a window in this process. On failure the streams stay empty, and a
    // child still running is killed when p is destroyed.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return o;
    o.code = p.exitCode();
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    return o;
}

// The bytes of a slot file holding values, 0 in every other slot.
QByteArray slotFileBytes(const SlotMap &values) {
    // Every byte starts at zero, which is also how the double 0.0 is stored, so slots left out of
    // the map need no writing.
    QByteArray bytes(kSlotFileSize, '\0');
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const double v = it.value();
        // The key is the record's index from zero: slot 4 starts at byte 4 * kSlotRecordSize. The
        // value goes in as a little-endian double whatever the machine's own order. Keys have to
        // lie within the file, as the offset is not checked here.
        qToLittleEndian(v, bytes.data() + it.key() * kSlotRecordSize);
    }
    return bytes;
}

// A job "a.stavexjob" in folder of the calculations named, each at its start
// values, added on the command line; empty when a run failed.
QString jobOf(const test::ProgramFolder &folder, const QStringList &calculators) {
    // The runs share one file, each adding an entry to what the run before left, so the entries
    // stand in the order of the list. The file name is fixed, and secondStartHandsItsJobOver
    // relies on it.
    const QString job = folder.file(QStringLiteral("a.stavexjob"));
    for (const QString &calculator : calculators)
        if (runProgram({QStringLiteral("--calc"), calculator, QStringLiteral("--folder"),
                        folder.path(), QStringLiteral("--add-to"), job})
                .code != 0)
            return {};
    return job;
}

// A job as the reader returns it, every entry's time left out.
JobData withoutTimes(JobData job) {
    // Works on the copy taken by value, so the caller's job keeps its times. Two jobs calculated
    // at different moments could not compare equal otherwise.
    for (TotalEntry &e : job.entries)
        e.when = {};
    return job;
}

// A run of the program whose file dialogs the test answers.
struct Window {
    // Only run is set in the initializer list; main and jobs take theirs from the members declared
    // before them. startRun gets the options before the answers below are installed, so anything
    // it does while starting does not go through them.
    explicit Window(const RunOptions &options = test::quietOptions())
        : run(startRun(folder.path(), options)) {
        main->drawingBox()->setChecked(false);
        // Whatever the request, the dialog is answered with the current nextFile, so a test sets
        // that before each save or export. The lambda keeps this, so a Window has to stay where it
        // was built.
        jobs->setFileNameProvider([this](JobActions::FileRequest, QWidget *) { return nextFile; });
        jobs->setQuestion([](QWidget *, const QString &) { return QMessageBox::No; });
    }
    // The order of these members matters: startRun needs the folder's path, main needs run, and
    // jobs needs main. On destruction the order is reversed, so the run ends while its work folder
    // still exists.
    test::ProgramFolder folder;
    std::unique_ptr<Run> run;
    TForm1 *main = run->form1();
    JobActions *jobs = main->findChild<JobActions *>();
    QString nextFile;

    void type(const char *field, const QString &text) {
        // The field is found by object name at any depth below the form. The name has to exist,
        // because findChild returns null for an unknown one.
        main->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
    }
    void press(const char *button) {
        main->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    SlotValues total() const {
        // Reads the running total from the work folder's file and not from the window's memory, so
        // the tests compare what was really written to disk.
        return ResultSlotFile(folder.file(kRunningTotalFileName), i18n::Lang::Ru).readAll();
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so its effect is in place before any window
    // or child program starts.
    void initTestCase() { test::isolateUserStore(); }
    void jobAndEstimateAreTheWindows();
    void estimateInCurrencyAndLanguageAsked();
    void ratesOverTheJobs();
    void pdfWithoutDisplay();
    void calculationsReproduceWorkedExamples_data();
    void calculationsReproduceWorkedExamples();
    void cutJobIsRefused();
    void unwritableOutputWritesNothing_data();
    void unwritableOutputWritesNothing();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void helpListsEveryInput();
    void buyListOfAJobAndOfOneCalculation();
    void jobFileOpensAtStart();
    void jobHandedOverOpensInTheRunningWindow();
    void secondStartHandsItsJobOver();
};

// Two calculations added on the command line make the job the window saves
// for the same calculations, and its CSV is the window's export byte for byte.
void TestCommandLine::jobAndEstimateAreTheWindows() {
    Window w;
    // The four fields match --a, --b, --h and --board-width of the first run below. Decimal commas
    // and points are mixed on both sides, so both have to be accepted in both places.
    w.type("Edit9", QStringLiteral("5"));
    w.type("Edit10", QStringLiteral("3,5"));
    w.type("Edit11", QStringLiteral("2.7"));
    w.type("Edit6", QStringLiteral("12,5")); // cm
    // Each calculation is followed by a press that adds it to the total. The two pairs have to
    // come in the order of the program runs below, room and then floor, since the jobs are
    // compared entry by entry.
    w.press("AdvGlowButton5");
    w.press("AdvGlowButton_1");
    w.press("AdvGlowButton1");
    w.press("AdvGlowButton_1");
    w.nextFile = w.folder.file(QStringLiteral("window.stavexjob"));
    QVERIFY(w.jobs->saveJobAs());

    test::ProgramFolder cli;
    // The file does not exist yet: the first --add-to creates it and the second adds to it.
    // "--b=3,5" also covers the form with an equals sign, next to options with a separate value.
    const QString job = cli.file(QStringLiteral("cli.stavexjob"));
    const QStringList common{QStringLiteral("--lang"), QStringLiteral("ru"),
                             QStringLiteral("--folder"), cli.path()};
    Outcome o =
        runProgram(common + QStringList{QStringLiteral("--calc"), QStringLiteral("room"),
                                        QStringLiteral("--a"), QStringLiteral("5"),
                                        QStringLiteral("--b=3,5"), QStringLiteral("--h"),
                                        QStringLiteral("2.7"), QStringLiteral("--board-width"),
                                        QStringLiteral("12,5"), QStringLiteral("--add-to"), job});
    QVERIFY2(o.code == 0, o.err.constData());
    o = runProgram(common + QStringList{QStringLiteral("--calc"), QStringLiteral("floor"),
                                        QStringLiteral("--add-to"), job});
    QVERIFY2(o.code == 0, o.err.constData());
    QVERIFY(o.err.isEmpty());

    const JobData windowJob = readJobFile(w.nextFile, i18n::Lang::Ru);
    const JobData cliJob = readJobFile(job, i18n::Lang::Ru);
    QCOMPARE(cliJob.entries.size(), std::size_t(2));
    QVERIFY(withoutTimes(cliJob) == withoutTimes(windowJob));
    // The times left out of the comparison are checked here on their own: each has to lie within
    // two minutes of now, before or after.
    for (const TotalEntry &e : cliJob.entries)
        QVERIFY(std::abs(e.when.secsTo(QDateTime::currentDateTime())) < 120);

    // The window opens the job and exports it.
    QVERIFY(w.jobs->openJobFile(job, false));
    // The window now holds the job made by the program, so both exports start from the same data.
    // The name has to be set before the export asks for it.
    w.nextFile = w.folder.file(QStringLiteral("window.csv"));
    QVERIFY(w.jobs->exportEstimate());
    const QString csv = cli.file(QStringLiteral("cli.csv"));
    o = runProgram({QStringLiteral("--job"), job, QStringLiteral("--estimate"), csv,
                    QStringLiteral("--lang"), QStringLiteral("ru")});
    QVERIFY2(o.code == 0, o.err.constData());
    QVERIFY(o.err.isEmpty() && o.out.isEmpty());
    QCOMPARE(test::fileBytes(csv), test::fileBytes(w.nextFile));
    // Equal files alone would not show the language, since both could be in English; the UTF-8
    // bytes of a Russian word settle it.
    QVERIFY(test::fileBytes(csv).contains("\xd0\x98\xd1\x82\xd0\xbe\xd0\xb3")); // "Итог"
}

// The job is priced with its own prices and currency names; --currency and
// --lang choose as the window's currency buttons and language would.
void TestCommandLine::estimateInCurrencyAndLanguageAsked() {
    test::ProgramFolder folder;
    const QString job = jobOf(folder, {QStringLiteral("wall")});
    QVERIFY(!job.isEmpty());
    JobData data = readJobFile(job, i18n::Lang::Eng);
    QCOMPARE(data.currencyName1, QStringLiteral("RUB"));
    // Prices and names of the job's own, unlike the work folder's.
    for (PriceRecord &p : data.prices)
        p.SecondCurrencyPrice += 3;
    // The semicolon is also the separator of the CSV, so the name has to come through the writer
    // without being split into two fields.
    data.currencyName2 = QStringLiteral("EUR;x");
    writeJobFile(job, data, i18n::Lang::Eng);
    // The run below gets no --folder and this price file is gone, so the raised prices can reach
    // the estimate only from the job.
    QFile::remove(folder.file(QLatin1String(kPriceFileName)));

    const QString csv = folder.file(QStringLiteral("e.csv"));
    const Outcome o = runProgram({QStringLiteral("--job"), job, QStringLiteral("--currency"),
                                  QStringLiteral("2"), QStringLiteral("--estimate"), csv});
    QVERIFY2(o.code == 0, o.err.constData());
    // The expected file is built from the changed job by the core: --currency 2 stands for the
    // second currency, and English is what the program has to choose when no --lang is given.
    EstimateInput input;
    input.total = data.total;
    input.prices = data.prices;
    input.currency = Currency::Second;
    input.languageCode = QStringLiteral("eng");
    input.currencyName1 = data.currencyName1;
    input.currencyName2 = data.currencyName2;
    QCOMPARE(test::fileBytes(csv),
             estimateCsv(buildEstimate(input), data.currencyName2, i18n::Lang::Eng));
}

// --labour, --markup and --vat price the job's work over its own rates; a job
// that keeps rates is quoted with them.
void TestCommandLine::ratesOverTheJobs() {
    test::ProgramFolder folder;
    const QString job = jobOf(folder, {QStringLiteral("room")});
    QVERIFY(!job.isEmpty());
    const QString csv = folder.file(QStringLiteral("e.csv"));
    // Returns the estimate's text, or the error text when the run fails, so that a failed check
    // prints the reason. The same CSV is overwritten by each call.
    const auto estimate = [&](const QStringList &more) {
        const Outcome o =
            runProgram(QStringList{QStringLiteral("--job"), job, QStringLiteral("--estimate"), csv,
                                   QStringLiteral("--lang"), QStringLiteral("ru")} +
                       more);
        return o.code == 0 ? QString::fromUtf8(test::fileBytes(csv)) : QString::fromUtf8(o.err);
    };
    QVERIFY(!estimate({}).contains(QStringLiteral("НДС")));
    // The 264 is the start room's labour: a ceiling of 5 x 4 = 20 m² at 5 gives 100, and walls of
    // 18 m x 2.5 m less 2 for the window and 2 for the door, 41 m², at 4 give 164.
    const QString quoted =
        estimate({QStringLiteral("--labour"), QStringLiteral("ceiling=5,walls=4"),
                  QStringLiteral("--vat"), QStringLiteral("20")});
    QVERIFY2(quoted.contains(QStringLiteral("\r\nработы итого;;;;264,00;")), qPrintable(quoted));
    QVERIFY(quoted.contains(QStringLiteral("\r\nНДС 20 %;;;;")));
    // The job is read again after the quoted run. The rates given as options belong to that one
    // estimate, so the file must not hold the wall rate; the last check of this test depends on
    // it.
    JobData data = readJobFile(job, i18n::Lang::Eng);
    data.quote.rate(LabourKind::Ceiling) = {5, 5};
    data.quote.materialsMarkup = 10;
    writeJobFile(job, data, i18n::Lang::Eng);
    // Only the labour markup is given here, and it has to join the job's kept rates instead of
    // replacing them. The ceiling's 20 m² at 5 make 100, 50 % of that is 50, and the materials
    // markup of 10 % stays.
    const QString kept = estimate({QStringLiteral("--markup"), QStringLiteral("labour=50")});
    QVERIFY2(kept.contains(QStringLiteral("\r\nработы: обшивка потолка;20,00;м²;5,00;100,00;")),
             qPrintable(kept));
    QVERIFY(kept.contains(QStringLiteral("\r\nнаценка на материалы 10 %;;;;")));
    QVERIFY(kept.contains(QStringLiteral("\r\nнаценка на работы 50 %;;;;50,00;")));
    // The walls have no rate in the job, so they get no line in the estimate.
    QVERIFY(!kept.contains(QStringLiteral("обшивка стен")));
}

// A PDF is made on a machine without a display, with the layout of the work folder.
void TestCommandLine::pdfWithoutDisplay() {
    test::ProgramFolder folder;
    const QString job = jobOf(folder, {QStringLiteral("ceiling")});
    QVERIFY(!job.isEmpty());
    const QString pdf = folder.file(QStringLiteral("e.pdf"));
    Outcome o = runProgram({QStringLiteral("--job"), job, QStringLiteral("--estimate"), pdf,
                            QStringLiteral("--folder"), folder.path()});
    QVERIFY2(o.code == 0, o.err.constData());
    // Only the signature at the start is checked, as the rest of a PDF is not compared here.
    QVERIFY(test::fileBytes(pdf).startsWith("%PDF"));

    // Without the layout nothing is written: a file that cannot be read.
    QFile::remove(folder.file(QStringLiteral("projectgvs.rav")));
    const QString other = folder.file(QStringLiteral("f.pdf"));
    o = runProgram({QStringLiteral("--job"), job, QStringLiteral("--estimate"), other,
                    QStringLiteral("--folder"), folder.path()});
    // Code 3, not 2: the arguments and the job are good, and it is a file needed for the work that
    // cannot be read.
    QCOMPARE(o.code, 3);
    QCOMPARE(o.errLines(), 1);
    QVERIFY(!QFile::exists(other));
}

void TestCommandLine::calculationsReproduceWorkedExamples_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SlotMap>("expectedSlots");
    // Splits at every single space, so a value within a row must not contain one.
    const auto args = [](const char *text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    // The next row types out the start values of this one, with a board length of 5,95 m and a
    // width of 10 cm, and so expects the same slots. A change of a start value would make the two
    // rows differ.
    QTest::newRow("room at its start values")
        << args("--calc room")
        << SlotMap{{1, 22}, {2, 9}, {3, 25}, {4, 134}, {9, 99}, {10, 326}, {11, 384}, {12, 1139}};
    QTest::newRow("room typed out, decimal comma, width in cm")
        << args("--calc room --a 5 --b 4 --h 2,5 --window 2 --door 2.0 --board-length 5,95 "
                "--board-width 10 --cutting 1 --crabs 0")
        << SlotMap{{1, 22}, {2, 9}, {3, 25}, {4, 134}, {9, 99}, {10, 326}, {11, 384}, {12, 1139}};
    QTest::newRow("ceiling, cutting off")
        << args("--calc ceiling --cutting 0")
        << SlotMap{{2, 7}, {3, 6}, {4, 34}, {9, 36}, {10, 93}, {11, 126}, {12, 289}};
    // The only row in Russian; the test finds the language by looking for the word "ru" among the
    // arguments.
    QTest::newRow("ceiling, wood on laths")
        << args("--calc ceiling --a 6 --b 3 --board-length 2.5 --board-width 8,6 "
                "--batten-spacing 0.6 --material 3 --frame 2 --lang ru")
        << SlotMap{{6, 84}, {7, 14}, {11, 123}, {13, 350}, {14, 350}};
    QTest::newRow("wall") << args("--calc wall") << SlotMap{{1, 5},   {3, 5},   {4, 20},  {9, 10},
                                                            {10, 54}, {11, 50}, {12, 170}};
    QTest::newRow("floor") << args("--calc floor --a 5 --b 5 --layer 5") << SlotMap{{15, 6}};
}

// The slot file is the window's "Rez1bl.txt" of the calculation; the report
// is its report file.
void TestCommandLine::calculationsReproduceWorkedExamples() {
    QFETCH(QStringList, arguments);
    // The alias SlotMap is needed here: the comma in QMap<int, double> would be taken by the macro
    // as a separator between its arguments.
    QFETCH(SlotMap, expectedSlots);
    QTemporaryDir dir;
    const QString slotPath = dir.filePath(QStringLiteral("slots.txt"));
    const QString reportPath = dir.filePath(QStringLiteral("report.txt"));
    const Outcome o = runProgram(arguments + QStringList{QStringLiteral("--slots"), slotPath,
                                                         QStringLiteral("--report"), reportPath});
    QVERIFY2(o.code == 0, o.err.constData());
    QVERIFY(o.err.isEmpty() && o.out.isEmpty());
    // Compares the whole file, so a value in a slot that the row does not list fails the test as
    // well.
    QCOMPARE(test::fileBytes(slotPath), slotFileBytes(expectedSlots));

    // The same calculation through the core, its time line left out.
    const i18n::Lang lang =
        arguments.contains(QStringLiteral("ru")) ? i18n::Lang::Ru : i18n::Lang::Eng;
    // The expected report is made from the same arguments in this process. This comparison covers
    // the wording and the order of the lines, while the slot table above fixes the numbers
    // independently.
    CommandLine parsed = parseCommandLine(arguments);
    QVERIFY(parsed.calculator);
    const CalculationInputs inputs = commandInputs(*parsed.calculator, parsed.inputs, lang);
    SharedState state;
    state.LanguageCode = parsed.languageCode;
    QStringList expected = calc::runCalculation(inputs, state, {}, {}).report;
    QStringList written = readReportFile(reportPath, lang);
    // The sizes are compared first, so a missing or extra line shows up before the last line is
    // dropped from both lists.
    QCOMPARE(written.size(), expected.size());
    // The floor's report is compared whole. The others end with the time of the calculation, which
    // differs between the program's run and this one.
    if (arguments.contains(QStringLiteral("floor"))) {
        QCOMPARE(written, expected);
    } else {
        written.removeLast();
        expected.removeLast();
        QCOMPARE(written, expected);
    }
    QVERIFY(test::fileBytes(reportPath).endsWith("\r\n"));

    // Without files to write the report is printed.
    const Outcome printed = runProgram(arguments);
    QCOMPARE(printed.code, 0);
    // Only the first line is compared, because the end of the printed report holds the time of
    // another run.
    QCOMPARE(QString::fromUtf8(printed.out).split(QLatin1Char('\n')).first(), expected.first());
}

// A job cut short anywhere is refused as bad input, and no estimate is written.
void TestCommandLine::cutJobIsRefused() {
    test::ProgramFolder folder;
    const QString job = jobOf(folder, {QStringLiteral("room"), QStringLiteral("floor")});
    QVERIFY(!job.isEmpty());
    const QByteArray whole = test::fileBytes(job);
    // With more than 100 bytes the loop below makes at least 11 cuts, at 0, 10 and so on up to
    // 100, so a tiny job cannot make the test pass for nothing.
    QVERIFY(whole.size() > 100);
    const QString out = folder.file(QStringLiteral("e.csv"));
    // The whole job has to work first, otherwise the refusals below would prove nothing about the
    // cuts. Its estimate is then removed, because the last check expects that no cut job wrote
    // one.
    QCOMPARE(runProgram({QStringLiteral("--job"), job, QStringLiteral("--estimate"), out}).code, 0);
    QFile::remove(out);

    // Several programs at once keep the test short.
    constexpr int kAtOnce = 6;
    std::vector<std::unique_ptr<QProcess>> running;
    QStringList failures;
    // Failures are collected as text because a QVERIFY in a lambda would leave only the lambda.
    // The result of the wait is not needed: exit status, exit code and the count of error lines
    // decide, and exactly one line with code 2 is expected.
    const auto finish = [&] {
        for (auto &p : running) {
            p->waitForFinished(60000);
            const QByteArray err = p->readAllStandardError();
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 2 ||
                err.count('\n') != 1)
                failures << QStringLiteral("%1: exit %2, %3")
                                .arg(p->property("cut").toInt())
                                .arg(p->exitCode())
                                .arg(QString::fromUtf8(err));
        }
        running.clear();
    };
    // The first cut gives an empty file. The bound is strict, so the whole job is never among the
    // cuts.
    for (qsizetype cut = 0; cut < whole.size(); cut += 10) {
        const QString path = folder.file(QStringLiteral("cut%1.stavexjob").arg(cut));
        test::writeFile(path, whole.left(cut));
        auto p = std::make_unique<QProcess>();
        // Kept on the process so that finish can name the length that failed.
        p->setProperty("cut", int(cut));
        p->setProcessEnvironment(headless());
        // All the runs name the same output file. That does not disturb them, since none of them
        // may write it.
        p->start(program(), {QStringLiteral("--job"), path, QStringLiteral("--estimate"), out});
        running.push_back(std::move(p));
        // Waits for the whole batch before starting the next one, so no more than six programs run
        // at a time.
        if (running.size() == kAtOnce)
            finish();
    }
    // Takes the last batch when it is not full: 11 cuts make one batch of six and one of five.
    finish();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(!QFile::exists(out));
}

void TestCommandLine::unwritableOutputWritesNothing_data() {
    QTest::addColumn<QString>("option"); // the output that cannot be written
    QTest::addColumn<QString>("where");  // "missing": its folder is missing, "folder": a folder
    QTest::newRow("estimate into a missing folder") << "--estimate"
                                                    << "missing";
    QTest::newRow("estimate onto a folder") << "--estimate"
                                            << "folder";
    QTest::newRow("slots into a missing folder") << "--slots"
                                                 << "missing";
    QTest::newRow("report onto a folder") << "--report"
                                          << "folder";
    QTest::newRow("job into a missing folder") << "--add-to"
                                               << "missing";
    // Root may write into a folder without write permission, so for root this row would find no
    // failure and is left out.
    if (::geteuid() != 0)
        QTest::newRow("report into a read-only folder") << "--report"
                                                        << "readonly";
}

// A file that cannot be written exits 3 with one line and writes no file at all,
// not even the outputs that could have been written.
void TestCommandLine::unwritableOutputWritesNothing() {
    QFETCH(QString, option);
    QFETCH(QString, where);
    test::ProgramFolder folder;
    const QString job = jobOf(folder, {QStringLiteral("room")});
    QVERIFY(!job.isEmpty());
    // Kept to show at the end that a job which was to be added to has not changed by a single
    // byte.
    const QByteArray jobBefore = test::fileBytes(job);
    QTemporaryDir out;
    // The folder in this path is never created; the other two cases replace the target below.
    QString target = out.filePath(QStringLiteral("missing/out.csv"));
    if (where == QLatin1String("folder")) {
        target = out.filePath(QStringLiteral("taken.csv"));
        QVERIFY(QDir().mkdir(target));
    } else if (where == QLatin1String("readonly")) {
        // Reading and entering the folder stay allowed and only writing is not, so the path
        // resolves and it is the creation of the file that fails.
        QVERIFY(QDir().mkdir(out.filePath(QStringLiteral("ro"))));
        QFile::setPermissions(out.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::ExeOwner);
        target = out.filePath(QStringLiteral("ro/out.txt"));
    }
    // An estimate is made from a job and the other outputs from a calculation, and the program
    // refuses to mix the two, so the arguments take one of two forms.
    QStringList arguments;
    if (option == QLatin1String("--estimate"))
        arguments = {QStringLiteral("--job"), job, option, target};
    else
        arguments = {QStringLiteral("--calc"),
                     QStringLiteral("room"),
                     QStringLiteral("--folder"),
                     folder.path(),
                     option,
                     target};
    // The other outputs of a calculation could be written, and are not.
    const QString slotPath = out.filePath(QStringLiteral("s.txt"));
    // Adds the outputs that are not under test, both with good paths. A bad --report thus comes
    // with --slots and --add-to, while a bad --slots comes with --add-to alone. The program has to
    // find the bad one before it leaves any of the others behind.
    if (option != QLatin1String("--estimate")) {
        if (option != QLatin1String("--slots"))
            arguments << QStringLiteral("--slots") << slotPath;
        if (option != QLatin1String("--add-to"))
            arguments << QStringLiteral("--add-to") << job;
    }
    const Outcome o = runProgram(arguments);
    QCOMPARE(o.code, 3);
    QCOMPARE(o.errLines(), 1);
    QVERIFY(o.out.isEmpty());
    // Asks for a file and not for mere existence, since in the "folder" case the target does
    // exist, as a folder.
    QVERIFY(!QFileInfo(target).isFile());
    QVERIFY(!QFile::exists(slotPath));
    QCOMPARE(test::fileBytes(job), jobBefore);
}

void TestCommandLine::badInputIsRefused_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("code");
    QTest::newRow("unknown option") << "--calc room --bogus 1" << 2;
    QTest::newRow("option of another calculator") << "--calc floor --h 2" << 2;
    // Counts carried over from another calculation are inputs of the calculator but not options;
    // helpListsEveryInput expects them to be absent from the help too.
    QTest::newRow("carried count is no option") << "--calc room --ceiling-boards 3" << 2;
    QTest::newRow("not a number") << "--calc room --a 5x" << 2;
    QTest::newRow("two separators") << "--calc wall --h 2,5.1" << 2;
    QTest::newRow("code out of range") << "--calc room --material 4" << 2;
    QTest::newRow("flag out of range") << "--calc ceiling --cutting 2" << 2;
    QTest::newRow("unknown calculator") << "--calc moon" << 2;
    QTest::newRow("option given twice") << "--calc room --a 5 --a 6" << 2;
    QTest::newRow("value missing") << "--calc room --a" << 2;
    // No a.stavexjob exists in the test's folder, and the rows naming it still expect 2 and not
    // the 3 of a missing file. Options therefore have to be judged before the job is opened.
    QTest::newRow("calculation option with a job") << "--job a.stavexjob --slots s.txt" << 2;
    QTest::newRow("job option with a calculation") << "--calc room --currency 2" << 2;
    QTest::newRow("job and calculation") << "--job a.stavexjob --calc room" << 2;
    QTest::newRow("nothing to do") << "--lang ru" << 2;
    QTest::newRow("unknown language") << "--calc room --lang de" << 2;
    QTest::newRow("unknown currency") << "--job a.stavexjob --currency 3" << 2;
    QTest::newRow("unknown export type") << "--job a.stavexjob --estimate e.txt" << 2;
    QTest::newRow("unknown buy list type") << "--calc room --buy-list b.pdf" << 2;
    QTest::newRow("unknown kind of work") << "--job a.stavexjob --labour roof=1" << 2;
    QTest::newRow("negative rate") << "--job a.stavexjob --labour ceiling=-1" << 2;
    QTest::newRow("rate without value") << "--job a.stavexjob --labour ceiling" << 2;
    QTest::newRow("work given twice") << "--job a.stavexjob --labour walls=1,walls=2" << 2;
    QTest::newRow("markup not a number") << "--job a.stavexjob --markup materials=5x" << 2;
    QTest::newRow("vat beyond") << "--job a.stavexjob --vat 2000" << 2;
    QTest::newRow("rates with a calculation") << "--calc room --vat 20" << 2;
    // A job path on its own opens the window, as jobFileOpensAtStart shows, but beside an option
    // it is refused.
    QTest::newRow("a job file among options") << "--lang ru a.stavexjob" << 2;
    // Each option is valid by itself here; it is the calculation that cannot be done with these
    // values. It counts as bad input, and s.txt must not appear.
    QTest::newRow("calculation stops")
        << "--calc ceiling --b 0,5 --batten-spacing 0.5 --slots s.txt" << 2;
    // The file is there and is valid JSON, so the refusal rests on its content and gives 2. The
    // next two rows name things that do not exist and give 3.
    QTest::newRow("job that is no job") << "--job notajob.stavexjob --estimate e.csv" << 2;
    QTest::newRow("job that is missing") << "--job missing.stavexjob --estimate e.csv" << 3;
    QTest::newRow("work folder that is missing")
        << "--calc room --folder missing --add-to new.stavexjob" << 3;
}

// Each refusal prints one line on the standard error and writes nothing.
void TestCommandLine::badInputIsRefused() {
    QFETCH(QString, arguments);
    QFETCH(int, code);
    QTemporaryDir dir;
    // Written before the folder is listed, so the file belongs to the state that has to be the
    // same afterwards.
    test::writeFile(dir.filePath(QStringLiteral("notajob.stavexjob")), "{\"format\": 1}");
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The folder of the test is the working directory, so relative names such as s.txt or
    // new.stavexjob would land in it and be seen by the second listing.
    const Outcome o = runProgram(arguments.split(QLatin1Char(' ')), dir.path());
    QCOMPARE(o.code, code);
    QCOMPARE(o.errLines(), 1);
    QVERIFY(o.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The help names every input of every calculator but the carried counts, in
// English by default and in Russian when asked.
void TestCommandLine::helpListsEveryInput() {
    const Outcome o = runProgram({QStringLiteral("--help")});
    QCOMPARE(o.code, 0);
    QVERIFY(o.err.isEmpty());
    const QString help = QString::fromUtf8(o.out);
    QVERIFY(help.startsWith(QStringLiteral("Usage:")));
    for (const CalculatorSpec &spec : calculatorTable())
        for (const CalculatorInput &input : spec.inputs) {
            // The space after the name keeps a short option from being found inside a longer one:
            // "--a" also begins "--add-to", but "--a " does not.
            const QString option = QStringLiteral("--%1 ").arg(QLatin1String(input.name));
            // Works in both directions: an ordinary input has to be in the help, and a carried one
            // must not be.
            QCOMPARE(help.contains(option), input.kind != InputKind::Carried);
        }
    // These options are not inputs of a calculator, so the table above does not cover them and
    // they are listed by hand.
    for (const char *option : {"--job", "--estimate", "--currency", "--calc", "--slots", "--report",
                               "--add-to", "--lang", "--folder"})
        QVERIFY2(help.contains(QLatin1String(option)), option);

    const Outcome ru =
        runProgram({QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("ru")});
    QCOMPARE(ru.code, 0);
    QVERIFY(QString::fromUtf8(ru.out).startsWith(QStringLiteral("Использование:")));
}

// A job file given to the window opens once it is up, as "Открыть работу..." would.
void TestCommandLine::jobFileOpensAtStart() {
    test::ProgramFolder other;
    const QString job = jobOf(other, {QStringLiteral("wall")});
    QVERIFY(!job.isEmpty());
    // A single argument that is a job path selects the window, and the path is passed on in
    // jobToOpen.
    const CommandLine command = parseCommandLine({job});
    QCOMPARE(command.mode, CommandLine::Mode::Window);
    RunOptions options = test::quietOptions();
    options.jobFile = command.jobToOpen;
    Window w(options);
    // Checked without waiting: the job has to be open by the time the window has been built.
    QCOMPARE(w.jobs->jobPath(), job);
    QCOMPARE(w.total(), readJobFile(job, i18n::Lang::Ru).total);
    QCOMPARE(w.jobs->entries().size(), std::size_t(1));
}

// The running window takes a job file handed over through its socket, opens it
// and comes to the front; what is not a short path of a regular file is refused.
void TestCommandLine::jobHandedOverOpensInTheRunningWindow() {
    QTemporaryDir sockets;
    test::ProgramFolder other;
    const QString job = jobOf(other, {QStringLiteral("floor")});
    QVERIFY(!job.isEmpty());
    RunOptions options = test::quietOptions();
    // The socket gets a folder of its own, declared before the window and so outliving it. This
    // keeps the test away from the path a real copy of the program would use.
    options.jobHandOverSocket = sockets.filePath(QStringLiteral("jobs"));
    Window w(options);
    // Minimized on purpose, so that the later check can tell whether taking a job brings the
    // window up.
    w.main->showMinimized();

    // The sender waits for the answer, so it runs beside the window's event loop.
    const auto handOver = [&](const QString &path) {
        // done is atomic because this thread polls it while the sender runs. taken is a plain
        // bool: the sender sets it before done, and it is read only after the join.
        std::atomic<bool> done{false};
        bool taken = false;
        QString error;
        std::thread sender([&] {
            taken = handOverJob(options.jobHandOverSocket, path, &error);
            done = true;
        });
        const QDeadlineTimer deadline(20000);
        // Turns the event loop in steps of up to 10 ms so the window can answer the sender, for 20
        // s at most. After that the join still waits for the sender, which uses this function's
        // local variables.
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        sender.join();
        return taken;
    };
    QVERIFY(!handOver(other.path())); // a folder
    QVERIFY(!handOver(other.file(QStringLiteral("missing.stavexjob"))));
    // Neither refused path may have opened anything; without this check a job opened by mistake
    // would be hidden by the good one below.
    QVERIFY(w.jobs->jobPath().isEmpty());

    QVERIFY(handOver(job));
    // Waits with the event loop turning, since the answer to the sender may come before the job is
    // open.
    QTRY_COMPARE(w.jobs->jobPath(), job);
    QVERIFY(!w.main->isMinimized());
    QCOMPARE(w.total(), readJobFile(job, i18n::Lang::Ru).total);

    // A line far longer than a path is cut off.
    QLocalSocket socket;
    socket.connectToServer(options.jobHandOverSocket);
    QVERIFY(socket.waitForConnected(2000));
    // Sent without a line end and 100 bytes over the limit, so the window cannot wait for the line
    // to finish and has to drop the connection by length alone.
    socket.write(QByteArray(JobHandOver::kMaxPathBytes + 100, 'a'));
    socket.flush();
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    // The job opened before has to stay open after the connection is dropped.
    QCOMPARE(w.jobs->jobPath(), job);
}

// A second start with a job file, while this process holds the user's lock as
// a running copy does, hands the job over and ends.
void TestCommandLine::secondStartHandsItsJobOver() {
    // Declared first and so released last: the lock is held for as long as the window and the
    // second program exist. If it cannot be taken, the test is skipped, because another holder
    // would get in the way of the second start.
    InstanceLock lock;
    if (lock.take(instanceLockPath()) != InstanceLock::State::Taken)
        QSKIP("the user's single-copy lock is held elsewhere");
    test::ProgramFolder other;
    const QString job = jobOf(other, {QStringLiteral("room")});
    QVERIFY(!job.isEmpty());
    RunOptions options = test::quietOptions();
    // The second program is told no socket and works out the path itself, so the window has to
    // listen on the standard one. The next line expects it to be in the folder of the lock file or
    // below.
    options.jobHandOverSocket = jobHandOverPath();
    QVERIFY(options.jobHandOverSocket.startsWith(QFileInfo(instanceLockPath()).absolutePath()));
    Window w(options);

    QProcess second;
    QProcessEnvironment env = headless();
    // headless() has removed the platform variable. This start takes the path of the window, which
    // needs a Qt platform, and "offscreen" is one that works without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(other.path());
    // The name is relative to the second program's working directory, while the window is expected
    // to hold the full path. The sender therefore has to resolve it before handing it over.
    second.start(program(), {QStringLiteral("a.stavexjob")});
    // This wait has to come before the one for the process to end: it turns the event loop through
    // which the window takes the job, and waitForFinished does not.
    QTRY_COMPARE_WITH_TIMEOUT(w.jobs->jobPath(), job, 60000);
    // It may have ended already while the window took the job.
    const bool finished = second.state() == QProcess::NotRunning || second.waitForFinished(60000);
    if (!finished)
        second.kill();
    QVERIFY2(finished, second.readAllStandardError().constData());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    // Handing the job over counts as success, so the second copy ends with 0 although it opened no
    // window of its own.
    QCOMPARE(second.exitCode(), 0);
}

// The buy list of one calculation and of a job: the example room's bars
// (5 x 4 x 2.7 m, plastic on profiles), and a job's list as the core lists it.
void TestCommandLine::buyListOfAJobAndOfOneCalculation() {
    test::ProgramFolder folder;
    const QString one = folder.file(QStringLiteral("one.json"));
    const Outcome calc =
        runProgram({QStringLiteral("--calc"), QStringLiteral("room"), QStringLiteral("--h"),
                    QStringLiteral("2.7"), QStringLiteral("--folder"), folder.path(),
                    QStringLiteral("--buy-list"), one});
    QCOMPARE(calc.code, 0);
    // A missing key gives an empty object and then 0 or false, so an incomplete file fails at the
    // comparisons and does not stop the chain.
    const QJsonObject materials = QJsonDocument::fromJson(test::fileBytes(one))
                                      .object()
                                      .value(QStringLiteral("materials"))
                                      .toObject();
    const QJsonObject cd60 = materials.value(QStringLiteral("cd60")).toObject();
    QCOMPARE(cd60.value(QStringLiteral("bought_m")).toDouble(), 101.0);
    QCOMPARE(cd60.value(QStringLiteral("joints")).toInt(), 13);
    QVERIFY(cd60.value(QStringLiteral("proved_optimal")).toBool());
    QCOMPARE(materials.value(QStringLiteral("ud27"))
                 .toObject()
                 .value(QStringLiteral("bought_m"))
                 .toDouble(),
             78.0);

    const QString job = jobOf(folder, {QStringLiteral("room"), QStringLiteral("floor")});
    QVERIFY(!job.isEmpty());
    // The ending of the name chooses the format: the list above was asked for as JSON, this one as
    // CSV. badInputIsRefused has a row for an ending that is not taken.
    const QString csv = folder.file(QStringLiteral("job.csv"));
    const Outcome listed = runProgram({QStringLiteral("--job"), job, QStringLiteral("--folder"),
                                       folder.path(), QStringLiteral("--buy-list"), csv});
    QCOMPARE(listed.code, 0);
    const JobData data = readJobFile(job, i18n::Lang::Eng);
    // The core gets the entries, total and currency as the job file holds them, and its list has
    // to match the program's file byte for byte.
    calc::JobBuyInput input;
    input.entries = data.entries;
    input.total = data.total;
    input.currency = data.currency;
    QCOMPARE(test::fileBytes(csv), calc::jobBuyListCsv(calc::makeJobBuyList(input, i18n::Lang::Eng),
                                                       data.entries, i18n::Lang::Eng));
}

// Supplies main() with the application object the windows need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
