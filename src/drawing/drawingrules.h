#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace stavex::drawing {

// Conventions shared by the room, ceiling and wall drawings: 100 pixels per metre,
// the line colours, the rounding of coordinates and the two count rules.

constexpr long double kPixelsPerMetre = 100.0L;

// Line colours.
inline QColor jointColor() {
    return QColor(255, 97, 0);
} // between boards
inline QColor frameColor() {
    return QColor(0, 97, 14);
} // battens and supports
inline QColor fixingColor() {
    return QColor(0, 78, 14);
} // fixing marks on supports
inline QColor spliceColor() {
    return QColor(255, 0, 0);
} // where a board is joined
inline QColor outlineColor() {
    return QColor(0, 0, 0);
}

// Coordinates and sizes never leave +-kPixelLimit, so no value can overflow an int
// or make the painter work across an absurd distance.
constexpr int kPixelLimit = 1000000;

// Round to the nearest integer, halves to even, as a pixel coordinate (clamped to
// +-kPixelLimit; NaN gives 0).
int pixel(long double v);
// The same rounding as a value (not clamped).
long double roundHalfEven(long double v);
// v rounded to 0.01, halves to even, stored as a double.
double roundToHundredths(long double v);

// Count rule A, joints and splices: n = span / step; n - 1 lines when the fractional
// part of n is below 0.000001 (no line on the far edge), else the whole part of n.
// The caller guarantees a non-zero step. Returns at most 1e15 (and at least -1).
long double countRuleA(long double span, long double step);
// Count rule B, fixing marks along a support: n = height / 50; n marks when its
// fractional part is below 0.000001, else the whole part of n.
long double countRuleB(long double height);
// The whole part of v, clamped to 0..1e15 (for counts of lines).
long double wholeCount(long double v);

// Calls draw(p) for the pixel positions p = pixel(origin + step * k), k = 1..count,
// that lie within [lo, hi], each position once. Lines closer than a pixel add
// nothing: the work is bounded by hi - lo, whatever count and step are.
void forEachLine(long double count, long double step, long double origin, int lo, int hi,
                 const std::function<void(int)> &draw);

// A number as the labels show it: general form, up to 15 significant digits, no
// trailing zeros, decimal comma; exponent form ("1,5E-7", "1E15") for very small
// and very large values.
QString formatNumber(long double v);

} // namespace stavex::drawing
