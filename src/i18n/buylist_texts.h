#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the frame members, the cutting plan, the pack file and the buy list.

// The text of key in lang; with a language that has no texts (Lang::None) the
// English text, because failures and the buy list must still be told.
QString buyListText(const char *key, Lang lang);

} // namespace stavex::i18n
