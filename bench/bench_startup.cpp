// Start-up of the program until its main window is shown, then it ends: the
// whole process is timed from outside (scripts/bench.sh). Downloads go to a
// port that refuses at once, so the network costs what a refused connection costs.
#include "app/form1.h"
#include "app/startup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    stavex::RunOptions options;
    options.site = QUrl(QStringLiteral("http://127.0.0.1:1/"));
    options.reportServer = options.site;
    options.addressService = options.site;
    options.usageReport = false;
    options.userStoreApplication =
        QStringLiteral("stavex-bench-") + QUuid::createUuid().toString(QUuid::Id128);
    QWidget *main = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (main && main->isVisible() && main->windowHandle() &&
            main->windowHandle()->isExposed()) {
            // The exit steps are not part of start-up.
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    // Started before the run, so that the first check comes before the work the
    // run leaves for its first idle moment after the window is shown.
    poll.start(0);
    auto run = stavex::startRun(QString::fromLocal8Bit(argv[1]), options);
    main = run->form1();
    return app.exec();
}
