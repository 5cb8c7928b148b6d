#pragma once

#include "base/runoptions.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace stavex {

// A polite request to end (SIGTERM at logout or shutdown, SIGINT from a terminal,
// SIGHUP when the terminal goes away) ends the program as soon as it can, with
// the run's exit steps (options saved, temporary result files removed), and
// asks nothing. The signal handler only marks the request and writes a byte
// into a pipe; whatever event loop runs reads it and ends every loop, the
// start-up downloads' and a modal box's too. A request that comes while the
// start is still under way ends the start early and the event loop is then not
// entered. While the object lives it owns the three signals; it gives back the
// previous handlers when destroyed.
class PoliteTermination : public QObject {
public:
    explicit PoliteTermination(QObject *parent = nullptr);
    ~PoliteTermination() override;
    PoliteTermination(const PoliteTermination &) = delete;
    PoliteTermination &operator=(const PoliteTermination &) = delete;

    // Runs the application's event loop until the main window is closed or a
    // signal comes; a signal that came before ends it at once. Returns its code.
    int exec();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

// Whether a termination signal came while a PoliteTermination lives.
bool terminationRequested();

// The program's run from its start to its end: starts a run in workFolder
// unless a signal came already, runs the event loop, and when a signal ended it
// keeps an unsaved running total for the next start; then the exit steps run,
// and a box they would show (the first run's report failing on a machine
// without network) does not wait for an answer: its text goes to the standard
// error.
// Returns the exit code.
int runUntilEnd(PoliteTermination &termination, const QString &workFolder,
                const RunOptions &options);

} // namespace stavex
