#include "base/ui/modules.h"

#include <QPluginLoader>

namespace stavex {

QObject *loadModule(const QString &name, QString *error) {
    // A name without a folder is looked for in QCoreApplication::libraryPaths(),
    // which start with QT_PLUGIN_PATH and end with the executable's folder.
    QPluginLoader loader(name);
    QObject *module = loader.instance();
    if (!module && error)
        *error = name + QStringLiteral(": ") + loader.errorString();
    return module;
}

} // namespace stavex
