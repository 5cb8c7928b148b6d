/*
 * Moves slot values between the last calculation, the running total and the saved total, all files
 * in one folder. Adding and subtracting both go through ApplyToTotal and differ only in the sign;
 * addToTotal makes the same sums in memory. Saving and opening copy a whole total, with the check
 * for finite values between the read and the write. Nothing is kept between calls, so each works
 * from what the files hold at that moment.
 */
#include "results/runningtotal.h"

#include "base/errors.h"
#include "i18n/results_texts.h"
#include "results/slotfile.h"

#include <QDir>

#include <cmath>
#include <exception>
#include <vector>

namespace stavex {

namespace {

ResultSlotFile slotFile(const QString &folder, const char *name, i18n::Lang lang) {
    return ResultSlotFile(QDir(folder).filePath(name), lang);
}

// A value that is not finite (a sum too large for a real) is refused; key names
// what stays unchanged.
void requireFinite(int slot, double value, const char *key, i18n::Lang lang) {
    if (!std::isfinite(value))
        throw CalcError(i18n::resultsMessage(key, lang).arg(slot));
}

void requireFinite(const SlotValues &values, const char *key, i18n::Lang lang) {
    for (int slot = 1; slot <= kSlotCount; ++slot)
        requireFinite(slot, values[slot - 1], key, lang);
}

// The last calculation is read whole before ApplyToTotal starts, so a failure to read it leaves
// the total untouched.
void applyLastResult(const QString &folder, i18n::Lang lang, double sign) {
    ApplyToTotal(folder, slotFile(folder, kLastResultFileName, lang).readAll(), sign, lang);
}

} // namespace

void ApplyToTotal(const QString &folder, const SlotValues &values, double sign, i18n::Lang lang) {
    const ResultSlotFile total = slotFile(folder, kRunningTotalFileName, lang);
    // Every sum is made before the first is written, so a sum that is not finite
    // leaves the whole total as it was. A slot that cannot be read stops the sums
    // there; the slots before it are still written.
    std::vector<SlotValue> sums;
    std::exception_ptr readFailure;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const double value = values[slot - 1];
        // Skipping zeros also means that a total too short to hold a slot raises no error while
        // nothing is added to that slot.
        if (value == 0)
            continue;
        long double current = 0;
        try {
            current = total.readSlot(slot);
        } catch (const FileError &) {
            // Kept until the write below is done: if slot 5 cannot be read, the sums of slots 1 to
            // 4 are written and then this error goes out. If the write fails too, its error is
            // raised instead.
            readFailure = std::current_exception();
            break;
        }
        const long double sum = current + sign * static_cast<long double>(value);
        // The check has to see the stored double, because a sum that is finite as long double can
        // become infinite here.
        sums.push_back({slot, static_cast<double>(sum)});
        requireFinite(slot, sums.back().value, "totalNotFinite", lang);
    }
    total.writeSlots(sums);
    if (readFailure)
        std::rethrow_exception(readFailure);
}

void addToTotal(SlotValues &total, const SlotValues &values, double sign, i18n::Lang lang) {
    // The sums collect in a copy, so an exception in the loop leaves total unchanged.
    SlotValues sums = total;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const double value = values[slot - 1];
        if (value == 0)
            continue;
        const long double sum =
            static_cast<long double>(total[slot - 1]) + sign * static_cast<long double>(value);
        sums[slot - 1] = static_cast<double>(sum);
        requireFinite(slot, sums[slot - 1], "totalNotFinite", lang);
    }
    total = sums;
}

void AddLastResult(const QString &folder, i18n::Lang lang) {
    applyLastResult(folder, lang, 1.0);
}

void SubtractLastResult(const QString &folder, i18n::Lang lang) {
    applyLastResult(folder, lang, -1.0);
}

void SaveTotal(const QString &folder, i18n::Lang lang) {
    const SlotValues total = slotFile(folder, kRunningTotalFileName, lang).readAll();
    // Checked before createWith, so a refused total cannot replace the earlier saved one.
    requireFinite(total, "savedTotalNotFinite", lang);
    slotFile(folder, kSavedTotalFileName, lang).createWith(total);
}

void OpenSavedTotal(const QString &folder, i18n::Lang lang) {
    const SlotValues saved = slotFile(folder, kSavedTotalFileName, lang).readAll();
    requireFinite(saved, "savedTotalNotOpened", lang);
    // Writes into the running total file already there, whereas SaveTotal creates its file afresh.
    slotFile(folder, kRunningTotalFileName, lang).writeAll(saved);
}

void ClearTotal(const QString &folder, i18n::Lang lang) {
    slotFile(folder, kRunningTotalFileName, lang).createZeros();
}

} // namespace stavex
