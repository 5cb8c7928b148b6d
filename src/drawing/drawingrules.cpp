/*
 * Turns measurements into pixel coordinates, line counts and label texts. NaN, infinite and huge
 * values are dealt with before a number becomes an integer. The counts stay long double, capped at
 * a common limit, and forEachLine cuts them down to the lines that fall in the visible range. The
 * functions share no changing state, so they can be called in any order.
 */
#include "drawing/drawingrules.h"

#include <algorithm>
#include <cmath>

namespace stavex::drawing {

namespace {

// Small enough that whole numbers up to it are exact, so adding 1 to a line number still moves it
// on.
constexpr long double kMaxCount = 1e15L;
constexpr long double kWholeTolerance = 0.000001L;

} // namespace

long double roundHalfEven(long double v) {
    if (!std::isfinite(v))
        return v;
    // The program never leaves the default rounding mode: to nearest, ties to even.
    return std::nearbyintl(v);
}

// NaN is tested first because the min and max below would turn it into the upper limit. Clamping
// comes before the cast, as converting a value too large for an int is undefined.
int pixel(long double v) {
    if (std::isnan(v))
        return 0;
    const long double r =
        roundHalfEven(std::max<long double>(-kPixelLimit, std::min<long double>(kPixelLimit, v)));
    return static_cast<int>(r);
}

// A tie goes to the even hundredth: 0.125 becomes 12.5, then 12, and gives 0.12.
double roundToHundredths(long double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15L)
        return static_cast<double>(v);
    return static_cast<double>(roundHalfEven(v * 100.0L) / 100.0L);
}

long double wholeCount(long double v) {
    if (std::isnan(v) || v <= 0)
        return 0;
    return std::min(kMaxCount, std::trunc(v));
}

long double countRuleA(long double span, long double step) {
    if (step == 0)
        return 0;
    const long double n = span / step;
    if (std::isnan(n))
        return 0;
    if (n > kMaxCount)
        return kMaxCount;
    if (n < -kMaxCount)
        return -1;
    const long double whole = std::trunc(n);
    // A span of 300 with step 100 gives n = 3 and 2 lines; step 120 gives 2.5 and also 2. A
    // quotient just under 3 truncates to 2, so a small division error does not change the result.
    const long double count = (n - whole < kWholeTolerance) ? whole - 1 : whole;
    return std::max<long double>(-1, count);
}

long double countRuleB(long double height) {
    const long double n = height / 50.0L;
    if (std::isnan(n) || n <= 0)
        return 0;
    if (n > kMaxCount)
        return kMaxCount;
    const long double whole = std::trunc(n);
    // Unlike rule A, the mark on the far edge counts: 150 gives 3. The near-whole case returns n
    // itself, tiny fraction included, which forEachLine floors.
    return (n - whole < kWholeTolerance) ? n : whole;
}

void forEachLine(long double count, long double step, long double origin, int lo, int hi,
                 const std::function<void(int)> &draw) {
    // Written as a negation so that a NaN count is refused too.
    if (!(count >= 1) || lo > hi || !std::isfinite(step) || !std::isfinite(origin))
        return;
    const long double n = std::min(kMaxCount, std::floor(count));
    const long double first = origin + step;
    const long double last = origin + step * n;
    // A step of 0 also ends here and draws one line at the origin, which keeps it out of the
    // divisions below.
    if (std::fabs(step) < 1) {
        // Neighbouring lines are less than a pixel apart, so every pixel between the
        // first and the last line is reached: draw each of them once.
        const long double a = std::min(first, last);
        const long double b = std::max(first, last);
        const int from = std::max(lo, pixel(a));
        const int to = std::min(hi, pixel(b));
        for (int p = from; p <= to; ++p)
            draw(p);
        return;
    }
    // Only the k whose line can fall within [lo, hi] (one step of slack each side).
    long double k1 = (lo - origin) / step;
    long double k2 = (hi - origin) / step;
    // A negative step reverses the two bounds.
    if (k1 > k2)
        std::swap(k1, k2);
    const long double kFrom = std::max<long double>(1, std::floor(k1) - 1);
    // With origin 0, step 60, range 0..300 and count 10, k runs from 1 to 6; the line at 360 is
    // then dropped by the range test in the loop.
    const long double kTo = std::min(n, std::ceil(k2) + 1);
    int previous = 0;
    bool any = false;
    for (long double k = kFrom; k <= kTo; k += 1) {
        const int p = pixel(origin + step * k);
        // Positions move in one direction, so comparing with the last one drawn finds every
        // repeat. Origin 0.5 and step 1 give 1.5 and 2.5, which both round to 2.
        if (p < lo || p > hi || (any && p == previous))
            continue;
        draw(p);
        previous = p;
        any = true;
    }
}

QString formatNumber(long double v) {
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0)
        return QStringLiteral("0");
    const double d = static_cast<double>(v);
    const long double magnitude = std::fabs(v);
    QString text;
    if (magnitude >= 1e15L || magnitude < 1e-5L) {
        // Exponent form: mantissa with up to 15 digits, "E", exponent without padding.
        QString s = QString::number(d, 'e', 14);
        const int e = s.indexOf(QLatin1Char('e'));
        QString mantissa = s.left(e);
        // Reading the exponent as an integer drops its plus sign and padding: "e-07" becomes -7,
        // so 1.5e-7 ends as "1,5E-7".
        const int exponent = s.mid(e + 1).toInt();
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
        }
        text = mantissa + QLatin1Char('E') + QString::number(exponent);
    } else {
        text = QString::number(d, 'g', 15);
        if (text.contains(QLatin1Char('e'))) {
            // Small values in [1e-5, 1e-4): plain digits, still 15 significant ones.
            const int decimals = 14 - static_cast<int>(std::floor(std::log10(magnitude)));
            text = QString::number(d, 'f', decimals);
        }
        // Without a decimal point the zeros belong to the number, so 100 must not be trimmed.
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    // Done last, since the trimming above looks for a point.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace stavex::drawing
