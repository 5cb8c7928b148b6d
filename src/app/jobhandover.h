#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace stavex {

// The socket through which a second start hands its job file to the copy that
// runs: beside the single-copy lock, in the user's private folder (never a
// shared temporary folder). Empty when there is no such folder.
QString jobHandOverPath();

// The running copy's side: takes one line per connection, the UTF-8 path of an
// existing regular file, and tells it through jobRequested once the sender has
// its answer. Anything longer than a path, not UTF-8, not a regular file or
// not sent in time is refused and closed.
class JobHandOver : public QObject {
    Q_OBJECT
public:
    explicit JobHandOver(QObject *parent = nullptr);
    // Listens at path; a socket a run that died left there is replaced (the
    // caller holds the lock, so no other copy listens). False when it cannot.
    bool listen(const QString &path);
    // Why listen failed.
    QString errorString() const;

    static constexpr int kMaxPathBytes = 4096;

signals:
    void jobRequested(const QString &path);

private:
    void accept();
    void read(QLocalSocket *socket);

    QLocalServer *m_server;
};

// The second start's side: hands jobPath (made absolute) to the copy listening at
// socketPath and waits for its answer. False with the reason in *error when no
// copy listens or it refused the file.
bool handOverJob(const QString &socketPath, const QString &jobPath, QString *error);

} // namespace stavex
