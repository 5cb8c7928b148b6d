#include "online/usagereport.h"

#include <QNetworkAccessManager>

namespace stavex {

namespace {

QString encoded(const QString &value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QUrl defaultAddressService() {
    return QUrl(QStringLiteral("http://checkip.dyndns.org/"));
}

HttpGetLimits addressLookupLimits() {
    HttpGetLimits limits;
    limits.idleTimeoutMs = 3000;
    limits.totalTimeoutMs = 6000;
    return limits;
}

QString parseLocalIP(const QByteArray &page) {
    const QString text = QString::fromLatin1(page);
    const QString window = text.mid(text.indexOf(QLatin1Char(':')) + 2, 20);
    const qsizetype end = window.indexOf(QLatin1Char('<'));
    return end < 0 ? QString() : window.left(end);
}

std::optional<QString> GetLocalIP(const QUrl &service, const HttpGetLimits &limits) {
    // A fresh client for every lookup.
    QNetworkAccessManager manager;
    QByteArray page;
    const HttpGetResult got = httpGet(manager, service, limits, [&](const QByteArray &chunk) {
        page += chunk.left(kAddressPageLimit - page.size());
        return page.size() < kAddressPageLimit;
    });
    // A page cut at the limit still holds the address.
    if (!got.ok && !got.stoppedBySink)
        return std::nullopt;
    return parseLocalIP(page);
}

QString reportDate(const QDateTime &when) {
    return when.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString reportTime(const QDateTime &when) {
    return when.time().toString(QStringLiteral("HH:mm:ss"));
}

QUrl installationReportUrl(const QUrl &server, const QString &address, const QDateTime &when) {
    // The report carries the user's address: it always goes over https.
    QUrl url = server;
    url.setScheme(QStringLiteral("https"));
    url.setPath(QStringLiteral("/pcht312.php"));
    url.setFragment(QString());
    const QString query = QStringLiteral("name=") + encoded(QStringLiteral("STAVEX")) +
                          QStringLiteral("&sob=") + encoded(QStringLiteral("ustanov")) +
                          QStringLiteral("&ip=") + encoded(address) + QStringLiteral("&date=") +
                          encoded(reportDate(when)) + QStringLiteral("&time=") +
                          encoded(reportTime(when));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

UsageReportOutcome sendInstallationReport(const SharedState &state, const RunOptions &options,
                                          const UrlOpener &opener, const QUrl &addressService,
                                          const QDateTime &when) {
    if (state.FirstRun != 1 || !options.usageReport)
        return UsageReportOutcome::NotDue;
    const std::optional<QString> address = GetLocalIP(addressService);
    if (!address)
        return UsageReportOutcome::LookupFailed;
    const QUrl url = installationReportUrl(options.reportServer, *address, when);
    return openWith(opener, url) ? UsageReportOutcome::Opened : UsageReportOutcome::OpenFailed;
}

} // namespace stavex
