/*
 * Maps a language code to Lang and finds texts by key in tables the callers pass in. The search is
 * linear and the first matching key wins; lookupOr puts one table in front of another text
 * function, and textLines splits what such a function returns.
 */
#include "i18n/texts.h"

#include <cstring>

namespace stavex::i18n {

Lang langOf(const QString &languageCode) {
    // The match is exact and case-sensitive: "RU" or "en" ends as Lang::None.
    if (languageCode == QLatin1String("ru"))
        return Lang::Ru;
    if (languageCode == QLatin1String("eng"))
        return Lang::Eng;
    return Lang::None;
}

QString lookup(const TextEntry *table, std::size_t count, const char *key, Lang lang) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].key, key) == 0) {
            switch (lang) {
            case Lang::Ru:
                return QString::fromUtf8(table[i].ru);
            case Lang::Eng:
                return QString::fromUtf8(table[i].en);
            case Lang::None:
                // A message box is never empty: messages fall back to English.
                return std::strncmp(key, "msg.", 4) == 0 ? QString::fromUtf8(table[i].en)
                                                         : QString();
            }
        }
    }
    Q_ASSERT_X(false, "i18n::lookup", key);
    return QString();
}

QString lookupOr(const TextEntry *table, std::size_t count, const char *key, Lang lang,
                 TextFn fallback) {
    // The key is sought here first because lookup asserts on a key its table lacks.
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].key, key) == 0)
            return lookup(table, count, key, lang);
    }
    return fallback(key, lang);
}

QStringList textLines(TextFn text, const char *key, Lang lang) {
    // Splitting an empty string would give one empty line, not an empty list.
    if (lang == Lang::None)
        return {};
    return text(key, lang).split(QLatin1Char('\n'));
}

} // namespace stavex::i18n
