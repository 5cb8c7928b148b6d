#include "online/httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace stavex {

namespace {

// Bytes the network layer keeps waiting for the sink; it stops reading from
// the server while this much is not taken.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kMaxRedirects = 5;

bool carriesFile(int status) {
    return status == 200 || status == 203;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int statusOf(const QNetworkReply &reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The time the request may take: its own limit, cut to what the deadline leaves.
int totalTime(const HttpGetLimits &limits) {
    if (limits.deadline.isForever())
        return limits.totalTimeoutMs;
    const qint64 left = std::max<qint64>(0, limits.deadline.remainingTime());
    return static_cast<int>(std::min<qint64>(limits.totalTimeoutMs, left));
}

// Why a finished answer that carries a file does not hold it whole; empty when
// it does.
QString incompleteBody(const QNetworkReply &reply, qint64 received) {
    if (received == 0)
        return QStringLiteral("empty answer");
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    // A compressed answer announces the length of what was sent, not of the file.
    if (announced.isValid() && !reply.hasRawHeader("Content-Encoding") &&
        received < announced.toLongLong())
        return QStringLiteral("answer cut short: %1 of %2 bytes")
            .arg(received)
            .arg(announced.toLongLong());
    return {};
}

} // namespace

HttpGetResult httpGet(QNetworkAccessManager &manager, const QUrl &url, const HttpGetLimits &limits,
                      const BodySink &sink) {
    HttpGetResult result;
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("not a web address: %1").arg(url.toString());
        return result;
    }
    const int totalMs = totalTime(limits);
    if (totalMs <= 0) {
        result.error = QStringLiteral("no time left for %1").arg(url.toString());
        return result;
    }

    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadBufferBytes);
    QEventLoop loop;
    QTimer idle;
    QTimer total;
    idle.setSingleShot(true);
    idle.setInterval(std::min(limits.idleTimeoutMs, totalMs));
    total.setSingleShot(true);
    total.setInterval(totalMs);
    bool timedOut = false;
    bool stopped = false;
    bool refused = false;
    qint64 received = 0;

    const auto giveUp = [&] {
        timedOut = true;
        reply->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, &loop, giveUp);
    QObject::connect(&total, &QTimer::timeout, &loop, giveUp);
    // An answer that carries no file is given up at its headers.
    const auto checkStatus = [&] {
        const int status = statusOf(*reply);
        if (refused || status == 0 || carriesFile(status) || isRedirect(status))
            return;
        refused = true;
        reply->abort();
    };
    const auto takeBody = [&] {
        if (refused || stopped || !carriesFile(statusOf(*reply)))
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        if (!sink(chunk)) {
            stopped = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        idle.start();
        checkStatus();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        checkStatus();
        takeBody();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    if (!reply->isFinished()) {
        idle.start();
        total.start();
        // Clicks and key presses wait until the request is over; the window
        // thread only serves the network meanwhile.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!timedOut)
        takeBody();

    result.status = statusOf(*reply);
    result.stoppedBySink = stopped;
    if (timedOut) {
        result.error = QStringLiteral("no answer in time from %1").arg(url.toString());
    } else if (stopped) {
        result.error = QStringLiteral("transfer stopped by the receiver");
    } else if (!refused && reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (!carriesFile(result.status)) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else {
        result.error = incompleteBody(*reply, received);
        result.ok = result.error.isEmpty();
    }
    return result;
}

} // namespace stavex
