// The yardstick of start-up: a Qt Widgets program that shows one empty window
// and ends as soon as it is shown, exactly as bench_startup does. With the
// argument "text" the window holds one line of text, so it also sets up the
// fonts, which any window with words in it does.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 325);
    if (argc > 1 && QByteArray(argv[1]) == "text")
        (new QLabel(QStringLiteral("Итог"), &window))->move(20, 20);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    poll.start(0);
    return app.exec();
}
