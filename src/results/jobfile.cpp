#include "results/jobfile.h"

#include "base/errors.h"
#include "base/sharedstate.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"
#include "results/calculators.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace stavex {

namespace {

constexpr char kJobFormatName[] = "stavex-job";
// No room needs more of a material, no price is higher; anything beyond is damage.
constexpr double kMaxQuantity = 1e9;
constexpr double kMaxPrice = 1e9;
constexpr double kMaxSize = 1e6;
constexpr int kMaxPriceRecords = 1000;
constexpr int kMaxSizes = 3;

// Entries that no calculator of the table made.
constexpr char kUnknownName[] = "unknown";
constexpr char kSavedTotalName[] = "savedTotal";

QString calculatorName(Calculator calculator) {
    if (const CalculatorSpec *spec = findCalculator(calculator))
        return QLatin1String(spec->jobName);
    return QLatin1String(calculator == Calculator::SavedTotal ? kSavedTotalName : kUnknownName);
}

std::optional<Calculator> calculatorNamed(const QString &name) {
    if (const CalculatorSpec *spec = findCalculator(name))
        return spec->id;
    if (name == QLatin1String(kSavedTotalName))
        return Calculator::SavedTotal;
    if (name == QLatin1String(kUnknownName))
        return Calculator::Unknown;
    return std::nullopt;
}

// A job that cannot be used: what part of it is at fault, told in the sentence
// of sentenceKey ("%1" the file, "%2" the part).
class Damage {
public:
    Damage(const QString &fileName, i18n::Lang lang, const char *sentenceKey)
        : m_fileName(fileName), m_lang(lang), m_sentenceKey(sentenceKey) {}

    [[noreturn]] void raise(const char *partKey) const {
        throw FileError(
            i18n::jobText(m_sentenceKey, m_lang).arg(m_fileName, i18n::jobText(partKey, m_lang)));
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
    const char *m_sentenceKey;
};

QJsonArray slotArray(const SlotValues &values) {
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QJsonObject entryObject(const TotalEntry &entry) {
    QJsonObject inputs;
    for (auto it = entry.inputs.values.cbegin(); it != entry.inputs.values.cend(); ++it)
        inputs.insert(it.key(), it.value());
    return QJsonObject{
        {QStringLiteral("calculator"), calculatorName(entry.inputs.calculator)},
        {QStringLiteral("inputs"), inputs},
        {QStringLiteral("when"), entry.when.toString(Qt::ISODate)},
        {QStringLiteral("sign"), entry.sign},
        {QStringLiteral("values"), slotArray(entry.values)},
    };
}

// The inputs of an entry: by name, each one of its calculator's and within the
// range of its kind.
QMap<QString, double> inputsFrom(const QJsonValue &value, const CalculatorSpec *spec,
                                 const Damage &damage) {
    const char *part = "badJobEntries";
    if (!value.isObject())
        damage.raise(part);
    QMap<QString, double> values;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const CalculatorInput *input = spec ? spec->input(it.key()) : nullptr;
        if (!input)
            damage.raise(part);
        switch (input->kind) {
        case InputKind::Code:
            values.insert(it.key(), damage.whole(it.value(), 0, 3, part));
            break;
        case InputKind::Flag:
            values.insert(it.key(), damage.whole(it.value(), 0, 1, part));
            break;
        case InputKind::Carried:
            values.insert(it.key(), damage.number(it.value(), kMaxQuantity, part));
            break;
        default:
            values.insert(it.key(), damage.number(it.value(), kMaxSize, part));
        }
    }
    return values;
}

// An entry of a job of the first version: its sizes in the order its line tells
// them (the floor's layer last), its material and its frame.
QMap<QString, double> firstVersionInputs(const QJsonObject &o, const CalculatorSpec *spec,
                                         const Damage &damage) {
    const char *part = "badJobEntries";
    const QJsonValue sizes = o.value(QStringLiteral("sizes"));
    if (!sizes.isArray() || sizes.toArray().size() > kMaxSizes)
        damage.raise(part);
    std::vector<double> numbers;
    for (const QJsonValue &v : sizes.toArray())
        numbers.push_back(damage.number(v, kMaxSize, part));
    const int material = damage.whole(o.value(QStringLiteral("material")), 0, 3, part);
    const int frame = damage.whole(o.value(QStringLiteral("frame")), 0, 2, part);
    QMap<QString, double> values;
    if (!spec)
        return values;
    std::size_t next = 0;
    for (const CalculatorInput &input : spec->inputs) {
        const QString name = QLatin1String(input.name);
        if ((input.described || input.kind == InputKind::Millimetres) && next < numbers.size())
            values.insert(name, numbers[next++]);
        else if (name == QLatin1String("material") && material)
            values.insert(name, material);
        else if (name == QLatin1String("frame") && frame)
            values.insert(name, frame);
    }
    return values;
}

TotalEntry entryFrom(const QJsonValue &value, int version, const Damage &damage) {
    const char *part = "badJobEntries";
    if (!value.isObject())
        damage.raise(part);
    const QJsonObject o = value.toObject();
    TotalEntry entry;
    const std::optional<Calculator> calculator =
        calculatorNamed(o.value(QStringLiteral("calculator")).toString());
    if (!calculator)
        damage.raise(part);
    entry.inputs.calculator = *calculator;
    const CalculatorSpec *spec = findCalculator(*calculator);
    entry.inputs.values = version == 1
                              ? firstVersionInputs(o, spec, damage)
                              : inputsFrom(o.value(QStringLiteral("inputs")), spec, damage);
    // The job keeps whole seconds; a time written with a fraction is read without it.
    entry.when = QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODate);
    if (!entry.when.isValid())
        damage.raise(part);
    entry.when = entry.when.addMSecs(-entry.when.time().msec());
    entry.sign = damage.whole(o.value(QStringLiteral("sign")), -1, 1, part);
    if (entry.sign == 0)
        damage.raise(part);
    entry.values = damage.slotValues(o.value(QStringLiteral("values")), part);
    return entry;
}

// A currency name is one line of text: no line break or other control character.
QString currencyNameFrom(const QJsonValue &value, const Damage &damage) {
    const char *part = "badJobCurrencyName";
    const QString name = value.toString();
    if (!value.isString() || name.size() > kCurrencyNameCapacity ||
        !QStringView(name).isValidUtf16())
        damage.raise(part);
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            damage.raise(part);
    return name;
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

// The pack table a job keeps, checked as a pack file is; absent is none.
std::optional<calc::PackTable> packsFrom(const QJsonObject &root, const Damage &damage,
                                         const QString &fileName, i18n::Lang lang) {
    const QJsonValue value = root.value(QStringLiteral("packs"));
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isObject())
        damage.raise("badJobPacks");
    try {
        return calc::packTableFromObject(value.toObject(), fileName, lang);
    } catch (const FileError &) {
        damage.raise("badJobPacks");
    }
}

// The total is what the entries made of it: every "Прибавить" adds its slots,
// every "вычесть" takes them away, and the entry of a saved total opened whole
// adds the whole saved total. A slot may differ from that sum only by the
// rounding of the sums that made it. A job without entries is taken with any
// total: the list is emptied when it cannot follow the total, and a job may
// have been saved just then.
void requireEntriesAddUp(const JobData &job, const Damage &damage) {
    if (job.entries.empty())
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        long double sum = 0;
        long double magnitude = 0;
        for (const TotalEntry &entry : job.entries) {
            sum += entry.sign * static_cast<long double>(entry.values[slot]);
            magnitude += std::fabs(static_cast<long double>(entry.values[slot]));
        }
        const long double total = job.total[slot];
        const long double tolerance = 1e-6L * std::max(1.0L, std::fabs(total)) + 1e-10L * magnitude;
        if (std::fabs(sum - total) > tolerance)
            damage.raise("badJobSum");
    }
}

