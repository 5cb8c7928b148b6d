/*
 * Turns the program's arguments into a CommandLine and carries out the job and calculation
 * commands without a window. parseCommandLine settles the language first, then lets parseInto fill
 * in the options; a refusal there is stored in the result for runCommandLine to tell.
 * runCommandLine makes the application object the command needs and calls runJob or runCalc. Both
 * build their output in memory, check each target path and only then write. Failures travel up as
 * exceptions and become one line on the standard error and an exit code: 2 for bad input, 3 for
 * file access.
 */
#include "app/commandline.h"

#include "app/jobhandover.h"
#include "base/numericinput.h"
#include "base/wholefile.h"
#include "base/workfolder.h"
#include "calc/jobbuylist.h"
#include "calc/jobscript.h"
#include "i18n/base_texts.h"
#include "i18n/cli_texts.h"
#include "i18n/job_texts.h"
#include "i18n/quote_texts.h"
#include "results/estimateexport.h"
#include "results/reportfile.h"
#include "results/reportlayout.h"
#include "results/ui/pdfexport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace stavex {

namespace {

using Kind = CommandError::Kind;

// Never returns, so callers use the value they have just checked without an else, as rateValue
// does with *value.
[[noreturn]] void refuse(const QString &message) {
    throw CommandError(Kind::BadInput, message);
}

// One line on the standard error, whatever the message holds.
void tell(const QString &message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "stavex-pro: %s\n", qUtf8Printable(line));
}

// The options of the calculators' inputs: every input but the carried counts,
// once, in the order of the table.
QStringList inputOptions() {
    QStringList names;
    for (const CalculatorSpec &spec : calculatorTable())
        for (const CalculatorInput &input : spec.inputs)
            if (input.kind != InputKind::Carried && !names.contains(QLatin1String(input.name)))
                names << QLatin1String(input.name);
    return names;
}

// The options besides --help and the calculators' inputs. parseInto refuses a name found in
// neither list, and its last branch takes whatever no earlier branch matched as add-to, so a name
// added here needs its own branch there.
const QStringList &commandOptions() {
    static const QStringList options{
        QStringLiteral("lang"),     QStringLiteral("folder"),   QStringLiteral("job"),
        QStringLiteral("estimate"), QStringLiteral("currency"), QStringLiteral("calc"),
        QStringLiteral("slots"),    QStringLiteral("report"),   QStringLiteral("add-to"),
        QStringLiteral("labour"),   QStringLiteral("markup"),   QStringLiteral("vat"),
        QStringLiteral("buy-list")};
    return options;
}

// A rate or per cent of the command line: a number from 0 to limit, "." or ","
// before its decimals.
double rateValue(const QString &option, const QString &text, double limit, i18n::Lang lang) {
    const std::optional<double> value = parseDecimal(text);
    // Written as !(value >= 0) rather than value < 0 so that a NaN would be refused too. Both 0
    // and limit itself are accepted.
    if (!value || !(*value >= 0) || *value > limit)
        refuse(i18n::quoteText("badValue", lang).arg(option, text).arg(limit, 0, 'f', 0));
    return *value;
}

// "--labour ceiling=R,walls=R" and "--markup materials=P,labour=P": pairs of
// a name of names and a value, each name once.
void parseRates(const QString &option, const QString &value, const QStringList &names, double limit,
                const std::function<void(int, double)> &set, i18n::Lang lang) {
    QSet<QString> given;
    // The comma parts the pairs, so decimals in here need a point: "ceiling=12,5" splits into
    // "ceiling=12" and "5", and the second is refused for having no "=".
    for (const QString &pair : value.split(QLatin1Char(','))) {
        // The name ends at the first "=", and everything after it is the value, so a second "="
        // stays in the value and reaches the number check.
        const QString name = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const int index = static_cast<int>(names.indexOf(name));
        if (!pair.contains(QLatin1Char('=')) || index < 0 || given.contains(name))
            refuse(i18n::cliText("notChoice", lang)
                       .arg(option, pair, names.join(QStringLiteral(", "))));
        given.insert(name);
        set(index, rateValue(option, pair.section(QLatin1Char('='), 1).trimmed(), limit, lang));
    }
}

