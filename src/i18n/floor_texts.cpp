/*
 * Holds the Russian and English texts of the self-levelling floor calculator, from report labels
 * to input errors, and returns one by key through floorText. The language is passed on unchanged,
 * so a caller that needs English in place of None must choose it first.
 */
#include "i18n/floor_texts.h"

namespace stavex::i18n {

// The field entries also serve as the %1 of "errInput": with "fieldWidth" the English text ends in
// the field "side b". The units begin with a space so that they can follow a number directly.
const TextEntry kFloorTexts[] = {
    {"heading", "Самовыравнивающийся пол", "Self-leveling floor"},
    {"mix", "Самовыравнивающаяся смесь:", "Self-leveling mix:"},
    // The mass line reads the same in both languages.
    {"massUnit", " кг", " кг"},
    {"bagUnit", " меш.x 25 кг", " bags x 25 kg"},
    {"fieldLength", "сторона a", "side a"},
    {"fieldWidth", "сторона b", "side b"},
    {"fieldThickness", "Толщина стяжки", "layer thickness"},
    {"errInput", "Недопустимое значение поля \"%1\" самовыравнивающегося пола.",
     "Invalid value in the self-leveling floor field \"%1\"."},
    {"errArea", "Площадь пола слишком велика (длина × ширина).",
     "The floor area (length × width) is too large."},
    {"errMass", "Масса смеси слишком велика: проверьте размеры пола и толщину стяжки.",
     "The mass of mix is too large: check the floor sides and the layer thickness."},
    {"errBags",
     "Число мешков выходит за допустимые пределы: проверьте размеры пола и толщину "
     "стяжки.",
     "The number of bags is out of range: check the floor sides and the layer thickness."},
};

const std::size_t kFloorTextCount = sizeof(kFloorTexts) / sizeof(kFloorTexts[0]);

QString floorText(const char *key, Lang lang) {
    return lookup(kFloorTexts, kFloorTextCount, key, lang);
}

} // namespace stavex::i18n
