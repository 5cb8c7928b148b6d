/*
 * Does the calculators' rounding and division so that a bad input ends in a CalcError naming it
 * and not in an infinite or absurd count. The plain rounding helpers keep long double; checkedDiv
 * guards a quotient, and checkedStore guards the step down to double. The gap and board counts
 * chain these, passing along the input names for the messages.
 */
#include "base/rounding.h"

#include "base/errors.h"
#include "i18n/calc_texts.h"

#include <cmath>
#include <limits>

namespace stavex::calc {

long double intPart(long double v) {
    return std::trunc(v);
}

long double fracPart(long double v) {
    return v - std::trunc(v);
}

long double ceilOf(long double v) {
    return std::ceil(v);
}

long double floorOf(long double v) {
    return std::floor(v);
}

long double checkedDiv(long double num, long double den, i18n::Lang lang, const QString &input,
                       const QString &rangeInput) {
    // A NaN divisor is reported as a zero one; an infinite or NaN quotient gets the range message.
    if (den == 0.0L || std::isnan(den))
        throw CalcError(i18n::divisionByZeroText(lang, input));
    const long double q = num / den;
    if (!std::isfinite(q))
        throw CalcError(i18n::countOutOfRangeText(lang, rangeInput.isEmpty() ? input : rangeInput));
    return q;
}

double checkedStore(long double value, i18n::Lang lang, const QString &input) {
    // A finite long double can still overflow here, so the test follows the conversion.
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        throw CalcError(i18n::countOutOfRangeText(lang, input));
    return stored;
}

double gapCount(double x, double t, i18n::Lang lang, const QString &tInput,
                const QString &rangeInput) {
    const QString &range = rangeInput.isEmpty() ? tInput : rangeInput;
    const long double q = checkedDiv(x, t, lang, tInput, range);
    // Side 6 with step 2 gives 3 - 1 = 2, side 7 gives 3. A quotient just under 3 also gives 2, so
    // rounding noise around a whole number does not change the count.
    const long double n = intPart(q) - (fracPart(q) < 0.000001L ? 1 : 0);
    return checkedStore(n, lang, range);
}

double tolerantRoundUp(long double v) {
    // 3.000001 stays 3 and 3.2 becomes 4; a negative v has a negative Frac and is cut towards
    // zero.
    if (fracPart(v) < 0.00001L)
        return static_cast<double>(intPart(v));
    return static_cast<double>(intPart(v) + 1);
}

double boardCountWithCutting(double x, double y, double boardLength, double boardWidth,
                             i18n::Lang lang, const CuttingInputNames &names) {
    // A count too large comes from a long side or a narrow or short board.
    const QString widthRange = names.along + QLatin1Char(' ') + names.boardWidth;
    const QString lengthRange = names.span + QLatin1Char(' ') + names.boardLength;
    const double n = checkedStore(checkedDiv(x, boardWidth, lang, names.boardWidth, widthRange),
                                  lang, widthRange);
    // N keeps its fraction here but is rounded up first in the other branch. With N = 10.5 and L =
    // 3, y = 1.25 gives Ceil(10.5 / 2) = 6, while y = 4 gives Ceil(11 x 4 / 3) = 15.
    if (y <= boardLength) {
        // Each board is cut into Int(L / y) pieces of the span; none when the span
        // is longer than the board's whole pieces allow.
        const long double pieces = intPart(checkedDiv(boardLength, y, lang, names.span));
        return checkedStore(ceilOf(checkedDiv(n, pieces, lang, names.span, widthRange)), lang,
                            widthRange);
    }
    // Each position needs y / L boards joined end to end.
    return checkedStore(
        ceilOf(checkedDiv(ceilOf(n) * y, boardLength, lang, names.boardLength, lengthRange)), lang,
        lengthRange);
}

int toInt32(long double count, i18n::Lang lang, const QString &input) {
    if (!std::isfinite(count))
        throw CalcError(i18n::countOutOfRangeText(lang, input));
    // The range is tested after truncation, so 2147483647.9 still fits, and before the cast, which
    // is undefined for values outside int.
    const long double whole = intPart(count);
    if (whole < static_cast<long double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<long double>(std::numeric_limits<int>::max()))
        throw CalcError(i18n::countOutOfRangeText(lang, input));
    return static_cast<int>(whole);
}

} // namespace stavex::calc
