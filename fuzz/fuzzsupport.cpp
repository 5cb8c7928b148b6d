/*
 * Gives the fuzz targets a file on disk and a Qt application object. The file has one path for
 * each process, so every call replaces what the last one wrote.
 */
#include "fuzzinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace stavex::fuzz {

QString writeTempFile(const QByteArray &bytes) {
    static const QString path = QDir::temp().filePath(
        QStringLiteral("stavex-fuzz-%1.bin").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fault("cannot write the temporary file");
    file.close();
    return path;
}

void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv, so they must live as long as the application.
    static int argc = 1;
    static char name[] = "stavex-fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace stavex::fuzz
