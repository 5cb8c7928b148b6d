#include "app/termination.h"

#include "app/startup.h"
#include "base/ui/guard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace stavex {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe from the signal handler to the event loop: [0] is read, [1] written.
int signalPipe[2] = {-1, -1};
struct sigaction previous[kSignals.size()];
// Set by the handler: the start looks at it where no event loop runs.
volatile std::sig_atomic_t requestedFlag = 0;

void onSignal(int signal) {
    const int savedErrno = errno;
    requestedFlag = 1;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a request; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// Nobody answers a box while the session ends: a message of the exit steps goes
// to the standard error, and a question gets the answer that changes nothing.
QMessageBox::StandardButton answerUnattended(const BoxRequest &box) {
    std::fprintf(stderr, "%s\n", box.text.toLocal8Bit().constData());
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (box.buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}

} // namespace

bool terminationRequested() {
    return requestedFlag != 0;
}

PoliteTermination::PoliteTermination(QObject *parent) : QObject(parent) {
    requestedFlag = 0;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return; // without a pipe the signals keep their default action
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PoliteTermination::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
}

PoliteTermination::~PoliteTermination() {
    requestedFlag = 0;
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

int PoliteTermination::exec() {
    // A request that came during the start ends the loop in its first round; the
    // loop also clears what ending the start-up downloads' loop left behind, so
    // that the exit steps may wait for the network again.
    if (terminationRequested())
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

void PoliteTermination::readPipe() {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // Every event loop ends, a modal box's and the downloads' too. No window is
    // asked to close, so nothing is asked; the run's exit steps follow.
    QCoreApplication::exit(0);
}

int runUntilEnd(PoliteTermination &termination, const QString &workFolder,
                const RunOptions &options) {
    if (terminationRequested())
        return 0;
    std::unique_ptr<Run> run = startRun(workFolder, options);
    const int code = termination.exec();
    if (!terminationRequested()) {
        run.reset();
        return code;
    }
    run->keepUnsavedTotal();
    const BoxHook previous = setBoxHook(answerUnattended);
    run.reset();
    setBoxHook(previous);
    return code;
}

} // namespace stavex
