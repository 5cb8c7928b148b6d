#pragma once

#include "i18n/texts.h"

namespace stavex::i18n {

// Report lines and messages of the self-levelling floor page.
extern const TextEntry kFloorTexts[];
extern const std::size_t kFloorTextCount;

QString floorText(const char *key, Lang lang);

} // namespace stavex::i18n
