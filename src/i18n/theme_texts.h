#pragma once

#include "i18n/texts.h"

#include <cstddef>

namespace stavex::i18n {

// Texts of the theme chooser Form7, by control name.
extern const TextEntry kThemeTexts[];
extern const std::size_t kThemeTextCount;

inline QString themeText(const char *key, Lang lang) {
    return lookup(kThemeTexts, kThemeTextCount, key, lang);
}

} // namespace stavex::i18n
