#include "i18n/menu_texts.h"

namespace stavex::i18n {

namespace {

const TextEntry kMenuTexts[] = {
    {"job", "&Работа", "&Job"},
    {"new", "&Новая работа", "&New job"},
    {"open", "&Открыть работу...", "&Open job..."},
    {"save", "&Сохранить работу", "&Save job"},
    {"saveAs", "Сохранить работу &как...", "Save job &as..."},
    {"export", "&Экспорт сметы...", "&Export the estimate..."},
    {"print", "&Печать сметы...", "&Print the estimate..."},
    {"entries", "Что в общем &итоге...", "What the &total holds..."},
    {"buyList", "Что &купить...", "&Buy list..."},
    {"exit", "В&ыход", "E&xit"},
    {"help", "&Справка", "&Help"},
    {"manual", "&Руководство по работе с программой", "Program &manual"},
    {"about", "&О программе", "&About"},
};

} // namespace

QString menuText(const char *key, Lang lang) {
    return lookup(kMenuTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
