#pragma once

#include "i18n/texts.h"

#include <cstddef>

namespace stavex::i18n {

// Texts of the news panel of the drawing window, of the poll window Form5 and of
// the address lookup of the usage report and the poll.
extern const TextEntry kOnlineTexts[];
extern const std::size_t kOnlineTextCount;

inline QString onlineText(const char *key, Lang lang) {
    return lookup(kOnlineTexts, kOnlineTextCount, key, lang);
}

} // namespace stavex::i18n
