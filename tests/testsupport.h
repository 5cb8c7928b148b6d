#pragma once

#include "base/runoptions.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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

} // namespace stavex::test
