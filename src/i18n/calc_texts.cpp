/*
 * Builds the sentences that tell the user why a cladding calculation stopped and which inputs to
 * look at. Callers pass control names; fieldNames turns them into page labels, and the three
 * message functions set those labels into a text chosen by key. All of them pass the language
 * through shownLang, so a sentence and the labels inside it come out in the same language. Numbers
 * arrive as ready strings and are inserted unchanged.
 */
#include "i18n/calc_texts.h"

#include <iterator>

namespace stavex::i18n {

namespace {

// The Russian "noRow" and "boardTooWide" texts say "должна", which agrees with feminine labels
// such as "ширина помещения b"; a masculine one such as "шаг обрешетки" would not fit as %1. Both
// texts use %1 twice, and one argument fills both places.
const TextEntry kCalcTexts[] = {
    {"divisionByZero", "Расчет остановлен: деление на ноль. Проверьте: %1.",
     "The calculation stopped: division by zero. Check: %1."},
    {"countOutOfRange", "Расчет остановлен: слишком большое значение. Проверьте: %1.",
     "The calculation stopped: a value is too large. Check: %1."},
    {"noRow",
     "Расчет остановлен: %1 (%2 м) должна быть больше, чем %3 (%4 м), иначе на плане нет ни "
     "одного ряда. Увеличьте значение «%1».",
     "The calculation stopped: the %1 (%2 m) must be more than the %3 (%4 m), or the plan has "
     "no row. Make the %1 larger."},
    {"boardTooWide",
     "Расчет остановлен: %1 (%2 м) должна быть меньше, чем %3 (%4 м), иначе на плане нет ни "
     "одного стыка полос. Уменьшите значение «%1».",
     "The calculation stopped: the %1 (%2 m) must be less than the %3 (%4 m), or the plan has "
     "no joint between strips. Make the %1 smaller."},
    {"rowSpacing", "расстояние между рядами профиля", "spacing of the profile rows"},
};

// The inputs of the calculator pages as the user sees them, by control name.
const TextEntry kFieldNames[] = {
    {"Edit9", "длина помещения a", "room length a"},
    {"Edit10", "ширина помещения b", "room width b"},
    {"Edit11", "высота помещения", "room height"},
    {"Edit15", "площадь окон", "window area"},
    {"Edit16", "площадь дверей", "door area"},
    {"Edit5", "длина полосы", "strip length"},
    {"Edit6", "ширина полосы", "strip width"},
    {"ComboBox3", "опоры через", "support spacing"},
    {"ComboBox4", "шаг обрешетки", "firring step"},
    {"Edit1", "длина потолка a", "ceiling length a"},
    {"Edit2", "ширина потолка b", "ceiling width b"},
    {"Edit7", "длина полосы потолка", "ceiling strip length"},
    {"Edit8", "ширина полосы потолка", "ceiling strip width"},
    {"ComboBox7", "шаг обрешетки потолка", "ceiling firring step"},
    {"Edit3", "высота стены", "wall height"},
    {"Edit4", "длина стены", "wall length"},
    {"Edit17", "длина полосы стены", "wall strip length"},
    {"Edit18", "ширина полосы стены", "wall strip width"},
    {"ComboBox10", "шаг обрешетки стены", "wall firring step"},
    {"ComboBox11", "опоры стены через", "wall support spacing"},
    {"Edit12", "длина пола a", "floor length a"},
    {"Edit13", "ширина пола b", "floor width b"},
    {"Edit14", "толщина стяжки", "screed thickness"},
};

// Applying this twice changes nothing, since Eng maps to Eng, so callers may hand fieldNames
// either the raw language or the replaced one.
Lang shownLang(Lang lang) {
    return lang == Lang::None ? Lang::Eng : lang;
}

// A name the table does not hold is shown as it is.
QString nameAsGiven(const char *input, Lang) {
    // The language parameter is unused but belongs to the signature lookupOr calls. The result is
    // a new QString, so it does not depend on the caller's temporary Latin-1 buffer.
    return QString::fromLatin1(input);
}

} // namespace

// Splits at blanks and skips empty parts, so doubled or trailing blanks add no empty labels. In
// English "Edit1 Edit8" becomes "ceiling length a, ceiling strip width".
QString fieldNames(Lang lang, const QString &inputs) {
    QStringList names;
    for (const QString &input : inputs.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names << lookupOr(kFieldNames, std::size(kFieldNames), input.toLatin1().constData(),
                          shownLang(lang), nameAsGiven);
    // Labels keep the order of the inputs, and repeated inputs are repeated. An empty input string
    // gives an empty result.
    return names.join(QLatin1String(", "));
}

QString divisionByZeroText(Lang lang, const QString &input) {
    return lookup(kCalcTexts, "divisionByZero", shownLang(lang)).arg(fieldNames(lang, input));
}

QString countOutOfRangeText(Lang lang, const QString &input) {
    return lookup(kCalcTexts, "countOutOfRange", shownLang(lang)).arg(fieldNames(lang, input));
}

QString sizeStopText(Lang lang, const char *key, const QString &field, const QString &value,
                     const QString &other, const QString &otherValue) {
    const Lang shown = shownLang(lang);
    // The profile rows' spacing has no control to be named by, so an empty other takes its label
    // from the message table instead of the field table.
    const QString otherName =
        other.isEmpty() ? lookup(kCalcTexts, "rowSpacing", shown) : fieldNames(lang, other);
    // The four values go in with one arg call, so a percent sign inside a label or value is not
    // taken for a marker. With "noRow", "Edit1", "0.5", an empty other and "0.6", the English text
    // says that the ceiling length a (0.5 m) must be more than the spacing of the profile rows
    // (0.6 m).
    return lookup(kCalcTexts, key, shown)
        .arg(fieldNames(lang, field), value, otherName, otherValue);
}

} // namespace stavex::i18n
