#pragma once

#include "i18n/texts.h"

namespace stavex::i18n {

// Texts of the main window's menu bar, by item.
QString menuText(const char *key, Lang lang);

} // namespace stavex::i18n