// The language asked for, looked up first so that every failure is told in it.
QString languageAsked(const QStringList &arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            value = arguments[i].mid(7);
        // A code that is neither of the two is passed over here; parseInto refuses it later, in
        // the language this function settled on.
        if (value == QLatin1String("ru") || value == QLatin1String("eng"))
            return value;
    }
    return QStringLiteral("eng");
}

// Works in two passes: the loop checks each option by itself, and the tests after it check how the
// options go together, so their order on the command line does not matter. It throws at the first
// fault and may leave c partly filled; the mode is set only at the end.
void parseInto(CommandLine &c, const QStringList &arguments, i18n::Lang lang) {
    const QStringList inputs = inputOptions();
    QSet<QString> seen;
    bool help = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--")))
            refuse(i18n::cliText("positional", lang).arg(argument));
        QString name = argument.mid(2);
        QString value;
        // Only the first "=" parts name and value, so "--folder=a=b" names the folder "a=b".
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool inline_ = equals >= 0;
        if (inline_) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        const QString option = QStringLiteral("--") + name;
        // The loop goes on after --help, so a wrong option beside it is still refused. The name is
        // not put in seen, so repeating --help does no harm.
        if (name == QLatin1String("help") && !inline_) {
            help = true;
            continue;
        }
        if (!commandOptions().contains(name) && !inputs.contains(name))
            refuse(i18n::cliText("unknownOption", lang).arg(option));
        // Both spellings count as the same option: "--vat=20 --vat 10" is refused.
        if (seen.contains(name))
            refuse(i18n::cliText("givenTwice", lang).arg(option));
        seen.insert(name);
        if (!inline_) {
            if (i + 1 >= arguments.size())
                refuse(i18n::cliText("missingValue", lang).arg(option));
            // The next argument is the value whatever it looks like, which lets negative numbers
            // through; "--folder --job" names a folder "--job". Moving i on keeps the value from
            // being read as an option.
            value = arguments[++i];
        }
        // Inputs are kept as text, even when empty, and runCalc hands them to commandInputs. This
        // has to stay ahead of the test for an empty value, which holds for the other options
        // only.
        if (inputs.contains(name)) {
            c.inputs.insert(name, value);
            continue;
        }
        if (value.isEmpty())
            refuse(i18n::cliText("missingValue", lang).arg(option));
        if (name == QLatin1String("lang")) {
            if (value != QLatin1String("ru") && value != QLatin1String("eng"))
                refuse(
                    i18n::cliText("notChoice", lang).arg(option, value, QStringLiteral("ru, eng")));
            c.languageCode = value;
        } else if (name == QLatin1String("currency")) {
            if (value != QLatin1String("1") && value != QLatin1String("2"))
                refuse(i18n::cliText("notChoice", lang).arg(option, value, QStringLiteral("1, 2")));
            c.currency = value == QLatin1String("2") ? Currency::Second : Currency::First;
        } else if (name == QLatin1String("calc")) {
            // The pointer also serves as the mark that --calc was given; the checks after the loop
            // rely on it.
            c.calculator = findCalculator(value);
            if (!c.calculator)
                refuse(i18n::cliText("unknownCalculator", lang).arg(value));
        } else if (name == QLatin1String("folder")) {
            c.folder = value;
        } else if (name == QLatin1String("job")) {
            c.job = value;
        } else if (name == QLatin1String("estimate")) {
            // The suffix decides the format, so an unknown one is refused here, before the job is
            // read.
            if (exportFormatOf(value) == ExportFormat::Unknown)
                refuse(i18n::jobText("exportSuffix", lang));
            c.estimate = value;
        } else if (name == QLatin1String("labour")) {
            // The names are listed in the order of the LabourKind values, so the index parseRates
            // finds is also the index into c.quote.labour.
            QStringList kinds;
            for (int k = 0; k < kLabourKinds; ++k)
                kinds << QLatin1String(labourKindName(static_cast<LabourKind>(k)));
            parseRates(
                option, value, kinds, kMaxRate, [&c](int k, double v) { c.quote.labour[k] = v; },
                lang);
        } else if (name == QLatin1String("markup")) {
            // Index 0 is materials and 1 is labour, as listed: "materials=10,labour=15" sets
            // materialsMarkup to 10 and labourMarkup to 15.
            parseRates(
                option, value, {QStringLiteral("materials"), QStringLiteral("labour")}, kMaxPercent,
                [&c](int k, double v) {
                    (k == 0 ? c.quote.materialsMarkup : c.quote.labourMarkup) = v;
                },
                lang);
        } else if (name == QLatin1String("vat")) {
            c.quote.vat = rateValue(option, value, kMaxPercent, lang);
        } else if (name == QLatin1String("buy-list")) {
            // buyListBytes looks at the suffix again and writes CSV for whatever is not json, so a
            // format added here needs a branch there. Lower case lets "LIST.CSV" pass.
            const QString suffix = QFileInfo(value).suffix().toLower();
            if (suffix != QLatin1String("json") && suffix != QLatin1String("csv"))
                refuse(i18n::cliText("buyListSuffix", lang));
            c.buyList = value;
        } else if (name == QLatin1String("slots")) {
            c.slotsFile = value;
        } else if (name == QLatin1String("report")) {
            c.reportFile = value;
        } else {
            c.addTo = value;
        }
    }
    // Help is answered before the tests for a missing or doubled command, so --help works alone.
    if (help) {
        c.mode = CommandLine::Mode::Help;
        return;
    }
    if (!c.job.isEmpty() && c.calculator)
        refuse(i18n::cliText("jobAndCalc", lang));
    if (c.job.isEmpty() && !c.calculator)
        refuse(i18n::cliText("noCommand", lang));
    // Each option belongs to one of the two commands.
    const QString jobOption = QStringLiteral("--job");
    const QString calcOption = QStringLiteral("--calc");
    for (const QString &name : seen) {
        // lang, folder and buy-list are in neither group and go with both commands. With --job and
        // --slots, ofCalc is true and no calculator is set, so the refusal says that --slots needs
        // --calc. If several options are out of place, the order of the set decides which is
        // named.
        const bool ofJob = name == QLatin1String("estimate") || name == QLatin1String("currency") ||
                           name == QLatin1String("labour") || name == QLatin1String("markup") ||
                           name == QLatin1String("vat");
        const bool ofCalc = inputs.contains(name) || name == QLatin1String("slots") ||
                            name == QLatin1String("report") || name == QLatin1String("add-to");
        if ((ofJob && c.calculator) || (ofCalc && !c.calculator))
            refuse(i18n::cliText("onlyWith", lang)
                       .arg(QStringLiteral("--") + name, ofJob ? jobOption : calcOption));
    }
    c.mode = c.calculator ? CommandLine::Mode::Calc : CommandLine::Mode::Job;
}

