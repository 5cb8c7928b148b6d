#pragma once

#include <QString>

#include <cstddef>

namespace stavex::i18n {

// Language of the texts, from LanguageCode: "ru", "eng"; anything else has no texts.
enum class Lang { Ru, Eng, None };

Lang langOf(const QString &languageCode);

// One text in both languages. Tables are plain arrays of these, one per module,
// in files src/i18n/<module>_texts.{h,cpp}. Strings are UTF-8.
struct TextEntry {
    const char *key;
    const char *ru;
    const char *en;
};

// The text of key in lang; an empty string for Lang::None. A key missing from
// the table is a programming error: it asserts in debug builds and yields "".
QString lookup(const TextEntry *table, std::size_t count, const char *key, Lang lang);

template <std::size_t N> QString lookup(const TextEntry (&table)[N], const char *key, Lang lang) {
    return lookup(table, N, key, lang);
}

} // namespace stavex::i18n
