/*
 * Makes the entries that explain how a running total came about, puts them into words, and tells
 * whether a total would be lost. An entry keeps the slot values without their sign, so
 * removeEntryFromTotal can pass the same values to ApplyToTotal with the sign reversed. entryLine
 * puts sign, date and time before the text of describeInputs.
 */
#include "results/totalentries.h"

#include "base/numbertext.h"
#include "i18n/job_texts.h"
#include "results/runningtotal.h"

#include <QDir>
#include <QStringList>

#include <exception>

namespace stavex {

namespace {

// Entries tell the time to the second, and job files keep it so.
QDateTime toSeconds(const QDateTime &when) {
    // 12:30:45.678 becomes 12:30:45.000. Entries compare their times exactly, so leftover
    // milliseconds would make an entry differ from its copy read from a job file.
    return when.addMSecs(-when.time().msec());
}

QString sizeText(double value, i18n::Lang lang) {
    // Ten significant digits without trailing zeros: 4 gives "4", 2.5 gives "2.5", and the noise
    // in the last digits of a double is rounded away.
    QString text = QString::number(value, 'g', 10);
    if (lang == i18n::Lang::Ru)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

const char *calculatorKey(Calculator calculator) {
    if (const CalculatorSpec *spec = findCalculator(calculator))
        return spec->textKey;
    return calculator == Calculator::SavedTotal ? "savedTotal" : "calcUnknown";
}

int codeOf(double code) {
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. NaN fails the test and gives 0; 2.7 gives 2.
    return code >= 1 && code <= 3 ? static_cast<int>(code) : 0;
}

} // namespace

QString describeInputs(const CalculationInputs &in, i18n::Lang lang) {
    const auto t = [lang](const char *key) { return i18n::jobText(key, lang); };
    QString text = t(calculatorKey(in.calculator));
    QStringList sizes;
    // Sizes appear in the order of the calculator's inputs; one that is absent or not marked as
    // described is left out. Without a spec the text is the name alone.
    if (const CalculatorSpec *spec = findCalculator(in.calculator))
        for (const CalculatorInput &input : spec->inputs)
            if (const auto v = in.value(input.name); v && input.described)
                sizes << sizeText(*v, lang);
    if (!sizes.isEmpty())
        text +=
            QLatin1Char(' ') + sizes.join(QLatin1String(" x ")) + QLatin1Char(' ') + t("metres");
    QStringList parts{text};
    if (const auto layer = in.value("layer"))
        parts << t("screed") + QLatin1Char(' ') + sizeText(*layer, lang) + QLatin1Char(' ') +
                     t("millimetres");
    // The empty first element lets a code serve as its own index; code 0 must not be looked up.
    const char *const materials[] = {nullptr, "material1", "material2", "material3"};
    const char *const frames[] = {nullptr, "frame1", "frame2"};
    const int material = codeOf(in.value("material").value_or(0));
    const int frame = codeOf(in.value("frame").value_or(0));
    if (material >= 1)
        parts << t(materials[material]);
    // codeOf lets 3 through, but frames ends at index 2, so the upper bound is needed here.
    if (frame >= 1 && frame <= 2)
        parts << t(frames[frame]);
    return parts.join(QLatin1String(", "));
}

QString entryLine(const TotalEntry &entry, i18n::Lang lang) {
    // All four texts go into one arg call, so a percent sign with a digit inside one of them is
    // not taken for a placeholder.
    return QStringLiteral("%1 %2 %3  %4")
        .arg(entry.sign < 0 ? QStringLiteral("\u2212") : QStringLiteral("+"),
             reportDateText(entry.when.date(),
                            lang == i18n::Lang::Eng ? QStringLiteral("eng") : QStringLiteral("ru")),
             reportTimeText(entry.when.time()), describeInputs(entry.inputs, lang));
}

TotalEntry lastResultEntry(const QString &folder, const CalculationInputs &inputs, int sign,
                           const QDateTime &when, i18n::Lang lang) {
    TotalEntry entry;
    entry.inputs = inputs;
    entry.when = toSeconds(when);
    entry.sign = sign < 0 ? -1 : 1;
    // The values come from the file as it is now, so the entry must be made before another
    // calculation replaces them.
    entry.values = ResultSlotFile(QDir(folder).filePath(kLastResultFileName), lang).readAll();
    return entry;
}

// The sign stays at its default of +1, so removing this entry subtracts the whole opened total.
TotalEntry savedTotalEntry(const SlotValues &values, const QDateTime &when) {
    TotalEntry entry;
    entry.inputs.calculator = Calculator::SavedTotal;
    entry.when = toSeconds(when);
    entry.values = values;
    return entry;
}

void removeEntryFromTotal(const QString &folder, const TotalEntry &entry, i18n::Lang lang) {
    // An entry that subtracted 12 from a slot is undone by adding 12, and the reverse.
    ApplyToTotal(folder, entry.values, entry.sign < 0 ? 1.0 : -1.0, lang);
}

bool totalIsUnsaved(const QString &folder, const std::optional<SlotValues> &jobTotal,
                    i18n::Lang lang) {
    const QDir dir(folder);
    SlotValues total{};
    try {
        total = ResultSlotFile(dir.filePath(kRunningTotalFileName), lang).readAll();
    } catch (const std::exception &) {
        return false;
    }
    // The comparisons are exact, so even a tiny rounding remainder in one slot counts as a
    // non-zero total.
    if (total == SlotValues{} || (jobTotal && *jobTotal == total))
        return false;
    try {
        return ResultSlotFile(dir.filePath(kSavedTotalFileName), lang).readAll() != total;
    } catch (const std::exception &) {
        // A saved file that is missing or unreadable cannot show that the total is kept, so the
        // total counts as unsaved.
        return true;
    }
}

} // namespace stavex
