#pragma once

#include "base/runoptions.h"
#include "base/sharedstate.h"
#include "i18n/texts.h"
#include "online/httpget.h"
#include "online/urlopener.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace stavex {

// The public what-is-my-address page; it answers "...Address: 1.2.3.4</body>...".
QUrl defaultAddressService();

// The most of the address page that is read; the address sits near its start.
constexpr qint64 kAddressPageLimit = 16 * 1024;

// Waits of the address lookup, which runs while the program is ending.
HttpGetLimits addressLookupLimits();

// The address on the page: the 20 characters that start two after the first
// ":" (from the second character when there is none), cut before the first
// "<"; empty when no "<" follows.
QString parseLocalIP(const QByteArray &page);

// Fetches the page of service (at most kAddressPageLimit bytes) and parses it.
// A failed request throws UserError naming the service and the reason, in lang.
QString GetLocalIP(const QUrl &service, i18n::Lang lang,
                   const HttpGetLimits &limits = addressLookupLimits());

// The date and time of a report: today in the system's short date form and now
// in its long time form.
QString reportDate(const QDateTime &when);
QString reportTime(const QDateTime &when);

// "https://" + server's host + "/pcht312.php?name=STAVEX&sob=ustanov&ip=...&date=...&time=...",
// every value percent-encoded as UTF-8.
QUrl installationReportUrl(const QUrl &server, const QString &address, const QDateTime &when);

// "https://" + server's host +
// "/mail-messages.php?name=STAVEX&sob=opros&ip=...&date=...&time=...&mess=...", every
// value percent-encoded as UTF-8.
QUrl pollAnswerUrl(const QUrl &server, const QString &address, const QDateTime &when,
                   const QString &answer);

enum class UsageReportOutcome {
    NotDue,     // not the first run, or reports are switched off
    Opened,     // the report address was handed to the opener
    OpenFailed, // the opener refused it; nobody is told
};

// The installation report at the end of the first run under a user account:
// looks up the public address and opens the report address with opener (the
// system's browser when empty). Does nothing unless state.FirstRun is 1 and
// options.usageReport is set. A failed lookup throws UserError (GetLocalIP) and
// nothing is opened.
UsageReportOutcome sendInstallationReport(const SharedState &state, const RunOptions &options,
                                          const UrlOpener &opener = {},
                                          const QUrl &addressService = defaultAddressService(),
                                          const QDateTime &when = QDateTime::currentDateTime());

// Sends an answer of the exit poll: looks up the public address at
// options.addressService and opens the poll address on options.reportServer with
// opener. Returns whether the opener took it; a failed lookup throws UserError.
bool sendPollAnswer(const RunOptions &options, const QString &answer, i18n::Lang lang,
                    const UrlOpener &opener = {},
                    const QDateTime &when = QDateTime::currentDateTime());

} // namespace stavex
