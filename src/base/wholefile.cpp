/*
 * Saves bytes by filling a temporary file beside the target and renaming it into place, so a
 * reader finds either the old content or the new, never a mix. NewFile owns the temporary file and
 * unlinks it on every way out before keep() is called. tryWriteFileWhole() runs the steps in a
 * fixed order (create, write, flush, close, rename, flush the folder) and reports an error number;
 * writeFileWhole() turns that number into a FileError with a text from writeFailureReason().
 */
#include "base/wholefile.h"

#include "base/errors.h"
#include "i18n/base_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stavex {

namespace {

// Closes a descriptor and removes the new file unless the write went through.
class NewFile {
public:
    explicit NewFile(QByteArray path) : m_path(std::move(path)) {}
    ~NewFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        // m_created protects a name that create() could not make: after EEXIST the file there
        // belongs to someone else and must stay.
        if (!m_kept && m_created)
            ::unlink(m_path.constData());
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool create(mode_t mode) {
        // O_EXCL makes an existing name fail with EEXIST instead of being reused; the retry loop
        // in tryWriteFileWhole() relies on that.
        m_fd =
            ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        m_created = m_fd >= 0;
        return m_created;
    }
    int fd() const { return m_fd; }
    // Closes the descriptor; false when the system reports a late write error.
    bool close() {
        const int fd = m_fd;
        // Cleared before the call, so the destructor cannot close the same number again when
        // ::close() fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void keep() { m_kept = true; }
    const QByteArray &path() const { return m_path; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_kept = false;
};

// One write() may take only part of the bytes, so the loop goes on behind them: of 10 bytes with 4
// taken, at moves by 4 and left becomes 6. On false, errno holds the reason.
bool writeAll(int fd, const QByteArray &bytes) {
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            // A return of 0 sets no errno, yet the caller returns errno, so a value is given here.
            errno = ENOSPC;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// The file that a save at path replaces: the file a link names, else path.
QString targetOf(const QString &path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString linked = info.symLinkTarget();
    return linked.isEmpty() ? info.absoluteFilePath() : linked;
}

} // namespace

int tryWriteFileWhole(const QString &path, const QByteArray &bytes) noexcept {
    try {
        const QString target = targetOf(path);
        const QByteArray nativeTarget = QFile::encodeName(target);
        // A new file keeps the permissions of the one it replaces.
        mode_t mode = 0666;
        struct stat old {};
        if (::stat(nativeTarget.constData(), &old) == 0) {
            if (S_ISDIR(old.st_mode))
                return EISDIR;
            mode = old.st_mode & 07777;
        }
        const QFileInfo info(target);
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        int attempt = 0;
        for (;;) {
            NewFile file(QFile::encodeName(QDir(info.absolutePath())
                                               .filePath(QStringLiteral(".%1.new-%2-%3")
                                                             .arg(info.fileName())
                                                             .arg(::getpid())
                                                             .arg(attempt))));
            if (!file.create(mode)) {
                // Suffixes 0 to 99 are tried; the hundredth clash returns EEXIST.
                if (errno == EEXIST && ++attempt < 100)
                    continue;
                return errno;
            }
            // errno is copied into the return value before file's destructor runs, so its close()
            // and unlink() cannot change the reported error.
            if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0)
                return errno;
            if (!file.close())
                return errno;
            // Both names lie in one folder, so the rename replaces the target in one step.
            if (::rename(file.path().constData(), nativeTarget.constData()) != 0)
                return errno;
            file.keep();
            // The rename itself reaches the disk with the folder's entry.
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // The new file is already in place here, so a folder that cannot be opened or flushed
            // does not count as a failed save.
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return 0;
        }
    } catch (...) {
        // The function is noexcept: an exception from building the strings, such as a failed
        // allocation, has to end here as an error number.
        return ENOMEM;
    }
}

QString writeFailureReason(int errorNumber, i18n::Lang lang) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return i18n::baseMessage("reasonDiskFull", lang);
    case EACCES:
    case EPERM:
        return i18n::baseMessage("reasonNoPermission", lang);
    case EROFS:
        return i18n::baseMessage("reasonReadOnly", lang);
    case EISDIR:
        return i18n::baseMessage("reasonIsFolder", lang);
    case ENOENT:
    case ENOTDIR:
        return i18n::baseMessage("reasonNoFolder", lang);
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

void writeFileWhole(const QString &path, const QByteArray &bytes, i18n::Lang lang) {
    const int error = tryWriteFileWhole(path, bytes);
    if (error != 0)
        throw FileError(i18n::baseMessage("fileWrite", lang)
                            .arg(QDir::toNativeSeparators(path), writeFailureReason(error, lang)));
}

} // namespace stavex
