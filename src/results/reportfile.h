#pragma once

#include "base/numericinput.h" // toAnsi / fromAnsi for the program's code page
#include "i18n/texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stavex {

// The report of the last calculation, in the program folder.
inline constexpr char kReportFileName[] = "Rez1b.txt";

// Writes lines to the file at path afresh (new file, then rename), each line
// ended by CR LF, in Windows-1251 without a byte-order mark. Raises FileError.
void writeReportFile(const QString &path, const QStringList &lines, i18n::Lang lang);

// The lines of the report file at path as the result pane shows them (the CR LF
// after the last line starts no further line). Raises FileError when the file
// is missing or unreadable.
QStringList readReportFile(const QString &path, i18n::Lang lang);

} // namespace stavex
