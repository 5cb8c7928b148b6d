#pragma once

#include "base/runoptions.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace stavex::test {

// Folder with the installation data as the build made it; no run writes there.
QString programDir();

// A fresh temporary folder filled with a copy of the installation data, so a
// test can start a run in it and change its files freely.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Options for a run inside a test: no sounds, no downloads, no installation
// report, and a first-run marker of its own.
stavex::RunOptions quietOptions();

// Keeps per-user settings of tests out of the real home folder; call once in
// initTestCase().
void isolateUserStore();

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes bytes as the whole file, making its folder; a failure fails the test.
void writeFile(const QString &path, const QByteArray &bytes);

// While it lives no regular file of this process can grow past bytesAllowed: a
// write beyond fails with "file too large" instead of raising SIGXFSZ, for root
// as for anyone. A full disk as the program sees it: 0 takes nothing, a few
// hundred bytes cut a file short.
class NoFileWrites {
public:
    explicit NoFileWrites(rlim_t bytesAllowed = 0);
    ~NoFileWrites();
    NoFileWrites(const NoFileWrites &) = delete;
    NoFileWrites &operator=(const NoFileWrites &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace stavex::test
