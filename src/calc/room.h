#pragma once

#include "base/sharedstate.h"
#include "calc/calcresult.h"

#include <QString>

#include <array>

namespace stavex::calc {

// Everything the room calculation (AdvGlowButton5Click) reads.
// The sizes are a (RoomLength), b (RoomWidth), h (RoomHeight), Win (WindowArea),
// Dr (DoorArea), L (RoomStripLength) and W (RoomStripWidth, in metres).
struct RoomInput : CalcOptions, RoomSizes, RoomOptions {
    bool crabConnectors = false; // CheckBox1 "краб"
    // Board counts of the last calculation with the cutting option on; kept (and
    // used for the nails) when the option is off.
    double RoomCeilingStripCount = 0;
    double LongWallStripCount = 0;
    double ShortWallStripCount = 0;
};

// The input from the shared state, the three check boxes and the date and time.
RoomInput makeRoomInput(const SharedState &state, bool crabConnectors, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText);

// The drawing parameters the calculation leaves in the shared state. The two-real parameters are
// written to SharedState by their element [0]; element [1] is kept here only. DrawingMode is 1
// with the graphics option.
struct RoomDrawingParameters : BoardAndNailResults {
    double CeilingLength = 0; // h after the calculation (the wall pairs' working side)
    double CeilingWidth = 0;  // b after the calculation
    double RoomCeilingStripCount = 0;
    double LongWallStripCount = 0;
    double ShortWallStripCount = 0;
    double CeilingUd27x3Count = 0; // perimeter / 3, not rounded
    double CeilingCd60x3Count = 0;
    double CeilingCd60x4Count = 0;
    std::array<double, 2> CeilingHangerCount{}; // [0] Ceil(H'), [1] ceiling frame screws
    double CeilingScrew9Count = 0;              // ceiling frame screws
    double WallUd27x3Count = 0;                 // both long walls
    double WallCd60x3Count = 0;
    double WallCd60x4Count = 0;
    std::array<double, 2> WallHangerCount{}; // [0] hanger base, [1] crab connectors
    std::array<double, 2> WallScrew9Count{}; // [0] frame screws, [1] dowel base
    double ShortWallCd60x4Count = 0;         // one short wall
    double ShortWallCd60x3Count = 0;
    double ShortWallUd27x3Count = 0;
    double ShortWallHangerCount = 0; // hanger base of one short wall
    double ShortWallScrew9Count = 0; // frame screws of one short wall
};

// What the calculation produces: the warning that the length is below the
// width (lengthBelowWidthMessage); the plan with the dimension labels and fixed
// sketch, the ceiling's rows, joints and cutting indicator, the count labels
// and StaticText1 (report row 8); and, with the drawing option, the drawing
// window's size.
struct RoomResult : SizedCalcOutput {
    RoomDrawingParameters drawing;
};

// What comes before any division: the plan's dimension labels and fixed sketch
// (plan.dimensions, plan.sketch) and the warning that the length is below the
// width. The
// handler applies them before it clears the slot file and calls calculateRoom,
// so that they are shown also when the calculation stops; calculateRoom's
// result repeats them (applying the sketch twice draws the same pixels).
struct RoomStart : PlanStart {};
RoomStart roomCalculationStart(const RoomInput &input);

// The room calculation, all its steps without the files, the sound
// and the windows. A zero divisor raises CalcError at the step where the division happens
// (the handler has cleared the slot file before calling).
RoomResult calculateRoom(const RoomInput &input);
// The same, writing the plan into plan as the steps run: what was written before
// a stop is there when CalcError leaves.
RoomResult calculateRoom(const RoomInput &input, drawing::PlanUpdate &plan);

// Writes the result's shared values into state: the drawing parameters (the
// two-real ones by element [0]), StripQuantities, ClampQuantities[0..2],
// CeilingLength and CeilingWidth, and DrawingMode when set.
void applyRoomResult(const RoomResult &result, SharedState &state);

} // namespace stavex::calc
