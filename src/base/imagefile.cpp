/*
 * Turns a path into a QImage in up to two attempts, and keeps the outcome, a null image included,
 * against the file's stamp.
 */
#include "base/imagefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace stavex {

QImage readImageFile(const QString &path, QString *error) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty()) {
        QImageReader named(path, suffix);
        named.setAutoDetectImageFormat(false);
        const QImage image = named.read();
        if (!image.isNull())
            return image;
    }
    QImageReader guessed(path);
    const QImage image = guessed.read();
    if (image.isNull() && error)
        *error = guessed.errorString();
    return image;
}

const QImage &KeptImageFile::image() {
    // Taken before the read, so a file rewritten while it is being read differs at the next call
    // and is read again.
    const FileStamp stamp = fileStamp(m_path);
    if (!m_read || stamp != m_stamp) {
        m_image = readImageFile(m_path);
        m_stamp = stamp;
        m_read = true;
    }
    return m_image;
}

} // namespace stavex
