#pragma once

#include "i18n/texts.h"
#include "prices/pricefile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace stavex {

// The kinds of work a quote charges, in the order it lists them.
enum class LabourKind { Ceiling, Walls, Floor, Frame, Hanger, Joint, Opening, Fixed };
constexpr int kLabourKinds = 8;
// "ceiling", "walls", "floor", "frame", "hanger", "joint", "opening", "fixed":
// the names the job file, the defaults file and the command line use.
const char *labourKindName(LabourKind kind);

// A rate in both currencies of the price list.
struct Rate {
    double first = 0;  // CurrencyName1
    double second = 0; // CurrencyName2
    double in(Currency currency) const { return currency == Currency::Second ? second : first; }
    bool operator==(const Rate &o) const { return first == o.first && second == o.second; }
};

// What the work costs beyond the materials: a rate per unit of each kind of
// work (per m², per metre, per piece, per job), a markup in per cent on the
// materials and one on the labour, and VAT in per cent on their sum.
struct QuoteRates {
    std::array<Rate, kLabourKinds> labour{};
    double materialsMarkup = 0; // %
    double labourMarkup = 0;    // %
    double vat = 0;             // %
    Rate &rate(LabourKind kind) { return labour[static_cast<int>(kind)]; }
    const Rate &rate(LabourKind kind) const { return labour[static_cast<int>(kind)]; }
    // Every rate and per cent is 0: the estimate shows no quote.
    bool isZero() const { return *this == QuoteRates{}; }
    bool operator==(const QuoteRates &o) const {
        return labour == o.labour && materialsMarkup == o.materialsMarkup &&
               labourMarkup == o.labourMarkup && vat == o.vat;
    }
};

// The highest rate and per cent a quote takes; anything beyond is damage.
constexpr double kMaxRate = 1e9;
constexpr double kMaxPercent = 1000;

// How much of each kind of work a total holds (areas in m², frame in metres,
// the rest in pieces; the fixed amount counts 1), and what could not be counted.
struct LabourQuantities {
    std::array<double, kLabourKinds> amounts{};
    double &operator[](LabourKind kind) { return amounts[static_cast<int>(kind)]; }
    double operator[](LabourKind kind) const { return amounts[static_cast<int>(kind)]; }
    QStringList notes; // one line each, in the language asked
};

// Money in whole cents (kopecks), so that the sums add up to the cent.
using Cents = long long;
// value x 100 rounded half away from zero; beyond ±1e15 cents (no quote comes
// near) the value is held at that bound, so that no sum of them overflows.
Cents toCents(long double value);
// amount x percent / 100 rounded half away from zero; percent counts to 0.01 %.
Cents percentOf(Cents amount, double percent);
// "264,00": the estimate's decimal comma, two decimals.
QString centsText(Cents cents);
// A per cent as it is told: "20", "12,5".
QString percentText(double percent);

// One row of the quote for the export table: a name, and for the labour the
// quantity, its unit and the rate; every row has its sum.
struct QuoteRow {
    QString name;
    bool hasQuantity = false;
    double quantity = 0; // rounded to 0.01
    QString unit;
    Cents rate = 0;
    Cents sum = 0;
};

// The quote of an estimate: the lines that follow the estimate in its pane, the
// print and the PDF, the rows of the export and the sums.
struct QuoteResult {
    QStringList lines;
    std::vector<QuoteRow> rows;
    Cents materials = 0;
    Cents labour = 0;
    Cents materialsMarkup = 0;
    Cents labourMarkup = 0;
    Cents beforeVat = 0;
    Cents vatAmount = 0;
    Cents withVat = 0;
};

// The quote: each kind of work with a rate and a quantity is quantity (rounded
// to 0.01) x rate (rounded to the cent), rounded to the cent; the markups are
// per cent of the materials' total (rounded to the cent) and of the labour's;
// VAT is per cent of their sum; all rounding is half away from zero.
QuoteResult buildQuote(const LabourQuantities &quantities, const QuoteRates &rates,
                       Currency currency, double materialsTotal, const QString &currencyName,
                       i18n::Lang lang);

// The rates as the job's "quote" member and the defaults file hold them:
// {"labour": {"ceiling": [first, second], ...}, "markup": {"materials": P,
// "labour": P}, "vat": P}.
QJsonObject quoteToJson(const QuoteRates &rates);
// The rates of such an object; false when a member is of the wrong kind, not
// finite, negative or beyond the limits (rates is then left as it was).
bool quoteFromJson(const QJsonValue &value, QuoteRates &rates);

// The defaults of the quote in the work folder, for a new job.
inline constexpr char kQuoteDefaultsFileName[] = "quote.json";
constexpr int kQuoteDefaultsVersion = 1;
// The defaults in folder; all zero when there is no file. A damaged file, or
// one of a newer version, raises FileError with one message.
QuoteRates readQuoteDefaults(const QString &folder, i18n::Lang lang);
// Writes the defaults whole. Raises FileError.
void writeQuoteDefaults(const QString &folder, const QuoteRates &rates, i18n::Lang lang);

} // namespace stavex