// The work folder: the one named, else the program's as the window finds it.
QString workFolder(const CommandLine &c, i18n::Lang lang) {
    // The path comes back without a slash at its end, so callers add one before the file name.
    // They call this only when they need a file from the folder; a command that needs none runs
    // without it.
    if (!c.folder.isEmpty()) {
        if (!QFileInfo(c.folder).isDir())
            throw CommandError(Kind::FileAccess, i18n::cliText("noFolder", lang).arg(c.folder));
        return QDir(c.folder).absolutePath();
    }
    // applicationDirPath needs a living application object, which runCommandLine makes before it
    // runs a command.
    const WorkFolder folder = prepareWorkFolder(QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty())
        throw CommandError(Kind::FileAccess, folder.error);
    return folder.path;
}

// Refuses an output the writer could not write, before anything is written.
void checkWritable(const QString &path, i18n::Lang lang) {
    // The absolute path makes a bare file name count as one in the current folder. The findings
    // are put as errno values because writeFailureReason words the message from such a code.
    const QFileInfo info(path);
    int error = 0;
    if (info.isDir())
        error = EISDIR;
    else if (!QFileInfo(info.absolutePath()).isDir())
        error = ENOENT;
    else if (!mayWriteFolder(info.absolutePath()))
        error = EACCES;
    if (error != 0)
        throw CommandError(Kind::FileAccess, i18n::baseMessage("fileWrite", lang)
                                                 .arg(QDir::toNativeSeparators(path),
                                                      writeFailureReason(error, lang)));
}

