/*
 * Turns the 24-byte records of the price file into prices and text, and back. Reading a record,
 * picking one currency's real and formatting it is the path to the window; parsing typed text,
 * setting that one real and writing the whole record is the path back. Saving gathers the changed
 * records in memory and writes them together, so the order of the gathered list must match the
 * order of the records.
 */
#include "prices/pricefile.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/numericinput.h"
#include "i18n/prices_texts.h"

#include <QLocale>

#include <cmath>

namespace stavex {

namespace {

// The offset is where the record starts in the buffer: 0 for a single record, a multiple of 24
// inside a longer run. The three field offsets must stay the same as in recordBytes, or a read
// followed by a write would swap prices.
PriceRecord recordFrom(const QByteArray &bytes, qsizetype offset) {
    PriceRecord r;
    r.SecondCurrencyPrice = realAt(bytes, offset);
    r.FirstCurrencyPrice = realAt(bytes, offset + 8);
    r.SparePrice = realAt(bytes, offset + 16);
    return r;
}

// A record as the file holds it: the second currency's price, the first's, the spare.
QByteArray recordBytes(const PriceRecord &value) {
    QByteArray bytes(kPriceRecordSize, '\0');
    putReal(bytes, 0, value.SecondCurrencyPrice);
    putReal(bytes, 8, value.FirstCurrencyPrice);
    putReal(bytes, 16, value.SparePrice);
    return bytes;
}

} // namespace

double priceIn(const PriceRecord &record, Currency currency) {
    return currency == Currency::First ? record.FirstCurrencyPrice : record.SecondCurrencyPrice;
}

void setPriceIn(PriceRecord &record, Currency currency, double price) {
    if (currency == Currency::First)
        record.FirstCurrencyPrice = price;
    else
        record.SecondCurrencyPrice = price;
}

PriceFile::PriceFile(const QString &path, i18n::Lang lang)
    : m_file(path, kPriceRecordSize, lang, RecordFile::Tail::Ignored) {}

PriceRecord PriceFile::read(int record) const {
    return recordFrom(m_file.readRecords(record, 1), 0);
}

void PriceFile::write(int record, const PriceRecord &value) const {
    m_file.writeRecords(record, recordBytes(value), false);
}

void PriceFile::writeFirst(const QVector<PriceRecord> &prices) const {
    QByteArray bytes;
    // Element 0 is only a placeholder that keeps index and record number equal, so record n lands
    // at byte (n - 1) * 24 of the block.
    for (qsizetype n = 1; n < prices.size(); ++n)
        bytes += recordBytes(prices[n]);
    m_file.writeRecords(1, bytes, false);
}

QVector<PriceRecord> PriceFile::readPrices() const {
    const QByteArray bytes = m_file.readRecords(1, kPriceCount);
    QVector<PriceRecord> records(kPriceCount + 1);
    for (int n = 1; n <= kPriceCount; ++n)
        records[n] = recordFrom(bytes, qsizetype(n - 1) * kPriceRecordSize);
    return records;
}

std::optional<double> parsePriceText(const QString &text) {
    QString t = text.trimmed();
    // With the comma turned into a point, "1,234" is read as 1.234, not as a thousand, and
    // "1,234.5" has two points and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    // The conversion accepts words such as "inf" and "nan", so a successful parse alone does not
    // prove a usable number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatPrice(double price) {
    return formatFixed(price, 2);
}

void loadPrices(const QString &path, Currency currency, i18n::Lang lang,
                const std::function<void(int, const QString &)> &show) {
    const PriceFile file(path, lang);
    for (int record = 1; record <= kPriceCount; ++record)
        show(record, formatPrice(priceIn(file.read(record), currency)));
}

void savePrices(const QString &path, Currency currency, i18n::Lang lang,
                const std::function<QString(int)> &textOf) {
    const PriceFile file(path, lang);
    // Record by record as typed; the records before one that is missing or whose
    // text is not a price are still saved, in one replacement of the file.
    QVector<PriceRecord> prices(1);
    // A size of 1 means that only the placeholder is there and the file is left untouched.
    const auto saveSoFar = [&file, &prices] {
        if (prices.size() > 1)
            file.writeFirst(prices);
    };
    for (int record = 1; record <= kPriceCount; ++record) {
        PriceRecord value;
        try {
            // The stored record is read first so that the other currency's price and the spare go
            // back unchanged.
            value = file.read(record);
        } catch (const FileError &) {
            saveSoFar();
            throw;
        }
        const QString text = textOf(record);
        const std::optional<double> price = parsePriceText(text);
        if (!price) {
            // With a bad text at record 5 the list holds the placeholder and four records, so
            // records 1 to 4 are written before the error is raised.
            saveSoFar();
            throw UserError(i18n::priceMessage("notAPrice", lang).arg(quotedText(text)));
        }
        setPriceIn(value, currency, *price);
        prices.push_back(value);
    }
    saveSoFar();
}

} // namespace stavex
