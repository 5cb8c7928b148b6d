/*
 * Carries out calculations and job changes without windows, taking typed option texts or a job
 * file and giving back data, text or CSV bytes. A new calculation goes from commandInputs through
 * calculateForCommand and addedEntry to jobWithEntry, which returns the extended job without
 * writing it. For an estimate, jobEstimateInput picks the data out of a job, and the CSV and PDF
 * functions build the estimate before the quote, because the quote needs its total. User errors
 * from the wrapped steps come out as CommandError, whose kind separates bad input from file
 * trouble.
 */
#include "calc/jobscript.h"

#include "base/numbertext.h"
#include "base/numericinput.h"
#include "calc/calcrun.h"
#include "calc/labour.h"
#include "i18n/cli_texts.h"
#include "i18n/main_texts.h"
#include "results/estimateexport.h"
#include "results/runningtotal.h"

#include <QFileInfo>

#include <cmath>

namespace stavex {

namespace {

using Kind = CommandError::Kind;

// Being noreturn, it lets inputValue use a value straight after the check that would have refused
// it.
[[noreturn]] void refuse(const QString &message) {
    throw CommandError(Kind::BadInput, message);
}

// The value of an option typed as text for input.
double inputValue(const CalculatorInput &input, const QString &text, i18n::Lang lang) {
    const QString option = QStringLiteral("--") + QLatin1String(input.name);
    // Codes accept 0 to 3 and flags 0 or 1, as whole numbers with blanks around them ignored. An
    // empty text or "1.5" fails toInt and is refused, unlike a blank size, which counts as 0.
    if (input.kind == InputKind::Code || input.kind == InputKind::Flag) {
        const int high = input.kind == InputKind::Flag ? 1 : 3;
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > high)
            refuse(i18n::cliText("notChoice", lang)
                       .arg(option, quotedText(text),
                            input.kind == InputKind::Flag ? QStringLiteral("0, 1")
                                                          : QStringLiteral("0, 1, 2, 3")));
        return n;
    }
    // The page's field: blanks read as 0, board widths are typed in cm.
    const std::optional<double> value = dimensionValue(text, input.kind == InputKind::Centimetres);
    if (!value)
        refuse(i18n::cliText("notNumber", lang).arg(option, quotedText(text)));
    return *value;
}

} // namespace

JobData readJobForCommand(const QString &path, i18n::Lang lang) {
    const QString fileName = QFileInfo(path).fileName();
    // Reading and parsing are wrapped separately so that they fail with different kinds:
    // FileAccess when the bytes cannot be read, BadInput when their content is refused.
    const QByteArray bytes =
        commandStep(Kind::FileAccess, [&] { return readJobBytes(path, fileName, lang); });
    return commandStep(Kind::BadInput, [&] { return jobFromJson(bytes, fileName, lang); });
}

EstimateInput jobEstimateInput(const JobData &job, const QString &languageCode,
                               std::optional<Currency> currency, const QDateTime &now) {
    EstimateInput input;
    input.total = job.total;
    input.prices = job.prices;
    // A currency given by the caller wins over the job's own; the job itself is not changed.
    input.currency = currency.value_or(job.currency);
    input.languageCode = languageCode;
    input.currencyName1 = job.currencyName1;
    input.currencyName2 = job.currencyName2;
    input.now = now;
    return input;
}

std::optional<QuoteResult> jobQuote(const JobData &job, const EstimateInput &input,
                                    const EstimateResult &estimate) {
    if (job.quote.isZero())
        return std::nullopt;
    const i18n::Lang lang = i18n::langOf(input.languageCode);
    const bool second = input.currency == Currency::Second;
    // Labour is measured from the job's entries but takes the total from input, the same one the
    // estimate was built from, so both describe the same amounts.
    return buildQuote(calc::labourQuantities(job.entries, input.total, lang), job.quote,
                      input.currency, estimate.total,
                      second ? input.currencyName2 : input.currencyName1, lang);
}

