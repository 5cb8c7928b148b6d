#pragma once

#include "i18n/texts.h"

#include <QString>
#include <QStringList>

namespace stavex::i18n {

// Texts of the wall cladding calculator. The wall's report differs from the
// ceiling's in a few pieces only (title, short-board warning, wooden boards);
// every other key is the ceiling's text.
QString wallText(const char *key, Lang lang);

// The lines of a key (split at "\n"); empty for Lang::None.
QStringList wallLines(const char *key, Lang lang);

} // namespace stavex::i18n