// Writes run under FileAccess, the kind that ends in exit code 3, while steps that work on the
// job's own data run under BadInput and end in 2.
template <typename Write> void writeOutput(Write write) {
    commandStep(Kind::FileAccess, write);
}

// The buy list of a job as the window lists it: the packs the job keeps, else
// the work folder's pack file; in the job's currency unless one is given.
QByteArray buyListBytes(const CommandLine &c, const JobData &job, i18n::Lang lang) {
    calc::JobBuyInput input;
    input.entries = job.entries;
    input.total = job.total;
    input.currency = c.currency.value_or(job.currency);
    // The work folder is looked up only if the job keeps no packs. If the pack file gives none
    // either, input.packs stays as JobBuyInput sets it up.
    if (job.packs)
        input.packs = *job.packs;
    else if (const auto packs = calc::packTableToKeep(workFolder(c, lang) + QLatin1Char('/') +
                                                      QLatin1String(calc::kPackFileName)))
        input.packs = *packs;
    const calc::JobBuyList list =
        commandStep(Kind::BadInput, [&] { return calc::makeJobBuyList(input, lang); });
    if (QFileInfo(c.buyList).suffix().toLower() == QLatin1String("json"))
        return calc::buyListJson(list.list);
    return calc::jobBuyListCsv(list, job.entries, lang);
}

// The estimate of a job as the window's export writes it, CSV or PDF.
QByteArray estimateBytes(const CommandLine &c, const JobData &job, i18n::Lang lang) {
    const EstimateInput input =
        jobEstimateInput(job, c.languageCode, c.currency, QDateTime::currentDateTime());
    if (exportFormatOf(c.estimate) == ExportFormat::Csv)
        return commandStep(Kind::BadInput, [&] { return estimateCsvOf(input, &job); });
    // A PDF takes two steps of different kinds: making the text can fail on the job's data,
    // painting it on the layout file. The CSV branch above returns first and never asks for the
    // work folder.
    const QString text = commandStep(Kind::BadInput, [&] { return estimatePdfText(input, &job); });
    const QString layout =
        workFolder(c, lang) + QLatin1Char('/') + QLatin1String(kReportLayoutFileName);
    return commandStep(Kind::FileAccess, [&] { return pdfBytes(layout, text, nullptr, lang); });
}

void runJob(const CommandLine &c, i18n::Lang lang) {
    JobData job = readJobForCommand(c.job, lang);
    // The rates of the command line change this copy only; the job file is not written back.
    job.quote = c.quote.over(job.quote);
    // Everything is made and checked before the first file is written.
    const QByteArray estimate = c.estimate.isEmpty() ? QByteArray() : estimateBytes(c, job, lang);
    const QByteArray list = c.buyList.isEmpty() ? QByteArray() : buyListBytes(c, job, lang);
    // Both paths are checked before either is written, so a bad buy list path does not leave a new
    // estimate behind.
    for (const QString &path : {c.estimate, c.buyList})
        if (!path.isEmpty())
            checkWritable(path, lang);
    if (!c.estimate.isEmpty())
        writeOutput([&] { writeFileWhole(c.estimate, estimate, lang); });
    if (!c.buyList.isEmpty())
        writeOutput([&] { writeFileWhole(c.buyList, list, lang); });
}

