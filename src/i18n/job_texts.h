#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the running total's entries, the job files and the estimate export.

// The text of key in lang; with a language that has no texts (Lang::None) the
// English text, because entries, menus and failures must still be told.
QString jobText(const char *key, Lang lang);

} // namespace stavex::i18n
