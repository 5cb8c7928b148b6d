#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex {

// The per-user first-run marker. Returns true exactly once per user account:
// in the run that finds no marker (or cannot read it) and creates it.
bool claimFirstRun(const QString &organization, const QString &application);

// The folder of the lock that lets only one copy of the program run per user,
// found from the user id and the account alone, never from the environment
// (XDG_RUNTIME_DIR, HOME or TMPDIR may differ between two starts of one user):
// the user's runtime folder "/run/user/<uid>" when it passes as a lock folder
// (a real folder, not a link, of the user's own, mode 0700), else
// "stavex-pro" under ".local/state" of the account's home folder, made with
// mode 0700 when missing. Empty when neither passes.
QString instanceLockFolder();

// The choice of instanceLockFolder() between the two given folders: runtime when
// it passes, else home made if need be (its parents with the usual mode) when
// it is a real folder of the user's own that no one else may write; else empty.
QString chooseLockFolder(const QString &runtime, const QString &home);

// Path of the per-user lock file in instanceLockFolder(); empty when there is
// no folder for it.
QString instanceLockPath();

// The lock of one copy: flock() on a file of the user's own. The system drops
// it with the process, so a lock left by a run that died is taken over.
class InstanceLock {
public:
    enum class State { Free, Taken, HeldByAnotherCopy, Unavailable };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Tries once to take the lock at path, never waiting: the file is made if
    // missing; a link there is not followed; a FIFO, a folder or a file of
    // another account is not used (Unavailable), nor is an empty path.
    State take(const QString &path);
    State state() const { return m_state; }
    // Why the lock is Unavailable, in words of lang.
    QString failure(i18n::Lang lang) const;

private:
    int m_fd = -1;
    State m_state = State::Free;
    QString m_path;
    int m_error = 0; // the system's error number, or one of the reasons below
};

} // namespace stavex
