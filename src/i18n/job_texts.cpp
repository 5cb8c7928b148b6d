/*
 * Holds the Russian and English wording for the running total, its undo steps, job files and their
 * failures, and the estimate export, and hands it out by key. A caller gives a key and a language,
 * jobText settles which language to use, and lookup from i18n/texts.h picks the text out of the
 * constant table. The table sits in an unnamed namespace, so other files reach it only through
 * jobText. Nothing is written at run time, and no call has to come before another. Texts with %1
 * or %2 come back as templates that the caller still has to fill.
 */
#include "i18n/job_texts.h"

namespace stavex::i18n {

namespace {

// A row is the key, the Russian text, then the English text. Neighbouring literals join into one
// string, so a wrapped text needs its blank at the end of a piece, and a comma lost between
// columns would merge the two languages. A marker such as %2 must stand in both languages. The
// lower-case badJob phrases fit after badJob's colon: a.stavexjob with badJobCurrency reads "Job
// file a.stavexjob is damaged: currency". recoveryRefused opens with %1 and a line break, which
// gives the reason its own line. exportSuffix names the same endings as exportFilter and must
// change with it.
const TextEntry kJobTexts[] = {
    // What an entry of the running total says about its calculation.
    {"calcRoom", "Помещение", "Room"},
    {"calcCeiling", "Потолок", "Ceiling"},
    {"calcWall", "Стена", "Wall"},
    {"calcFloor", "Пол", "Floor"},
    {"calcUnknown", "Расчёт", "Calculation"},
    {"savedTotal", "сохранённый итог", "saved total"},
    {"metres", "м", "m"},
    {"millimetres", "мм", "mm"},
    {"screed", "слой", "layer"},
    {"material1", "пластик", "plastic"},
    {"material2", "панели мдф", "mdf panels"},
    {"material3", "деревянная вагонка", "wood wall paneling"},
    {"frame1", "профиль", "profile"},
    {"frame2", "деревянные рейки", "laths"},
    // The window with the entries and the estimate pane's menu.
    {"entriesCaption", "Состав общего итога", "What the running total holds"},
    {"entriesMenu", "Состав итога...", "Entries of the total..."},
    {"removeEntry", "Убрать из итога", "Remove from the total"},
    {"closeEntries", "Закрыть", "Close"},
    {"saveJobMenu", "Сохранить работу как...", "Save job as..."},
    {"openJobMenu", "Открыть работу...", "Open job..."},
    {"exportMenu", "Экспорт...", "Export..."},
    {"jobFilter", "Работа Ставекс (*.stavexjob)", "Stavex job (*.stavexjob)"},
    {"exportFilter", "Таблица CSV (*.csv);;Документ PDF (*.pdf)",
     "CSV table (*.csv);;PDF document (*.pdf)"},
    {"saveTotalQuestion", "Сохранить общий итог?", "Save the running total?"},
    {"saveJobQuestion", "Сохранить изменения в «%1»?", "Save the changes to \"%1\"?"},
    // The total a run ended by the system kept unsaved, offered at the next start.
    {"recoveryQuestion", "Восстановить несохранённый итог от %1?",
     "Restore the unsaved running total of %1?"},
    {"recoveryRefused",
     "%1\nНесохранённый итог прошлого запуска не восстановлен, файл оставлен как есть.",
     "%1\nThe unsaved running total of the last run was not restored; the file is left as it "
     "is."},
    // The steps of the undo stack, and the prices a job keeps.
    {"stepAdd", "прибавить", "add"},
    {"stepSubtract", "вычесть", "subtract"},
    {"stepRemove", "убрать из итога", "remove from the total"},
    {"stepClear", "очистить итог", "clear the total"},
    {"stepOpenSaved", "открыть сохранённый итог", "open the saved total"},
    {"stepOpenJob", "открыть работу", "open the job"},
    {"stepNewJob", "новая работа", "new job"},
    {"stepReprice", "пересчитать по текущему прайсу", "reprice with the current price list"},
    {"stepRestore", "восстановить итог", "restore the total"},
    {"stepQuote", "работы и налоги", "labour and tax"},
    {"jobPricesNotice", "Цены работы «%1» на день её сохранения (не текущий прайс)",
     "Prices of the job \"%1\" as saved with it (not the current price list)"},
    {"badRecentJobs",
     "Список последних работ %1 повреждён; он не изменится, пока файл не будет исправлен или "
     "удалён",
     "The list of recent jobs %1 is damaged; it stays as it is until the file is mended or "
     "deleted"},
    // The exported table.
    {"columnName", "Наименование", "Item"},
    {"columnQuantity", "Количество", "Quantity"},
    {"columnUnit", "Ед.", "Unit"},
    {"columnPrice", "Цена", "Price"},
    {"columnSum", "Сумма", "Sum"},
    {"columnCurrency", "Валюта", "Currency"},
    {"unitPieces", "шт", "pcs"},
    {"unitHundred", "шт (цена за 100)", "pcs (price per 100)"},
    {"unitBags", "мешки", "bags"},
    {"totalRow", "Итог", "Total"},
    // Failures.
    {"notJobFile", "Файл %1 не является файлом работы Ставекс", "File %1 is not a Stavex job file"},
    {"newerJob", "Файл %1 сохранён более новой версией программы (формат %2), открыть его нельзя",
     "File %1 was saved by a newer version of the program (format %2) and cannot be opened"},
    {"badJob", "Файл работы %1 повреждён: %2", "Job file %1 is damaged: %2"},
    {"badJobTotal", "итог", "total"},
    {"badJobEntries", "записи итога", "entries of the total"},
    {"badJobCurrency", "валюта", "currency"},
    {"badJobCurrencyName", "название валюты", "currency name"},
    {"badJobPrices", "цены", "prices"},
    {"badJobPacks", "упаковки и запас", "packs and reserve"},
    {"badJobQuote", "расценки работ и налоги", "labour rates and tax"},
    {"badJobVersion", "номер формата", "format number"},
    {"badJobCut", "файл обрывается", "the file is cut short"},
    {"badJobSyntax", "текст файла нарушен (не JSON)", "the text is broken (not valid JSON)"},
    {"notRecalculable",
     "Эта запись сохранена старой версией программы без всех размеров и не может быть "
     "рассчитана заново",
     "This entry was saved by an older version of the program without all its sizes and cannot "
     "be calculated again"},
    {"badJobSum", "записи итога не складываются в итог", "the entries do not add up to the total"},
    {"jobNotSaved", "Работа не сохранена в файл %1: %2", "The job was not saved to file %1: %2"},
    {"jobNotReadable", "Работа не сохранена в файл %1, её нельзя было бы открыть снова: %2",
     "The job was not saved to file %1, it could not be opened again: %2"},
    {"jobTooLarge", "работа слишком велика, такой файл не открыть снова",
     "the job is too large to be opened again"},
    {"badJobKeptAt", "время сохранения", "the time it was kept"},
    {"badJobPricedWith", "чьими ценами посчитан итог", "whose prices the total was priced with"},
    {"badJobOpenPath", "открытая работа", "the job that was open"},
    {"exportSuffix", "Укажите имя файла с окончанием .csv или .pdf",
     "Give a file name ending in .csv or .pdf"},
    {"fileOpen", "Не удается открыть файл %1: %2", "Cannot open file %1: %2"},
    {"fileWrite", "Ошибка записи в файл %1: %2", "Write error in file %1: %2"},
    {"fileTooLarge", "Файл %1 слишком велик для файла работы",
     "File %1 is too large for a job file"},
    {"notRegularFile", "%1 не является обычным файлом, открыть его как работу нельзя",
     "%1 is not a regular file and cannot be opened as a job"},
};

} // namespace

// Keys are plain strings that the compiler does not check against the table, so after renaming a
// row its callers have to be searched for by hand. For "metres", Lang::Ru gives "м", while
// Lang::Eng and Lang::None both give "m". The text is returned with its markers unfilled: "badJob"
// still holds %1 for the file and %2 for the reason.
QString jobText(const char *key, Lang lang) {
    // The language is replaced before the lookup because Lang::None selects neither column. No row
    // count is passed, so adding a row needs no change here.
    return lookup(kJobTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
