/*
 * Gives numbers in fixed notation with a decimal comma and no digit grouping.
 */
#include "results/numbertext.h"

namespace stavex {

QString formatFixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace stavex
