#pragma once

#include "i18n/texts.h"
#include "results/slotfile.h"

#include <QString>

namespace stavex {

// The running total "Rez1ob.txt" in folder, changed slot by slot. Failures raise
// FileError; slots written before a failure stay written. A total that would hold
// a value that is not finite (too large for a real) is refused with CalcError
// before anything is written. The callers refresh the estimate afterwards.

// Adds every non-zero slot of the last calculation "Rez1bl.txt" to the total; a
// slot that is 0 in the last calculation is neither read nor written in the total.
void AddLastResult(const QString &folder, i18n::Lang lang);

// The same, subtracting; totals may become negative.
void SubtractLastResult(const QString &folder, i18n::Lang lang);

// Adds sign times every non-zero slot of values to the total, as the two above do.
void ApplyToTotal(const QString &folder, const SlotValues &values, double sign, i18n::Lang lang);

// The same sums on a total held in memory: sign times every non-zero slot of
// values added to total. A sum that is not finite raises CalcError and leaves
// total as it was.
void addToTotal(SlotValues &total, const SlotValues &values, double sign, i18n::Lang lang);

// Replaces the saved total "rezsave.txt" by a copy of the running total, in one
// step: a failure leaves the old saved total as it was.
void SaveTotal(const QString &folder, i18n::Lang lang);

// Replaces the running total by the saved one. The saved file is read whole
// first, so a missing or short saved file leaves the running total unchanged.
void OpenSavedTotal(const QString &folder, i18n::Lang lang);

// Creates the running total afresh with all slots 0.
void ClearTotal(const QString &folder, i18n::Lang lang);

} // namespace stavex
