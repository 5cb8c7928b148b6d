/*
 * Supplies the room plan window with its captions, units and warnings by language, its initial
 * Russian captions, and the names of its two language-dependent pictures. planDesignText looks in
 * a small table of exceptions first and falls back to planText.
 */
#include "i18n/plan_texts.h"

#include <cstring>

namespace stavex::i18n {

namespace {

const TextEntry kPlanTexts[] = {
    {"caption", "Ставекс план помещения", "Stavex room plan"},
    {"Label5", "потолок", "ceiling"},
    {"Label1", "длина", "length"},
    {"Label3", "ширина", "width"},
    {"Label6", "стены", "walls"},
    {"Label25", "порезка", "cut-to-length"},
    {"Label10", "пластик/вагонка", "plastic/wood w-p"},
    {"Label11", "профиль", "profile"},
    {"Label12", "ширина полосы", "strip width"},
    {"Label13", "длина полосы", "strip length"},
    {"Label14", "кол-во", "amount"},
    {"Label15", "Пристенный:", "ud27:"},
    {"Label16", "стоечный:", "cd60:"},
    {"Label17", "рейка", "lath"},
    {"AdvGlowButton1", "прибавить", "add"},
    {"m", " м", " m"},
    {"cm", " см", " cm"},
    {"pcs", " шт", " pcs"},
    {"pcsX3", " шт x3м", " pcs x3m"},
    {"pcsX4", " шт x4м", " pcs x4m"},
    {"cutOnText", "вкл.", "on"},
    {"cutOnHint", "порезка вкл.", "cut-to-length on"},
    {"cutOffText", "выкл.", "off"},
    {"cutOffHint", "порезка выкл.", "cut-to-length off"},
    {"boardShorterThanHeight", "длина вагонки меньше высоты помещения!",
     "wall paneling is shorter than room height!"},
};

struct DesignText {
    const char *key;
    const char *text;
};

// Holds just the captions that differ from the Russian column above, if only by a blank or a
// capital: "длина " against "длина". A caption left out here takes the Russian text of kPlanTexts.
const DesignText kDesignTexts[] = {
    {"Label1", "длина "},
    {"Label16", "стоечный :"},
    {"AdvGlowButton1", "Прибавить"},
};

} // namespace

QString planText(const char *key, Lang lang) {
    return lookup(kPlanTexts, key, lang);
}

// For "Label16" the loop finds "стоечный :" and returns it; "Label3" matches no row, so planText
// gives "ширина". The key must not be null, since strcmp reads through it.
QString planDesignText(const char *key) {
    for (const DesignText &d : kDesignTexts) {
        if (std::strcmp(d.key, key) == 0)
            return QString::fromUtf8(d.text);
    }
    return planText(key, Lang::Ru);
}

// The test is for English alone, so Lang::None gets the Russian picture.
QString planPicture2(Lang lang) {
    return lang == Lang::Eng ? QStringLiteral("picture/sx-eng.jpg")
                             : QStringLiteral("picture/sx.jpg");
}

QString planPicture3(Lang lang) {
    return lang == Lang::Eng ? QStringLiteral("picture/sx11_eng.jpg")
                             : QStringLiteral("picture/sx11.jpg");
}

} // namespace stavex::i18n
