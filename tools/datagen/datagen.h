#pragma once

#include <QString>

namespace stavex::datagen {

// Each writer puts its files below the given installation folder and returns
// false (after printing why) when a file cannot be written.
bool writePictures(const QString &root);
bool writeSounds(const QString &soundDir);
bool writePriceFile(const QString &root);

// Writes the whole of `bytes` to `path`, replacing what was there.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace stavex::datagen
