#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace stavex {

// The PDF of text (lines separated by CR LF) through the page layout of
// printing at layoutPath, made in memory: no temporary folder that could be
// full. Raises FileError for a missing or unreadable layout and UserError when
// the document cannot be painted. Needs a GUI application (the offscreen
// platform will do), no window.
QByteArray pdfBytes(const QString &layoutPath, const QString &text, QWidget *parent,
                    i18n::Lang lang);

// The same PDF written whole to path. Raises as above, and FileError when the
// write fails; nothing is written then.
void writePdf(const QString &layoutPath, const QString &text, const QString &path, QWidget *parent,
              i18n::Lang lang);

} // namespace stavex
