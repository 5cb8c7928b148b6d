#pragma once

#include "base/sharedstate.h"
#include "results/calculators.h"
#include "results/estimate.h"
#include "results/quote.h"
#include "results/slotfile.h"

#include <QString>

#include <utility>
#include <vector>

namespace stavex::calc {

// One lining of a comparison: a material (1 plastic, 2 MDF, 3 wooden lining)
// on a frame (1 profiles, 2 battens) with the material's usual board.
struct Variant {
    double material = 0;
    double frame = 0;
    CalculationInputs inputs; // the page's inputs with this material, frame and board
    SlotValues totalSlots{};  // what the calculation alone leaves in its slot file
    double boards = 0;        // boards or panels of the material
    // The frame's bars as the buy list buys them for this calculation alone (its
    // cutting plan, no pack file): (buy list item, count) for CD60 3 m, CD60 4 m,
    // UD27 3 m and 3 m battens, in that order, those with none left out.
    std::vector<std::pair<int, long long>> bars;
    double fixings = 0;            // crabs, hangers, screws, dowels, clamps and nails, pieces
    double materials = 0;          // priced as the estimate prices the total
    Cents labour = 0;              // the quote's labour for this calculation alone
    Cents total = 0;               // materials, labour, markups and VAT
    bool countedOnBattens = false; // wooden lining asked on profiles
    QString note;                  // then the report's note why
};

// What a comparison prices with.
struct ComparePricing {
    QVector<PriceRecord> prices;
    Currency currency = Currency::First;
    QString currencyName1, currencyName2;
    QuoteRates rates;
};

// The six linings of a page's calculation (room, ceiling or wall): plastic,
// MDF and wooden lining, each on profiles and on battens, in that order, each
// calculated alone from base with only the material, frame and board changed;
// state gives the language and what the calculator reads beyond its page.
// The bars are those the buy list of a job holding only that calculation buys.
// Nothing is written. Raises CalcError where a calculation stops, FileError
// for a price the estimate lacks.
std::vector<Variant> compareVariants(const CalculationInputs &base, const SharedState &state,
                                     const ComparePricing &pricing);

// The index of the cheapest variant (the first of equal ones); -1 for none.
int cheapestVariant(const std::vector<Variant> &variants);

} // namespace stavex::calc
