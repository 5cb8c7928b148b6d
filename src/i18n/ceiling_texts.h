#pragma once

#include "i18n/texts.h"

#include <QString>
#include <QStringList>

namespace stavex::i18n {

// Texts of the ceiling cladding calculator: report pieces (a key may hold several
// report lines separated by "\n"), its message and plan warning, and the items of
// the material, frame and spacing lists (ComboBox5 to ComboBox7; the material and
// frame items are those of the wall's lists too). The report pieces that read as
// in the room's report are the room's texts.
QString ceilingText(const char *key, Lang lang);

// The lines of a key (split at "\n"); empty for Lang::None.
QStringList ceilingLines(const char *key, Lang lang);

} // namespace stavex::i18n