void runCalc(const CommandLine &c, i18n::Lang lang) {
    // The time is taken once, so the calculation and the job entry made from it carry the same
    // one.
    const QDateTime now = QDateTime::currentDateTime();
    const CalculationInputs inputs = commandInputs(*c.calculator, c.inputs, lang);
    const CommandCalculation calculation = calculateForCommand(inputs, c.languageCode, now);

    // Everything is worked out and checked before the first file is written.
    std::optional<JobData> job;
    if (!c.addTo.isEmpty()) {
        const QFileInfo target(c.addTo);
        JobData base;
        // exists() is false for a link whose target is gone; the second test sends such a link to
        // be read instead of taking it for a new job.
        if (target.exists() || target.isSymLink()) {
            base = readJobForCommand(c.addTo, lang);
        } else {
            // Only a new job needs the price file, so adding to an existing one does not look up
            // the work folder for it.
            const QString prices =
                workFolder(c, lang) + QLatin1Char('/') + QLatin1String(kPriceFileName);
            base = emptyJob(
                commandStep(Kind::FileAccess, [&] { return PriceFile(prices, lang).readPrices(); }),
                lang);
        }
        job = jobWithEntry(base, addedEntry(calculation, now), target.fileName(), lang);
    }
    // The buy list of this one calculation.
    QByteArray buyList;
    // The list is made from a job that exists only for this call, with no prices set and the one
    // entry. The job named by --add-to has no part in it, so its other entries are not listed.
    if (!c.buyList.isEmpty())
        buyList = buyListBytes(
            c, jobWithEntry(emptyJob({}, lang), addedEntry(calculation, now), QString(), lang),
            lang);
    for (const QString &path : {c.slotsFile, c.reportFile, c.addTo, c.buyList})
        if (!path.isEmpty())
            checkWritable(path, lang);

    // The files are written one by one in this order, and those already written stay if a later
    // write fails.
    if (!c.slotsFile.isEmpty())
        writeOutput([&] { ResultSlotFile(c.slotsFile, lang).createWith(calculation.values); });
    if (!c.reportFile.isEmpty())
        writeOutput([&] { writeReportFile(c.reportFile, calculation.report, lang); });
    if (job)
        writeOutput([&] { writeJobFile(c.addTo, *job, lang); });
    if (!c.buyList.isEmpty())
        writeOutput([&] { writeFileWhole(c.buyList, buyList, lang); });
    // The report is printed only when no output was asked for; with a file named, the standard
    // output stays empty.
    if (c.slotsFile.isEmpty() && c.reportFile.isEmpty() && !job && c.buyList.isEmpty())
        std::fputs(qUtf8Printable(calculation.report.join(QLatin1Char('\n')) + QLatin1Char('\n')),
                   stdout);
}

// The key of the help's word for the values an input of kind takes.
const char *unitKey(InputKind kind) {
    // A kind without a row here, Metres among them, is shown in metres, so a new kind with another
    // unit needs its own row.
    static const std::pair<InputKind, const char *> keys[] = {
        {InputKind::SquareMetres, "unitSquareMetres"},
        {InputKind::Millimetres, "unitMillimetres"},
        {InputKind::Centimetres, "unitCentimetres"},
        {InputKind::Code, "unitCode"},
        {InputKind::Flag, "unitFlag"},
    };
    for (const auto &[k, key] : keys)
        if (k == kind)
            return key;
    return "unitMetres";
}

// Holds the handler that was in place before quietQtMessages. It is a variable of the file because
// Qt calls a plain function and passes it no data of ours.
QtMessageHandler qtDefaultHandler = nullptr;

void quietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

// Works on its own copy of the rates and replaces only those given. What counts is that a value is
// set, not its size, so "--vat 0" does override. A labour rate fills both numbers of its pair: 12
// becomes {12, 12}.
QuoteRates QuoteOverrides::over(QuoteRates rates) const {
    for (int k = 0; k < kLabourKinds; ++k)
        if (labour[k])
            rates.labour[k] = {*labour[k], *labour[k]};
    if (materialsMarkup)
        rates.materialsMarkup = *materialsMarkup;
    if (labourMarkup)
        rates.labourMarkup = *labourMarkup;
    if (vat)
        rates.vat = *vat;
    return rates;
}