QByteArray estimateCsvOf(const EstimateInput &input, const JobData *job) {
    const EstimateResult estimate = buildEstimate(input);
    const QString currency =
        input.currency == Currency::Second ? input.currencyName2 : input.currencyName1;
    const std::optional<QuoteResult> quote =
        job ? jobQuote(*job, input, estimate) : std::optional<QuoteResult>();
    // The pointer refers to the local quote and is valid only during this call; null means that
    // there is no quote to write.
    return estimateCsv(estimate, currency, i18n::langOf(input.languageCode),
                       quote ? &*quote : nullptr);
}

QString estimatePdfText(const EstimateInput &input, const JobData *job) {
    const EstimateResult estimate = buildEstimate(input);
    const std::optional<QuoteResult> quote =
        job ? jobQuote(*job, input, estimate) : std::optional<QuoteResult>();
    // The quote's lines follow the estimate's directly, and the last line gets no line break after
    // it.
    return (quote ? estimate.lines + quote->lines : estimate.lines).join(QLatin1String("\r\n"));
}

CalculationInputs commandInputs(const CalculatorSpec &spec, const QMap<QString, QString> &given,
                                i18n::Lang lang) {
    SharedState state; // every field at its start value
    bool cutting = true;
    bool crabs = false;
    // QMap iterates in key order, so with several bad options the one reported is the first by
    // name, not the first typed.
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        const CalculatorInput *input = spec.input(it.key());
        // Carried inputs belong to the spec but cannot be given as options, so they are refused
        // like unknown names.
        if (!input || input->kind == InputKind::Carried)
            refuse(i18n::cliText("notInputOf", lang)
                       .arg(QStringLiteral("--") + it.key(), QLatin1String(spec.jobName)));
        const double value = inputValue(*input, it.value(), lang);
        // An input with a field is stored through its member pointer into the state. Those without
        // one are switches: "crabs" sets its own flag and any other sets cutting, so a further
        // input without a field would need its own branch here.
        if (input->field)
            state.*input->field = value;
        else if (it.key() == QLatin1String("crabs"))
            crabs = value != 0;
        else
            cutting = value != 0;
    }
    return inputsOf(spec.id, state, cutting, crabs);
}

CommandCalculation calculateForCommand(const CalculationInputs &inputs, const QString &languageCode,
                                       const QDateTime &now) {
    // The state is new for each call and only its language is set, so nothing carries over from an
    // earlier calculation.
    SharedState state;
    state.LanguageCode = languageCode;
    const calc::CalculationRun run = commandStep(Kind::BadInput, [&] {
        return calc::runCalculation(inputs, state, reportDateText(now.date(), languageCode),
                                    reportTimeText(now.time()));
    });
    // The values start at 0, so slots the run does not write stay 0. Slot numbers outside 1 to
    // kSlotCount are dropped, and a slot written twice keeps its last value.
    CommandCalculation result;
    result.inputs = inputs;
    // The page empties the last calculation's file first, then writes its slots.
    for (const SlotValue &s : run.slotValues)
        if (s.slot >= 1 && s.slot <= kSlotCount)
            result.values[static_cast<std::size_t>(s.slot - 1)] = s.value;
    result.report = run.report;
    return result;
}

TotalEntry addedEntry(const CommandCalculation &calculation, const QDateTime &when) {
    TotalEntry entry;
    entry.inputs = calculation.inputs;
    // Cuts the time to whole seconds: 12:30:05.678 becomes 12:30:05.000.
    entry.when = when.addMSecs(-when.time().msec());
    entry.sign = 1;
    entry.values = calculation.values;
    return entry;
}

JobData emptyJob(const QVector<PriceRecord> &prices, i18n::Lang lang) {
    JobData job;
    job.currency = Currency::First;
    job.currencyName1 = i18n::mainText("currency1", lang);
    job.currencyName2 = i18n::mainText("currency2", lang);
    job.prices = prices;
    return job;
}

JobData jobWithEntry(JobData job, const TotalEntry &entry, const QString &fileName,
                     i18n::Lang lang) {
    // job is a copy, so if this or the check below throws, the caller's job is left as it was.
    commandStep(Kind::BadInput, [&] { addToTotal(job.total, entry.values, entry.sign, lang); });
    job.entries.push_back(entry);
    // What the reader would refuse is refused before anything is written.
    commandStep(Kind::BadInput, [&] { jobFromJson(jobToJson(job), fileName, lang); });
    return job;
}

} // namespace stavex
