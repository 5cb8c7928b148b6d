// Any bytes as the maker's site's answer to one GET of the downloads, served
// from 127.0.0.1: the GET ends in time, and counts a file only when one came
// whole.
#include "fuzzinput.h"
#include "online/httpget.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

QTcpServer *g_server = nullptr;
QByteArray g_answer;

// Sends the current answer to every request once its head is in, then closes.
void serve(QTcpSocket *socket) {
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n"))
            return;
        request->clear();
        socket->write(g_answer);
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    stavex::fuzz::ensureGuiApplication();
    g_server = new QTcpServer;
    if (!g_server->listen(QHostAddress::LocalHost))
        stavex::fuzz::fault("cannot listen on 127.0.0.1");
    QObject::connect(g_server, &QTcpServer::newConnection, [] {
        while (QTcpSocket *socket = g_server->nextPendingConnection())
            serve(socket);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    g_answer = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QNetworkAccessManager manager;
    stavex::HttpGetLimits limits;
    limits.idleTimeoutMs = 300;
    limits.totalTimeoutMs = 600;
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/sap/stavex/sap.ini").arg(g_server->serverPort()));
    QByteArray body;
    const stavex::HttpGetResult got =
        stavex::httpGet(manager, url, limits, [&](const QByteArray &chunk) {
            body += chunk;
            return body.size() <= 1024 * 1024;
        });
    if (got.ok && got.status != 200 && got.status != 203)
        stavex::fuzz::fault("a file taken from an answer that carries none");
    if (got.ok && body.isEmpty())
        stavex::fuzz::fault("an empty answer taken as a file");
    return 0;
}
