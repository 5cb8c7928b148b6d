/*
 * Prices the labour of an estimate, adds markups and VAT, and keeps the rates as JSON. buildQuote
 * first turns quantities, rates and the materials' total into whole hundredths and does its sums
 * on those integers, filling the text lines and the export rows from the same amounts. kKinds ties
 * the order of the kinds to their names in JSON and their text keys. Reading goes through
 * quoteFromJson, which accepts an object whole or not at all; the defaults file adds a format and
 * a version, checked by readQuoteDefaults beforehand.
 */
#include "results/quote.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/quote_texts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace stavex {

namespace {

constexpr char kDefaultsFormat[] = "stavex-quote";
// No defaults file of ours is larger; anything beyond is not read.
constexpr qint64 kMaxDefaultsBytes = 64 * 1024;

struct KindText {
    const char *name;
    const char *labelKey;
    const char *unitKey;
};

// Indexed by LabourKind, so the rows must keep the order of the enum. The names are stored in
// files: after a rename, quoteFromJson would refuse what was saved under the old name.
const KindText kKinds[kLabourKinds] = {
    {"ceiling", "labour.ceiling", "unit.squareMetres"},
    {"walls", "labour.walls", "unit.squareMetres"},
    {"floor", "labour.floor", "unit.squareMetres"},
    {"frame", "labour.frame", "unit.metres"},
    {"hanger", "labour.hanger", "unit.pieces"},
    {"joint", "labour.joint", "unit.pieces"},
    {"opening", "labour.opening", "unit.pieces"},
    {"fixed", "labour.fixed", "unit.job"},
};

// Products of cents are taken wide: a quantity and a rate at their limits
// multiply beyond 64 bits.
using Wide = __int128;
// No sum of a quote comes near this; larger values are held here, so that no
// sum of them can overflow.
constexpr Cents kMaxCents = 1'000'000'000'000'000;

// n / d rounded half away from zero, d > 0.
Cents divideRounded(Wide n, Cents d) {
    // Division cuts toward zero and the remainder takes the sign of n, so a remainder of half of d
    // or more moves q one step away from zero: 250 / 100 is 2 rest 50 and gives 3, and -250 / 100
    // gives -3.
    Wide q = n / d;
    const Wide r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += n < 0 ? -1 : 1;
    // Clamped while still wide, since a cast of a larger value to 64 bits would lose its upper
    // part.
    return static_cast<Cents>(std::clamp<Wide>(q, -kMaxCents, kMaxCents));
}

// A missing member comes as an undefined value, is no double and so is refused; 0 and the limit
// itself pass.
bool validNumber(const QJsonValue &v, double limit) {
    return v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() >= 0 &&
           v.toDouble() <= limit;
}

} // namespace

const char *labourKindName(LabourKind kind) {
    return kKinds[static_cast<int>(kind)].name;
}

Cents toCents(long double value) {
    // A typed 5.005 is held as 5.00499...: a nudge of far less than a cent
    // brings such a value back to the half it was written as.
    const long double hundredths = value * 100;
    // Written as a negated comparison so that NaN lands here too and becomes 0; llroundl has no
    // defined result for NaN or for a value beyond its range.
    if (!(std::fabs(hundredths) < kMaxCents))
        return std::isnan(hundredths) ? 0 : hundredths < 0 ? -kMaxCents : kMaxCents;
    // The nudge grows with the value, as the error of a double does, and copysign points it away
    // from zero: 5.005 comes as just under 500.5, gains about 5e-11 and rounds to 501, and -5.005
    // gives -501.
    return std::llroundl(hundredths +
                         std::copysign(1e-13L, hundredths) * std::max(1.0L, std::fabs(hundredths)));
}

// toCents turns the per cent into hundredths of a per cent, hence the divisor 100 * 100: 12.5 % of
// 8000 cents is 8000 * 1250 / 10000 = 1000.
Cents percentOf(Cents amount, double percent) {
    return divideRounded(static_cast<Wide>(amount) * toCents(percent), 10000);
}

QString centsText(Cents cents) {
    const Cents whole = std::llabs(cents) / 100;
    const Cents part = std::llabs(cents) % 100;
    // The sign comes from cents, because whole is 0 for -5 and would lose it: the text is "-0,05".
    // The padding to two digits makes 1205 "12,05" and not "12,5".
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(part, 2, 10, QLatin1Char('0'));
}

