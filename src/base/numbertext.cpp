/*
 * Turns numbers, dates and times into text: fixedText pads to a column and writes a decimal point,
 * windowNumberText and formatFixed write a decimal comma. The two long double routines share the
 * spelling of NAN and INF; they let snprintf produce decimal digits and then cut, round or place
 * them as text. Nothing is kept between calls.
 */
#include "base/numbertext.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <string>

namespace stavex {

namespace {

// Extra digits printed beyond the wanted ones: enough for the exact expansion
// of any double or extended value in a report to show whether it is a half.
constexpr int kGuardDigits = 60;

// Adds one to the decimal digit string (digits only), carrying to the left.
std::string incremented(std::string digits) {
    // A carry out of the first digit lengthens the string: "99" becomes "100".
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0) {
        if (digits[i] == '9') {
            digits[i] = '0';
            --i;
        } else {
            ++digits[i];
            return digits;
        }
    }
    return "1" + digits;
}

QString special(long double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString fixedText(long double value, int width, int decimals) {
    // Infinities and NaN must leave here, since their printed form has no point for the code below
    // to find. Text longer than width is not cut.
    if (!std::isfinite(value))
        return special(value).rightJustified(width, QLatin1Char(' '));
    if (decimals < 0)
        decimals = 0;
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);

    // The exact expansion with guard digits, then the cut at `decimals`.
    const int precision = decimals + kGuardDigits;
    // The first call only measures, because a large long double can have thousands of whole
    // digits.
    const int size = std::snprintf(nullptr, 0, "%.*Lf", precision, magnitude);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", precision, magnitude);
    text.resize(static_cast<std::size_t>(size));

    const std::size_t point = text.find('.');
    // Rounds halves away from zero: 0.125 with 2 decimals gives digits "012" and next '5', so
    // "013" and finally 0.13.
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    const char next = text[point + 1 + decimals];
    if (next >= '5')
        digits = incremented(digits);

    // Counted from the right because a carry adds a whole digit: 9.99 with 1 decimal goes from
    // "99" to "100", giving 10.0.
    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string out = digits.substr(0, wholeLength);
    if (out.empty())
        out = "0";
    if (decimals > 0)
        out += "." + digits.substr(wholeLength);

    // A value that rounds to zero loses its sign: -0.001 with 2 decimals is 0.00.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero)
        out = "-" + out;
    return QString::fromLatin1(out.c_str()).rightJustified(width, QLatin1Char(' '));
}

QString windowNumberText(long double value) {
    if (!std::isfinite(value))
        return special(value);
    // Negative zero compares equal too, so it shows no minus.
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde±x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    const std::string s(buf);
    const bool negative = s[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t e = s.find('e');
    std::string digits = s.substr(start, 1) + s.substr(start + 2, e - start - 2);
    const int exponent10 = std::stoi(s.substr(e + 1)); // value = d.ddd x 10^exponent10
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Delphi's exponent counts digits before the point: value = 0.ddd x 10^exp.
    const int exp = exponent10 + 1;
    std::string out;
    // Plain notation covers exp -3 to 15: 0.0001234 has exp -3 and gives 0,0001234, while 0.00001
    // gives 1E-5 and 1e15 gives 1E15.
    if (exp > 15 || exp < -3) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "," + digits.substr(1);
        out += "E" + std::to_string(exponent10);
    } else if (exp <= 0) {
        out = "0," + std::string(static_cast<std::size_t>(-exp), '0') + digits;
    } else if (static_cast<std::size_t>(exp) >= digits.size()) {
        // Restores whole zeros stripped above: 1500 has digits "15" and exp 4.
        out = digits + std::string(static_cast<std::size_t>(exp) - digits.size(), '0');
    } else {
        out = digits.substr(0, exp) + "," + digits.substr(exp);
    }
    if (negative)
        out = "-" + out;
    return QString::fromLatin1(out.c_str());
}

QString reportDateText(const QDate &date, const QString &languageCode) {
    // Any code other than "eng" gets the Russian form.
    const bool english = languageCode == QLatin1String("eng");
    return QLocale(english ? QLocale::English : QLocale::Russian)
        .toString(date, QLocale::ShortFormat);
}

QString reportTimeText(const QTime &time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString formatFixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace stavex
