#pragma once

#include "i18n/texts.h"

namespace stavex::i18n {

// Texts of the quote (labour, markup and VAT after the estimate), its window
// and the comparison of variants; English for Lang::None.
QString quoteText(const char *key, Lang lang);

} // namespace stavex::i18n
