// Draws, synthesises and fills the installation data that is not kept as files in
// the repository: the pictures, the two sounds and the price file.
//
//   stavex-datagen <installation folder> <sound folder>

#include "datagen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace stavex::datagen {

bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace stavex::datagen

int main(int argc, char **argv) {
    // Fonts and painting need a GUI application; no window is ever shown.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <installation folder> <sound folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString soundDir = QString::fromLocal8Bit(argv[2]);
    const bool ok = stavex::datagen::writePictures(root) &&
                    stavex::datagen::writeSounds(soundDir) && stavex::datagen::writePriceFile(root);
    return ok ? 0 : 1;
}
