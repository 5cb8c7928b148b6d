#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace stavex {

// Whether this process may create files in folder: a small file is made there
// and removed again (the permission bits alone mislead on some file systems, and
// root may write anywhere).
bool mayWriteFolder(const QString &folder);

// The user's own work folder: <user data folder>/stavex-pro, for instance
// ~/.local/share/stavex-pro or $XDG_DATA_HOME/stavex-pro.
QString userWorkFolder();

// The folder a run works in: the program folder when the user may write it,
// else userFolder.
QString chooseWorkFolder(const QString &programFolder, const QString &userFolder,
                         const std::function<bool(const QString &)> &mayWrite);

// One file of the installation data that a work folder receives.
struct SeedFile {
    QString path;          // relative to both folders, with '/' between names
    bool usersOwn = false; // the user changes it: copied only where it is missing
};

// The installation data in programFolder, sub-folders included, in a stable
// order: regular files only, without the executable and the plug-in modules.
// Links and other special files are passed over, and so are linked folders.
std::vector<SeedFile> listSeedFiles(const QString &programFolder);

// Brings the installation data of programFolder into workFolder (made if
// missing): the user's files only where they are missing, every other data file
// where it is missing or its bytes differ. A link or special file under a data
// file's name is removed, never followed, and a regular file written in its
// place; files are written whole through a new file. Returns an empty string,
// or the reason it failed in Russian and English, naming the file.
QString seedWorkFolder(const QString &programFolder, const QString &workFolder);

// The folder a run works in, ready to use.
struct WorkFolder {
    QString path;
    QString error; // in Russian and English; the run must not start when set
};

// Chooses the work folder for the program in programFolder and, when it is the
// user's own folder, seeds it from the installation.
WorkFolder prepareWorkFolder(const QString &programFolder);

} // namespace stavex
