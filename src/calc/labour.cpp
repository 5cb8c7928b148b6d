/*
 * Measures the work in a job for its quote by walking the entries once and then reading the
 * running total. Areas, openings and joints are summed from the entries with their signs, so a
 * subtracted entry takes back what an equal added one gave. Frame metres and hangers come from the
 * total's slots instead, and so include amounts that no entry explains. Entries that lack the
 * sizes needed are named in the notes.
 */
#include "calc/labour.h"

#include "calc/calcrun.h"
#include "calc/cutplan.h"
#include "i18n/quote_texts.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace stavex::calc {

namespace {

// The CD60 joints of one calculation: its members cut from the longest bar.
int cd60Joints(const CalculationInputs &inputs, i18n::Lang lang) {
    // Entries that cannot be run again add no joints, though their areas may still be counted.
    if (!inputs.recalculable())
        return 0;
    try {
        const CutPlan plan = planJob({membersOf(inputs)}, lang, CutOptions{0});
        const MaterialPlan *cd60 = plan.find(FrameMaterial::Cd60);
        // find gives null when the plan holds no CD60, for example in a frame of battens.
        return cd60 ? cd60->joints() : 0;
    } catch (const std::exception &) {
        // A calculation that stops has no frame to join.
        return 0;
    }
}

} // namespace

LabourQuantities labourQuantities(const TotalEntries &entries, const SlotValues &total,
                                  i18n::Lang lang) {
    LabourQuantities q;
    long double ceiling = 0, walls = 0, floor = 0, openings = 0, joints = 0;
    for (const TotalEntry &entry : entries) {
        const CalculationInputs &in = entry.inputs;
        const int sign = entry.sign;
        // A size the entry does not hold stays empty rather than 0, so that a missing size can be
        // told from a real zero.
        const std::optional<double> a = in.value("a"), b = in.value("b"), h = in.value("h");
        bool counted = true;
        switch (in.calculator) {
        case Calculator::Room: {
            if (!a || !b || !h) {
                counted = false;
                break;
            }
            const std::optional<double> window = in.value("window"), door = in.value("door");
            if (!window || !door)
                q.notes << i18n::quoteText("noOpenings", lang).arg(describeInputs(in, lang));
            const long double w = window.value_or(0), d = door.value_or(0);
            ceiling += sign * static_cast<long double>(*a) * *b;
            // For a 4 by 3 room 2.5 high with a window of 2 and a door of 1.6, this is 2 * 7 * 2.5
            // - 3.6 = 31.4.
            const long double wallArea = 2 * (static_cast<long double>(*a) + *b) * *h - w - d;
            // Limited to 0 before the sign is applied: openings larger than the walls would
            // otherwise give a negative area, and subtracting that entry would add work.
            walls += sign * std::max(0.0L, wallArea);
            openings += sign * ((w != 0 ? 1 : 0) + (d != 0 ? 1 : 0));
            break;
        }
        case Calculator::Ceiling:
            counted = a && b;
            if (counted)
                ceiling += sign * static_cast<long double>(*a) * *b;
            break;
        case Calculator::Wall:
            counted = a && h;
            if (counted)
                walls += sign * static_cast<long double>(*a) * *h;
            break;
        case Calculator::Floor:
            counted = a && b;
            if (counted)
                floor += sign * static_cast<long double>(*a) * *b;
            break;
        default:
            counted = false;
        }
        // The entry is skipped whole, joints included.
        if (!counted) {
            q.notes << i18n::quoteText("notCounted", lang).arg(describeInputs(in, lang));
            continue;
        }
        joints += sign * cd60Joints(in, lang);
    }
    // Slots are numbered from 1. Two CD60 bars of 3 m and one of 4 m give 3 * 2 + 4 * 1 = 10 frame
    // metres below.
    const auto slot = [&total](int n) { return static_cast<long double>(total[n - 1]); };
    q[LabourKind::Ceiling] = static_cast<double>(ceiling);
    q[LabourKind::Walls] = static_cast<double>(walls);
    q[LabourKind::Floor] = static_cast<double>(floor);
    q[LabourKind::Frame] = static_cast<double>(3 * slot(SlotCd60x3) + 4 * slot(SlotCd60x4) +
                                               3 * slot(SlotUd27x3) + 3 * slot(SlotLaths));
    q[LabourKind::Hanger] = total[SlotHangers - 1];
    q[LabourKind::Joint] = static_cast<double>(joints);
    q[LabourKind::Opening] = static_cast<double>(openings);
    q[LabourKind::Fixed] = 1;
    return q;
}

} // namespace stavex::calc
