/*
 * Fetches a fixed list of files into the news folder, one blocking GET after another, and ends at
 * the first failure. Each body gathers in memory and is stored only once httpGet reports it whole,
 * so a broken transfer does not touch the file on disk.
 */
#include "online/downloads.h"

#include "online/newsfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>

namespace stavex {

QStringList newsFileNames() {
    return {QStringLiteral("test.ini"), QStringLiteral("sap.ini"), QStringLiteral("1.bmp"),
            QStringLiteral("2.bmp"),    QStringLiteral("3.bmp"),   QStringLiteral("4.bmp"),
            QStringLiteral("5.bmp")};
}

QUrl newsFileUrl(const QUrl &site, const QString &name) {
    QUrl url = site;
    QString base = site.path();
    // With or without a trailing slash on the site's path, the result has a single slash before
    // "sap".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QStringLiteral("/sap/stavex/") + name);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

DownloadResult DownloadNewsFiles(const QUrl &site, const QString &programFolder,
                                 const DownloadLimits &limits) {
    DownloadResult result;
    QNetworkAccessManager manager;
    HttpGetLimits request = limits.request;
    // The clock starts once for all files and replaces any deadline in limits.request: if the
    // first files take 2000 of 2500 ms, the rest share 500.
    request.deadline = QDeadlineTimer(limits.seriesBudgetMs);
    const QDir folder(newsFolder(programFolder));
    // The folder must exist; nothing is asked of the site without it.
    if (!QFileInfo(folder.path()).isDir() || QFileInfo(folder.path()).isSymLink()) {
        // Nothing was requested yet, but complete() looks at failedName, so a name must be set.
        result.failedName = newsFileNames().constFirst();
        result.error = QStringLiteral("no folder %1").arg(folder.path());
        return result;
    }
    for (const QString &name : newsFileNames()) {
        // A file is kept only when it came whole; a failed one keeps what it held.
        QByteArray body;
        QString writeError;
        const HttpGetResult got =
            httpGet(manager, newsFileUrl(site, name), request, [&](const QByteArray &chunk) {
                // Checked before appending, so body never outgrows the limit; a file of exactly
                // maxFileBytes passes.
                if (body.size() + chunk.size() > limits.maxFileBytes) {
                    writeError =
                        QStringLiteral("file larger than %1 bytes").arg(limits.maxFileBytes);
                    // httpGet then returns ok false with a general error; writeError keeps the
                    // precise reason and takes precedence below.
                    return false;
                }
                body += chunk;
                return true;
            });
        if (got.ok && writeError.isEmpty())
            storeDownloadedFile(folder.filePath(name), body, writeError);
        if (!got.ok || !writeError.isEmpty()) {
            result.failedName = name;
            result.error = writeError.isEmpty() ? got.error : writeError;
            return result;
        }
        result.fetched << name;
    }
    return result;
}

} // namespace stavex
