/*
 * Gives the menu bar its Russian or English item texts by key, falling back to English for
 * Lang::None so that the menus still have words.
 */
#include "i18n/menu_texts.h"

namespace stavex::i18n {

namespace {

// In a Qt menu text, & marks the next letter as the item's keyboard shortcut, so each language
// places its own, and a visible ampersand would have to be doubled. undo and redo stand alone,
// while undoStep and redoStep name the step: "&Undo: %1" filled with "add" shows as "Undo: add".
const TextEntry kMenuTexts[] = {
    {"job", "&Работа", "&Job"},
    {"new", "&Новая работа", "&New job"},
    {"open", "&Открыть работу...", "&Open job..."},
    {"recent", "Последние &работы", "&Recent jobs"},
    {"noRecent", "(нет)", "(none)"},
    {"save", "&Сохранить работу", "&Save job"},
    {"saveAs", "Сохранить работу &как...", "Save job &as..."},
    {"export", "&Экспорт сметы...", "&Export the estimate..."},
    {"print", "&Печать сметы...", "&Print the estimate..."},
    {"entries", "Что в общем &итоге...", "What the &total holds..."},
    {"quote", "Работы и &налоги...", "&Labour and tax..."},
    {"compare", "Сравнить в&арианты...", "Compare &variants..."},
    {"undo", "&Отменить", "&Undo"},
    {"redo", "&Вернуть", "&Redo"},
    {"undoStep", "&Отменить: %1", "&Undo: %1"},
    {"redoStep", "&Вернуть: %1", "&Redo: %1"},
    {"reprice", "Пересчитать по &текущему прайсу", "Reprice with the &current price list"},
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
