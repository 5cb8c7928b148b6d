#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace stavex {

// How long one synchronous GET may keep the window thread waiting.
struct HttpGetLimits {
    // The request is given up when nothing arrives for this long (name lookup,
    // connection, headers and body alike).
    int idleTimeoutMs = 1500;
    // The request is given up after this long even while bytes keep trickling in.
    int totalTimeoutMs = 15000;
    // The request is given up at this moment at the latest: the time left to a
    // series of requests that shares one budget.
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
};

// Receives the body as it arrives; returning false stops the transfer at once.
using BodySink = std::function<bool(const QByteArray &chunk)>;

struct HttpGetResult {
    bool ok = false;            // a file came whole and the sink took all of it
    bool stoppedBySink = false; // the sink asked to stop; ok stays false
    int status = 0;             // the HTTP status, 0 when no answer came
    QString error;              // why the request failed, for logs and tests
};

// One plain GET, run to its end in a local event loop on the calling thread.
// Only an answer that carries a file (200 or 203) counts: any other status is
// given up as soon as its headers are in, its body never read; a redirect is
// followed a few times at most. An answer whose body is empty or shorter than
// its announced length, a broken connection or a time-out give ok == false.
// The bytes waiting to be taken are bounded, whatever the server sends. Only
// the body of an answer that carries a file reaches the sink. Never throws.
HttpGetResult httpGet(QNetworkAccessManager &manager, const QUrl &url, const HttpGetLimits &limits,
                      const BodySink &sink);

} // namespace stavex
