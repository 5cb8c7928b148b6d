#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace stavex {

// The folder "stavex/" is written by downloads and read by the drawing window.
// Whatever stands there under a file's name is outside input: a link, a FIFO, a
// device or a folder is never followed, waited on or read.

// The folder "stavex/" below programFolder.
QString newsFolder(const QString &programFolder);

// Opens path for a download: whatever stands there is removed first (a folder
// with its contents, a link without its target) and a regular file is created
// anew, so the bytes written never reach a file elsewhere. Never blocks. On
// failure returns false and says why in error; the parent folder is never
// created.
bool createDownloadFile(QFile &file, const QString &path, QString &error);

// The first maxBytes of the regular file at path. Nothing when path is missing,
// a link, a FIFO, a device, a folder or cannot be read. Never blocks.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

} // namespace stavex
