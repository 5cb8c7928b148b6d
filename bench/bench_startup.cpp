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
    auto run = stavex::startRun(QString::fromLocal8Bit(argv[1]), options);
    QWidget *main = run->form1();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (main->isVisible() && main->windowHandle() && main->windowHandle()->isExposed())
            app.quit();
    });
    poll.start(0);
    app.exec();
    std::fflush(stdout);
    // The exit steps are not part of start-up.
    std::_Exit(0);
}
