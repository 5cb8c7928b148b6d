/*
 * Repeats a calculation from its stored inputs, without windows. Both entry points go through
 * prepare, which refuses inputs that cannot be recalculated and puts the others into its own copy
 * of the state; the calculator's input is then built from that copy, with graphics off where it
 * has that option. runCalculation keeps the slots and the report, membersOf only the frame
 * members.
 */
#include "calc/calcrun.h"

#include "base/errors.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/room.h"
#include "calc/wall.h"
#include "i18n/job_texts.h"

namespace stavex::calc {

namespace {

// The two check boxes travel beside the state because the input builders take them as separate
// arguments.
struct Prepared {
    SharedState state;
    bool cutting = false;
    bool crabs = false;
};

Prepared prepare(const CalculationInputs &inputs, SharedState state) {
    // Checked before applyInputs, so the message is in the language of the state the caller
    // passed.
    if (!inputs.recalculable())
        throw UserError(i18n::jobText("notRecalculable", i18n::langOf(state.LanguageCode)));
    applyInputs(inputs, state);
    // A check box absent from the inputs counts as off.
    return {state, inputs.value("cutting").value_or(0) != 0,
            inputs.value("crabs").value_or(0) != 0};
}

} // namespace

CalculationRun runCalculation(const CalculationInputs &inputs, SharedState state,
                              const QString &dateText, const QString &timeText) {
    const Prepared p = prepare(inputs, std::move(state));
    CalculationRun run;
    switch (inputs.calculator) {
    case Calculator::Room: {
        RoomResult r =
            calculateRoom(makeRoomInput(p.state, p.crabs, p.cutting, false, dateText, timeText));
        run.slotValues = std::move(r.slotValues);
        run.report = std::move(r.report);
        run.lengthBelowWidthMessage = r.lengthBelowWidthMessage;
        break;
    }
    case Calculator::Ceiling: {
        CeilingResult r =
            calculateCeiling(makeCeilingInput(p.state, p.cutting, false, dateText, timeText));
        run.slotValues = std::move(r.slotValues);
        run.report = std::move(r.report);
        run.lengthBelowWidthMessage = r.lengthBelowWidthMessage;
        break;
    }
    case Calculator::Wall: {
        WallResult r = calculateWall(makeWallInput(p.state, p.cutting, false, dateText, timeText));
        run.slotValues = std::move(r.slotValues);
        run.report = std::move(r.report);
        break;
    }
    case Calculator::Floor: {
        const FloorResult r = calculateFloor(makeFloorInput(p.state));
        // The floor fills a single slot, its bags, so readers must look slots up by number, not by
        // position.
        run.slotValues = {{FloorResult::kBagSlot, r.bags}};
        run.report = r.reportLines;
        break;
    }
    // Nothing to run: the caller gets no slots and an empty report.
    case Calculator::Unknown:
    case Calculator::SavedTotal:
        break;
    }
    return run;
}

FrameMembers membersOf(const CalculationInputs &inputs) {
    // Starts from a default state, so a value the inputs do not set has its default here, unlike
    // in runCalculation.
    const Prepared p = prepare(inputs, SharedState{});
    switch (inputs.calculator) {
    case Calculator::Room:
        return roomMembers(makeRoomInput(p.state, p.crabs, p.cutting, false, {}, {}));
    case Calculator::Ceiling:
        return ceilingMembers(makeCeilingInput(p.state, p.cutting, false, {}, {}));
    case Calculator::Wall:
        return wallMembers(makeWallInput(p.state, p.cutting, false, {}, {}));
    default:
        return {};
    }
}

} // namespace stavex::calc
