#pragma once

#include "i18n/texts.h"
#include "results/jobfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace stavex {

// The running total a run kept when a termination signal ended it before the
// total was saved, offered back at the next start. It lies in the work folder
// as a job file with the moment it was kept: "keptAt" beside what a job holds,
// and which job was open and whether the total was priced with that job's own
// prices ("jobPath", "pricedWithJob").
inline constexpr char kRecoveryFileName[] = "recovery.stavexjob";

// Which job the run had open when it kept the total.
struct RecoveredJob {
    QString path;               // empty: no job was open
    bool pricedWithJob = false; // priced with the job's prices, not the price list
    bool operator==(const RecoveredJob &o) const {
        return path == o.path && pricedWithJob == o.pricedWithJob;
    }
};

struct Recovery {
    QDateTime keptAt;
    // What a saved job keeps: the total, its entries, the prices, currency and
    // currency names, the packs and the quote.
    JobData job;
    // Absent in the file of an older run, which kept only the total and its
    // entries (the rest of job is then as in a job without them).
    std::optional<RecoveredJob> open;
};

QByteArray recoveryToJson(const Recovery &recovery);

// The recovery in bytes; fileName names the file in errors. A damaged one (see
// jobFromJson, a missing or invalid "keptAt", a "jobPath" that is no name of a
// file, a "pricedWithJob" that is not true or false) raises FileError.
Recovery recoveryFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang);

// Writes the recovery file of folder whole. Raises FileError.
void writeRecoveryFile(const QString &folder, const Recovery &recovery, i18n::Lang lang);

// The recovery file of folder; nothing when there is none. Raises FileError when
// it cannot be read or is damaged.
std::optional<Recovery> readRecoveryFile(const QString &folder, i18n::Lang lang);

// Deletes the recovery file of folder; true when none is left.
bool removeRecoveryFile(const QString &folder);

// "Восстановить несохранённый итог от <date> <time>?" in lang.
QString recoveryQuestion(const Recovery &recovery, i18n::Lang lang);

} // namespace stavex
