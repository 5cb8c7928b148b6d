/*
 * Defines the Russian and English texts of the main window and the number of rows they take; it
 * holds data and no functions. Other files reach both through the header, whose inline mainText
 * hands table and count to lookup. The include must stay ahead of the definitions: a const object
 * at namespace scope is private to its file unless an extern declaration came first, and without
 * it the header's names would have nothing to link to. mainText passes the language on as given,
 * with no switch to English for Lang::None, and takes Russian when the caller names none.
 */
#include "i18n/main_texts.h"

namespace stavex::i18n {

// A prefix keeps two texts of one control apart: CheckBox3 is the caption and hint.CheckBox3 the
// hint for the same box. Wording used in two places is held twice, so tab1 and Label50 both say
// "Wall paneling room" and a change to one leaves the other as it was. Blanks inside the quotes
// belong to the text, such as the one that opens the Russian AdvGlowButton_1. msg.notNumber has
// its %1 filled with the rejected input: abc gives "'abc' is not a valid number", followed by the
// advice on what to type.
const TextEntry kMainTexts[] = {
    // Window and navigation.
    {"Form1", "Ставекс Pro plus", "Stavex Pro plus"},
    {"tab0", "Приступая к работе...", "Getting started"},
    {"tab1", "Вагонка помещение", "Wall paneling room"},
    {"tab2", "Вагонка потолок", "Wall paneling ceiling"},
    {"tab3", "Вагонка стена", "Wall paneling on the wall"},
    {"tab4", "Самовыравнивающийся пол", "Self-leveling floor"},
    // Start page.
    {"Label1", "Ставекс Pro plus!", "Stavex Pro plus!"},
    {"Label2", "Вы можете:", "You may:"},
    {"AdvGlowButton3", "Изучить руководство по работе с программой", "Explore program manual"},
    {"AdvGlowButton11", "Открыть результаты  последних расчетов",
     "Open results of recent calculations"},
    {"AdvGlowButton17", "Связаться с автором...", "Contact developer"},
    // Bottom row.
    {"AdvGlowButton4", "Сохранить общ итог", "Save result"},
    {"AdvGlowButton_1", " Прибавить", "Add"},
    {"AdvGlowButton_2", "вычесть", "subtract"},
    {"AdvGlowButton12", "Открыть общий итог...", "Open result..."},
    // Room page.
    {"Label50", "Вагонка помещение", "Wall paneling room"},
    {"Label55", "Высота помещения:", "Room height:"},
    {"CheckBox1", "краб", "crab"},
    {"Label15", "площадь", "area"},
    {"Label32", "стена", "wall"},
    {"Label16", "окна", "windows"},
    {"Label17", "двери", "doors"},
    {"Label31", "Длина/ширина полосы:", "Strip length/width:"},
    {"Label33", "выбор", "selection"},
    {"hint.material", "Материал", "material"},
    {"hint.frame", "Материал каркаса", "material firring"},
    {"hint.frame2", "Материал обрешетки", "material firring"},
    {"hint.supports", "Опоры через", "support through"},
    {"hint.step", "Шаг обрешетки", "step firring"},
    {"result", "Итог", "total"},
    {"unit.m", "м", "m"},
    {"unit.cm", "см", "cm"},
    {"unit.mm", "мм", "mm"},
    {"unit.m2", "м кв", "m sq"},
    // Ceiling page.
    {"Label5", "Вагонка потолок", "Wall paneling ceiling"},
    {"Label6", "Помещение, м", "Room, m"},
    {"Label9", "/длина/", "/length/"},
    {"Label47", "/ширина/", "/width/"},
    {"Label37", "Полоса", "strip"},
    {"Label36", "выбор", "select"},
    {"Label40", "длина/ширина", "length/width"},
    // Wall page.
    {"Label3", "Вагонка стена", "Wall paneling"},
    {"Label26", "Параметры стены, м", "Wall parameters, m"},
    {"Label13", "/высота/", "/height/"},
    {"Label14", "/длина/", "/length/"},
    {"Label41", "Полоса", "strip"},
    {"Label42", "выбор", "select"},
    {"Label43", "длина/ширина", "length/width"},
    // Floor page.
    {"Label25", "Самовыравнив пол", "Self-leveling floor"},
    {"Label46", "Параметры помещения, м", "Room parameters, m"},
    {"Label18", "Толщина стяжки:", "screed coat thickness:"},
    // Result notebook.
    {"Label4", "Общий итог..", "Overall result"},
    {"AdvGlowButton7", "Распечатать", "Print"},
    {"Label28", "Итог", "Result"},
    {"AdvGlowButton2", "Распечатать", "Print"},
    {"Label30", "Руководство по работе с программой:", "Program manual:"},
    {"Label24", "Связаться с автором -", "Contact the developer -"},
    {"Label27", "Ставекс Pro plus", "Stavex Pro plus"},
    {"Label63", "Спросить", "Select"},
    {"CheckBox2", "отключить звук", "turn off the sound"},
    {"CheckBox3", "порезка", "cut-to-length"},
    {"CheckBox4", "графика", "graphics"},
    {"hint.Image5", "Очистить общий итог", "Clear the total"},
    {"hint.Image6", "Стоимость стройматериалов", "Cost of building materials"},
    {"hint.Image8", "Группа в Вконтакте", "Group on the social network"},
    {"hint.Image9", "Домашняя страница", "Home page"},
    {"hint.Image10", "Настройки", "Settings"},
    {"hint.currency", "валюта", "currency"},
    {"hint.CheckBox3", "учитывать порезку вагонки", "take the cutting of boards into account"},
    {"Label64", "Валюта сметы:", "Currency of the estimate:"},
    {"Label65", "Настройки:", "Options:"},
    // Panes.
    {"memo2.start", "Ввод параметров помещения", "Enter the size"},
    {"memo1.title", "Ставекс pro plus - расчет всех видов вагонки",
     "Stavex pro plus - calculation of all kinds of wall paneling"},
    {"contact.site", "Сайт/email", "Site/email"},
    {"contact.email", "e-mail:", "e-mail:"},
    {"product.name", "Ставекс pro plus", "Stavex pro plus"},
    {"product.email", "E-mail:", "E-mail:"},
    {"language", "language", "language"},
    // Messages.
    {"msg.notNumber", "\"%1\" не является числом. Введите число, например 2.5 или 2,5",
     "'%1' is not a valid number. Type a number such as 2.5 or 2,5"},
};

// Worked out here because the header declares the array without a bound, and sizeof does not
// compile on such an array. The table's bytes are divided by one row's bytes: 240 bytes in rows of
// 24 would give 10. The value is fixed at compile time, so a new row is counted without further
// change, and start-up code in other files can already read it.
const std::size_t kMainTextCount = sizeof(kMainTexts) / sizeof(kMainTexts[0]);

} // namespace stavex::i18n
