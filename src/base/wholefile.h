#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QString>

namespace stavex {

// The one way a file of ours is written: bytes become the whole file at path.
// They go to a new file in the same folder, every write is checked, the data is
// flushed to the disk, and only then is the new file renamed over path. On any
// failure the old file stays byte for byte and the new one is removed. A link at
// path is written through to the file it names, as a save over it would.

// Returns 0, or the system's error number of the step that failed (ENOSPC when
// the disk is full, EACCES when the folder may not be written, ...).
int tryWriteFileWhole(const QString &path, const QByteArray &bytes) noexcept;

// Why a write failed, in words of lang (English for Lang::None).
QString writeFailureReason(int errorNumber, i18n::Lang lang);

// Writes as above; a failure raises FileError with one text in lang that names
// the file and the reason.
void writeFileWhole(const QString &path, const QByteArray &bytes, i18n::Lang lang);

} // namespace stavex
