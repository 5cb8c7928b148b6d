#pragma once

#include "prices/pricefile.h"
#include "results/calculators.h"
#include "results/quote.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace stavex {

// Rates given on the command line (--labour, --markup, --vat), each over the
// job's for the run; a labour rate counts in both currencies.
struct QuoteOverrides {
    std::array<std::optional<double>, kLabourKinds> labour{};
    std::optional<double> materialsMarkup;
    std::optional<double> labourMarkup;
    std::optional<double> vat;
    // The job's rates with these over them.
    QuoteRates over(QuoteRates rates) const;
};

// What the program's arguments ask for.
struct CommandLine {
    enum class Mode {
        Window, // no arguments, or only a job file to open in the window
        Help,
        Job,     // --job: check a job, write its estimate
        Calc,    // --calc: one calculation
        Refused, // the arguments cannot be used: error says why
    };
    Mode mode = Mode::Window;
    QString error;
    QString jobToOpen; // Window: the job file to open
    QString languageCode = QStringLiteral("eng");
    QString folder;                             // --folder, else the program's, as for the window
    QString job;                                // --job
    QString estimate;                           // --estimate
    std::optional<Currency> currency;           // --currency
    QuoteOverrides quote;                       // --labour, --markup, --vat
    const CalculatorSpec *calculator = nullptr; // --calc
    QMap<QString, QString> inputs;              // the calculator's inputs given, by name
    QString slotsFile;                          // --slots
    QString reportFile;                         // --report
    QString addTo;                              // --add-to
    QString buyList;                            // --buy-list, of the job or the calculation
};

// Reads the arguments that follow the program's name. Every input of the
// calculator table but the carried counts is an option --<name>.
CommandLine parseCommandLine(const QStringList &arguments);

// The help of the command line in the language of languageCode.
QString commandLineHelp(const QString &languageCode);

// Does what command asks without a window: makes the application (a GUI one on
// the offscreen platform for a PDF, unless a platform is chosen), writes the
// files and returns the exit status: 0 done, 2 bad input, 3 a file that cannot
// be read or written. A failure prints one line on the standard error.
int runCommandLine(int &argc, char **argv, const CommandLine &command);

// A second start with a job file: hands it to the copy that runs. Returns the
// exit status; a failure prints one line on the standard error.
int handJobToRunningCopy(const QString &jobPath, const QString &languageCode);

} // namespace stavex
