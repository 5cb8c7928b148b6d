#include "base/userstore.h"

#include "base/wholefile.h"
#include "i18n/base_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stavex {

namespace {

constexpr char kLockFileName[] = "stavex-pro.lock";
// Reasons of an unusable lock beside the system's error numbers (all negative).
constexpr int kNoLockFolder = -1;
constexpr int kNotOwnFile = -2;

bool isOwnFolder(const QString &path, struct stat &info) {
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// The home folder of the account, as the password database tells it.
QString accountHome() {
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

} // namespace

bool claimFirstRun(const QString &organization, const QString &application) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    if (store.status() == QSettings::NoError && store.value(QStringLiteral("installed")).toBool())
        return false;
    store.setValue(QStringLiteral("installed"), true);
    store.sync();
    return true;
}

QString chooseLockFolder(const QString &runtime, const QString &home) {
    struct stat info = {};
    // Only the user may enter the runtime folder, so nobody else can put
    // anything under the lock's name there.
    if (isOwnFolder(runtime, info) && (info.st_mode & 07777) == 0700)
        return runtime;
    if (home.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(home).path());
    ::mkdir(QFile::encodeName(home).constData(), 0700);
    if (isOwnFolder(home, info) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return home;
    return {};
}

QString instanceLockFolder() {
    const QString runtime = QStringLiteral("/run/user/%1").arg(::getuid());
    // The account database is asked only when the runtime folder does not pass.
    QString folder = chooseLockFolder(runtime, {});
    if (folder.isEmpty()) {
        const QString home = accountHome();
        if (!home.isEmpty())
            folder = chooseLockFolder(runtime, home + QStringLiteral("/.local/state/stavex-pro"));
    }
    return folder;
}

QString instanceLockPath() {
    const QString folder = instanceLockFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(kLockFileName);
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the file's last descriptor
}

InstanceLock::State InstanceLock::take(const QString &path) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path = path;
    m_error = 0;
    m_state = State::Unavailable;
    if (path.isEmpty()) {
        m_error = kNoLockFolder;
        return m_state;
    }
    // O_NONBLOCK: a FIFO under the name opens at once instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errno;
        return m_state;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        m_error = kNotOwnFile;
        ::close(fd);
        return m_state;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_error = errno;
        ::close(fd);
        if (m_error == EWOULDBLOCK)
            m_state = State::HeldByAnotherCopy;
        return m_state;
    }
    m_fd = fd;
    m_state = State::Taken;
    return m_state;
}

QString InstanceLock::failure(i18n::Lang lang) const {
    if (m_error == kNoLockFolder)
        return i18n::baseMessage("lockNoFolder", lang);
    QString reason;
    if (m_error == kNotOwnFile)
        reason = i18n::baseMessage("reasonNotOwnFile", lang);
    else
        reason = writeFailureReason(m_error, lang);
    return i18n::baseMessage("lockUnavailable", lang).arg(QDir::toNativeSeparators(m_path), reason);
}

} // namespace stavex
