/*
 * Passes a job file's path from a second start of the program to the copy already running, over a
 * local socket. The sender, handOverJob, blocks while it connects, writes one line and waits for a
 * one-line answer. The receiver, JobHandOver, works from socket signals: accept sets up each
 * connection, and read checks the line, answers and closes before the path goes on through
 * jobRequested. Both sides treat a newline as the end of a message.
 */
#include "app/jobhandover.h"

#include "base/userstore.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

namespace stavex {

namespace {

constexpr char kSocketName[] = "stavex-pro.jobs";
constexpr int kWaitMs = 5000;
const QByteArray kTaken = QByteArrayLiteral("ok\n");
const QByteArray kRefused = QByteArrayLiteral("no\n");

// The path a line names, or empty when it is not one the program would open.
QString pathOfLine(const QByteArray &line) {
    // Stateless makes a sequence cut off at the end of the line count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8.decode(line);
    if (utf8.hasError() || path.isEmpty() || path.contains(QChar(0)))
        return {};
    const QFileInfo info(path);
    // A relative path would be resolved against this process's working folder, not the sender's.
    if (!info.isAbsolute() || !info.isFile())
        return {};
    return path;
}

} // namespace

QString jobHandOverPath() {
    const QString folder = instanceLockFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(kSocketName);
}

JobHandOver::JobHandOver(QObject *parent) : QObject(parent), m_server(new QLocalServer(this)) {
    // The option takes effect only when set before listen.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &JobHandOver::accept);
}

bool JobHandOver::listen(const QString &path) {
    if (path.isEmpty())
        return false;
    // On Unix a leftover socket file makes listen fail because the address is in use.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

QString JobHandOver::errorString() const {
    return m_server->errorString();
}

void JobHandOver::accept() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // A sender that says nothing in time is dropped.
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, &QLocalSocket::abort);
        timer->start(kWaitMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes that came before readyRead was connected raise no new signal, so they are read
        // here.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void JobHandOver::read(QLocalSocket *socket) {
    if (!socket->canReadLine()) {
        // Half a line waits for the next readyRead, but a sender that never ends its line cannot
        // fill memory.
        if (socket->bytesAvailable() > kMaxPathBytes)
            socket->abort();
        return;
    }
    QByteArray line = socket->readLine(kMaxPathBytes + 2);
    // readLine stops at its size limit, so a line that is too long comes back without its newline.
    if (!line.endsWith('\n')) {
        socket->abort();
        return;
    }
    line.chop(1);
    const QString path = pathOfLine(line);
    socket->write(path.isEmpty() ? kRefused : kTaken);
    socket->flush();
    socket->disconnectFromServer();
    // Opening may ask about unsaved changes; the sender is not kept waiting.
    if (!path.isEmpty())
        QTimer::singleShot(0, this, [this, path] { emit jobRequested(path); });
}

bool handOverJob(const QString &socketPath, const QString &jobPath, QString *error) {
    QLocalSocket socket;
    // The running copy may still be starting: it listens a moment later.
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(kWaitMs))
            break;
        // Checked only after a failed attempt, so at least one attempt is made however short the
        // wait.
        if (deadline.hasExpired()) {
            *error = socket.errorString();
            return false;
        }
        QThread::msleep(100);
    }
    socket.write(QFileInfo(jobPath).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs)) {
        *error = socket.errorString();
        return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kWaitMs))
        answer += socket.readAll();
    // Picks up bytes left in the buffer when the wait ended because the other side closed.
    answer += socket.readAll();
    // A refusal leaves *error empty, which tells it apart from a timeout or a broken connection.
    if (answer != kTaken) {
        *error = answer == kRefused ? QString() : socket.errorString();
        return false;
    }
    return true;
}

} // namespace stavex
