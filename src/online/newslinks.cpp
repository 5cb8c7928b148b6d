/*
 * Builds site pages by resolving relative paths, and hands a trimmed news link to the opener only
 * once its scheme and host pass the check.
 */
#include "online/newslinks.h"

namespace stavex {

QUrl productPage(const QUrl &site) {
    return site.resolved(QUrl(QStringLiteral("stavex/")));
}

// A site path without a trailing slash loses its last segment here.
QUrl downloadPage(const QUrl &site) {
    return site.resolved(QUrl(QStringLiteral("stavex/download/")));
}

bool isSafeLink(const QUrl &url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool openNewsLink(const QString &link, const UrlOpener &opener) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isSafeLink(url))
        return false;
    return openWith(opener, url);
}

} // namespace stavex
