#pragma once

#include "i18n/texts.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace stavex::i18n {

// Texts of the ceiling cladding calculator: report pieces (a key may hold several
// report lines separated by "\n"), its message and plan warning, and the items of
// the material, frame and spacing lists (ComboBox5 to ComboBox7; the material and
// frame items are those of the wall's lists too). The report pieces that read as
// in the room's report are the room's texts.
QString ceilingText(const char *key, Lang lang);

// The lines of a key (split at "\n"); empty for Lang::None.
QStringList ceilingLines(const char *key, Lang lang);

// The text of key in table, or fallback's text when the table has no such key.
using TextFn = QString (*)(const char *key, Lang lang);
QString lookupOr(const TextEntry *table, std::size_t count, const char *key, Lang lang,
                 TextFn fallback);

// The lines of a text (split at "\n"); empty for Lang::None.
QStringList textLines(TextFn text, const char *key, Lang lang);

} // namespace stavex::i18n
