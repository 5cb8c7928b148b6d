/*
 * Reads and changes whole records of a headerless file, keeping only its path and layout between
 * calls. Reads and record writes both start from the record count, which also proves that the file
 * exists and, with Tail::Refused, that its length is whole. Single and multiple writes share one
 * path: check every piece, patch a copy in memory, hand the copy to replaceWhole. The two
 * functions at the end convert reals inside such record bytes.
 */
#include "base/recordfile.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/results_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace stavex {

RecordFile::RecordFile(QString path, int recordSize, i18n::Lang lang, Tail tail)
    : m_path(std::move(path)), m_recordSize(recordSize), m_lang(lang), m_tail(tail) {}

bool RecordFile::exists() const {
    return QFileInfo(m_path).isFile();
}

QString RecordFile::errorText(const char *key) const {
    return i18n::resultsMessage(key, m_lang).arg(QFileInfo(m_path).fileName());
}

qint64 RecordFile::recordCount() const {
    if (!exists())
        throw FileError(errorText("fileNotFound"));
    const qint64 size = QFileInfo(m_path).size();
    if (m_tail == Tail::Refused && size % m_recordSize != 0)
        throw FileError(errorText("notWholeRecords").arg(size).arg(m_recordSize));
    // With Tail::Ignored the division drops the stray bytes: 50 bytes of 16-byte records count as
    // 3.
    return size / m_recordSize;
}

QByteArray RecordFile::readRecords(qint64 first, qint64 count) const {
    const qint64 have = recordCount();
    if (first < 0)
        throw FileError(errorText("readBeyondEnd").arg(first));
    // The message names the first record that is missing: with 5 records, reading 4 from record 3
    // on names record 5.
    if (first + count > have) {
        throw FileError(errorText("fileTooShort")
                            .arg(qMax(first, have))
                            .arg(QFileInfo(m_path).size())
                            .arg(m_recordSize));
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(errorText("fileOpen").arg(file.errorString()));
    const qint64 length = count * m_recordSize;
    QByteArray bytes;
    if (!file.seek(first * m_recordSize) || (bytes = file.read(length)).size() != length)
        throw FileError(errorText("fileRead"));
    return bytes;
}

void RecordFile::writeRecords(qint64 first, const QByteArray &bytes, bool mayExtend) const {
    writeRecordSet({{first, bytes}}, mayExtend);
}

void RecordFile::writeRecordSet(const std::vector<std::pair<qint64, QByteArray>> &pieces,
                                bool mayExtend) const {
    const qint64 have = recordCount();
    // Every piece is checked before the file is read, so one bad position stops the whole set.
    for (const auto &[first, bytes] : pieces) {
        const qint64 count = bytes.size() / m_recordSize;
        if (first < 0 || (!mayExtend && first + count > have))
            throw FileError(errorText("readBeyondEnd").arg(qMax(first, have)));
    }
    // The records are changed in a copy of the whole file, which then replaces
    // the file: a write that fails leaves every record as it was.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(errorText("fileOpen").arg(file.errorString()));
    QByteArray whole = file.readAll();
    // readAll returns what it got before an error; without this test a partial copy would replace
    // the file.
    if (file.error() != QFileDevice::NoError)
        throw FileError(errorText("fileRead"));
    file.close();
    for (const auto &[first, bytes] : pieces) {
        const qint64 at = first * m_recordSize;
        // Growing to record 4 of 8-byte records from a 16-byte file gives 40 bytes, with 16 to 31
        // zero. Where pieces overlap, the later one wins.
        if (whole.size() < at + bytes.size())
            whole.resize(at + bytes.size(), '\0');
        whole.replace(at, bytes.size(), bytes);
    }
    replaceWhole(whole);
}

void RecordFile::replaceWhole(const QByteArray &bytes) const {
    writeFileWhole(m_path, bytes, m_lang);
}

double realAt(const QByteArray &bytes, qsizetype offset) {
    // Eight bytes must lie from offset on; nothing here checks it.
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putReal(QByteArray &bytes, qsizetype offset, double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Overwrites eight existing bytes and never grows the array.
    qToLittleEndian(bits, bytes.data() + offset);
}

} // namespace stavex
