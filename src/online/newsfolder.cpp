/*
 * Stores and reads files in the news folder while guarding against entries that are not regular
 * files. Writing clears such an entry away before handing the bytes to tryWriteFileWhole; reading
 * opens first and then checks what was opened. Failures come back as return values, with a text
 * when storing.
 */
#include "online/newsfolder.h"

#include "base/wholefile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stavex {

namespace {

// Call it straight after the failed call, before anything else can change errno.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Removes whatever stands at path without following it; a missing entry is fine.
bool removeEntry(const QString &path, const QByteArray &native, QString &error) {
    // lstat describes a link itself, so a link to a folder goes to unlink below and its target
    // stays.
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
        if (errno == ENOENT)
            return true;
        error = systemError();
        return false;
    }
    if (S_ISDIR(entry.st_mode)) {
        if (QDir(path).removeRecursively())
            return true;
        error = QStringLiteral("cannot remove the folder %1").arg(path);
        return false;
    }
    if (::unlink(native.constData()) == 0)
        return true;
    error = systemError();
    return false;
}

} // namespace

QString newsFolder(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("stavex"));
}

bool storeDownloadedFile(const QString &path, const QByteArray &bytes, QString &error) {
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    // A regular file is left for the write step to replace, so a failed write need not cost the
    // old content. If lstat fails, removeEntry repeats it and sorts a missing entry from a real
    // error.
    const bool regular = ::lstat(native.constData(), &entry) == 0 && S_ISREG(entry.st_mode);
    if (!regular && !removeEntry(path, native, error))
        return false;
    const int failure = tryWriteFileWhole(path, bytes);
    if (failure != 0) {
        error = writeFailureReason(failure, i18n::Lang::Eng);
        return false;
    }
    return true;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes open fail on a link at the last path component; O_NONBLOCK keeps a FIFO
    // without a writer from holding up the call.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat entry {};
    QFile file;
    // Checking the descriptor, not the path, ensures that the file tested is the file read. Until
    // file.open succeeds the descriptor must be closed by hand; afterwards QFile closes it.
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.read(maxBytes);
    // An empty file is a success with empty bytes, so only the error state tells a failed read.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace stavex
