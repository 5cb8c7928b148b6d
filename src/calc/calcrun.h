#pragma once

#include "base/sharedstate.h"
#include "calc/framemembers.h"
#include "results/calculators.h"
#include "results/slotfile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace stavex::calc {

// A calculation run again from the inputs it was asked, without the windows:
// the slot values and report lines its page's "Итог" writes.
struct CalculationRun {
    std::vector<SlotValue> slotValues;
    QStringList report;
    // "length smaller than width", where the page tells it in a box.
    std::optional<QString> lengthBelowWidthMessage;
};

// Runs inputs' calculation on state with the inputs put in (state gives the
// language and whatever the calculator reads beyond its own page), with the
// report's date and time; nothing is drawn. Raises CalcError where the
// calculation stops, and UserError for inputs that cannot be calculated again
// (an entry of an older job, a saved total).
CalculationRun runCalculation(const CalculationInputs &inputs, SharedState state,
                              const QString &dateText, const QString &timeText);

// The frame members of inputs' calculation; none for the floor. Raises as
// runCalculation does.
FrameMembers membersOf(const CalculationInputs &inputs);

} // namespace stavex::calc
