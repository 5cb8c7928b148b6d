/*
 * Builds report addresses that carry their data in the query and hands them to an opener. Both
 * senders first call GetLocalIP, which fetches a page through httpGet and cuts the address out of
 * it; makerUrl then puts the query together and openWith opens the result. A failed lookup throws
 * before anything is opened.
 */
#include "online/usagereport.h"

#include "base/errors.h"
#include "i18n/online_texts.h"

#include <QLocale>
#include <QNetworkAccessManager>

#include <utility>

namespace stavex {

namespace {

QString encoded(const QString &value) {
    // Escapes the separators inside a value, so "a&b" becomes "a%26b" and cannot start a new key.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// "https://" + server's host + path + "?name=STAVEX&sob=" + event + "&ip=...&date=...&time=..."
// and the further keys, every value percent-encoded. The reports carry the user's
// address: they always go over https.
QUrl makerUrl(const QUrl &server, const QString &path, const QString &event, const QString &address,
              const QDateTime &when, const QList<std::pair<QString, QString>> &more = {}) {
    // Starting from a copy of server keeps its host and port; the scheme, path, query and fragment
    // are replaced.
    QUrl url = server;
    url.setScheme(QStringLiteral("https"));
    url.setPath(path);
    url.setFragment(QString());
    QString query = QStringLiteral("name=") + encoded(QStringLiteral("STAVEX")) +
                    QStringLiteral("&sob=") + encoded(event) + QStringLiteral("&ip=") +
                    encoded(address) + QStringLiteral("&date=") + encoded(reportDate(when)) +
                    QStringLiteral("&time=") + encoded(reportTime(when));
    // The keys go in unencoded, so they have to be plain names such as "mess".
    for (const auto &[key, value] : more)
        query += QLatin1Char('&') + key + QLatin1Char('=') + encoded(value);
    url.setQuery(query, QUrl::StrictMode);
    return url;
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

QString GetLocalIP(const QUrl &service, i18n::Lang lang, const HttpGetLimits &limits) {
    // A fresh client for every lookup.
    QNetworkAccessManager manager;
    QByteArray page;
    const HttpGetResult got = httpGet(manager, service, limits, [&](const QByteArray &chunk) {
        // With 16000 bytes held, a chunk of 1000 adds only 384. Returning false at the limit makes
        // httpGet stop, which the check below accepts through stoppedBySink.
        page += chunk.left(kAddressPageLimit - page.size());
        return page.size() < kAddressPageLimit;
    });
    // A page cut at the limit still holds the address.
    if (!got.ok && !got.stoppedBySink) {
        throw UserError(
            i18n::onlineText("msg.addressLookupFailed", lang).arg(service.host(), got.error));
    }
    // A page without an address is no error here: the result is empty and the report goes out with
    // an empty ip value.
    return parseLocalIP(page);
}

QString reportDate(const QDateTime &when) {
    // The form follows the system's locale, not the program's language, and may hold slashes or
    // blanks; makerUrl encodes them.
    return QLocale::system().toString(when.date(), QLocale::ShortFormat);
}

QString reportTime(const QDateTime &when) {
    return QLocale::system().toString(when.time(), QLocale::LongFormat);
}

QUrl installationReportUrl(const QUrl &server, const QString &address, const QDateTime &when) {
    return makerUrl(server, QStringLiteral("/pcht312.php"), QStringLiteral("ustanov"), address,
                    when);
}

QUrl pollAnswerUrl(const QUrl &server, const QString &address, const QDateTime &when,
                   const QString &answer) {
    return makerUrl(server, QStringLiteral("/mail-messages.php"), QStringLiteral("opros"), address,
                    when, {{QStringLiteral("mess"), answer}});
}

UsageReportOutcome sendInstallationReport(const SharedState &state, const RunOptions &options,
                                          const UrlOpener &opener, const QUrl &addressService,
                                          const QDateTime &when) {
    if (state.FirstRun != 1 || !options.usageReport)
        return UsageReportOutcome::NotDue;
    const QString address = GetLocalIP(addressService, i18n::langOf(state.LanguageCode));
    const QUrl url = installationReportUrl(options.reportServer, address, when);
    return openWith(opener, url) ? UsageReportOutcome::Opened : UsageReportOutcome::OpenFailed;
}

bool sendPollAnswer(const RunOptions &options, const QString &answer, i18n::Lang lang,
                    const UrlOpener &opener, const QDateTime &when) {
    const QString address = GetLocalIP(options.addressService, lang);
    return openWith(opener, pollAnswerUrl(options.reportServer, address, when, answer));
}

} // namespace stavex
