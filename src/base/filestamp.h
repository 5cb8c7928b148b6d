#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <optional>
#include <utility>

namespace stavex {

// What tells whether a file changed since it was last read: its size and
// modification time, or none while the file is missing.
using FileStamp = std::optional<std::pair<qint64, QDateTime>>;

inline FileStamp fileStamp(const QString &path) {
    const QFileInfo file(path);
    if (!file.exists())
        return std::nullopt;
    return std::make_pair(file.size(), file.lastModified());
}

} // namespace stavex
