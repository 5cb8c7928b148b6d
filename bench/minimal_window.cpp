// The yardstick of start-up: a Qt Widgets program that shows one empty window
// and ends as soon as it is shown, exactly as bench_startup does.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 325);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed())
            app.quit();
    });
    poll.start(0);
    app.exec();
    std::fflush(stdout);
    std::_Exit(0);
}