QString percentText(double percent) {
    QString text = centsText(toCents(percent));
    // centsText puts in a comma, which stops the loop before it reaches zeros of the whole part:
    // "20,00" is cut to "20," and then to "20", while "12,50" ends as "12,5".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QuoteResult buildQuote(const LabourQuantities &quantities, const QuoteRates &rates,
                       Currency currency, double materialsTotal, const QString &currencyName,
                       i18n::Lang lang) {
    const auto t = [lang](const char *key) { return i18n::quoteText(key, lang); };
    const auto money = [&currencyName](Cents c) {
        return QStringLiteral("%1 %2").arg(centsText(c), currencyName);
    };
    QuoteResult q;
    QStringList &lines = q.lines;
    lines << QStringLiteral(" ") << t("heading");
    for (int i = 0; i < kLabourKinds; ++i) {
        const Cents rate = toCents(rates.labour[i].in(currency));
        // A total that subtracted more than it added has none of that work.
        const Cents hundredths = std::max<Cents>(0, toCents(quantities.amounts[i]));
        // Tested after rounding, so a quantity of 0.004 is 0 hundredths and its kind gets no line,
        // row or sum.
        if (rate == 0 || hundredths == 0)
            continue;
        // Hundredths of a unit times cents per unit are hundredths of a cent, hence the 100: 12.50
        // units at 3.20 give 1250 * 320 / 100 = 4000 cents.
        const Cents sum = divideRounded(static_cast<Wide>(hundredths) * rate, 100);
        q.labour += sum;
        const QString quantity = centsText(hundredths);
        const QString label = t(kKinds[i].labelKey);
        const QString unit = t(kKinds[i].unitKey);
        lines << QStringLiteral(" ") << label;
        // All five texts go in with one arg call, so a per cent sign and digit within a unit or
        // currency name is not taken for a placeholder.
        lines << QStringLiteral("%1 %2 (%3*%4) = %5")
                     .arg(quantity, unit, quantity, centsText(rate), money(sum));
        q.rows.push_back({label, true, static_cast<double>(hundredths) / 100, unit, rate, sum});
    }
    for (const QString &note : quantities.notes)
        lines << note;
    // The materials count in beforeVat but get no line or row here. With materials of 100.00
    // marked up by 10 %, labour of 40.00 without markup and VAT of 20 %, beforeVat is 10000 + 1000
    // + 4000 = 15000 cents, vatAmount 3000 and withVat 18000.
    q.materials = toCents(materialsTotal);
    q.materialsMarkup = percentOf(q.materials, rates.materialsMarkup);
    q.labourMarkup = percentOf(q.labour, rates.labourMarkup);
    q.beforeVat = q.materials + q.materialsMarkup + q.labour + q.labourMarkup;
    q.vatAmount = percentOf(q.beforeVat, rates.vat);
    q.withVat = q.beforeVat + q.vatAmount;

    const auto sumLine = [&](const QString &name, Cents sum) {
        lines << QStringLiteral("%1 = %2").arg(name, money(sum));
        q.rows.push_back({name, false, 0, QString(), 0, sum});
    };
    lines << QStringLiteral(" ") << QStringLiteral("---------------------");
    sumLine(t("labourTotal"), q.labour);
    // The markup lines depend on the rate, not the amount, so a markup that comes to 0,00 is still
    // shown; the VAT line appears even at 0 %.
    if (rates.materialsMarkup != 0)
        sumLine(t("markupMaterials").arg(percentText(rates.materialsMarkup)), q.materialsMarkup);
    if (rates.labourMarkup != 0)
        sumLine(t("markupLabour").arg(percentText(rates.labourMarkup)), q.labourMarkup);
    sumLine(t("totalBeforeVat"), q.beforeVat);
    sumLine(t("vat").arg(percentText(rates.vat)), q.vatAmount);
    sumLine(t("totalWithVat"), q.withVat);
    return q;
}

