#pragma once

#include <QObject>
#include <QString>

namespace stavex {

// The program's optional parts that bring large libraries with them (printing,
// sound) are plug-in modules, loaded the first time they are needed rather than
// at start. A module is found beside the executable or in a folder of
// QT_PLUGIN_PATH and stays loaded until the program ends.

// The module's object; nullptr, with the module's name and the reason in
// *error, when it is missing or does not load.
QObject *loadModule(const QString &name, QString *error = nullptr);

// The module's interface T (declared with Q_DECLARE_INTERFACE); nullptr when
// the module is missing or offers no T.
template <typename T> T *loadModule(const QString &name, QString *error = nullptr) {
    return qobject_cast<T *>(loadModule(name, error));
}

} // namespace stavex
