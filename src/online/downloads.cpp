#include "online/downloads.h"

#include "online/newsfolder.h"

#include <QDir>
#include <QFile>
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
    request.deadline = QDeadlineTimer(limits.seriesBudgetMs);
    const QDir folder(newsFolder(programFolder));
    for (const QString &name : newsFileNames()) {
        QFile file;
        QString writeError;
        if (!createDownloadFile(file, folder.filePath(name), writeError)) {
            result.failedName = name;
            result.error = writeError;
            return result;
        }
        qint64 written = 0;
        const HttpGetResult got =
            httpGet(manager, newsFileUrl(site, name), request, [&](const QByteArray &chunk) {
                if (written + chunk.size() > limits.maxFileBytes) {
                    writeError =
                        QStringLiteral("file larger than %1 bytes").arg(limits.maxFileBytes);
                    return false;
                }
                if (file.write(chunk) != chunk.size()) {
                    writeError = file.errorString();
                    return false;
                }
                written += chunk.size();
                return true;
            });
        file.close();
        if (got.ok && file.error() != QFileDevice::NoError)
            writeError = file.errorString();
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
