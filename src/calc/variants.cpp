/*
 * Runs the page's calculation once for each pair of material and frame and puts a price on every
 * result. Within a pair the order is fixed: the run fills the total slots, the slots feed the
 * estimate, the bars and the labour quantities, and the estimate's total enters the quote. The
 * quote's total with VAT is what cheapestVariant compares.
 */
#include "calc/variants.h"

#include "calc/calcrun.h"
#include "calc/jobbuylist.h"
#include "calc/labour.h"
#include "calc/listchoices_wallceiling.h"
#include "i18n/room_texts.h"

#include <QDateTime>

namespace stavex::calc {

namespace {

// The frame's bars the buy list buys for a job holding entry alone, with no
// pack file: no reserve, bars by the piece.
std::vector<std::pair<int, long long>> boughtBars(const TotalEntry &entry, i18n::Lang lang) {
    // With a single entry, the job's total is that entry's own values.
    JobBuyInput job;
    job.entries = {entry};
    job.total = entry.values;
    std::vector<std::pair<int, long long>> bars;
    for (const BuyLine &line : makeJobBuyList(job, lang).list.lines)
        if (reserveClassOf(line.item) == ReserveClass::Profiles && line.buy > 0)
            bars.emplace_back(line.item, line.buy);
    return bars;
}

} // namespace

std::vector<Variant> compareVariants(const CalculationInputs &base, const SharedState &state,
                                     const ComparePricing &pricing) {
    const i18n::Lang lang = i18n::langOf(state.LanguageCode);
    // The page's "Итог" starts the nail counts afresh; so does each variant.
    SharedState start = state;
    start.CeilingNailCount = 0;
    start.WallNailCount = 0;
    start.ShortWallNailCount = 0;
    std::vector<Variant> variants;
    // Material is the outer loop, so a variant's index is 2 * (material - 1) + (frame - 1): wooden
    // lining on battens is 5.
    for (const double material : {1.0, 2.0, 3.0}) {
        for (const double frame : {1.0, 2.0}) {
            Variant v;
            v.material = material;
            v.frame = frame;
            v.inputs = base;
            v.inputs.values[QStringLiteral("material")] = material;
            v.inputs.values[QStringLiteral("frame")] = frame;
            // A material without a usual board keeps the board length and width of base.
            if (const std::optional<BoardSizeChoice> board = usualBoard(material)) {
                v.inputs.values[QStringLiteral("board-length")] = board->length;
                v.inputs.values[QStringLiteral("board-width")] = board->width;
            }
            const CalculationRun run = runCalculation(v.inputs, start, QString(), QString());
            // Slots are numbered from 1 and the array from 0. A slot the run does not give stays
            // 0, and a number outside the range is skipped.
            for (const SlotValue &s : run.slotValues)
                if (s.slot >= 1 && s.slot <= kSlotCount)
                    v.totalSlots[s.slot - 1] = s.value;
            const auto slot = [&v](int n) { return v.totalSlots[n - 1]; };
            v.boards = slot(SlotPlasticLining) + slot(SlotMdfPanels) + slot(SlotWoodenLining);
            // Relies on the slots from SlotCrabs to SlotNails being numbered in one unbroken run.
            for (int n = SlotCrabs; n <= SlotNails; ++n)
                v.fixings += slot(n);
            v.countedOnBattens = material == 3 && frame == 1;
            if (v.countedOnBattens)
                v.note = i18n::roomLines("woodenOnMetal", lang).join(QLatin1Char(' '));

            EstimateInput estimate;
            estimate.total = v.totalSlots;
            estimate.prices = pricing.prices;
            estimate.currency = pricing.currency;
            estimate.currencyName1 = pricing.currencyName1;
            estimate.currencyName2 = pricing.currencyName2;
            estimate.languageCode = state.LanguageCode;
            estimate.now = QDateTime::currentDateTime();
            // Must be set before the quote below, which takes it as the cost of the materials.
            v.materials = buildEstimate(estimate).total;
            TotalEntry entry;
            entry.inputs = v.inputs;
            entry.values = v.totalSlots;
            v.bars = boughtBars(entry, lang);
            // The one entry and its slots stand for a whole job, so the labour is that of this
            // variant alone.
            const QuoteResult quote =
                buildQuote(labourQuantities({entry}, v.totalSlots, lang), pricing.rates,
                           pricing.currency, v.materials, QString(), lang);
            v.labour = quote.labour;
            v.total = quote.withVat;
            variants.push_back(std::move(v));
        }
    }
    return variants;
}

int cheapestVariant(const std::vector<Variant> &variants) {
    int best = -1;
    // The strict comparison keeps the first of equal totals: 500, 400, 400 gives 1.
    for (int i = 0; i < static_cast<int>(variants.size()); ++i)
        if (best < 0 || variants[i].total < variants[best].total)
            best = i;
    return best;
}

} // namespace stavex::calc