// The parse of bytes failed. An object that fails where its text ends is a job
// cut short (its name "stavex-job" comes late, after the entries, so it need
// not be there yet); one that fails inside is a job with a broken text if it
// names the format, and anything else is no job at all.
[[noreturn]] void refuseUnparsed(const QByteArray &bytes, const QJsonParseError &error,
                                 const Damage &damage, const QString &fileName, i18n::Lang lang) {
    const QByteArray text = bytes.trimmed();
    if (text.startsWith('{')) {
        // A text that ends early fails in its last token: an escape "\u0444"
        // or a letter of several bytes cut in two is told a few bytes before.
        constexpr int kLastToken = 6;
        qsizetype end = bytes.size();
        while (end > 0 && std::isspace(static_cast<unsigned char>(bytes[end - 1])))
            --end;
        if (error.offset >= end - kLastToken)
            damage.raise("badJobCut");
        if (text.contains(kJobFormatName))
            damage.raise("badJobSyntax");
    }
    throw FileError(i18n::jobText("notJobFile", lang).arg(fileName));
}

JobData readJob(const QByteArray &bytes, const Damage &damage, const QString &fileName,
                i18n::Lang lang) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuseUnparsed(bytes, error, damage, fileName, lang);
    const QJsonObject root = doc.object();
    if (!doc.isObject() ||
        root.value(QStringLiteral("format")).toString() != QLatin1String(kJobFormatName))
        throw FileError(i18n::jobText("notJobFile", lang).arg(fileName));
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double versionNumber = version.toDouble();
    if (version.isDouble() && std::isfinite(versionNumber) &&
        versionNumber == std::floor(versionNumber) && versionNumber > kJobFormatVersion)
        throw FileError(i18n::jobText("newerJob", lang).arg(fileName).arg(versionNumber));
    const int versionRead = damage.whole(version, 1, kJobFormatVersion, "badJobVersion");

    JobData job;
    job.total = damage.slotValues(root.value(QStringLiteral("total")), "badJobTotal");
    const QJsonValue entries = root.value(QStringLiteral("entries"));
    if (!entries.isArray() || entries.toArray().size() > kMaxEntries)
        damage.raise("badJobEntries");
    for (const QJsonValue &v : entries.toArray())
        job.entries.push_back(entryFrom(v, versionRead, damage));
    job.currency = damage.whole(root.value(QStringLiteral("currency")), 1, 2, "badJobCurrency") == 2
                       ? Currency::Second
                       : Currency::First;
    const QJsonValue names = root.value(QStringLiteral("currencyNames"));
    if (!names.isArray() || names.toArray().size() != 2)
        damage.raise("badJobCurrencyName");
    job.currencyName1 = currencyNameFrom(names.toArray()[0], damage);
    job.currencyName2 = currencyNameFrom(names.toArray()[1], damage);
    job.prices = pricesFrom(root.value(QStringLiteral("prices")), damage);
    job.packs = packsFrom(root, damage, fileName, lang);
    const QJsonValue quote = root.value(QStringLiteral("quote"));
    if (!quote.isUndefined() && !quoteFromJson(quote, job.quote))
        damage.raise("badJobQuote");
    requireEntriesAddUp(job, damage);
    return job;
}

