/*
 * Holds the texts for result files, the saved and running totals, printing and the estimate, and
 * offers two ways to read them. resultsMessage turns Lang::None into English, which suits failures
 * and questions that must not come out without words. resultsText passes the language on
 * untouched, for text that may follow a setting without a language. Both search the same table, so
 * the choice of function, not the key, decides what Lang::None means.
 */
#include "i18n/results_texts.h"

namespace stavex::i18n {

namespace {

// Markers are numbered, so a translation may place them in another order. In notWholeRecords %2 is
// the file's length and %3 the record size: 20 bytes with records of 8 leave 4 over. The messages
// that call a total unchanged or not opened hold only if the check comes before any write. Names
// such as "пластик " end in a blank that parts them from what follows. rowLathsFirst and
// rowLathsSecond differ only in English, rowClampsFirst and rowClampsSecond only in Russian, so
// merging either pair would alter the estimate in one language.
const TextEntry kResultsTexts[] = {
    // Failures of the result slot files, the report file and the layout file.
    {"fileNotFound", "Файл не найден: %1", "File not found: %1"},
    // The program's name as printed headers give it.
    {"productName", "Ставекс Pro plus", "Stavex Pro plus"},
    {"fileOpen", "Не удается открыть файл %1: %2", "Cannot open file %1: %2"},
    {"fileRead", "Ошибка чтения файла %1", "Read error in file %1"},
    {"fileWrite", "Ошибка записи в файл %1: %2", "Write error in file %1: %2"},
    {"readBeyondEnd", "Чтение за концом файла %1 (запись %2)",
     "Read beyond end of file %1 (record %2)"},
    {"notWholeRecords", "Файл %1 поврежден: его длина %2 байт не кратна размеру записи (%3 байт)",
     "File %1 is damaged: its length of %2 bytes is not a multiple of the record size (%3 "
     "bytes)"},
    {"fileTooShort",
     "Файл %1 слишком короткий: в нем нет записи %2 (длина файла %3 байт, размер записи %4 байт)",
     "File %1 is too short: it has no record %2 (the file is %3 bytes long, a record is %4 "
     "bytes)"},
    {"badSlot", "Недопустимый номер ячейки %1 в файле %2", "Invalid slot number %1 in file %2"},
    {"notANumber", "Файл %1 поврежден: запись %2 не содержит числа",
     "File %1 is damaged: record %2 holds no number"},
    {"totalNotFinite", "Общий итог не изменен: число в ячейке %1 было бы слишком велико",
     "The running total is unchanged: the number in slot %1 would be too large"},
    {"savedTotalNotFinite",
     "Сохраненный итог не изменен: число в ячейке %1 общего итога слишком велико",
     "The saved total is unchanged: the number in slot %1 of the running total is too large"},
    {"savedTotalNotOpened", "Сохраненный итог не открыт: число в ячейке %1 слишком велико",
     "The saved total was not opened: the number in slot %1 is too large"},
    {"savedTotalNotFound", "Файл с сохраненными расчетами не найден!",
     "File with saved calculations not found!"},
    // " Прибавить" or "вычесть" when the last calculation stopped, was refused
    // or none was made: its slot file holds nothing to take.
    {"nothingToAdd", "Нечего прибавить: последний расчет не закончен",
     "Nothing to add: the last calculation did not finish"},
    {"nothingToSubtract", "Нечего вычесть: последний расчет не закончен",
     "Nothing to subtract: the last calculation did not finish"},
    {"replaceSavedTotalQuestion",
     "Сохранённый общий итог отличается от этого и будет заменён. Заменить его?",
     "The saved total differs from this one and will be replaced. Replace it?"},
    {"clearTotalQuestion", "Очистить общий итог?", "Clear the running total?"},
    // Report layout.
    {"layoutLine", "Файл макета %1, строка %2: непонятная запись «%3»",
     "Layout file %1, line %2: cannot understand \"%3\""},
    {"printFailed", "Не удалось напечатать на принтер %1", "Could not print to the printer %1"},
    {"printingMissing", "Модуль печати не загружен: %1",
     "The printing module could not be loaded: %1"},
    // The estimate.
    {"totalTooLarge", "Сумма сметы слишком велика", "The estimate's sum is too large"},
    {"heading1", "Ставекс Pro plus!", "*Stavex pro plus!*"},
    {"heading2", "Общий итог /смета/", "overal results /estimates/"},
    {"totalWord", "итог ", "total "},
    {"rowCd60x3", "профиль cd60(3м) ", "profile cd60(3m) "},
    {"rowCd60x4", "профиль cd60(4м) ", "profile cd60(4m) "},
    {"rowUd27x3", "профиль ud27(3м) ", "profile ud27(3m) "},
    {"rowPlastic", "пластик ", "plastic "},
    {"rowMdf", "полосы мдф ", "mdf "},
    {"rowWoodLining", "вагонка ", "wood wall paneling "},
    {"rowLathsFirst", "дерев рейки ", "laths "},
    {"rowLathsSecond", "дерев рейки ", "lath "},
    {"rowClampsFirst", "клймерн соединен ", "clamp "},
    {"rowClampsSecond", "клеймерн соединен ", "clamp "},
    {"rowHangers", "подвесы es ", "wall lining brackets es "},
    {"rowScrews4", "саморез 4мм ", "self-tapping screw 4mm "},
    {"rowDowels", "дюб.-шур. 6x60мм ", "rawplug anchor 6x60mm "},
    {"rowFloor", "самовыравн. пол ", "self-leveling floor "},
    {"rowScrews9", "саморез 9мм ", "self-tapping screw 9mm "},
    {"rowNails", "гвозди", "nails"},
    {"rowCrabs", "соединен краб ", "crab "},
};

} // namespace

// For "nothingToAdd" with Lang::None this returns the English sentence, where resultsText would
// pass Lang::None to the lookup.
QString resultsMessage(const char *key, Lang lang) {
    return lookup(kResultsTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

// No fallback is made here, so a caller that needs words whatever the language setting has to use
// resultsMessage. With Lang::Ru or Lang::Eng the two give the same text: "totalWord" in English is
// "total ", with its closing blank.
QString resultsText(const char *key, Lang lang) {
    return lookup(kResultsTexts, key, lang);
}

} // namespace stavex::i18n
