#pragma once

#include "i18n/texts.h"

namespace stavex::i18n {

// Texts of the main window: controls by objectName, then messages by key.
extern const TextEntry kMainTexts[];
extern const std::size_t kMainTextCount;

inline QString mainText(const char *key, Lang lang = Lang::Ru) {
    return lookup(kMainTexts, kMainTextCount, key, lang);
}

} // namespace stavex::i18n
