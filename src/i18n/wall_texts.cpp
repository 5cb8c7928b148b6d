#include "i18n/wall_texts.h"

#include "i18n/ceiling_texts.h"

#include <iterator>

namespace stavex::i18n {

namespace {

// Where the wall's report differs from the ceiling's.
const TextEntry kWallTexts[] = {
    {"title", "Вагонка стена / ", " Wall paneling on the wall / "},
    {"titleEnd", "м/ итог", "m/ total/"},
    {"boardTooShort", " длина вагонки меньше высоты\nпомещения!",
     " wall paneling is shorter than room height!"},
    {"woodenBoards", "вагонка  ", "wall paneling  "},
    // Items of the batten spacing (ComboBox10) and support (ComboBox11) lists.
    {"item.step05", "0.5м", "0.5m"},
    {"item.step06", "0.6м", "0.6m"},
    {"item.step07", "0.7м", "0.7m"},
    {"item.support3", "3м", "3m"},
    {"item.support15", "1.5м", "1.5m"},
};

} // namespace

QString wallText(const char *key, Lang lang) {
    return lookupOr(kWallTexts, std::size(kWallTexts), key, lang, ceilingText);
}

QStringList wallLines(const char *key, Lang lang) {
    return textLines(wallText, key, lang);
}

} // namespace stavex::i18n
