#pragma once

#include "i18n/texts.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace stavex {

// The running total a run kept when a termination signal ended it before the
// total was saved, offered back at the next start. It lies in the work folder
// as a job file with the moment it was kept: "keptAt" beside what a job holds.
inline constexpr char kRecoveryFileName[] = "recovery.stavexjob";

struct Recovery {
    QDateTime keptAt;
    SlotValues total{};
    TotalEntries entries;
};

QByteArray recoveryToJson(const Recovery &recovery);

// The recovery in bytes; fileName names the file in errors. A damaged one (see
// jobFromJson, and a missing or invalid "keptAt") raises FileError.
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
