#pragma once

#include "base/runoptions.h"
#include "base/sharedstate.h"

#include <QDir>
#include <QString>

namespace stavex {

class Sounds;

// What the windows of one run share: the state, the options, the program folder
// and the sounds. Owned by the Run; windows keep a reference to it. Windows do
// not reach each other through it: they signal, and the composition root
// (startRun) connects them.
struct AppContext {
    SharedState state;
    RunOptions options;
    QString workFolder; // the program's folder, also the current folder
    Sounds *sounds = nullptr;

    // Absolute path of a file named relative to the program folder.
    QString path(const QString &relative) const { return QDir(workFolder).filePath(relative); }
};

} // namespace stavex
