#include "base/workfolder.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/base_texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace stavex {

namespace {

// The files the user changes where the program runs: the price file, the
// settings and the saved total. An installation never replaces them (the same
// list as in cmake/install.cmake).
const char *const kUsersOwnFiles[] = {"strmat stavex va-zere", "stavex.ini", "rezsave.txt"};

// Files are compared and copied in pieces of this size, whatever their length.
constexpr qint64 kChunkBytes = 64 * 1024;

bool isUsersOwn(const QString &path) {
    return std::any_of(std::begin(kUsersOwnFiles), std::end(kUsersOwnFiles),
                       [&path](const char *name) { return path == QLatin1String(name); });
}

bool isModule(const QString &fileName) {
    return fileName.endsWith(QLatin1String(".so")) || fileName.contains(QLatin1String(".so."));
}

// The user's language is not known before a run starts, so a failure here is
// told in both.
[[noreturn]] void fail(const char *key, const QString &path, const QString &reasonRu,
                       const QString &reasonEng) {
    const QString name = QDir::toNativeSeparators(path);
    throw FileError(i18n::baseMessage(key, i18n::Lang::Ru).arg(name, reasonRu) +
                    QStringLiteral("\n\n") +
                    i18n::baseMessage(key, i18n::Lang::Eng).arg(name, reasonEng));
}

[[noreturn]] void fail(const char *key, const QString &path, const QString &reason) {
    fail(key, path, reason, reason);
}

// What lies under a name, links not followed: a link, a FIFO, a socket or a
// device is Other.
enum class Kind { Missing, Regular, Folder, Other };

Kind kindOf(const QString &path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return Kind::Other;
    if (!info.exists())
        return Kind::Missing;
    if (info.isDir())
        return Kind::Folder;
    return info.isFile() ? Kind::Regular : Kind::Other;
}

void makeFolders(const QString &path) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        fail("workFolderMake", path, QString::fromLocal8Bit(error.message().c_str()));
}

// Removes a link or a special file itself, never what a link points to.
void removeEntry(const QString &path) {
    QFile entry(path);
    if (!entry.remove())
        fail("workFolderWrite", path, entry.errorString());
}

// Makes each folder on the way to the file relPath inside root; a link or a
// file under a folder's name is replaced by the folder.
void makeParentFolders(const QString &root, const QString &relPath, QSet<QString> &made) {
    const QStringList names = relPath.split(QLatin1Char('/'));
    QString folder = root;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        folder += QLatin1Char('/') + names[i];
        if (made.contains(folder))
            continue;
        const Kind kind = kindOf(folder);
        if (kind != Kind::Folder) {
            if (kind != Kind::Missing)
                removeEntry(folder);
            makeFolders(folder);
        }
        made.insert(folder);
    }
}

bool sameBytes(const QString &a, const QString &b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    for (;;) {
        const QByteArray piece = first.read(kChunkBytes);
        if (piece != second.read(kChunkBytes))
            return false;
        if (piece.isEmpty())
            return first.error() == QFile::NoError;
    }
}

// Writes source's bytes whole over target (new file, then rename).
void copyFile(const QString &source, const QString &target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail("workFolderRead", source, in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError)
        fail("workFolderRead", source, in.errorString());
    const int error = tryWriteFileWhole(target, bytes);
    if (error != 0)
        fail("workFolderWrite", target, writeFailureReason(error, i18n::Lang::Ru),
             writeFailureReason(error, i18n::Lang::Eng));
}

// A user's file that an earlier run could not write whole: empty while the
// installation's is not, or, for the files of fixed-size records, shorter than
// the installation's. Such a file is copied again; the user's changes are in
// whole files only.
bool isDamagedUsersFile(const QString &path, const QString &source, const QString &target) {
    const qint64 have = QFileInfo(target).size();
    const qint64 installed = QFileInfo(source).size();
    if (have == 0)
        return installed > 0;
    return path != QLatin1String("stavex.ini") && have < installed;
}

} // namespace

bool mayWriteFolder(const QString &folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".stavex-write-check-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

QString userWorkFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/stavex-pro");
}

QString chooseWorkFolder(const QString &programFolder, const QString &userFolder,
                         const std::function<bool(const QString &)> &mayWrite) {
    return mayWrite(programFolder) ? programFolder : userFolder;
}

std::vector<SeedFile> listSeedFiles(const QString &programFolder) {
    std::vector<SeedFile> files;
    const QDir root(programFolder);
    // System lists links and special files too, so that they are seen and passed
    // over; linked folders are not entered.
    QDirIterator it(programFolder, QDir::Files | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile() || info.isExecutable() || isModule(info.fileName()))
            continue;
        const QString path = root.relativeFilePath(info.filePath());
        files.push_back({path, isUsersOwn(path)});
    }
    std::sort(files.begin(), files.end(),
              [](const SeedFile &a, const SeedFile &b) { return a.path < b.path; });
    return files;
}

QString seedWorkFolder(const QString &programFolder, const QString &workFolder) {
    try {
        makeFolders(workFolder);
        const QDir from(programFolder);
        const QDir to(workFolder);
        QSet<QString> made;
        for (const SeedFile &file : listSeedFiles(programFolder)) {
            makeParentFolders(workFolder, file.path, made);
            const QString source = from.filePath(file.path);
            const QString target = to.filePath(file.path);
            const Kind kind = kindOf(target);
            if (kind == Kind::Regular &&
                (file.usersOwn ? !isDamagedUsersFile(file.path, source, target)
                               : sameBytes(source, target)))
                continue;
            // A save file would write through a link to its target.
            if (kind == Kind::Other)
                removeEntry(target);
            copyFile(source, target);
        }
        return {};
    } catch (const FileError &error) {
        return error.message();
    }
}

WorkFolder prepareWorkFolder(const QString &programFolder) {
    const QString folder = chooseWorkFolder(programFolder, userWorkFolder(), mayWriteFolder);
    if (folder == programFolder)
        return {folder, {}};
    return {folder, seedWorkFolder(programFolder, folder)};
}

} // namespace stavex
