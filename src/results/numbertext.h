#pragma once

#include <QString>

namespace stavex {

// A number as the windows and the estimate show it: fixed notation with the given
// number of decimals, rounded half away from zero, and the decimal comma
// ("%1.2f" of 150 is "150,00", "%1.0f" of 12 is "12").
QString formatFixed(double value, int decimals);

} // namespace stavex
