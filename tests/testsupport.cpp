/*
 * Gives the tests their surroundings: raw file access, a disposable copy of the program data, run
 * options with sounds, downloads and the usage report off, and a scope in which file writes fail.
 * ProgramFolder fills its temporary folder through copyTree().
 */
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include <csignal>

namespace stavex::test {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed check marks the test as failed but returns only from this function, not from the
    // calling test.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QString programDir() {
    return QStringLiteral(STAVEX_INSTALL_DATA_DIR);
}

static void copyTree(const QString &from, const QString &to) {
    QDir src(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            QDir(to).mkpath(rel);
        } else if (!info.isExecutable()) {
            QDir(to).mkpath(QFileInfo(rel).path());
            QFile::copy(path, QDir(to).filePath(rel));
            // QFile::copy also copies the permissions, so data installed read-only would otherwise
            // stay unwritable.
            QFile(QDir(to).filePath(rel))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}

ProgramFolder::ProgramFolder() {
    if (m_dir.isValid())
        copyTree(programDir(), m_dir.path());
}

stavex::RunOptions quietOptions() {
    stavex::RunOptions o;
    o.sounds = false;
    o.downloads = false;
    o.usageReport = false;
    // A fresh UUID per call keeps runs from sharing stored settings.
    o.userStoreApplication =
        QStringLiteral("stavex-test-") + QUuid::createUuid().toString(QUuid::Id128);
    return o;
}

void isolateUserStore() {
    QStandardPaths::setTestModeEnabled(true);
}

NoFileWrites::NoFileWrites(rlim_t bytesAllowed) {
    // The default action of SIGXFSZ ends the process; ignored, the oversized write just fails with
    // an error.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // Only the soft limit is lowered, so the destructor may raise it again without privileges.
    limit.rlim_cur = bytesAllowed;
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

NoFileWrites::~NoFileWrites() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace stavex::test
