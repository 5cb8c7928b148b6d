/*
 * Holds the room calculator's report pieces and one input warning as Russian and English columns,
 * and hands them out by key. roomText finds a text through the shared lookup; roomLines passes
 * roomText itself to textLines, which cuts the text at its line breaks. The footer signs need no
 * language and stay out of the table.
 */
#include "i18n/room_texts.h"

namespace stavex::i18n {

namespace {

// Blanks at either end belong to a text and are returned untrimmed. The number of lines may differ
// by language: plasticOnMetal has three in Russian and one in English. No key starts with "msg.",
// so Lang::None gives an empty string for each entry.
const TextEntry kRoomTexts[] = {
    {"title", "Вагонка помещение /", "Wall paneling (room) /"},
    {"titleEnd", "м/ итог", "m/ total"},
    {"ceilingProfile", "потолочный профиль -", "ceiling profile -"},
    {"cd60", "профиль cd60 ", "profile cd60 "},
    {"cd60x3End", "x3м ", "x3m "},
    {"cd60x4End", "x4м ", "x4m "},
    {"plasticOnMetal",
     "Пластиковую вагонку рекомендуется\nпо возможности собирать на\nкаркас из деревянных реек",
     "It's recommended to build up plastic wall paneling on the carcass from wood lath"},
    {"mdfOnMetal",
     "панели мдф рекомендуется\nпо возможности собирать на\nкаркас из деревянных реек",
     "It's recommended to build up mdf mdf wall panelling on the carcass from wood lath"},
    {"woodenOnMetal", "Деревянную вагонку\nне собирают на металлопр.\nкаркас!",
     "Wood wall paneling is not build up on the carcass from metal shape!"},
    {"boardShorterThanHeight", "длина вагонки меньше высоты\nпомещения!",
     "wall paneling is shorter than room height!"},
    {"wallProfile", "пристенный профиль -", "wall profile -"},
    {"ud27", "профиль ud27 ", "profile ud27 "},
    {"ud27End", "x3м", "x3m"},
    {"plasticBoards", "пластиковая вагонка -", "plastic wall paneling -"},
    {"mdfBoards", "полосы мдф -", "strips mdf -"},
    {"woodenBoards", "вагонка -", "wall paneling -"},
    {"boardCountMiddle", " полос /", " stripes /"},
    {"boardCountEnd", "см/", "cm/"},
    {"battens", "рейки 20x30мм  ", "laths 20x30mm  "},
    {"hangers", "подвес es  ", "wall lining brackets es  "},
    {"crab", "соединен краб  ", "crab  "},
    {"nails", "гвозди ", "nails "},
    {"clamps", "клеймерн соединен ", "clamp "},
    {"frameScrews", "саморез по\nметаллу 4мм ", "self-tapping screw for metal 4 mm "},
    {"clampScrews", "саморез по мет 4мм /9.5 мм \nдля крепл клеймеров(вагонки) ",
     "self-tapping screw for metal 4 mm for foot clamps (center-beaded board) "},
    {"dowelScrews", "дюб.-шуруп 6*60  ", "rawplug anchor 6*60  "},
    {"product", "Ставекс Pro plus", "Stavex Pro plus"},
    {"timeLine", "время расчета ", "time calculation "},
    {"lengthBelowWidth", "Длина помещения должна быть больше ширины!",
     "Length must be greater than the width of the room!"},
};

} // namespace

QString roomText(const char *key, Lang lang) {
    // Passing the array itself lets the template overload deduce the entry count, so a new row
    // needs no other change.
    return lookup(kRoomTexts, key, lang);
}

QStringList roomLines(const char *key, Lang lang) {
    // For example, frameScrews gives two lines in Russian, the second still ending in its blank,
    // and one in English.
    return textLines(roomText, key, lang);
}

QString reportSignsLine() {
    return QStringLiteral("\u00A9 \u00AE");
}

} // namespace stavex::i18n
