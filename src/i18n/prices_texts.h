#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the price list window and its file.

// The caption of a control of the price window (keys are the objectNames, plus
// "caption" for the window title), empty for Lang::None.
QString priceText(const char *key, Lang lang);

// The text of an error; with Lang::None the English text.
QString priceMessage(const char *key, Lang lang);

} // namespace stavex::i18n