// QJsonObject sorts its keys by name, so the kinds do not keep the order of the enum in the file;
// reading therefore finds them by name.
QJsonObject quoteToJson(const QuoteRates &rates) {
    QJsonObject labour;
    for (int i = 0; i < kLabourKinds; ++i)
        labour.insert(QLatin1String(kKinds[i].name),
                      QJsonArray{rates.labour[i].first, rates.labour[i].second});
    return QJsonObject{
        {QStringLiteral("labour"), labour},
        {QStringLiteral("markup"), QJsonObject{{QStringLiteral("materials"), rates.materialsMarkup},
                                               {QStringLiteral("labour"), rates.labourMarkup}}},
        {QStringLiteral("vat"), rates.vat},
    };
}

bool quoteFromJson(const QJsonValue &value, QuoteRates &rates) {
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    // Collects the values apart from rates, which is assigned only after the last check, so a
    // refusal halfway changes nothing for the caller.
    QuoteRates read;
    const QJsonValue labour = o.value(QStringLiteral("labour"));
    if (!labour.isObject())
        return false;
    const QJsonObject kinds = labour.toObject();
    // A kind that is absent keeps its zero rates, whereas an unknown name runs the search to
    // kLabourKinds and refuses the whole object.
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        int kind = 0;
        while (kind < kLabourKinds && it.key() != QLatin1String(kKinds[kind].name))
            ++kind;
        // Anything but an array turns into an empty one here and fails the size check.
        const QJsonArray pair = it.value().toArray();
        if (kind == kLabourKinds || pair.size() != 2 || !validNumber(pair[0], kMaxRate) ||
            !validNumber(pair[1], kMaxRate))
            return false;
        read.labour[kind] = {pair[0].toDouble(), pair[1].toDouble()};
    }
    // A missing "markup" becomes an empty object whose members then fail validNumber, so both
    // markups and the VAT are required, unlike the single kinds.
    const QJsonObject markup = o.value(QStringLiteral("markup")).toObject();
    const QJsonValue materials = markup.value(QStringLiteral("materials"));
    const QJsonValue labourMarkup = markup.value(QStringLiteral("labour"));
    const QJsonValue vat = o.value(QStringLiteral("vat"));
    if (!validNumber(materials, kMaxPercent) || !validNumber(labourMarkup, kMaxPercent) ||
        !validNumber(vat, kMaxPercent))
        return false;
    read.materialsMarkup = materials.toDouble();
    read.labourMarkup = labourMarkup.toDouble();
    read.vat = vat.toDouble();
    rates = read;
    return true;
}

QuoteRates readQuoteDefaults(const QString &folder, i18n::Lang lang) {
    const QString path = QDir(folder).filePath(QLatin1String(kQuoteDefaultsFileName));
    QFile file(path);
    if (!file.exists())
        return {};
    // Throws on each call, so the code after a check runs only when that check has passed.
    const auto refuse = [lang](const char *reasonKey) {
        throw FileError(
            i18n::quoteText("badDefaults", lang)
                .arg(QLatin1String(kQuoteDefaultsFileName), i18n::quoteText(reasonKey, lang)));
    };
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDefaultsBytes)
        refuse("badPart");
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxDefaultsBytes));
    const QJsonObject root = doc.object();
    if (!doc.isObject() ||
        root.value(QStringLiteral("format")).toString() != QLatin1String(kDefaultsFormat))
        refuse("badPart");
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Tested before the general mismatch so that a newer file gets its own message; a version that
    // is missing or no number reads as 0 and is refused by the next check.
    if (version.isDouble() && version.toDouble() > kQuoteDefaultsVersion)
        refuse("newerDefaults");
    if (version.toDouble() != kQuoteDefaultsVersion)
        refuse("badPart");
    QuoteRates rates;
    // The root goes in whole: the rates lie beside "format" and "version", which quoteFromJson
    // ignores.
    if (!quoteFromJson(root, rates))
        refuse("badPart");
    return rates;
}

void writeQuoteDefaults(const QString &folder, const QuoteRates &rates, i18n::Lang lang) {
    QJsonObject root = quoteToJson(rates);
    root.insert(QStringLiteral("format"), QLatin1String(kDefaultsFormat));
    root.insert(QStringLiteral("version"), kQuoteDefaultsVersion);
    writeFileWhole(QDir(folder).filePath(QLatin1String(kQuoteDefaultsFileName)),
                   QJsonDocument(root).toJson(QJsonDocument::Indented), lang);
}

} // namespace stavex
