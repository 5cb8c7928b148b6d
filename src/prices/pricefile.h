#pragma once

#include "base/recordfile.h"
#include "i18n/texts.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace stavex {

// The price file in the program folder; it comes with the installation and the
// program never creates, extends or truncates it.
inline constexpr char kPriceFileName[] = "strmat stavex va-zere";
constexpr int kPriceRecordSize = 24;
// Records 1 to 19 hold the prices; record 0 is never read or written.
constexpr int kPriceCount = 19;

// One 24-byte record: three 8-byte little-endian reals.
struct PriceRecord {
    double SecondCurrencyPrice = 0; // offset 0, price in CurrencyName2
    double FirstCurrencyPrice = 0;  // offset 8, price in CurrencyName1
    double SparePrice = 0;          // offset 16, kept as read
    bool operator==(const PriceRecord &o) const {
        return SecondCurrencyPrice == o.SecondCurrencyPrice &&
               FirstCurrencyPrice == o.FirstCurrencyPrice && SparePrice == o.SparePrice;
    }
};

// Which of the two currencies a price is in.
enum class Currency { First, Second };

double priceIn(const PriceRecord &record, Currency currency);
void setPriceIn(PriceRecord &record, Currency currency, double price);

// Access to the price file by record. Every call opens the file and closes it
// before it returns and reads only the records it needs; bytes after the last
// whole record are ignored. Failures (a missing file, a record beyond its end)
// raise FileError.
class PriceFile {
public:
    PriceFile(const QString &path, i18n::Lang lang);

    const QString &path() const { return m_file.path(); }

    PriceRecord read(int record) const;
    // Writes a record the file already holds, all three reals.
    void write(int record, const PriceRecord &value) const;
    // Records 1 to 19 (element n is record n; element 0 stays zero): later
    // records, however many, are never read.
    QVector<PriceRecord> readPrices() const;
    // Writes records 1 to prices.size() - 1 from prices (element n is record n,
    // element 0 is not written) in one replacement of the file; every record
    // must be in the file already, and the others stay as they are.
    void writeFirst(const QVector<PriceRecord> &prices) const;

private:
    RecordFile m_file;
};

// A typed price: "." and "," both separate the decimals ("12.5" and "12,5" are
// 12.5); an optional sign. Nothing for an empty text, other text or a value that
// is not finite.
std::optional<double> parsePriceText(const QString &text);

// A price as the window shows it: two decimals with the decimal comma (150,00).
QString formatPrice(double price);

// Loads the prices of records 1 to 19 in currency and hands each, formatted, to
// show(record, text) in the order of the records; a record the file lacks stops
// the load there with FileError.
void loadPrices(const QString &path, Currency currency, i18n::Lang lang,
                const std::function<void(int record, const QString &text)> &show);

// Saves the typed prices of records 1 to 19 (textOf(record)) into the currency's
// real of each record, record by record in the order 1 to 19, keeping the other
// two reals. The first text that is not a number stops the save with UserError:
// records before it are written, it and later ones keep their old values.
void savePrices(const QString &path, Currency currency, i18n::Lang lang,
                const std::function<QString(int record)> &textOf);

} // namespace stavex
