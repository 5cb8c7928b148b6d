#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace stavex {

// A file of fixed-size records with no header: record n lies at byte offset
// recordSize × n (64-bit). Every call opens the file and closes it before it
// returns. Failures raise FileError with a text in the given language.
class RecordFile {
public:
    // What a length that is not a whole number of records means: a damaged file
    // the program made itself, or a few stray bytes after the records that matter.
    enum class Tail { Refused, Ignored };

    RecordFile(QString path, int recordSize, i18n::Lang lang, Tail tail = Tail::Refused);

    const QString &path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    bool exists() const;

    // How many whole records the file holds; raises FileError when the file is
    // missing or, with Tail::Refused, its length is not a whole number of records.
    qint64 recordCount() const;

    // Reads count records from record first on, and only those; every one must be
    // in the file (a short file names its length and the record size).
    QByteArray readRecords(qint64 first, qint64 count) const;

    // Writes bytes (whole records) at record first into the existing file. With
    // mayExtend the file grows as needed and a gap reads as zeros; without it
    // every record written must already be in the file.
    void writeRecords(qint64 first, const QByteArray &bytes, bool mayExtend) const;
    // The same for several pieces (first record, bytes) in one replacement of the
    // file: all of them are written or, on a failure, none.
    void writeRecordSet(const std::vector<std::pair<qint64, QByteArray>> &pieces,
                        bool mayExtend) const;

    // Replaces the file whole (new file, then rename) with bytes. Every change of
    // the file goes through here, so a failed write leaves the file as it was.
    void replaceWhole(const QByteArray &bytes) const;

    // The text of a FileError of this file.
    QString errorText(const char *key) const;

private:
    QString m_path;
    int m_recordSize;
    i18n::Lang m_lang;
    Tail m_tail;
};

// 8-byte IEEE reals in little-endian order, as the record files hold them.
double realAt(const QByteArray &bytes, qsizetype offset);
void putReal(QByteArray &bytes, qsizetype offset, double value);

} // namespace stavex
