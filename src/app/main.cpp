#include "app/commandline.h"
#include "app/jobhandover.h"
#include "app/termination.h"
#include "base/ui/guard.h"
#include "base/userstore.h"
#include "base/workfolder.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const stavex::CommandLine command = stavex::parseCommandLine(arguments);
    if (command.mode != stavex::CommandLine::Mode::Window)
        return stavex::runCommandLine(argc, argv, command);

    QApplication app(argc, argv);
    // From here on a termination signal ends the start as soon as it can stop.
    stavex::PoliteTermination termination;

    // One copy per user: a second start ends at once, handing the job file it
    // was given to the copy that runs. A lock left by a run that died is taken
    // over, since its process is gone. A lock that cannot be used at all (no
    // folder of the user's own, something else under its name) does not keep
    // the program from running; the user is told once.
    stavex::RunOptions options;
    options.jobFile = command.jobToOpen;
    stavex::InstanceLock lock;
    switch (lock.take(stavex::instanceLockPath())) {
    case stavex::InstanceLock::State::HeldByAnotherCopy:
        return command.jobToOpen.isEmpty()
                   ? 0
                   : stavex::handJobToRunningCopy(command.jobToOpen, command.languageCode);
    case stavex::InstanceLock::State::Unavailable:
        stavex::showError(nullptr, lock.failure(stavex::i18n::Lang::Ru));
        break;
    default:
        options.jobHandOverSocket = stavex::jobHandOverPath();
        break;
    }

    // A program folder the user may not write (a system-wide installation) is
    // worked in through a copy of its data in the user's own folder.
    const stavex::WorkFolder folder =
        stavex::prepareWorkFolder(QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty()) {
        stavex::showError(nullptr, folder.error);
        return 1;
    }
    return stavex::runUntilEnd(termination, folder.path, options);
}
