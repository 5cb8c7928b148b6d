#include "app/startup.h"
#include "app/termination.h"
#include "base/ui/guard.h"
#include "base/userstore.h"
#include "base/workfolder.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);

    // One copy per user: a second start ends at once. A lock left by a run that
    // died is taken over, since its process is gone. A lock file that cannot be
    // made at all (a folder without write access) does not keep the program from
    // running.
    QLockFile lock(stavex::instanceLockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError)
        return 0;

    // A program folder the user may not write (a system-wide installation) is
    // worked in through a copy of its data in the user's own folder.
    const stavex::WorkFolder folder =
        stavex::prepareWorkFolder(QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty()) {
        stavex::showError(nullptr, folder.error);
        return 1;
    }

    const stavex::PoliteTermination termination;
    std::unique_ptr<stavex::Run> run = stavex::startRun(folder.path);
    const int code = app.exec();
    run.reset();
    return code;
}
