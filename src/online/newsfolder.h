#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace stavex {

// The folder "stavex/" is written by downloads and read by the drawing window.
// Whatever stands there under a file's name is outside input: a link, a FIFO, a
// device or a folder is never followed, waited on or read.

// The folder "stavex/" below programFolder.
QString newsFolder(const QString &programFolder);

// Stores a download whole at path (new file, then rename): whatever else than
// a regular file stands there is removed first (a folder with its contents, a
// link without its target), so the bytes never reach a file elsewhere. Never
// blocks. On failure the file keeps what it held, and error says why; the
// parent folder is never created.
bool storeDownloadedFile(const QString &path, const QByteArray &bytes, QString &error);

// The first maxBytes of the regular file at path. Nothing when path is missing,
// a link, a FIFO, a device, a folder or cannot be read. Never blocks.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

} // namespace stavex
