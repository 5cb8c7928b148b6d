/*
 * Loads the five news pictures, each decoded to fit its place on the panel. loadNewsPictures
 * compares file stamps with the caller's cache and sends only changed files through
 * readNewsPicture, which checks the claimed size before decoding.
 */
#include "online/newspictures.h"

#include "online/newsfolder.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace stavex {

namespace {

constexpr int kBannerIndex = 3;
constexpr int kPicture5Index = 4;
// A picture file larger than a download may be is not read.
constexpr qint64 kMaxPictureFileBytes = 16 * 1024 * 1024;
// A picture claiming more pixels than this is refused before it is decoded.
constexpr qint64 kMaxPicturePixels = qint64(4096) * 4096;

} // namespace

QSize newsPicturePlace(int index) {
    return index == kPicture5Index ? QSize(250, 140) : QSize(250, 250);
}

QImage readNewsPicture(const QString &path, const QSize &place, bool keepProportions) {
    std::optional<QByteArray> bytes = readRegularFile(path, kMaxPictureFileBytes);
    if (!bytes)
        return {};
    // The buffer reads from bytes without copying, so bytes has to outlive the reader.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A format that cannot tell its size before decoding is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    if (size.width() > place.width() || size.height() > place.height()) {
        const QSize target =
            keepProportions ? size.scaled(place, Qt::KeepAspectRatio) : size.boundedTo(place);
        // A 1000 x 500 picture becomes 250 x 125. A very flat one, 4000 x 10, would round to
        // height 0, so each side is raised to at least 1.
        reader.setScaledSize(target.expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

const NewsPictures &loadNewsPictures(const QString &programFolder, NewsPictureCache &cache) {
    const QDir folder(newsFolder(programFolder));
    for (int i = 0; i < 5; ++i) {
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(i + 1));
        const FileStamp stamp = fileStamp(path);
        if (cache.filled && stamp == cache.stamps[i])
            continue;
        cache.pictures[i] = readNewsPicture(path, newsPicturePlace(i), i != kBannerIndex);
        // Failures are stamped too, so a broken file waits for a change.
        cache.stamps[i] = stamp;
    }
    cache.filled = true;
    return cache.pictures;
}

} // namespace stavex