CommandLine parseCommandLine(const QStringList &arguments) {
    CommandLine c;
    if (arguments.isEmpty())
        return c;
    // A job file alone, as the desktop opens one, goes to the window.
    if (arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-'))) {
        // Made absolute now: the run works in its own folder.
        c.jobToOpen = QFileInfo(arguments[0]).absoluteFilePath();
        return c;
    }
    c.languageCode = languageAsked(arguments);
    try {
        parseInto(c, arguments, i18n::langOf(c.languageCode));
    } catch (const CommandError &e) {
        // What was parsed before the refusal stays in c, but for this mode runCommandLine uses
        // only the error and the language.
        c.mode = CommandLine::Mode::Refused;
        c.error = e.message();
    }
    return c;
}

QString commandLineHelp(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    QString inputs;
    // Each input gets one line naming all the calculators that take it. The unit is that of the
    // last of them, so an input shared by several should have the same kind in each.
    for (const QString &name : inputOptions()) {
        QStringList calculators;
        InputKind kind = InputKind::Metres;
        for (const CalculatorSpec &spec : calculatorTable())
            if (const CalculatorInput *input = spec.input(name)) {
                calculators << QLatin1String(spec.jobName);
                kind = input->kind;
            }
        // Padding never shortens: an option of 15 characters gets 6 spaces, while one longer than
        // 21 stays whole and pushes its text to the right.
        const QString option = QStringLiteral("  --%1 %2")
                                   .arg(name, i18n::cliText(unitKey(kind), lang))
                                   .leftJustified(21);
        inputs += option + QLatin1Char(' ') + i18n::cliInputText(name, lang) +
                  QStringLiteral(" (") + calculators.join(QStringLiteral(", ")) +
                  QStringLiteral(")\n");
    }
    const QString blank = QStringLiteral("\n\n");
    return i18n::cliText("helpUsage", lang) + blank + i18n::cliText("helpJob", lang) + blank +
           i18n::cliText("helpCalc", lang).arg(inputs) + blank + i18n::cliText("helpCommon", lang) +
           QLatin1Char('\n');
}

// argc is a reference because the application object keeps one to it for as long as it lives.
// Help, refusals and the window mode return before such an object is made.
int runCommandLine(int &argc, char **argv, const CommandLine &command) {
    const i18n::Lang lang = i18n::langOf(command.languageCode);
    switch (command.mode) {
    case CommandLine::Mode::Help:
        std::fputs(qUtf8Printable(commandLineHelp(command.languageCode)), stdout);
        return 0;
    case CommandLine::Mode::Refused:
        tell(command.error);
        return 2;
    case CommandLine::Mode::Window:
        return 2;
    default:
        break;
    }
    // What Qt tells on its own (a missing runtime folder of the offscreen
    // platform, say) is no failure of the command: the standard error keeps the
    // one line of a failure.
    qtDefaultHandler = qInstallMessageHandler(quietQtMessages);
    // No display is needed: a PDF is painted on the offscreen platform unless
    // the user chose another.
    std::unique_ptr<QCoreApplication> app;
    if (command.mode == CommandLine::Mode::Job && !command.estimate.isEmpty() &&
        exportFormatOf(command.estimate) == ExportFormat::Pdf) {
        // The variable has to be set before the application object is made, since Qt chooses its
        // platform there.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        if (command.mode == CommandLine::Mode::Job)
            runJob(command, lang);
        else
            runCalc(command, lang);
        return 0;
    } catch (const CommandError &e) {
        tell(e.message());
        // A UserError that gets here without a kind is answered below with 2, like bad input.
        return e.kind() == Kind::BadInput ? 2 : 3;
    } catch (const UserError &e) {
        tell(e.message());
        return 2;
    }
}

// Returns 0 once the job is handed over, else tells why and returns 3. An empty error means that
// no reason was given, and a general text takes its place.
int handJobToRunningCopy(const QString &jobPath, const QString &languageCode) {
    QString error;
    if (handOverJob(jobHandOverPath(), jobPath, &error))
        return 0;
    const i18n::Lang lang = i18n::langOf(languageCode);
    tell(i18n::cliText("notHandedOver", lang)
             .arg(jobPath, error.isEmpty() ? i18n::cliText("handOverRefused", lang) : error));
    return 3;
}

} // namespace stavex
