/*
 * Translates between slot values and the bytes of fixed-size records, and leaves all file access
 * to m_file. The slot number serves directly as the record number, so record 0 is a gap at the
 * start. Byte offsets therefore depend on whether a buffer stands for the whole file or begins at
 * slot 1.
 */
#include "results/slotfile.h"

#include "base/errors.h"
#include "i18n/results_texts.h"
#include "results/reportfile.h"

#include <QDir>
#include <QFile>

namespace stavex {

ResultSlotFile::ResultSlotFile(const QString &path, i18n::Lang lang)
    : m_file(path, kSlotRecordSize, lang) {}

void ResultSlotFile::checkSlot(int slot) const {
    if (slot < 1 || slot > kSlotCount)
        throw FileError(m_file.errorText("badSlot").arg(slot));
}

void ResultSlotFile::createZeros() const {
    createWith(SlotValues{});
}

void ResultSlotFile::createWith(const SlotValues &values) const {
    QByteArray bytes(kSlotFileSize, '\0');
    // This buffer is the whole file, so slot 1 lies at byte 8 and slot 21 at bytes 168 to 175. The
    // zero fill supplies record 0.
    for (int i = 0; i < kSlotCount; ++i)
        putReal(bytes, (i + 1) * kSlotRecordSize, values[i]);
    m_file.replaceWhole(bytes);
}

double ResultSlotFile::readSlot(int slot) const {
    checkSlot(slot);
    return realAt(m_file.readRecords(slot, 1), 0);
}

SlotValues ResultSlotFile::readAll() const {
    // Reading starts at record 1, so slot 1 is at byte 0 here, without the shift used in
    // createWith.
    const QByteArray bytes = m_file.readRecords(1, kSlotCount);
    SlotValues values{};
    for (int i = 0; i < kSlotCount; ++i)
        values[i] = realAt(bytes, i * kSlotRecordSize);
    return values;
}

void ResultSlotFile::writeSlot(int slot, double value) const {
    writeSlots({{slot, value}});
}

void ResultSlotFile::writeSlots(const std::vector<SlotValue> &values) const {
    // Records are gathered in memory first, so a bad slot number throws before the file is
    // touched.
    std::vector<std::pair<qint64, QByteArray>> records;
    for (const SlotValue &v : values) {
        checkSlot(v.slot);
        QByteArray record(kSlotRecordSize, '\0');
        putReal(record, 0, v.value);
        records.emplace_back(v.slot, record);
    }
    // An empty list does not reach the file at all.
    if (!records.empty())
        m_file.writeRecordSet(records, true);
}

void ResultSlotFile::writeAll(const SlotValues &values) const {
    // Holds 21 records, 168 bytes, and goes in from record 1, which leaves record 0 alone.
    QByteArray bytes(kSlotRecordSize * kSlotCount, '\0');
    for (int i = 0; i < kSlotCount; ++i)
        putReal(bytes, i * kSlotRecordSize, values[i]);
    m_file.writeRecords(1, bytes, true);
}

void ClearLastResult(const QString &folder, i18n::Lang lang) {
    ResultSlotFile(QDir(folder).filePath(kLastResultFileName), lang).createZeros();
}

void createStartResultFiles(const QString &folder, i18n::Lang lang) {
    ResultSlotFile(QDir(folder).filePath(kRunningTotalFileName), lang).createZeros();
    ClearLastResult(folder, lang);
}

void removeTemporaryResultFiles(const QString &folder) {
    const QDir dir(folder);
    // QFile::remove reports failure by its return value, not by an exception, so one file that
    // stays does not stop the others from being deleted.
    for (const char *name : {kRunningTotalFileName, kLastResultFileName, kReportFileName})
        QFile::remove(dir.filePath(name));
}

} // namespace stavex
