#pragma once

#include <QObject>

class QSocketNotifier;

namespace stavex {

// A polite request to end (SIGTERM at logout or shutdown, SIGINT from a terminal,
// SIGHUP when the terminal goes away) ends the event loop as if the user had
// closed the program, so the run's exit steps follow (options saved, temporary
// result files removed). The signal handler only writes a byte into a pipe; the
// event loop reads it and quits. While the object lives it owns the three
// signals; it gives back the previous handlers when destroyed.
class PoliteTermination : public QObject {
public:
    explicit PoliteTermination(QObject *parent = nullptr);
    ~PoliteTermination() override;
    PoliteTermination(const PoliteTermination &) = delete;
    PoliteTermination &operator=(const PoliteTermination &) = delete;

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace stavex
