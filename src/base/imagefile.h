#pragma once

#include "base/filestamp.h"

#include <QImage>
#include <QString>

namespace stavex {

// Reads a picture file as the format its name's suffix names, so that only the
// plug-in of that format is loaded (letting Qt guess the format loads every
// image format plug-in and its libraries). A file whose content is of another
// format, or whose name has no suffix, is then read by its content, as before.
// On failure the image is null and *error (if given) holds the reader's reason.
QImage readImageFile(const QString &path, QString *error = nullptr);

// A picture file read with readImageFile and kept: read again only when the
// file's size or modification time changed since (or it came or went).
class KeptImageFile {
public:
    explicit KeptImageFile(QString path) : m_path(std::move(path)) {}
    const QImage &image();

private:
    QString m_path;
    QImage m_image;
    bool m_read = false;
    FileStamp m_stamp;
};

} // namespace stavex
