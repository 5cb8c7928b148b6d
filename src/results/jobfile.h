#pragma once

#include "i18n/texts.h"
#include "prices/packs.h"
#include "prices/pricefile.h"
#include "results/quote.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace stavex {

// A named job: what the running total holds and how it was priced, kept by the
// user under a name of their choice.
struct JobData {
    SlotValues total{};
    TotalEntries entries;
    Currency currency = Currency::First;
    QString currencyName1;
    QString currencyName2;
    QVector<PriceRecord> prices; // the price file's records when saved, record 0 included
    // The packs and reserve the job was listed with when saved; none without a
    // pack file.
    std::optional<calc::PackTable> packs;
    QuoteRates quote; // the labour rates, markups and VAT; all 0 when absent
    bool operator==(const JobData &o) const;
};

inline constexpr char kJobSuffix[] = "stavexjob";
// Version 2 keeps every input of an entry's calculation; version 1 kept its
// sizes, material and frame only.
constexpr int kJobFormatVersion = 2;
// What a job file may hold: more bytes or more entries are refused on reading,
// and a job beyond them is not written.
constexpr qint64 kMaxJobBytes = 64 * 1024 * 1024;
constexpr int kMaxEntries = 100000;

// The job as UTF-8 JSON: an object with "format": "stavex-job", "version", the 21
// slots of "total", the "entries", "currency" (1 or 2), "currencyNames" and
// "prices" (the three reals of every record), "packs" (the pack table as the
// pack file holds it) when the job has one, and "quote" (quoteToJson) when any
// of its rates is not 0.
QByteArray jobToJson(const JobData &job);

// The job in bytes; fileName names the file in errors. Anything that is not a job
// of this or an older version, is cut short, or holds absurd values (a number that
// is not finite or beyond what a room can need, a wrong count of slots or
// prices, a currency name of more than one line, entries that do not add up to
// the total) raises FileError that names the part at fault, and nothing is
// returned.
JobData jobFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang);

// Writes the job to path afresh (new file, then rename). A job that could not be
// opened again (beyond the limits above, or refused by jobFromJson) raises
// FileError and nothing is written; so does a failed write.
void writeJobFile(const QString &path, const JobData &job, i18n::Lang lang);

// The bytes of the job file at path, named fileName in errors, read as
// readJobFile reads them. Raises FileError.
QByteArray readJobBytes(const QString &path, const QString &fileName, i18n::Lang lang);

// Reads and checks the job file at path, a regular file or a link to one; a
// pipe, a device or a folder is refused at once, as is a file beyond
// kMaxJobBytes. Raises FileError.
JobData readJobFile(const QString &path, i18n::Lang lang);

} // namespace stavex
