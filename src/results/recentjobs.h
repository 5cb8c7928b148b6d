#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stavex {

// The jobs opened or saved last, newest first, kept in the work folder as a
// small versioned file of our own: "recentjobs.json".
inline constexpr char kRecentJobsFileName[] = "recentjobs.json";
constexpr int kRecentJobs = 8;

QByteArray recentJobsToJson(const QStringList &paths);

// The list in bytes; fileName names the file in errors. Anything else than a
// list of this or an older version with at most kRecentJobs paths raises
// FileError.
QStringList recentJobsFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang);

// The list of folder; empty when there is none. Raises FileError when the file
// cannot be read or is damaged.
QStringList readRecentJobs(const QString &folder, i18n::Lang lang);
void writeRecentJobs(const QString &folder, const QStringList &paths, i18n::Lang lang);

// paths with path first, once, at most kRecentJobs long.
QStringList withRecentJob(QStringList paths, const QString &path);

} // namespace stavex
