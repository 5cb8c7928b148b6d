#pragma once

#include <QString>
#include <QStringList>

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

// The text of key in lang; for Lang::None an empty string, except for messages
// (keys starting with "msg."), which are shown in English. A key missing from
// the table is a programming error: it asserts in debug builds and yields "".
QString lookup(const TextEntry *table, std::size_t count, const char *key, Lang lang);

template <std::size_t N> QString lookup(const TextEntry (&table)[N], const char *key, Lang lang) {
    return lookup(table, N, key, lang);
}

// The text of key in table, or fallback's text when the table has no such key: a
// module's table that adds to or changes another module's texts.
using TextFn = QString (*)(const char *key, Lang lang);
QString lookupOr(const TextEntry *table, std::size_t count, const char *key, Lang lang,
                 TextFn fallback);

// The lines of a text (split at "\n"); empty for Lang::None.
QStringList textLines(TextFn text, const char *key, Lang lang);

} // namespace stavex::i18n
