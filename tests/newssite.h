#pragma once

// A program folder whose "stavex/" holds the news files of an earlier run, the
// bytes a site serves for each of them, and a site on 127.0.0.1 that answers as
// crafted, shared by the download tests.
#include "online/downloads.h"
#include "testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace stavex::test {

inline QByteArray bodyOf(const QString &name) {
    return "content of " + name.toLatin1() + QByteArray(300, char(name.size()));
}

inline QByteArray previousOf(const QString &name) {
    return "previous run's " + name.toLatin1();
}

class FolderWithOldFiles {
public:
    FolderWithOldFiles() {
        QDir(m_dir.path()).mkdir(QStringLiteral("stavex"));
        for (const QString &name : newsFileNames())
            writeFile(file(name), previousOf(name));
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const {
        return m_dir.filePath(QStringLiteral("stavex/") + name);
    }

private:
    QTemporaryDir m_dir;
};

// How a crafted answer is sent: its head and body at once, its body one byte a
// second after the head, the head followed by body bytes without end (sent as
// the client takes them, so the server itself stays small), or nothing at all.
enum class Pace { AtOnce, BytePerSecond, Endless, Silent };

struct Answer {
    QByteArray head; // status line and headers, with the blank line
    QByteArray body;
    Pace pace = Pace::AtOnce;
};

// An answer of status with body, whole and closed.
inline Answer statusAnswer(int status, const QByteArray &body) {
    return {"HTTP/1.1 " + QByteArray::number(status) +
                " X\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n",
            body, Pace::AtOnce};
}

inline Answer fileAnswer(const QByteArray &body) {
    return statusAnswer(200, body);
}

// A web server on 127.0.0.1 sending the crafted answer of each news file; an
// unknown path gets a short 404. It keeps the paths asked for, in order.
class HostileSite : public QObject {
public:
    HostileSite() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QUrl site() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
    }
    void set(const QString &name, const Answer &answer) {
        m_answers.insert(QStringLiteral("/sap/stavex/") + name, answer);
    }
    QStringList requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket) {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        m_buffers.remove(socket);
        m_requests << QString::fromLatin1(path);
        const Answer answer = m_answers.value(m_requests.last(), statusAnswer(404, "not here"));
        if (answer.pace == Pace::Silent)
            return;
        socket->write(answer.head);
        switch (answer.pace) {
        case Pace::Silent:
            break;
        case Pace::AtOnce:
            socket->write(answer.body);
            socket->disconnectFromHost();
            break;
        case Pace::BytePerSecond: {
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.body] {
                if (*sent < body.size())
                    socket->write(body.mid((*sent)++, 1));
                else
                    timer->stop();
            });
            timer->start(1000);
            break;
        }
        case Pace::Endless: {
            const auto more = [socket] {
                const QByteArray chunk(64 * 1024, 'x');
                while (socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < 4 * chunk.size())
                    socket->write(chunk);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            break;
        }
        }
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_requests;
};

} // namespace stavex::test
