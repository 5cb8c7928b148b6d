/*
 * Gives the ceiling calculator its report pieces, warnings and list items, keeping here just the
 * texts that are its own. A key is looked for in the ceiling table first and, if it is not there,
 * passed on to roomText, so callers use one function for both sets. ceilingLines builds on
 * ceilingText and cuts the result into report lines, so it follows the same path.
 */
#include "i18n/ceiling_texts.h"

#include "i18n/room_texts.h"

#include <iterator>

namespace stavex::i18n {

namespace {

// Where the ceiling's report differs from the room's.
const TextEntry kCeilingTexts[] = {
    {"title", " Вагонка / потолок / ", " Wall paneling / ceiling / "},
    {"titleEnd", "м/ итог/", "m/ total/"},
    {"plasticOnMetal",
     "пластиковую вагонку рекомендуется\nпо возможности собирать на\nкаркас из деревянных реек",
     " It's recommended to build up plastic wall paneling on the carcass from wood lath"},
    {"mdfOnMetal",
     "панели мдф рекомендуется\nпо возможности собирать на\nкаркас из деревянных реек",
     "It's recommended to build up mdf wall panelling on the carcass from wood lath"},
    {"woodenOnMetal", "Деревянную вагонку\nне собирают на металлопр.\nкаркас! ",
     "Wood wall paneling is not build up on the carcass from metal shape!"},
    {"boardTooShort", " длина вагонки меньше ширины\nпотолка!",
     " length is less than the width of the ceiling panelling boards!"},
    {"hangers", "подвесы es  ", "wall lining brackets es  "},
    {"clampScrews", "саморез по мет 4мм /9.5 мм\nдля крепл клеймеров(вагонки)",
     "self-tapping screw for metal 4 mm /9.5 mm for foot clamps (center-beaded board) "},
    // StaticText1 of the plan window.
    {"planBoardTooShort", "длина вагонки меньше ширины потолка!",
     "length is less than the width of the ceiling panelling boards!"},

    // List items as designed, and as the language switch's Russian set writes them.
    {"item.plastic", "Пластик", "plastic"},
    {"item.mdf", "Панели мдф", "mdf panels"},
    {"item.wooden", "Деревянная вагонка", "wood wall paneling"},
    {"item.metal", "Металлический профиль", "metal profile"},
    {"item.battens", "Деревянные рейки", "laths"},
    {"itemSet.plastic", "пластик", "plastic"},
    {"itemSet.mdf", "панели мдф", "mdf panels"},
    {"itemSet.wooden", "дерев вагонка", "wood wall paneling"},
    {"itemSet.metal", "металл профиль", "metal profile"},
    {"itemSet.metal2", "металлич профиль", "metal profile"},
    {"itemSet.battens", "дерев рейки", "laths"},
    {"item.step05", "0.5 м", "0.5 m"},
    {"item.step06", "0.6 м", "0.6 m"},
    {"item.step07", "0.7 м", "0.7 m"},
    {"item.step10", "1.0 м", "1.0 m"},
};

} // namespace

QString ceilingText(const char *key, Lang lang) {
    // A key added to the ceiling table hides the room's text of the same key for the ceiling
    // alone; removing it brings the room's text back. Unlike the calculation errors, the language
    // is passed on as it is, without turning None into English.
    return lookupOr(kCeilingTexts, std::size(kCeilingTexts), key, lang, roomText);
}

QStringList ceilingLines(const char *key, Lang lang) {
    // The number of lines depends on the language: "plasticOnMetal" has three in Russian and one
    // in English, so a caller must not count on a fixed number. Passing ceilingText as the source
    // lets room texts be split in the same way.
    return textLines(ceilingText, key, lang);
}

} // namespace stavex::i18n
