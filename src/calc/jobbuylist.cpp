/*
 * Turns a job's entries into one cutting plan and a list to buy, then renders that result as text
 * lines or CSV. makeJobBuyList first cancels subtracted entries against added ones, collects frame
 * members from those left, and sums their slots along the way. Frame bars in the total that those
 * sums don't cover are passed on as plain counts beside the plan. The rendering functions only
 * read the finished JobBuyList; they need the same entries it was made from, because notes refer
 * to entries by index.
 */
#include "calc/jobbuylist.h"

#include "base/errors.h"
#include "calc/calcrun.h"
#include "i18n/buylist_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace stavex::calc {

namespace {

using i18n::Lang;

// The frame's items and the slots the report counts them in.
struct FrameItem {
    // The item number is what makeBuyList receives for bars outside the plan; the slot is the
    // 1-based position of the same bars in SlotValues.
    int item;
    int slot;
};
constexpr std::array<FrameItem, 4> kFrameItems{{
    {0, SlotCd60x3},
    {1, SlotCd60x4},
    {2, SlotUd27x3},
    {6, SlotLaths},
}};

// A count of bars as the report gave it, in whole bars.
long long wholeBars(double value) {
    // NaN, infinities, zero, negatives and huge values all give 0, which also keeps the cast below
    // in range. Otherwise 7.0000000004 gives 7 and 7.2 gives 8.
    if (!std::isfinite(value) || value <= 0 || value >= 1e12)
        return 0;
    // Sums of whole counts drift by a little; that is not another bar.
    return static_cast<long long>(std::ceil(value - 1e-6));
}

// Slots are numbered from 1 and the array from 0, so slot must be at least 1.
double slotOf(const SlotValues &values, int slot) {
    return values[static_cast<std::size_t>(slot - 1)];
}

std::vector<std::pair<int, int>> reportBarsOf(FrameMaterial material, const SlotValues &planned) {
    const auto bars = [&planned](int slot) {
        // wholeBars can return values near 1e12, so the count is capped before it is narrowed to
        // int.
        return static_cast<int>(std::min<long long>(wholeBars(slotOf(planned, slot)), 1 << 30));
    };
    switch (material) {
    case FrameMaterial::Cd60:
        return {{3000, bars(SlotCd60x3)}, {4000, bars(SlotCd60x4)}};
    case FrameMaterial::Ud27:
        return {{3000, bars(SlotUd27x3)}};
    case FrameMaterial::Batten:
        return {{3000, bars(SlotLaths)}};
    }
    // Reached only for a value outside the enumerators; an empty list means no bars to compare.
    return {};
}

QString t(const char *key, Lang lang) {
    return i18n::buyListText(key, lang);
}

} // namespace

JobBuyList makeJobBuyList(const JobBuyInput &input, Lang lang, const CutOptions &options) {
    JobBuyList result;
    const TotalEntries &entries = input.entries;
    // Added entries still standing; a subtraction takes back the latest equal one.
    std::vector<int> standing;
    // Indexes are kept rather than entries, so that notes can point back to them. With entries +A,
    // +B, +A, -A the list grows to 0, 1, 2 and the last step removes 2, leaving 0 and 1.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const TotalEntry &entry = entries[static_cast<std::size_t>(i)];
        if (entry.sign > 0) {
            standing.push_back(i);
            continue;
        }
        bool cancelled = false;
        for (auto it = standing.rbegin(); it != standing.rend(); ++it) {
            if (entries[static_cast<std::size_t>(*it)].inputs == entry.inputs) {
                // base() of a reverse iterator points one past its element, so it is advanced
                // first to erase the matched one. The erase invalidates the iterator, which is why
                // the loop must end here.
                standing.erase(std::next(it).base());
                cancelled = true;
                break;
            }
        }
        if (!cancelled)
            result.notes.push_back({JobNote::Kind::Unmatched, i, {}});
    }

    std::vector<FrameMembers> members;
    SlotValues planned{};
    for (int i : standing) {
        const TotalEntry &entry = entries[static_cast<std::size_t>(i)];
        if (!entry.inputs.recalculable()) {
            result.notes.push_back({JobNote::Kind::NotRecalculable, i, {}});
            continue;
        }
        try {
            // This runs before the slots are summed: if it throws, the entry adds neither members
            // nor planned slots, and its bars can still surface below as part of the total beyond
            // the plan.
            members.push_back(membersOf(entry.inputs));
        } catch (const UserError &e) {
            result.notes.push_back({JobNote::Kind::Failed, i, e.message()});
            continue;
        }
        for (int s = 0; s < kSlotCount; ++s)
            planned[static_cast<std::size_t>(s)] += entry.values[static_cast<std::size_t>(s)];
        ++result.plannedEntries;
    }
    // Notes in the order of the entries.
    std::stable_sort(result.notes.begin(), result.notes.end(),
                     [](const JobNote &a, const JobNote &b) { return a.entry < b.entry; });

    const CutPlan plan = planJob(members, lang, options);
    // What the total holds beyond the planned entries is bought as the report
    // counted it.
    std::vector<std::pair<int, long long>> unplanned;
    for (const FrameItem &f : kFrameItems) {
        // With 12 bars in the total and 9 from planned entries, 3 are bought as counted. If the
        // planned entries hold more than the total, the difference is negative and wholeBars makes
        // it 0.
        const long long beyond = wholeBars(slotOf(input.total, f.slot) - slotOf(planned, f.slot));
        if (beyond > 0)
            unplanned.emplace_back(f.item, beyond);
    }
    // Added only when no entry has a note of its own. It comes after the sort, and its index of -1
    // refers to no entry.
    if (!unplanned.empty() && result.notes.empty())
        result.notes.push_back({JobNote::Kind::BeyondEntries, -1, {}});

    result.list =
        makeBuyList(plan, needsOfSlots(input.total), input.packs, input.currency, unplanned);
    // Built in the order of the plan's materials, because the functions below pair the two lists
    // by index.
    for (const MaterialPlan &m : plan.materials)
        result.reportBars.push_back(reportBarsOf(m.material, planned));
    return result;
}

