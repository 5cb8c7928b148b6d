#pragma once

#include "base/sharedstate.h"
#include "prices/pricefile.h"
#include "results/slotfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

namespace stavex {

// What the estimate prices: the running total, the price list and the choices
// of the options page.
struct EstimateInput {
    SlotValues total{};          // slots 1 to 21 of the running total
    QVector<PriceRecord> prices; // the price file's records, element n is record n
    // First with RadioButton3 (CurrencyName1), Second with RadioButton4 (CurrencyName2).
    Currency currency = Currency::First;
    // "ru" or "eng"; with any other code no language-dependent line is written
    // and the date takes the Russian form.
    QString languageCode = QStringLiteral("ru");
    QString currencyName1;
    QString currencyName2;
    QDateTime now; // for the total line
    // A line of our own before the heading (the prices a job was saved with);
    // none when empty.
    QString notice;
};

// One priced material of the estimate.
struct EstimateItem {
    int slot = 0;
    QString label; // without trailing blanks; English when the language has no texts
    double quantity = 0;
    int quantityDecimals = 0;
    double price = 0;
    double cost = 0;
    bool per100 = false; // the price is for 100 pieces
};

struct EstimateResult {
    QStringList lines;               // the lines of the estimate pane Memo1
    std::vector<EstimateItem> items; // the materials with a non-zero quantity, in list order
    double total = 0;                // the sum of the unrounded costs
    // The total's quantities that replace the last calculation's in the shared
    // state: StripQuantities[0..3] are slots 4 to 7, ClampQuantities[0..3] slots
    // 12 to 15 and ClampQuantities[4..6] slots 1 to 3.
    std::array<double, 4> stripQuantities{};
    std::array<double, 7> clampQuantities{};
};

// The priced list of the running total: the heading, three lines for every
// material with a non-zero quantity (a blank, its label, "quantity (quantity*price)
// = cost currency"), then the total with currency, the date in the language's
// short form and the time. Prices of
// clamps, screws, dowels and nails are per 100 pieces. A price record the list
// needs and the file lacks raises FileError; a quantity or price that is not a
// number raises FileError too.
EstimateResult buildEstimate(const EstimateInput &input);

// Puts the total's quantities of result into the shared state.
void applyEstimateQuantities(const EstimateResult &result, SharedState &state);

} // namespace stavex
