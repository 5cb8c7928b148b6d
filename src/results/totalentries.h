#pragma once

#include "i18n/texts.h"
#include "results/calculators.h"
#include "results/slotfile.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace stavex {

// One " Прибавить" or "вычесть" on the running total.
struct TotalEntry {
    CalculationInputs inputs;
    QDateTime when;
    int sign = 1;        // +1 added, -1 subtracted
    SlotValues values{}; // the slots of the calculation, before the sign
    bool operator==(const TotalEntry &o) const {
        return inputs == o.inputs && when == o.when && sign == o.sign && values == o.values;
    }
};

using TotalEntries = std::vector<TotalEntry>;

// The inputs in words: "Помещение 5 x 4 x 2,5 м, пластик, профиль" /
// "Room 5 x 4 x 2.5 m, plastic, profile".
QString describeInputs(const CalculationInputs &inputs, i18n::Lang lang);

// A line of the list: sign, date (in the short form of lang) and time, then the
// inputs in words.
QString entryLine(const TotalEntry &entry, i18n::Lang lang);

// The entry for the last calculation "Rez1bl.txt" in folder, just added to the
// total (sign +1) or subtracted from it (sign -1). Raises FileError.
TotalEntry lastResultEntry(const QString &folder, const CalculationInputs &inputs, int sign,
                           const QDateTime &when, i18n::Lang lang);

// The one entry that stands for a total opened whole from "rezsave.txt".
TotalEntry savedTotalEntry(const SlotValues &values, const QDateTime &when);

// Takes entry back out of the running total in folder: the opposite sign of the
// entry through the arithmetic of "вычесть". Raises FileError.
void removeEntryFromTotal(const QString &folder, const TotalEntry &entry, i18n::Lang lang);

// Whether closing or opening another job would lose the running total in folder:
// it holds a non-zero slot and differs from the saved total "rezsave.txt" (absent
// counts as different) and from jobTotal, the total of the job last saved or
// opened. A total that cannot be read is not asked about.
bool totalIsUnsaved(const QString &folder, const std::optional<SlotValues> &jobTotal,
                    i18n::Lang lang);

} // namespace stavex
