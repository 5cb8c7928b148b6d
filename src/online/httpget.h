#pragma once

#include <QByteArray>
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
};

// Receives the body as it arrives; returning false stops the transfer at once.
using BodySink = std::function<bool(const QByteArray &chunk)>;

struct HttpGetResult {
    bool ok = false;            // a 2xx answer whose whole body the sink took
    bool stoppedBySink = false; // the sink asked to stop; ok stays false
    int status = 0;             // the HTTP status, 0 when no answer came
    QString error;              // why the request failed, for logs and tests
};

// One plain GET, run to its end in a local event loop on the calling thread.
// Only the body of a 2xx answer reaches the sink; an error status, a broken
// connection or a time-out gives ok == false. Never throws.
HttpGetResult httpGet(QNetworkAccessManager &manager, const QUrl &url, const HttpGetLimits &limits,
                      const BodySink &sink);

} // namespace stavex
