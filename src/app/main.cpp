#include "app/startup.h"
#include "base/userstore.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);

    // One copy per user: a second start ends at once. A lock left by a run that
    // died is taken over, since its process is gone.
    QLockFile lock(stavex::instanceLockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 0;

    std::unique_ptr<stavex::Run> run = stavex::startRun(QCoreApplication::applicationDirPath());
    const int code = app.exec();
    run.reset();
    return code;
}
