/*
 * Supplies the wording, in Russian and English, for the cutting plan, the pack file's messages and
 * the buy list. A caller gives a key and a language to buyListText, which searches one constant
 * table private to this unit and returns that language's text. Nothing here fills the %1 to %5
 * markers, so the caller puts the values in afterwards. There is no state beyond the table, so
 * calls need no order.
 */
#include "i18n/buylist_texts.h"

namespace stavex::i18n {

namespace {

// An entry is the key, the Russian text, then the English text. Both texts must hold the same
// markers with the same meaning, because the caller passes its values without regard to the
// language: in "buyLine" %4 is what to buy and %5 what is left over in both. The "item." prefix
// keeps the buy list's names apart from the plan's, so "ud27" gives "Profile UD27" while
// "item.ud27" gives "Profile UD27 3 m".
const TextEntry kBuyListTexts[] = {
    // Frame members and the cutting plan.
    {"memberTooLong", "Размер %1 м слишком велик для раскроя", "Size %1 m is too large to cut"},
    {"tooManyMembers", "Слишком много деталей каркаса для раскроя",
     "Too many frame members to plan the cutting"},
    {"cd60", "Профиль CD60", "Profile CD60"},
    {"ud27", "Профиль UD27", "Profile UD27"},
    {"batten", "Рейки 20x30 мм", "Laths 20x30 mm"},
    {"metres", "м", "m"},
    {"pieces", "шт", "pcs"},
    {"planSummary", "%1: нужно %2 м, куплено %3 м в %4 шт",
     "%1: needed %2 m, bought %3 m in %4 pcs"},
    {"provedOptimal", "оптимально (доказано)", "optimal (proved)"},
    {"aboveBound", "не более чем на %1 м больше наилучшего (граница %2 м)",
     "at most %1 m above the best possible (bound %2 m)"},
    {"joints", "стыков: %1", "joints: %1"},
    {"connectors", "соединителей CD60: %1", "CD60 extension connectors: %1"},
    {"reportCount", "по отчёту %1 = %2 м; нужно %3 м", "by the report %1 = %2 m; needed %3 m"},
    // The pack file.
    {"notPackFile", "Файл %1 не является файлом упаковок Ставекс",
     "File %1 is not a Stavex pack file"},
    {"newerPacks", "Файл %1 сохранён более новой версией программы (формат %2), открыть его нельзя",
     "File %1 was saved by a newer version of the program (format %2) and cannot be opened"},
    {"badPacks", "Файл упаковок %1 повреждён: %2", "Pack file %1 is damaged: %2"},
    {"badPacksVersion", "номер формата", "format number"},
    {"badPacksReserve", "запас", "reserve"},
    {"badPacksItems", "упаковки", "packs"},
    {"badPacksCut", "файл обрывается", "the file is cut short"},
    {"packFileOpen", "Не удается открыть файл %1: %2", "Cannot open file %1: %2"},
    {"packFileTooLarge", "Файл %1 слишком велик", "File %1 is too large"},
    // The buy list.
    {"columnItem", "Наименование", "Item"},
    {"columnNeed", "Нужно", "Needed"},
    {"columnReserve", "Запас", "Reserve"},
    {"columnBuy", "Купить", "Buy"},
    {"columnLeft", "Остаток", "Left over"},
    {"columnPacks", "Упаковки", "Packs"},
    {"columnCost", "Стоимость", "Cost"},
    {"columnMaterial", "Материал", "Material"},
    {"columnBar", "Длина, м", "Length, m"},
    {"columnCount", "Количество", "Count"},
    {"columnCuts", "Раскрой, м", "Cuts, m"},
    {"item.cd60x3", "Профиль CD60 3 м", "Profile CD60 3 m"},
    {"item.cd60x4", "Профиль CD60 4 м", "Profile CD60 4 m"},
    {"item.ud27", "Профиль UD27 3 м", "Profile UD27 3 m"},
    {"item.plastic", "Пластиковая вагонка", "Plastic wall paneling"},
    {"item.mdf", "Панели МДФ", "MDF panels"},
    {"item.wooden", "Деревянная вагонка", "Wood wall paneling"},
    {"item.battens", "Рейки 20x30 мм 3 м", "Laths 20x30 mm 3 m"},
    {"item.crabs", "Соединитель краб", "Crab connector"},
    {"item.hangers", "Подвес ES", "Hanger ES"},
    {"item.screws4", "Саморез по металлу 4 мм", "Self-tapping screw for metal 4 mm"},
    {"item.dowels", "Дюбель-шуруп 6x60", "Rawplug anchor 6x60"},
    {"item.screws9", "Саморез 4 мм / 9,5 мм для кляймеров", "Screw 4 mm / 9.5 mm for clamps"},
    {"item.clamps", "Кляймер", "Clamp"},
    {"item.nails", "Гвозди", "Nails"},
    {"item.floorBags", "Наливной пол, мешки", "Self-levelling floor, bags"},
    {"item.cd60Connectors", "Соединитель CD60 удлинитель", "CD60 extension connector"},
    {"buyLine", "%1: нужно %2 + запас %3, купить %4, останется %5",
     "%1: needed %2 + reserve %3, buy %4, left over %5"},
    {"buyCost", "%1 за %2", "%1 for %2"},
};

} // namespace

QString buyListText(const char *key, Lang lang) {
    // None is replaced before the search, so the table needs no third column for it. The
    // replacement covers the language alone; it does nothing for a misspelt key.
    return lookup(kBuyListTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
