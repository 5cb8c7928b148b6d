#pragma once

#include "base/recordfile.h"
#include "i18n/texts.h"

#include <QString>

#include <array>
#include <vector>

namespace stavex {

// Slots 1 to 21 of a result slot file; slot n is element n - 1.
constexpr int kSlotCount = 21;
constexpr int kSlotRecordSize = 8;
// A slot file made by the program: the unused record 0 and slots 1 to 21.
constexpr qint64 kSlotFileSize = kSlotRecordSize * (kSlotCount + 1);
using SlotValues = std::array<double, kSlotCount>;

// The slot files in the program folder.
inline constexpr char kLastResultFileName[] = "Rez1bl.txt";   // the last calculation
inline constexpr char kRunningTotalFileName[] = "Rez1ob.txt"; // the running total
inline constexpr char kSavedTotalFileName[] = "rezsave.txt";  // the saved running total

// Slot numbers of the materials; 16 to 21 are not assigned and stay 0.
enum Slot : int {
    SlotCd60x3 = 1,
    SlotCd60x4 = 2,
    SlotUd27x3 = 3,
    SlotPlasticLining = 4,
    SlotMdfPanels = 5,
    SlotWoodenLining = 6,
    SlotLaths = 7,
    SlotCrabs = 8,
    SlotHangers = 9,
    SlotScrews4 = 10,
    SlotDowels = 11,
    SlotScrews9 = 12,
    SlotClamps = 13,
    SlotNails = 14,
    SlotFloorBags = 15,
};

// One slot and the value written into it; calculations return these in the
// order the slots are written.
struct SlotValue {
    int slot = 0;
    double value = 0;
    bool operator==(const SlotValue &o) const { return slot == o.slot && value == o.value; }
};

// A file of 8-byte little-endian reals addressed by slot 1 to 21; record 0 is
// never written or read. Every call opens the file and closes it before it
// returns; a failure raises FileError (a missing file, a slot beyond the end of
// a short file, a length that is not a whole number of records).
class ResultSlotFile {
public:
    ResultSlotFile(const QString &path, i18n::Lang lang);

    const QString &path() const { return m_file.path(); }
    bool exists() const { return m_file.exists(); }

    // Creates the file afresh (replacing an old one) with 0.0 in slots 1 to 21:
    // 176 bytes, all zero.
    void createZeros() const;
    // Creates the file afresh (replacing an old one, new file then rename) with
    // values in slots 1 to 21 and a zero record 0.
    void createWith(const SlotValues &values) const;

    double readSlot(int slot) const;
    // Slots 1 to 21; the file must hold all of them.
    SlotValues readAll() const;

    // Writes into the existing file; a short file grows and its gap reads as zeros.
    void writeSlot(int slot, double value) const;
    // Writes the slots in one replacement of the file: a slot out of range or a
    // failed write leaves every slot as it was.
    void writeSlots(const std::vector<SlotValue> &values) const;
    void writeAll(const SlotValues &values) const;

private:
    void checkSlot(int slot) const;

    RecordFile m_file;
};

// Creates the last-calculation file "Rez1bl.txt" in folder afresh with all slots 0;
// every calculator calls it first.
void ClearLastResult(const QString &folder, i18n::Lang lang);

// At start: the running total and the last-calculation file, both with all slots 0.
void createStartResultFiles(const QString &folder, i18n::Lang lang);

// At exit: deletes the running total, the last-calculation file and the report
// file "Rez1b.txt"; a file that cannot be deleted is left. The saved total stays.
void removeTemporaryResultFiles(const QString &folder);

} // namespace stavex
