#include "results/runningtotal.h"

#include "results/slotfile.h"

#include <QDir>

namespace stavex {

namespace {

ResultSlotFile slotFile(const QString &folder, const char *name, i18n::Lang lang) {
    return ResultSlotFile(QDir(folder).filePath(name), lang);
}

void applyLastResult(const QString &folder, i18n::Lang lang, double sign) {
    ApplyToTotal(folder, slotFile(folder, kLastResultFileName, lang).readAll(), sign, lang);
}

} // namespace

void ApplyToTotal(const QString &folder, const SlotValues &values, double sign, i18n::Lang lang) {
    const ResultSlotFile total = slotFile(folder, kRunningTotalFileName, lang);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const double value = values[slot - 1];
        if (value == 0)
            continue;
        const long double sum =
            static_cast<long double>(total.readSlot(slot)) + sign * static_cast<long double>(value);
        total.writeSlot(slot, static_cast<double>(sum));
    }
}

void AddLastResult(const QString &folder, i18n::Lang lang) {
    applyLastResult(folder, lang, 1.0);
}

void SubtractLastResult(const QString &folder, i18n::Lang lang) {
    applyLastResult(folder, lang, -1.0);
}

void SaveTotal(const QString &folder, i18n::Lang lang) {
    const SlotValues total = slotFile(folder, kRunningTotalFileName, lang).readAll();
    slotFile(folder, kSavedTotalFileName, lang).createWith(total);
}

void OpenSavedTotal(const QString &folder, i18n::Lang lang) {
    const SlotValues saved = slotFile(folder, kSavedTotalFileName, lang).readAll();
    slotFile(folder, kRunningTotalFileName, lang).writeAll(saved);
}

void ClearTotal(const QString &folder, i18n::Lang lang) {
    slotFile(folder, kRunningTotalFileName, lang).createZeros();
}

} // namespace stavex
