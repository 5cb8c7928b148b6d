#include "base/userstore.h"

#include <QSettings>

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
    // Keyed by the user id in a fixed folder: the environment (XDG_RUNTIME_DIR,
    // TMPDIR) may differ between two starts of one user and must not split the lock.
    return QStringLiteral("/tmp/stavex-pro-%1.lock").arg(getuid());
}

} // namespace stavex
