/*
 * Holds what the command line prints: the help sections, the units and descriptions of the
 * calculator inputs, and the one-line failures. cliText returns a text by its full key.
 * cliInputText starts from an option name, builds the key from it, checks that the table has it
 * and then goes through cliText, so both share the same choice of language. Markers such as %1 are
 * left for the caller to fill. The table is constant and the functions keep no state.
 */
#include "i18n/cli_texts.h"

#include <QByteArray>

namespace stavex::i18n {

namespace {

// Adjacent string literals join into one, so the comma after the last Russian piece is all that
// separates the two languages in a long entry. In "helpCalc" the inserted list starts at the
// beginning of a line and is followed directly by "  Values not given", so it must bring its own
// indents and end with a line break. The help sections themselves end without one. Option names,
// defaults and exit statuses are repeated here as plain words: a change in how the program behaves
// has to be carried into both columns by hand.
const TextEntry kCliTexts[] = {
    // The help. "%1" of "helpCalc" is the list of the calculators' inputs.
    {"helpUsage",
     "Использование:\n"
     "  stavex-pro                       окно программы\n"
     "  stavex-pro РАБОТА.stavexjob      окно программы с открытой работой (в уже\n"
     "                                   запущенной копии, если она есть)\n"
     "  stavex-pro --job РАБОТА [--estimate ФАЙЛ.csv|ФАЙЛ.pdf] [--currency 1|2]\n"
     "  stavex-pro --calc room|wall|ceiling|floor [размеры и выбор] [--slots ФАЙЛ]\n"
     "             [--report ФАЙЛ] [--add-to РАБОТА]\n"
     "  stavex-pro --help",
     "Usage:\n"
     "  stavex-pro                       the program's window\n"
     "  stavex-pro JOB.stavexjob         the window with the job opened (in the copy\n"
     "                                   already running, if there is one)\n"
     "  stavex-pro --job JOB [--estimate FILE.csv|FILE.pdf] [--currency 1|2]\n"
     "  stavex-pro --calc room|wall|ceiling|floor [sizes and choices] [--slots FILE]\n"
     "             [--report FILE] [--add-to JOB]\n"
     "  stavex-pro --help"},
    {"helpJob",
     "Смета работы (без окна):\n"
     "  --job РАБОТА        файл работы .stavexjob; без --estimate он только проверяется\n"
     "  --estimate ФАЙЛ     смета в CSV или PDF, как «Экспорт...» в окне, по ценам,\n"
     "                      валюте и названиям валют работы\n"
     "  --currency 1|2      валюта сметы вместо валюты работы\n"
     "  --labour ВИД=Р,...  расценки работ вместо расценок работы (ceiling, walls, floor,\n"
     "                      frame, hanger, joint, opening, fixed); смета с ними\n"
     "  --markup materials=П,labour=П  наценки в процентах\n"
     "  --vat П             НДС в процентах",
     "The estimate of a job (without a window):\n"
     "  --job JOB           a .stavexjob file; without --estimate it is only checked\n"
     "  --estimate FILE     the estimate as CSV or PDF, as \"Export...\" in the window,\n"
     "                      with the job's prices, currency and currency names\n"
     "  --currency 1|2      the estimate's currency instead of the job's\n"
     "  --labour KIND=R,... labour rates over the job's (ceiling, walls, floor, frame,\n"
     "                      hanger, joint, opening, fixed); the estimate shows them\n"
     "  --markup materials=P,labour=P  markups in per cent\n"
     "  --vat P             VAT in per cent"},
    {"helpCalc",
     "Один расчёт (без окна), как кнопка «Итог» страницы:\n"
     "  --calc ИМЯ          room (помещение), wall (стена), ceiling (потолок), floor (пол)\n"
     "%1"
     "  Не заданные значения берутся начальными, как в окне при запуске.\n"
     "  --slots ФАЙЛ        результат по ячейкам, как Rez1bl.txt\n"
     "  --report ФАЙЛ       отчёт расчёта, как Rez1b.txt\n"
     "  --add-to РАБОТА     прибавить расчёт к работе, как « Прибавить» (работа\n"
     "                      создаётся, если её нет, с ценами рабочей папки)\n"
     "  Без --slots, --report и --add-to отчёт выводится на экран.",
     "One calculation (without a window), as the page's \"Итог\" button:\n"
     "  --calc NAME         room, wall, ceiling, floor\n"
     "%1"
     "  Values not given take their start values, as in the window at start.\n"
     "  --slots FILE        the result by slots, as Rez1bl.txt\n"
     "  --report FILE       the calculation's report, as Rez1b.txt\n"
     "  --add-to JOB        add the calculation to a job, as \" Прибавить\" (a job\n"
     "                      that does not exist is made, with the work folder's prices)\n"
     "  Without --slots, --report and --add-to the report is printed."},
    {"helpCommon",
     "Общие параметры:\n"
     "  --lang ru|eng       язык отчётов, смет и сообщений (по умолчанию eng)\n"
     "  --folder ПАПКА      рабочая папка с ценами и макетом печати (по умолчанию\n"
     "                      папка программы, как у окна)\n"
     "  --buy-list ФАЙЛ     что купить (раскрой каркаса, упаковки и запас) для --job\n"
     "                      или для --calc, в JSON или CSV\n"
     "  --help              эта справка\n"
     "Числа пишутся с точкой или запятой. Код выхода: 0 готово, 2 неверный ввод\n"
     "(параметр, число, повреждённая работа, расчёт невозможен), 3 файл нельзя\n"
     "прочитать или записать; при ошибке ничего не записывается.",
     "Common options:\n"
     "  --lang ru|eng       language of reports, estimates and messages (eng by default)\n"
     "  --folder FOLDER     the work folder with the prices and the print layout (by\n"
     "                      default the program's, as for the window)\n"
     "  --buy-list FILE     the buy list (the frame's cut plan, packs and reserve) of\n"
     "                      --job or of --calc, as JSON or CSV\n"
     "  --help              this help\n"
     "Numbers take a point or a comma. Exit status: 0 done, 2 bad input (an option,\n"
     "a number, a damaged job, a calculation that cannot be made), 3 a file that\n"
     "cannot be read or written; on a failure nothing is written."},
    {"buyListSuffix", "Список покупок записывается в файл .json или .csv",
     "The buy list is written to a .json or .csv file"},
    // Units and value kinds of the inputs in the help.
    {"unitMetres", "м", "m"},
    {"unitSquareMetres", "м²", "m²"},
    {"unitMillimetres", "мм", "mm"},
    {"unitCentimetres", "см", "cm"},
    {"unitCode", "код", "code"},
    {"unitFlag", "0|1", "0|1"},
    // What each input of the calculators is.
    {"input.a", "длина", "length"},
    {"input.b", "ширина", "width"},
    {"input.h", "высота", "height"},
    {"input.window", "площадь окон", "area of the windows"},
    {"input.door", "площадь дверей", "area of the doors"},
    {"input.material", "1 пластик, 2 панели мдф, 3 деревянная вагонка",
     "1 plastic, 2 mdf panels, 3 wood wall paneling"},
    {"input.frame", "1 профиль, 2 деревянные рейки", "1 profile, 2 laths"},
    {"input.batten-spacing", "шаг обрешётки", "batten spacing"},
    {"input.support-spacing", "шаг опор", "support spacing"},
    {"input.board-length", "длина полосы", "board length"},
    {"input.board-width", "ширина полосы", "board width"},
    {"input.cutting", "раскрой (по умолчанию 1)", "cutting (1 by default)"},
    {"input.crabs", "крабы (по умолчанию 0)", "crabs (0 by default)"},
    {"input.layer", "толщина слоя стяжки", "screed layer"},
    // Failures, each told on one line.
    {"unknownOption", "Неизвестный параметр %1 (см. --help)", "Unknown option %1 (see --help)"},
    {"missingValue", "Для параметра %1 не задано значение", "Option %1 needs a value"},
    {"givenTwice", "Параметр %1 задан дважды", "Option %1 is given twice"},
    {"notNumber", "%1: «%2» не является числом", "%1: \"%2\" is not a number"},
    {"notChoice", "%1: «%2» не является одним из %3", "%1: \"%2\" is not one of %3"},
    {"notInputOf", "Параметр %1 не относится к расчёту %2", "Option %1 is not an input of %2"},
    {"unknownCalculator", "Неизвестный расчёт «%1»: room, wall, ceiling или floor",
     "Unknown calculation \"%1\": room, wall, ceiling or floor"},
    {"noCommand", "Задайте --job РАБОТА или --calc ИМЯ (см. --help)",
     "Give --job JOB or --calc NAME (see --help)"},
    {"jobAndCalc", "--job и --calc нельзя задавать вместе", "--job and --calc cannot go together"},
    {"onlyWith", "Параметр %1 задаётся только вместе с %2", "Option %1 goes only with %2"},
    {"positional",
     "Файл работы для окна задаётся единственным аргументом; «%1» не является параметром",
     "A job file for the window is the only argument; \"%1\" is not an option"},
    {"notHandedOver", "Запущенная копия программы не открыла работу %1: %2",
     "The running copy of the program did not open job %1: %2"},
    {"noFolder", "Папки %1 нет", "Folder %1 does not exist"},
    {"handOverRefused", "файл не принят", "the file was not taken"},
};

} // namespace

// Returns the text with its markers in place. For "notNumber" in English that is %1: "%2" is not a
// number, which reads --vat: "abc" is not a number once filled with --vat and abc. The caller must
// supply the values in the order of the marker numbers, which is the same in both languages.
QString cliText(const char *key, Lang lang) {
    // None becomes Eng here, and cliInputText relies on it, since it passes its language on
    // untouched.
    return lookup(kCliTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

// The name is given without the leading dashes and must match the rest of an "input." key exactly,
// including case. For "batten-spacing" the key is "input.batten-spacing" and the English result
// "batten spacing". Renaming an option therefore means renaming its key too, or the help shows no
// description for it.
QString cliInputText(const QString &name, Lang lang) {
    // The table's input keys are plain ASCII, so the conversion to Latin-1 loses nothing for a
    // name that is described there. The prefix also stops an option name from reaching an
    // unrelated entry: "positional" as an input name does not find the failure text of that key.
    const QByteArray key = "input." + name.toLatin1();
    // The table is searched here first to tell a described input from an undescribed one, which
    // cliText's result alone is not relied on to show. Because key is a QByteArray, the comparison
    // is by content and not by address. On a match the text is fetched through cliText, which
    // costs a second search of a small table but keeps the language rule in one place.
    for (const TextEntry &e : kCliTexts)
        if (key == e.key)
            return cliText(e.key, lang);
    // An input without an entry ends here with an empty string, not an error, so the caller can
    // list the option without a description. An empty name does too, since no key is just
    // "input.".
    return {};
}

} // namespace stavex::i18n
