#pragma once

#include "base/errors.h"
#include "i18n/texts.h"
#include "prices/pricefile.h"
#include "results/calculators.h"
#include "results/estimate.h"
#include "results/jobfile.h"
#include "results/quote.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <vector>

namespace stavex {

// The work of the command line without windows: a job's estimate, one
// calculation and a job it is added to, each as the window makes it.

// A command that cannot be done: its input cannot be used (an option, a
// number, a damaged job, a calculation that stops) or a file cannot be read or
// written.
class CommandError : public UserError {
public:
    enum class Kind { BadInput, FileAccess };
    CommandError(Kind kind, const QString &message) : UserError(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Runs step; a UserError it raises becomes a CommandError of kind.
template <typename Step> auto commandStep(CommandError::Kind kind, Step step) {
    try {
        return step();
    } catch (const CommandError &) {
        throw;
    } catch (const UserError &e) {
        throw CommandError(kind, e.message());
    }
}

// The job file at path as the window opens it: one that cannot be read raises
// CommandError FileAccess, one the reader refuses CommandError BadInput.
JobData readJobForCommand(const QString &path, i18n::Lang lang);

// What the estimate of job prices: the job's total, the prices it holds, its
// currency (or currency when given) and its currency names, in languageCode.
EstimateInput jobEstimateInput(const JobData &job, const QString &languageCode,
                               std::optional<Currency> currency, const QDateTime &now);

// The quote of job after its estimate as the window shows it: none while
// every rate of the job is 0.
std::optional<QuoteResult> jobQuote(const JobData &job, const EstimateInput &input,
                                    const EstimateResult &estimate);
// The estimate of input as the window's export writes it to a CSV file, with
// the quote of job when it has one.
QByteArray estimateCsvOf(const EstimateInput &input, const JobData *job = nullptr);
// The text the window's export lays out into a PDF: the estimate's lines, then
// the quote's.
QString estimatePdfText(const EstimateInput &input, const JobData *job = nullptr);

// The inputs of a calculation from the options given (the texts typed, by
// input name): every input of spec at its start value unless given; sizes as
// the page's fields read them (board widths in cm), codes and flags as whole
// numbers of their range. Raises CommandError BadInput naming the option.
CalculationInputs commandInputs(const CalculatorSpec &spec, const QMap<QString, QString> &given,
                                i18n::Lang lang);

// One calculation as its page's "Итог" makes it.
struct CommandCalculation {
    CalculationInputs inputs;
    SlotValues values{}; // slots 1 to 21 as the last calculation's file holds them
    QStringList report;  // the report file's lines
};

// Runs inputs in languageCode with the report dated now. A calculation that
// stops raises CommandError BadInput with its reason.
CommandCalculation calculateForCommand(const CalculationInputs &inputs, const QString &languageCode,
                                       const QDateTime &now);

// The entry " Прибавить" makes of calculation at when (to the second).
TotalEntry addedEntry(const CommandCalculation &calculation, const QDateTime &when);

// A job with nothing in it yet, priced with prices: the first currency and the
// default currency names of lang.
JobData emptyJob(const QVector<PriceRecord> &prices, i18n::Lang lang);

// job with entry added to its total and its entries. A total that would not be
// finite, or a job the reader would refuse, raises CommandError BadInput.
JobData jobWithEntry(JobData job, const TotalEntry &entry, const QString &fileName,
                     i18n::Lang lang);

} // namespace stavex
