/*
 * Gives the price list window its captions and its error text from one table. Both functions look
 * up the same rows and differ only for Lang::None: priceText passes it on, while priceMessage
 * turns it into English so that a failure is still reported in words.
 */
#include "i18n/prices_texts.h"

namespace stavex::i18n {

namespace {

// Texts are found by key because the Russian wording is not unique: Label3 and Label22 both read
// "вагонка" but have different English texts. The design rows hold the captions for building the
// window under keys of their own, so that designStaticText3 can keep a trailing blank that
// StaticText3 lacks. The blanks that open perPiece are part of its text.
const TextEntry kPriceTexts[] = {
    {"caption", "Стоимость стройматериалов", "Cost of building materials"},
    {"Label1", "Стоимость стройматериалов", "Cost of building materials"},
    {"Label3", "вагонка", "wall panelling"},
    {"AdvGlowButton5", "Сохранить", "Save"},
    {"Label2", "cd60 (3м)", "cd60 (3m)"},
    {"Label4", "cd60 (4м)", "cd60 (4m)"},
    {"Label6", "ud27 (3м)", "ud27 (3m)"},
    {"Label8", "ud27 (4м)", "ud27 (4m)"},
    {"StaticText6", "дерев рейка", "laths"},
    {"Label10", "подв. es", "es"},
    {"Label14", "Клеймер", "Clamp"},
    {"StaticText1", "самор по мет. 4 мм", "s-t screw for met. 4 mm"},
    {"StaticText2", "самор по мет. 25 мм", "s-t screw for met. 25 mm"},
    {"Label24", "соед. краб", "crab"},
    {"StaticText3", "дюб.-шур. 6x60 мм", "Rawpl anch 6x60 mm"},
    {"StaticText7", "самор по мет. 9 мм", "s-t screw for met. 9 mm"},
    {"Label20", "пластик", "plastic"},
    {"Label21", "пан мдф", "mdf"},
    {"Label22", "вагонка", "wood wall panell"},
    {"Label19", "гвозди", "nails"},
    {"StaticText4", "самовыравн.  пол, мешк.", "self-leveling floor, bags"},
    {"StaticText8", "внутренн. старт.", "internal start"},
    {"StaticText5", "старт. полоса", "start strip"},
    // Unit labels: the designed Russian texts; the Russian set leaves them as they are.
    {"per100", "/100 шт.", "/100 pcs"},
    {"perPiece", "      / шт.", "      / pcs"},
    // Designed captions that differ from the Russian set (trailing blanks).
    {"designStaticText3", "дюб.-шур. 6x60 мм ", "Rawpl anch 6x60 mm"},
    {"designStaticText4", "самовыравн.  пол, мешк. ", "self-leveling floor, bags"},
    {"designStaticText8", "внутренн. старт.   ", "internal start"},
    {"designStaticText5", "старт. полоса  ", "start strip"},
    {"designCheckBox1", "р.руб", "RUB"},
    {"designCheckBox2", "грн", "UAH"},
    {"designCurrencyUnit", "грн/руб", "UAH/RUB"},
    {"notAPrice", "«%1» не является правильным значением цены",
     "'%1' is not a valid floating point value"},
};

} // namespace

QString priceText(const char *key, Lang lang) {
    return lookup(kPriceTexts, key, lang);
}

// Meant for rows such as notAPrice, whose %1 takes the rejected input: for 12a the English reads
// "'12a' is not a valid floating point value". For Russian and English it returns the same as
// priceText.
QString priceMessage(const char *key, Lang lang) {
    return lookup(kPriceTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