QString jobNoteText(const JobNote &note, const TotalEntries &entries, Lang lang) {
    // An index outside the entries, such as -1, yields an empty entry text instead of an
    // out-of-range read.
    const bool known = note.entry >= 0 && note.entry < static_cast<int>(entries.size());
    const QString entry =
        known ? entryLine(entries[static_cast<std::size_t>(note.entry)], lang) : QString();
    switch (note.kind) {
    case JobNote::Kind::NotRecalculable:
        return t("noteNotRecalculable", lang).arg(entry);
    case JobNote::Kind::Unmatched:
        return t("noteUnmatched", lang).arg(entry);
    case JobNote::Kind::Failed:
        return t("noteFailed", lang).arg(entry, note.message);
    case JobNote::Kind::BeyondEntries:
        break;
    }
    return t("noteBeyondEntries", lang);
}

// Lines without a price are skipped, so the sum covers just part of the list when some items are
// unpriced.
long long pricedCostCents(const BuyList &list) {
    long long cost = 0;
    for (const BuyLine &line : list.lines)
        if (line.priced)
            cost += line.costCents;
    return cost;
}

QStringList jobFrameLines(const JobBuyList &list, const TotalEntries &entries, Lang lang) {
    QStringList lines;
    for (const JobNote &note : list.notes)
        lines << jobNoteText(note, entries, lang);
    // The notes are still shown when there is nothing to buy, followed by a single sentence in
    // place of the materials.
    if (list.list.lines.empty()) {
        lines << t("nothingToBuy", lang);
        return lines;
    }
    const std::vector<MaterialPlan> &materials = list.list.plan.materials;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // The blank line separates blocks, so none is put at the top when there are no notes.
        if (!lines.isEmpty())
            lines << QString();
        lines << materialLines(materials[i], lang);
        if (i < list.reportBars.size())
            lines << reportComparisonLine(list.reportBars[i], materials[i], lang);
    }
    return lines;
}

QString jobCostLine(const JobBuyList &list, const QString &currencyName, Lang lang) {
    // An empty string tells the caller that no item has a price, which differs from a priced list
    // that costs 0.
    const bool priced = std::any_of(list.list.lines.begin(), list.list.lines.end(),
                                    [](const BuyLine &line) { return line.priced; });
    if (!priced)
        return {};
    return t("packsCost", lang).arg(costText(pricedCostCents(list.list), lang), currencyName);
}

QStringList jobBuyListLines(const JobBuyList &list, const TotalEntries &entries,
                            const QString &currencyName, Lang lang) {
    QStringList lines = jobFrameLines(list, entries, lang);
    // jobFrameLines has already said that there is nothing to buy, so no item or cost lines
    // follow.
    if (list.list.lines.empty())
        return lines;
    lines << QString() << itemLines(list.list, lang);
    if (const QString cost = jobCostLine(list, currencyName, lang); !cost.isEmpty())
        lines << cost;
    return lines;
}

QByteArray jobBuyListCsv(const JobBuyList &list, const TotalEntries &entries, Lang lang) {
    QStringList extra;
    for (const JobNote &note : list.notes)
        extra << jobNoteText(note, entries, lang);
    const std::vector<MaterialPlan> &materials = list.list.plan.materials;
    // Each comparison starts with its material's name, since the rows here have no material
    // heading above them as the text version has.
    for (std::size_t i = 0; i < materials.size() && i < list.reportBars.size(); ++i)
        extra << t(frameMaterialKey(materials[i].material), lang) + QStringLiteral(": ") +
                     reportComparisonLine(list.reportBars[i], materials[i], lang);
    QByteArray csv = buyListCsv(list.list, lang);
    // Without notes or comparisons the result is exactly what buyListCsv gave.
    if (extra.isEmpty())
        return csv;
    csv += "\r\n";
    for (const QString &line : extra)
        csv += csvField(line).toUtf8() + "\r\n";
    return csv;
}

} // namespace stavex::calc
