#pragma once

#include <QImage>
#include <QString>

namespace stavex {

// Reads a picture file as the format its name's suffix names, so that only the
// plug-in of that format is loaded (letting Qt guess the format loads every
// image format plug-in and its libraries). A file whose content is of another
// format, or whose name has no suffix, is then read by its content, as before.
// On failure the image is null and *error (if given) holds the reader's reason.
QImage readImageFile(const QString &path, QString *error = nullptr);

} // namespace stavex
