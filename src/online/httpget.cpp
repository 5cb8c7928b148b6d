#include "online/httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace stavex {

namespace {

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

int statusOf(const QNetworkReply &reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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

    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QEventLoop loop;
    QTimer idle;
    QTimer total;
    idle.setSingleShot(true);
    idle.setInterval(limits.idleTimeoutMs);
    total.setSingleShot(true);
    total.setInterval(limits.totalTimeoutMs);
    bool timedOut = false;
    bool stopped = false;

    const auto giveUp = [&] {
        timedOut = true;
        reply->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, &loop, giveUp);
    QObject::connect(&total, &QTimer::timeout, &loop, giveUp);
    const auto takeBody = [&] {
        const QByteArray chunk = reply->readAll();
        if (stopped || chunk.isEmpty() || !isSuccess(statusOf(*reply)))
            return;
        if (!sink(chunk)) {
            stopped = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { idle.start(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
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
    if (!timedOut && !stopped)
        takeBody();

    result.status = statusOf(*reply);
    result.stoppedBySink = stopped;
    if (timedOut) {
        result.error = QStringLiteral("no answer in time from %1").arg(url.toString());
    } else if (stopped) {
        result.error = QStringLiteral("transfer stopped by the receiver");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (!isSuccess(result.status)) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else {
        result.ok = true;
    }
    return result;
}

} // namespace stavex
