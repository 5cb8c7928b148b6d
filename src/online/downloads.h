#pragma once

#include "online/httpget.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace stavex {

// The files fetched at every start, in the order they are fetched. They are
// stored under "stavex/" of the program folder and lie under "/sap/stavex/" on
// the maker's site.
QStringList newsFileNames();

// The address of one of those files on the maker's site.
QUrl newsFileUrl(const QUrl &site, const QString &name);

struct DownloadLimits {
    HttpGetLimits request;
    // The whole series ends after this long, however the site answers, so the
    // main window comes up soon after start.
    int seriesBudgetMs = 2500;
    // A file larger than this is not a news file or picture: the transfer stops
    // and counts as a failure.
    qint64 maxFileBytes = 16 * 1024 * 1024;
};

struct DownloadResult {
    QStringList fetched; // names written whole, in order
    QString failedName;  // the file at which the series ended; empty when all came
    QString error;       // why it ended there
    bool complete() const { return failedName.isEmpty(); }
};

// Fetches every news file from site into programFolder + "/stavex/", one after
// the other. Each file is created anew before its request (whatever stood under
// its name, a link or a FIFO too, is removed, never followed) and receives the
// body as it arrives; the first failure (the file cannot be created, no
// connection, an answer that does not carry the whole file, the series' time
// running out) ends the series, leaving that file empty or partly written and
// the later files as they were. The folder "stavex/" is not created.
// Synchronous; never throws.
DownloadResult DownloadNewsFiles(const QUrl &site, const QString &programFolder,
                                 const DownloadLimits &limits = {});

} // namespace stavex
