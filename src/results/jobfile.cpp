#include "results/jobfile.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/sharedstate.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <iterator>

namespace stavex {

namespace {

constexpr char kFormatName[] = "stavex-job";
// No room needs more of a material, no price is higher; anything beyond is damage.
constexpr double kMaxQuantity = 1e9;
constexpr double kMaxPrice = 1e9;
constexpr double kMaxSize = 1e6;
constexpr int kMaxEntries = 100000;
constexpr int kMaxPriceRecords = 1000;
constexpr int kMaxSizes = 3;
constexpr qint64 kMaxJobBytes = 64 * 1024 * 1024;

const char *const kCalculatorNames[] = {"unknown", "room",  "ceiling",
                                        "wall",    "floor", "savedTotal"};

QString calculatorName(Calculator calculator) {
    return QLatin1String(kCalculatorNames[static_cast<int>(calculator)]);
}

// A job that cannot be used: what part of it is at fault.
class Damage {
public:
    Damage(const QString &fileName, i18n::Lang lang) : m_fileName(fileName), m_lang(lang) {}

    [[noreturn]] void raise(const char *partKey) const {
        throw FileError(
            i18n::jobText("badJob", m_lang).arg(m_fileName, i18n::jobText(partKey, m_lang)));
    }

    double number(const QJsonValue &value, double limit, const char *partKey) const {
        if (!value.isDouble() || !std::isfinite(value.toDouble()) ||
            std::fabs(value.toDouble()) > limit)
            raise(partKey);
        return value.toDouble();
    }

    SlotValues slotValues(const QJsonValue &value, const char *partKey) const {
        const QJsonArray array = value.toArray();
        if (!value.isArray() || array.size() != kSlotCount)
            raise(partKey);
        SlotValues values{};
        for (int i = 0; i < kSlotCount; ++i)
            values[i] = number(array[i], kMaxQuantity, partKey);
        return values;
    }

    int whole(const QJsonValue &value, int low, int high, const char *partKey) const {
        const double n = number(value, kMaxQuantity, partKey);
        if (n != std::floor(n) || n < low || n > high)
            raise(partKey);
        return static_cast<int>(n);
    }

private:
    QString m_fileName;
    i18n::Lang m_lang;
};

QJsonArray slotArray(const SlotValues &values) {
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QJsonObject entryObject(const TotalEntry &entry) {
    QJsonArray sizes;
    for (double v : entry.inputs.sizes)
        sizes.append(v);
    return QJsonObject{
        {QStringLiteral("calculator"), calculatorName(entry.inputs.calculator)},
        {QStringLiteral("sizes"), sizes},
        {QStringLiteral("material"), entry.inputs.material},
        {QStringLiteral("frame"), entry.inputs.frame},
        {QStringLiteral("when"), entry.when.toString(Qt::ISODate)},
        {QStringLiteral("sign"), entry.sign},
        {QStringLiteral("values"), slotArray(entry.values)},
    };
}

TotalEntry entryFrom(const QJsonValue &value, const Damage &damage) {
    const char *part = "badJobEntries";
    if (!value.isObject())
        damage.raise(part);
    const QJsonObject o = value.toObject();
    TotalEntry entry;
    const QString name = o.value(QStringLiteral("calculator")).toString();
    const auto found = std::find_if(std::begin(kCalculatorNames), std::end(kCalculatorNames),
                                    [&name](const char *n) { return name == QLatin1String(n); });
    if (found == std::end(kCalculatorNames))
        damage.raise(part);
    entry.inputs.calculator = static_cast<Calculator>(found - std::begin(kCalculatorNames));
    const QJsonValue sizes = o.value(QStringLiteral("sizes"));
    if (!sizes.isArray() || sizes.toArray().size() > kMaxSizes)
        damage.raise(part);
    for (const QJsonValue &v : sizes.toArray())
        entry.inputs.sizes.push_back(damage.number(v, kMaxSize, part));
    entry.inputs.material = damage.whole(o.value(QStringLiteral("material")), 0, 3, part);
    entry.inputs.frame = damage.whole(o.value(QStringLiteral("frame")), 0, 2, part);
    entry.when = QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODate);
    if (!entry.when.isValid())
        damage.raise(part);
    entry.sign = damage.whole(o.value(QStringLiteral("sign")), -1, 1, part);
    if (entry.sign == 0)
        damage.raise(part);
    entry.values = damage.slotValues(o.value(QStringLiteral("values")), part);
    return entry;
}

QString currencyNameFrom(const QJsonValue &value, const Damage &damage) {
    if (!value.isString() || value.toString().size() > kCurrencyNameCapacity ||
        hasControlCharacter(toAnsi(value.toString())))
        damage.raise("badJobCurrency");
    return value.toString();
}

QVector<PriceRecord> pricesFrom(const QJsonValue &value, const Damage &damage) {
    const char *part = "badJobPrices";
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() > kMaxPriceRecords)
        damage.raise(part);
    QVector<PriceRecord> prices;
    for (const QJsonValue &v : array) {
        const QJsonArray reals = v.toArray();
        if (!v.isArray() || reals.size() != 3)
            damage.raise(part);
        prices.push_back({damage.number(reals[0], kMaxPrice, part),
                          damage.number(reals[1], kMaxPrice, part),
                          damage.number(reals[2], kMaxPrice, part)});
    }
    return prices;
}

} // namespace

