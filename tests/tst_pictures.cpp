// Pictures the program reads: files by the format their names give, and the
// style's icons of the main window, with no image format plug-in loaded to
// guess formats at start.
#include "app/form1.h"
#include "app/startup.h"
#include "base/imagefile.h"
#include "base/ui/standardicons.h"
#include "testsupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using namespace stavex;

namespace {

QByteArray encoded(const char *format) {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The image format plug-ins this process has loaded, by file name.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    static const QRegularExpression plugin(QStringLiteral("imageformats/(lib\\w+\\.so)"));
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = plugin.match(QString::fromLatin1(line));
        if (match.hasMatch() && !names.contains(match.captured(1)))
            names << match.captured(1);
    }
    names.sort();
    return names;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::isolateUserStore(); }

    // Runs first, before any other test reads a picture in this process.
    void startLoadsOnlyThePluginsOfItsPictures() {
        test::ProgramFolder folder;
        auto run = startRun(folder.path(), test::quietOptions());
        QVERIFY(run->form1()->isVisible());
        // The start reads JPEG and icon files; nothing else is probed.
        const QStringList loaded = loadedImagePlugins();
        for (const QString &name : loaded) {
            QVERIFY2(name == QLatin1String("libqjpeg.so") || name == QLatin1String("libqico.so"),
                     qPrintable(loaded.join(QLatin1Char(' '))));
        }
    }

    void readsByNameAndByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::newRow("png as .png") << "a.png" << encoded("PNG") << true;
        QTest::newRow("bmp as .BMP") << "b.BMP" << encoded("BMP") << true;
        QTest::newRow("jpeg as .jpg") << "c.jpg" << encoded("JPG") << true;
        QTest::newRow("png named .jpg") << "d.jpg" << encoded("PNG") << true;
        QTest::newRow("bmp without suffix") << "e" << encoded("BMP") << true;
        QTest::newRow("text as .bmp") << "f.bmp" << QByteArray("not a picture") << false;
        QTest::newRow("empty .png") << "g.png" << QByteArray() << false;
    }
    void readsByNameAndByContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QTemporaryDir dir;
        test::writeFile(dir.filePath(name), bytes);
        QString error;
        const QImage image = readImageFile(dir.filePath(name), &error);
        QCOMPARE(!image.isNull(), read);
        if (read)
            QCOMPARE(image.size(), QSize(7, 5));
        else
            QVERIFY(!error.isEmpty());
    }

    // A kept picture is read again when its file changes, goes or comes back.
    void keptPictureFollowsItsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ok.bmp"));
        KeptImageFile kept(path);
        QVERIFY(kept.image().isNull());
        test::writeFile(path, encoded("BMP"));
        QCOMPARE(kept.image().size(), QSize(7, 5));
        QImage wider(9, 5, QImage::Format_RGB32);
        wider.fill(Qt::red);
        QVERIFY(wider.save(path, "BMP"));
        QCOMPARE(kept.image().size(), QSize(9, 5));
        QVERIFY(QFile::remove(path));
        QVERIFY(kept.image().isNull());
    }

    void missingFileSaysWhy() {
        QString error;
        QVERIFY(readImageFile(QStringLiteral("/nonexistent/x.jpg"), &error).isNull());
        QVERIFY(!error.isEmpty());
    }

    // The icons made from Qt's pictures are the style's own, pixel for pixel, at
    // the sizes the windows show them.
    void iconsAreTheStylesOwn_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("help") << int(QStyle::SP_DialogHelpButton);
        QTest::newRow("bin") << int(QStyle::SP_TrashIcon);
        QTest::newRow("detailed view") << int(QStyle::SP_FileDialogDetailedView);
        QTest::newRow("home") << int(QStyle::SP_DirHomeIcon);
        QTest::newRow("computer") << int(QStyle::SP_ComputerIcon);
    }
    void iconsAreTheStylesOwn() {
        QFETCH(int, which);
        QWidget widget;
        const auto pixmap = QStyle::StandardPixmap(which);
        const QIcon ours = standardIcon(widget, pixmap);
        const QIcon styles = widget.style()->standardIcon(pixmap);
        for (int size : {16, 20, 22, 24, 32}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                QCOMPARE(ours.pixmap(size, size, mode).toImage(),
                         styles.pixmap(size, size, mode).toImage());
            }
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
