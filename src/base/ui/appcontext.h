#pragma once

#include "base/runoptions.h"
#include "base/sharedstate.h"

#include <QDir>
#include <QString>

namespace stavex {

class Sounds;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm7;

// What the windows of one run share: the state, the options, the program folder,
// the sounds and each other. Owned by the Run; windows keep a reference to it.
// The window pointers are filled as the windows are created (Form1 first), so a
// window must not use a later window while it is being constructed.
struct AppContext {
    SharedState state;
    RunOptions options;
    QString workFolder; // the program's folder, also the current folder
    Sounds *sounds = nullptr;

    TForm1 *form1 = nullptr;
    TForm2 *form2 = nullptr;
    TForm3 *form3 = nullptr;
    TForm4 *form4 = nullptr;
    TForm5 *form5 = nullptr; // the exit poll, never shown
    TForm7 *form7 = nullptr;

    // Absolute path of a file named relative to the program folder.
    QString path(const QString &relative) const { return QDir(workFolder).filePath(relative); }
};

} // namespace stavex
