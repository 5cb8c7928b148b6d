// The yardstick of start-up: a Qt Widgets program that shows one empty window
// and ends as soon as it is shown, exactly as bench_startup does. With the
// argument "text" the window holds one line of text, so it also sets up the
// fonts, which any window with words in it does. With "needs" it also does
// the least that the program's own start needs beyond that: a picture label
// with the style's bin icon (the style asks the icon theme first) and one
// download refused at once, waited for as the program waits for its news files.
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 325);
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == "text" || kind == "needs")
        (new QLabel(QStringLiteral("Итог"), &window))->move(20, 20);
    if (kind == "needs") {
        auto *bin = new QLabel(&window);
        bin->setPixmap(window.style()->standardIcon(QStyle::SP_TrashIcon).pixmap(32, 32));
        bin->move(20, 60);
        QNetworkAccessManager manager;
        QNetworkReply *reply =
            manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:1/"))));
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
        delete reply;
    }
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
