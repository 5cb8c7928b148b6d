#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::calc {

// The rounding rules and guarded arithmetic shared by the room, wall and ceiling
// calculators.
//
// Precision: inputs and every quantity a step names are doubles; a formula is
// evaluated in long double (64-bit significand) from those doubles and rounded
// to double where it is assigned. The functions below take doubles where the
// argument is a stored quantity and long double where it is part of a
// larger expression that must not be rounded.

// Int: the whole part, towards zero. Frac: v - Int(v) (negative for negative v).
long double intPart(long double v);
long double fracPart(long double v);
// Ceil and Floor: to the next whole number up / down.
long double ceilOf(long double v);
long double floorOf(long double v);

// num / den. A zero divisor raises CalcError naming input (the divisor's control,
// e.g. "Edit6", shown to the user by its label), in the language lang. A result
// that is not finite raises CalcError naming rangeInput (the inputs that make the
// quotient too large; input when empty).
long double checkedDiv(long double num, long double den, i18n::Lang lang, const QString &input,
                       const QString &rangeInput = QString());

// The value of a formula, rounded to double where a step stores it. A value that
// is not finite as a double (overflow, NaN) raises CalcError naming input.
double checkedStore(long double value, i18n::Lang lang, const QString &input);

// Gap count of x by t: Int(x / t), less one when Frac(x / t) is below 0.000001.
// The number of lines strictly inside a side of length x when lines are t apart.
// The quotient, its Int and Frac stay in long double. t = 0 raises CalcError
// naming tInput; a count too large names rangeInput (tInput when empty).
double gapCount(double x, double t, i18n::Lang lang, const QString &tInput,
                const QString &rangeInput = QString());

// Tolerant round-up of v: Int(v) when Frac(v) is below 0.00001, else Int(v) + 1.
// v is the unrounded long double argument.
double tolerantRoundUp(long double v);

// Names of the inputs of the board count with cutting, for its CalcErrors.
struct CuttingInputNames {
    QString span;        // y, the side each board spans (e.g. "Edit10")
    QString boardLength; // L (e.g. "Edit5")
    QString boardWidth;  // W (e.g. "Edit6")
    QString along;       // x, the side the boards lie side by side along (e.g. "Edit9")
};

// Board count with cutting for boards side by side along x, each spanning y:
// N = x / W (a double); when y <= L each board yields Int(L / y) pieces and the
// count is Ceil(N / Int(L / y)); when y > L it is Ceil(Ceil(N) x y / L).
// Zero divisors (W = 0, y = 0, Int(L / y) = 0, L = 0) raise CalcError. The test
// for an empty surface is the caller's (it is made before the rule).
double boardCountWithCutting(double x, double y, double boardLength, double boardWidth,
                             i18n::Lang lang, const CuttingInputNames &names);

// A count as a 32-bit integer (truncated towards zero). A value that is not
// finite or lies outside the int range raises CalcError naming input. Used to
// bound loops over counts (sketch lines, drawing lines).
int toInt32(long double count, i18n::Lang lang, const QString &input);

} // namespace stavex::calc
