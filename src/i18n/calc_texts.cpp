#include "i18n/calc_texts.h"

namespace stavex::i18n {

namespace {

const TextEntry kCalcTexts[] = {
    {"divisionByZero", "Деление на ноль при расчете: %1 равно 0.",
     "Floating point division by zero: %1 is 0."},
    {"countOutOfRange", "Слишком большое значение при расчете: %1.",
     "Value out of range in the calculation: %1."},
};

Lang shownLang(Lang lang) {
    return lang == Lang::None ? Lang::Eng : lang;
}

} // namespace

QString divisionByZeroText(Lang lang, const QString &input) {
    return lookup(kCalcTexts, "divisionByZero", shownLang(lang)).arg(input);
}

QString countOutOfRangeText(Lang lang, const QString &input) {
    return lookup(kCalcTexts, "countOutOfRange", shownLang(lang)).arg(input);
}

} // namespace stavex::i18n
