#include "base/userstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

namespace stavex {

bool claimFirstRun(const QString &organization, const QString &application) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    if (store.status() == QSettings::NoError && store.value(QStringLiteral("installed")).toBool())
        return false;
    store.setValue(QStringLiteral("installed"), true);
    store.sync();
    return true;
}

QString instanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("stavex-pro-%1.lock").arg(getuid()));
}

} // namespace stavex
