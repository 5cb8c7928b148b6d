#pragma once

#include "calc/cutplan.h"
#include "prices/packs.h"
#include "results/slotfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace stavex::calc {

// The buy list of a job: the cutting plan of its frame and every item rounded
// up to the packs a shop sells, as bytes for the files and as lines for a
// window. Pure functions of their arguments: the same job gives the same bytes.

struct BuyList {
    CutPlan plan;
    Currency currency = Currency::First;
    std::vector<BuyLine> lines; // in item order, items with a need only
};

// What the cutting plan asks to buy: CD60 3 m and 4 m bars, UD27 bars, battens
// and one CD60 extension connector per joint, as (item, count).
std::vector<std::pair<int, long long>> frameNeeds(const CutPlan &plan);

// The needs of slots 1 to 15 of a result or of the running total (item n is
// slot n + 1), each rounded up to whole pieces; slots at 0 are left out.
std::vector<std::pair<int, long long>> needsOfSlots(const SlotValues &values);

// The buy list of plan and the other items' needs (item, count; an item of the
// frame given here is replaced by the plan's), with the reserve and packs of
// table, priced in currency. unplannedFrame are bars of the frame that no plan
// holds (calculations that cannot be run again), added to the plan's.
BuyList makeBuyList(const CutPlan &plan, const std::vector<std::pair<int, long long>> &otherNeeds,
                    const PackTable &table, Currency currency,
                    const std::vector<std::pair<int, long long>> &unplannedFrame = {});

// UTF-8 JSON: "format": "stavex-buylist", "version", "currency" (1 or 2),
// "materials" with, for each of "cd60", "ud27", "batten" the plan has, "bars" (a
// list of {"length" in m, "count", "cuts": one list of piece lengths in m per
// bar}), "needed_m", "bought_m", "lower_bound_m", "proved_optimal" and "joints";
// and "items", each {"item", "need", "reserve", "buy", "left_over", "packs": [{"size",
// "count"}], "cost", "priced"}.
QByteArray buyListJson(const BuyList &list);

// The same as a table for a spreadsheet: UTF-8 with a byte order mark, fields
// separated by ';', lines ended by CR LF, numbers with the language's decimal
// sign. First the bars (material, bar length, count, cuts), then the items.
QByteArray buyListCsv(const BuyList &list, i18n::Lang lang);

// Lines for a window: for each material its summary, whether the plan is proved
// the best or how far from the bound it may be, each kind of bar with its cuts
// ("4 м: 1,00 + 1,00 + 1,00 + 1,00", " (× n)" after it for n equal bars), the
// joints and, for CD60, the connectors; then one line per item.
QStringList buyListLines(const BuyList &list, i18n::Lang lang);
// The lines of one material ("; обрезок 0,30" after a bar with a rest) and the
// lines of the items, which buyListLines puts together.
QStringList materialLines(const MaterialPlan &plan, i18n::Lang lang);
QStringList itemLines(const BuyList &list, i18n::Lang lang);

// What is left of a bar after its pieces and the saw cuts between them.
int barOffcutMm(const CutBar &bar, int kerfMm);

// An item's name, its packs ("1 x 1000 + 3 x 100") and a cost with the
// language's decimal sign ("420,00").
QString itemText(int item, i18n::Lang lang);
QString packsText(const BuyLine &line);
QString costText(long long cents, i18n::Lang lang);
QString costText(const BuyLine &line, i18n::Lang lang);
// One field of the CSV: quoted when it holds ';', a quote or a line break.
QString csvField(const QString &text);

// Compares the report's own count of bars with the plan: "по отчёту 22 × 3 м +
// 9 × 4 м = 102 м; нужно 101 м". reportBars are (bar length in mm, count) in the
// order to show; those with no bars are left out.
QString reportComparisonLine(const std::vector<std::pair<int, int>> &reportBars,
                             const MaterialPlan &plan, i18n::Lang lang);

// Metres from millimetres with the language's decimal sign: decimals 2 gives
// "2,70", decimals -1 as few as the value needs ("99,8", "101").
QString metresText(long long mm, int decimals, i18n::Lang lang);

} // namespace stavex::calc
