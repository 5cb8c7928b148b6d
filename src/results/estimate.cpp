/*
 * Prices the running total in a single pass over a fixed list of rows, filling the text lines and
 * the structured items together so that both follow the same order. The quantities meant for the
 * shared state are only copied into the result; applyEstimateQuantities writes them in a separate
 * step. An error thrown while building therefore leaves the shared state untouched.
 */
#include "results/estimate.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "i18n/results_texts.h"

#include <cmath>

namespace stavex {

namespace {

// slot counts from 1, while priceRecord is a direct index into the price list. quantityDecimals
// shapes the printed quantity only; the cost uses the full value. The two labels differ where the
// text depends on the currency, as for laths and clamps.
struct EstimateRow {
    int slot;
    int priceRecord;
    bool per100;
    int quantityDecimals;
    const char *labelFirst;  // label with the first currency (RadioButton3)
    const char *labelSecond; // label with the second currency (RadioButton4)
};

// In the order the list is written; crab connectors come last, priced per piece.
const EstimateRow kRows[] = {
    {SlotCd60x3, 1, false, 0, "rowCd60x3", "rowCd60x3"},
    {SlotCd60x4, 2, false, 0, "rowCd60x4", "rowCd60x4"},
    {SlotUd27x3, 3, false, 0, "rowUd27x3", "rowUd27x3"},
    {SlotPlasticLining, 13, false, 2, "rowPlastic", "rowPlastic"},
    {SlotMdfPanels, 14, false, 2, "rowMdf", "rowMdf"},
    {SlotWoodenLining, 15, false, 2, "rowWoodLining", "rowWoodLining"},
    {SlotLaths, 6, false, 2, "rowLathsFirst", "rowLathsSecond"},
    {SlotClamps, 7, true, 2, "rowClampsFirst", "rowClampsSecond"},
    {SlotHangers, 5, false, 0, "rowHangers", "rowHangers"},
    {SlotScrews4, 8, true, 0, "rowScrews4", "rowScrews4"},
    {SlotDowels, 11, true, 0, "rowDowels", "rowDowels"},
    {SlotFloorBags, 18, false, 0, "rowFloor", "rowFloor"},
    {SlotScrews9, 12, true, 0, "rowScrews9", "rowScrews9"},
    {SlotNails, 16, true, 0, "rowNails", "rowNails"},
    {SlotCrabs, 10, false, 0, "rowCrabs", "rowCrabs"},
};

// record is a slot number for the running total and a record number for the price file.
QString notANumber(i18n::Lang lang, const char *file, int record) {
    return i18n::resultsMessage("notANumber", lang).arg(QLatin1String(file)).arg(record);
}

// Appends a language-dependent line; nothing for a language without texts.
void addText(QStringList &lines, const char *key, i18n::Lang lang) {
    if (lang != i18n::Lang::None)
        lines << i18n::resultsText(key, lang);
}

} // namespace

EstimateResult buildEstimate(const EstimateInput &input) {
    const i18n::Lang lang = i18n::langOf(input.languageCode);
    const bool first = input.currency == Currency::First;
    const QString currencyName = first ? input.currencyName1 : input.currencyName2;
    // Slots are numbered from 1 but stored from 0: slot(1) reads total[0].
    const auto slot = [&input](int n) { return input.total[n - 1]; };

    EstimateResult result;
    // This loop and the next two step from a first slot by adding i, so they rely on the slot
    // constants being consecutive.
    for (int i = 0; i < 4; ++i)
        result.stripQuantities[i] = slot(SlotPlasticLining + i);
    for (int i = 0; i < 4; ++i)
        result.clampQuantities[i] = slot(SlotScrews9 + i);
    for (int i = 0; i < 3; ++i)
        result.clampQuantities[4 + i] = slot(SlotCd60x3 + i);

    QStringList &lines = result.lines;
    if (!input.notice.isEmpty())
        lines << input.notice;
    addText(lines, "heading1", lang);
    // The blank line depends on the language too, or a list without headings would begin with a
    // stray gap.
    if (lang != i18n::Lang::None)
        lines << QStringLiteral(" ");
    addText(lines, "heading2", lang);

    long double total = 0;
    for (const EstimateRow &row : kRows) {
        // Checked before the quantity, so a short price list fails even if the material is not
        // used. The highest record in the rows is 18, so at least 19 records are needed.
        if (row.priceRecord >= input.prices.size())
            throw FileError(i18n::resultsMessage("readBeyondEnd", lang)
                                .arg(QLatin1String(kPriceFileName))
                                .arg(row.priceRecord));
        const double quantity = slot(row.slot);
        const double price = priceIn(input.prices[row.priceRecord], input.currency);
        // Both factors are checked before multiplying and before zero quantities are skipped: zero
        // times an infinite price is not a number and would spoil the total.
        if (!std::isfinite(quantity))
            throw FileError(notANumber(lang, kRunningTotalFileName, row.slot));
        if (!std::isfinite(price))
            throw FileError(notANumber(lang, kPriceFileName, row.priceRecord));
        // With a price per 100, 250 pieces at 4 cost 250 * 4 / 100 = 10.
        long double cost = static_cast<long double>(quantity) * price;
        if (row.per100)
            cost /= 100;
        const double storedCost = static_cast<double>(cost);
        // The total adds the same double that the item keeps, not the two-decimal text. Two costs
        // of 0.004 add 0.008, so the printed costs need not add up exactly to the printed total.
        total = static_cast<double>(total + storedCost);
        // Only an exact zero is left out; a negative quantity is listed and lowers the total.
        if (quantity == 0)
            continue;
        lines << QStringLiteral(" ");
        const char *label = first ? row.labelFirst : row.labelSecond;
        addText(lines, label, lang);
        result.items.push_back({row.slot, i18n::resultsMessage(label, lang).trimmed(), quantity,
                                row.quantityDecimals, price, storedCost, row.per100});
        // The arguments are filled in by one call, so a "%1" inside a currency name is not taken
        // for a placeholder.
        const QString q = formatFixed(quantity, row.quantityDecimals);
        lines << QStringLiteral("%1 (%2*%3) = %4 %5")
                     .arg(q, q, formatFixed(price, 2), formatFixed(storedCost, 2), currencyName);
    }
    result.total = static_cast<double>(total);
    // Finite factors can still give a product or sum beyond a double, as 1e200 * 1e200 does. One
    // check at the end is enough, because later additions cannot make such a sum finite again.
    if (!std::isfinite(result.total))
        throw CalcError(i18n::resultsMessage("totalTooLarge", lang));

    lines << QStringLiteral(" ") << QStringLiteral("---------------------");
    addText(lines, "totalWord", lang);
    lines << QStringLiteral("%1 %2 %3 %4")
                 .arg(formatFixed(result.total, 2), currencyName,
                      reportDateText(input.now.date(), input.languageCode),
                      reportTimeText(input.now.time()));
    return result;
}

// Overwrites all eleven quantities, zeros included, so nothing of the last calculation remains in
// them.
void applyEstimateQuantities(const EstimateResult &result, SharedState &state) {
    for (int i = 0; i < 4; ++i)
        state.StripQuantities[i] = result.stripQuantities[i];
    for (int i = 0; i < 7; ++i)
        state.ClampQuantities[i] = result.clampQuantities[i];
}

} // namespace stavex
