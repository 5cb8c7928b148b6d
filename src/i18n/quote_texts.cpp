/*
 * Supplies the words for labour, markup and VAT in the quote, for the window where the rates are
 * entered, and for the comparison of variants. The three uses share one private table, kept apart
 * by key prefixes such as labour, rate and col. quoteText picks the language and leaves the search
 * to lookup. Numbers and names are not put in here: a text with markers goes back to the caller as
 * it stands.
 */
#include "i18n/quote_texts.h"

namespace stavex::i18n {

namespace {

// Each kind of work has two rows with the same ending: labour.frame is its line in the quote,
// rate.frame its field in the window with the unit priced. A new kind needs both. In "VAT %1 %"
// only %1 is a marker; the last % is printed, so 20 gives "VAT 20 %". badValue takes the field,
// the input and the upper limit: Per job, abc and 100 give "Per job": abc is not a number from 0
// to 100. badDefaults says that the rates are unchanged, so it is true only if nothing was taken
// from the file before the failure.
const TextEntry kQuoteTexts[] = {
    // The quote after the estimate, in Memo1, the print, the PDF and the CSV.
    {"heading", "Работы и налоги", "Labour and tax"},
    {"labour.ceiling", "работы: обшивка потолка", "labour: ceiling lining"},
    {"labour.walls", "работы: обшивка стен", "labour: wall lining"},
    {"labour.floor", "работы: выравнивание пола", "labour: floor levelling"},
    {"labour.frame", "работы: каркас", "labour: frame"},
    {"labour.hanger", "работы: подвесы", "labour: hangers"},
    {"labour.joint", "работы: соединения CD60", "labour: CD60 joints"},
    {"labour.opening", "работы: проёмы", "labour: openings"},
    {"labour.fixed", "работы: за работу в целом", "labour: per job"},
    {"unit.squareMetres", "м²", "m²"},
    {"unit.metres", "м", "m"},
    {"unit.pieces", "шт", "pcs"},
    {"unit.job", "работа", "job"},
    {"labourTotal", "работы итого", "labour total"},
    {"materialsTotal", "материалы итого", "materials total"},
    {"markupMaterials", "наценка на материалы %1 %", "markup on materials %1 %"},
    {"markupLabour", "наценка на работы %1 %", "markup on labour %1 %"},
    {"totalBeforeVat", "итого без НДС", "total before VAT"},
    {"vat", "НДС %1 %", "VAT %1 %"},
    {"totalWithVat", "итого с НДС", "total incl. VAT"},
    {"notCounted", "не посчитано в работах (нет размеров): %1",
     "not counted in the labour (no sizes): %1"},
    {"noOpenings", "проёмы не известны, стены без вычета: %1",
     "openings unknown, walls counted whole: %1"},
    // The window "Работы и налоги".
    {"caption", "Работы и налоги", "Labour and tax"},
    {"columnWork", "Работа", "Work"},
    {"rate.ceiling", "Обшивка потолка, за м²", "Ceiling lining, per m²"},
    {"rate.walls", "Обшивка стен, за м²", "Wall lining, per m²"},
    {"rate.floor", "Выравнивание пола, за м²", "Floor levelling, per m²"},
    {"rate.frame", "Каркас, за м профиля или рейки", "Frame, per m of profile or batten"},
    {"rate.hanger", "Подвес, за шт", "Hanger, each"},
    {"rate.joint", "Соединение CD60, за шт", "CD60 joint, each"},
    {"rate.opening", "Проём (окно, дверь), за шт", "Opening (window, door), each"},
    {"rate.fixed", "За работу в целом", "Per job"},
    {"markupMaterialsField", "Наценка на материалы, %", "Markup on materials, %"},
    {"markupLabourField", "Наценка на работы, %", "Markup on labour, %"},
    {"vatField", "НДС, %", "VAT, %"},
    {"apply", "Применить к работе", "Apply to the job"},
    {"saveDefaults", "Сохранить как обычные", "Save as defaults"},
    {"loadDefaults", "Взять обычные", "Use defaults"},
    {"close", "Закрыть", "Close"},
    {"badValue", "«%1»: %2 — не число от 0 до %3", "\"%1\": %2 is not a number from 0 to %3"},
    {"badDefaults",
     "Файл расценок %1 повреждён (%2); расценки не изменены. Исправьте или удалите файл.",
     "The rates file %1 is damaged (%2); the rates are left as they were. Mend or delete the "
     "file."},
    {"newerDefaults", "новая версия", "a newer version"},
    {"badPart", "неверные данные", "wrong data"},
    // The comparison of variants.
    {"compareButton", "Сравнить варианты", "Compare variants"},
    {"compareCaption", "Варианты обшивки", "Lining variants"},
    {"col.variant", "Вариант", "Variant"},
    {"col.boards", "Доски/панели, шт", "Boards, pcs"},
    {"col.frame", "Профили или рейки", "Profiles or laths"},
    {"col.fixings", "Крепёж", "Fixings"},
    {"col.materials", "Материалы", "Materials"},
    {"col.labour", "Работы", "Labour"},
    {"col.total", "Всего", "Total"},
    {"cheapest", "самый дешёвый", "cheapest"},
    {"useVariant", "Взять этот вариант", "Use this variant"},
    {"note", "Примечание", "Note"},
    {"profiles", "профиль", "profiles"},
    // The frame's bars bought, by the buy list's items.
    {"bar.cd60x3", "CD60 3 м", "CD60 3 m"},
    {"bar.cd60x4", "CD60 4 м", "CD60 4 m"},
    {"bar.ud27", "UD27 3 м", "UD27 3 m"},
    {"bar.battens", "рейки 3 м", "laths 3 m"},
};

} // namespace

// For "vat", Lang::Ru gives "НДС %1 %" and both Lang::Eng and Lang::None give "VAT %1 %". Window
// captions go through the same rule as the quote's lines, so the two agree in language when the
// caller passes the same value.
QString quoteText(const char *key, Lang lang) {
    return lookup(kQuoteTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
