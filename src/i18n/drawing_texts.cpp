/*
 * Supplies the words of the layout drawing and its window: labels for the quantity column,
 * dimension titles, hints, menus and failure messages. Two functions read the same table and
 * differ only in how they treat a language without texts: drawingText passes the language on
 * unchanged, while drawingMessage turns None into English first. The table and its length are also
 * visible to other units through the header, so entries can be read without these functions.
 */
#include "i18n/drawing_texts.h"

namespace stavex::i18n {

// Leading and trailing spaces are part of the texts: a number followed by " strips" reads "12
// strips", and trimming the entry would run them together. The two size messages use %3
// differently, as millions of pixels in "surfaceAreaTooLarge" and as pixels a side in
// "surfaceTooLarge", so a limit of 40 million goes into the first as 40. The extern declaration in
// the header gives this const array external linkage; without it the name would be local to this
// unit.
const TextEntry kDrawingTexts[] = {
    // Quantity column.
    {"stripsFor", "полос для", "strip's for"},
    {"sheathing", "обшивки ", "sheathing "},
    {"times", " x ", " x "},
    {"metres", " м", " m"},
    {"centimetres", " см", " cm"},
    {"strips", " полос", " strips"},
    {"profile", "профиль", "profile"},
    {"cd60x4", "cd60 4м:", "cd60 4m:"},
    {"cd60x3", "cd60 3м:", "cd60 3m:"},
    {"ud27x3", "ud27 3м:", "ud27 3m:"},
    {"pieces", " шт", " pcs"},
    {"hanger", "подвес", "brackets"},
    {"hangerKind", "es:", "es:"},
    {"nails", "гвозди", "nails"},
    {"nailsFor", "для вагонки:", "for wall paneling:"},
    {"screw", "саморез", "screw"},
    {"screw9", "9 мм:", "9 mm:"},
    {"areaHeading", "потолок", "ceiling"},
    {"area", "площадь:", "area:"},
    {"squareMetres", " м кв", " sq m"},
    // Dimension titles.
    {"ceilingTitle", "потолок ", "ceiling "},
    {"longWallTitle", "длинная стена ", "long wall "},
    {"shortWallTitle", "короткая стена ", "short wall "},
    {"wallTitle", "вагонка стена ", "wall paneling on the wall "},
    // Hints under the panels.
    {"spliceNote1", "Внимание! если длина вагонки меньше высоты помещения, то место стыка",
     "Attention! If the length of wall paneling less height room, then place the splice"},
    {"spliceNote2", "будет показано красной линией!", "will be shown in red!"},
    {"orientationHint1", "Внимание! если нужно пустить полосы вдоль длинной стены",
     "If you want to place the wall paneling along the long walls"},
    {"orientationHint2", "то просто поменяйте местами длину и ширину потолка при вводе!",
     "then swap the length and width of the ceiling when you enter!"},
    // Window caption and menus.
    {"caption", "Ставекс pro + (чертеж)", "Stavex pro + (drawing)"},
    // The language switch sets the English caption with two spaces.
    {"captionLanguageSwitch", "Ставекс pro + (чертеж)", "Stavex  pro + (drawing)"},
    {"menuFile", "Файл", "File"},
    {"menuSaveDrawing", "сохранить чертеж как", "save the drawing as"},
    {"menuImage", "Изображение", "Image"},
    {"menuOriginalScale", "Исходный масштаб", "Original scale"},
    {"menuShrink", "1/1.15", "1/1.15"},
    {"menuAbout", "о программе", "about this app"},
    {"menuWindow", "окно", "window"},
    {"menuSaveAs", "Сохранить как", "Save as"},
    {"saveFilter", "JPEG Image File (*.jpg)", "JPEG Image File (*.jpg)"},
    {"aboutLine", "Ставекс pro plus", "Stavex pro plus"},
    {"aboutNote", " - расчет материалов для отделки помещений, 2023",
     " - materials for interior finishing, 2023"},
    // Messages.
    {"surfaceAreaTooLarge",
     "Чертеж слишком велик: рисунок %1 x %2 точек больше %3 млн точек. Уменьшите размеры "
     "помещения.",
     "The drawing is too large: its picture of %1 x %2 pixels exceeds %3 million pixels. "
     "Reduce the room's dimensions."},
    {"surfaceTooLarge",
     "Чертеж слишком велик: сторона рисунка %1 x %2 точек больше %3. Уменьшите размеры "
     "помещения.",
     "The drawing is too large: its picture of %1 x %2 pixels exceeds %3 pixels a side. "
     "Reduce the room's dimensions."},
    {"zeroBoardWidth", "Ширина вагонки равна нулю: чертеж не построен.",
     "The board width is zero: the drawing is not made."},
    {"zeroBoardLength", "Длина вагонки равна нулю: чертеж не построен.",
     "The board length is zero: the drawing is not made."},
    {"saveFailed", "Не удалось записать файл %1: %2", "Cannot write the file %1: %2"},
};

// The header declares the array without a size, so its length can be worked out only here, where
// the entries are known. Dividing the size of the whole by that of one entry follows additions by
// itself: three entries of 24 bytes would give 72 / 24 = 3.
const std::size_t kDrawingTextCount = sizeof(kDrawingTexts) / sizeof(kDrawingTexts[0]);

QString drawingText(const char *key, Lang lang) {
    return lookup(kDrawingTexts, kDrawingTextCount, key, lang);
}

QString drawingMessage(const char *key, Lang lang) {
    // Only the language changes; the key is searched in the same table. "zeroBoardWidth" with None
    // therefore gives "The board width is zero: the drawing is not made."
    return drawingText(key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