bool JobData::operator==(const JobData &o) const {
    const auto samePrices = [](const PriceRecord &a, const PriceRecord &b) {
        return a.SecondCurrencyPrice == b.SecondCurrencyPrice &&
               a.FirstCurrencyPrice == b.FirstCurrencyPrice && a.SparePrice == b.SparePrice;
    };
    return total == o.total && entries == o.entries && currency == o.currency &&
           currencyName1 == o.currencyName1 && currencyName2 == o.currencyName2 &&
           std::equal(prices.begin(), prices.end(), o.prices.begin(), o.prices.end(), samePrices);
}

QByteArray jobToJson(const JobData &job) {
    QJsonArray entries;
    for (const TotalEntry &entry : job.entries)
        entries.append(entryObject(entry));
    QJsonArray prices;
    for (const PriceRecord &p : job.prices)
        prices.append(QJsonArray{p.SecondCurrencyPrice, p.FirstCurrencyPrice, p.SparePrice});
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kFormatName)},
        {QStringLiteral("version"), kJobFormatVersion},
        {QStringLiteral("total"), slotArray(job.total)},
        {QStringLiteral("entries"), entries},
        {QStringLiteral("currency"), job.currency == Currency::Second ? 2 : 1},
        {QStringLiteral("currencyNames"), QJsonArray{job.currencyName1, job.currencyName2}},
        {QStringLiteral("prices"), prices},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

JobData jobFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    const Damage damage(fileName, lang);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // A job cut short still names its format near the start.
        if (bytes.contains(kFormatName))
            damage.raise("badJobCut");
        throw FileError(i18n::jobText("notJobFile", lang).arg(fileName));
    }
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormatName))
        throw FileError(i18n::jobText("notJobFile", lang).arg(fileName));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (version.isDouble() && version.toDouble() > kJobFormatVersion)
        throw FileError(i18n::jobText("newerJob", lang).arg(fileName).arg(version.toDouble()));
    damage.whole(version, 1, kJobFormatVersion, "badJobVersion");

    JobData job;
    job.total = damage.slotValues(root.value(QStringLiteral("total")), "badJobTotal");
    const QJsonValue entries = root.value(QStringLiteral("entries"));
    if (!entries.isArray() || entries.toArray().size() > kMaxEntries)
        damage.raise("badJobEntries");
    for (const QJsonValue &v : entries.toArray())
        job.entries.push_back(entryFrom(v, damage));
    job.currency = damage.whole(root.value(QStringLiteral("currency")), 1, 2, "badJobCurrency") == 2
                       ? Currency::Second
                       : Currency::First;
    const QJsonArray names = root.value(QStringLiteral("currencyNames")).toArray();
    if (names.size() != 2)
        damage.raise("badJobCurrency");
    job.currencyName1 = currencyNameFrom(names[0], damage);
    job.currencyName2 = currencyNameFrom(names[1], damage);
    job.prices = pricesFrom(root.value(QStringLiteral("prices")), damage);
    return job;
}

void writeWholeFile(const QString &path, const QByteArray &bytes, i18n::Lang lang) {
    writeFileWhole(path, bytes, lang);
}

void writeJobFile(const QString &path, const JobData &job, i18n::Lang lang) {
    writeWholeFile(path, jobToJson(job), lang);
}

JobData readJobFile(const QString &path, i18n::Lang lang) {
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(i18n::jobText("fileOpen", lang).arg(fileName, file.errorString()));
    if (file.size() > kMaxJobBytes)
        throw FileError(i18n::jobText("fileTooLarge", lang).arg(fileName));
    return jobFromJson(file.readAll(), fileName, lang);
}

} // namespace stavex