QString systemError(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace

bool JobData::operator==(const JobData &o) const {
    return total == o.total && entries == o.entries && currency == o.currency &&
           currencyName1 == o.currencyName1 && currencyName2 == o.currencyName2 &&
           prices == o.prices && packs == o.packs && quote == o.quote;
}

QByteArray jobToJson(const JobData &job) {
    QJsonArray entries;
    for (const TotalEntry &entry : job.entries)
        entries.append(entryObject(entry));
    QJsonArray prices;
    for (const PriceRecord &p : job.prices)
        prices.append(QJsonArray{p.SecondCurrencyPrice, p.FirstCurrencyPrice, p.SparePrice});
    QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kJobFormatName)},
        {QStringLiteral("version"), kJobFormatVersion},
        {QStringLiteral("total"), slotArray(job.total)},
        {QStringLiteral("entries"), entries},
        {QStringLiteral("currency"), job.currency == Currency::Second ? 2 : 1},
        {QStringLiteral("currencyNames"), QJsonArray{job.currencyName1, job.currencyName2}},
        {QStringLiteral("prices"), prices},
    };
    if (job.packs)
        root.insert(QStringLiteral("packs"), calc::packTableObject(*job.packs));
    // A job without rates is written as before they existed.
    if (!job.quote.isZero())
        root.insert(QStringLiteral("quote"), quoteToJson(job.quote));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

JobData jobFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    return readJob(bytes, Damage(fileName, lang, "badJob"), fileName, lang);
}

void writeJobFile(const QString &path, const JobData &job, i18n::Lang lang) {
    // A job is written only as one that opens again: within the reader's limits
    // and through all of its checks.
    const QString fileName = QFileInfo(path).fileName();
    const Damage unsaved(fileName, lang, "jobNotSaved");
    if (job.entries.size() > static_cast<std::size_t>(kMaxEntries))
        unsaved.raise("jobTooLarge");
    const QByteArray bytes = jobToJson(job);
    if (bytes.size() > kMaxJobBytes)
        unsaved.raise("jobTooLarge");
    readJob(bytes, Damage(fileName, lang, "jobNotReadable"), fileName, lang);
    writeFileWhole(path, bytes, lang);
}

JobData readJobFile(const QString &path, i18n::Lang lang) {
    const QString fileName = QFileInfo(path).fileName();
    return jobFromJson(readJobBytes(path, fileName, lang), fileName, lang);
}

QByteArray readJobBytes(const QString &path, const QString &fileName, i18n::Lang lang) {
    // Only a regular file is read, or a link to one: a pipe or a device would
    // block the window or never end. Opening does not wait for a writer of a
    // pipe, and the size is known before anything is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError(i18n::jobText("fileOpen", lang).arg(fileName, systemError(errno)));
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat entry {};
    if (::fstat(fd, &entry) != 0)
        throw FileError(i18n::jobText("fileOpen", lang).arg(fileName, systemError(errno)));
    if (!S_ISREG(entry.st_mode))
        throw FileError(i18n::jobText("notRegularFile", lang).arg(fileName));
    if (entry.st_size > kMaxJobBytes)
        throw FileError(i18n::jobText("fileTooLarge", lang).arg(fileName));
    // The file may grow while it is read: one byte beyond the limit tells that.
    QByteArray bytes(static_cast<qsizetype>(entry.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got <= kMaxJobBytes) {
        if (got == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxJobBytes + 1));
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError(i18n::jobText("fileOpen", lang).arg(fileName, systemError(errno)));
        if (n == 0)
            break;
        got += n;
    }
    if (got > kMaxJobBytes)
        throw FileError(i18n::jobText("fileTooLarge", lang).arg(fileName));
    bytes.truncate(got);
    return bytes;
}

} // namespace stavex
