#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the result files, the running total, the estimate and printing.

// The text of key for a message box or an error; with a language that has no
// texts (Lang::None) the English text is used, because a failure must still be told.
QString resultsMessage(const char *key, Lang lang);

// The text of key for lang as the estimate writes it: empty for Lang::None.
QString resultsText(const char *key, Lang lang);

} // namespace stavex::i18n
