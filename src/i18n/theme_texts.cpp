/*
 * Defines the theme chooser's table and its entry count, which themeText hands to the shared
 * lookup.
 */
#include "i18n/theme_texts.h"

namespace stavex::i18n {

const TextEntry kThemeTexts[] = {
    {"Form7", "Настройки", "Settings"},
    {"RadioGroup1.start", " Выбор темы ", " Выбор темы "},
    {"RadioGroup1", "Выбор темы", "Select theme"},
    {"CheckBox2", "Клён", "Klyon"},
    {"CheckBox3", "Стандарт", "Standard"},
    {"CheckBox4", "Канада", "Canada"},
    {"CheckBox5", "Лайм", "Lime"},
    {"CheckBox6", "Футбол", "Football"},
    {"RadioGroup2", "Отключить", "Switch off"},
    {"CheckBox7", "®", "®"},
    {"CheckBox8", "Кнопки", "Buttons"},
    {"Button1", "Ok", "Ok"},
};

// Counted here because the header declares the array without a size, so other files cannot deduce
// it.
const std::size_t kThemeTextCount = sizeof(kThemeTexts) / sizeof(kThemeTexts[0]);

} // namespace stavex::i18n
