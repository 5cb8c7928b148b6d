#pragma once

#include "base/sharedstate.h"
#include "calc/calcresult.h"

#include <QString>

#include <array>

namespace stavex::calc {

// Everything the ceiling calculation (AdvGlowButton6Click) reads.
// The sizes are a (CeilingLength, along which the CD60 rows run), b
// (CeilingWidth, across which they are spaced), L (CeilingStripLength) and W
// (CeilingStripWidth, in metres); s is CeilingBattenStep.
struct CeilingInput : CalcOptions, CeilingSizes, CeilingOptions {
    double RoomHeight = RoomSizes{}.RoomHeight; // shown in the plan's Label7 only
};

CeilingInput makeCeilingInput(const SharedState &state, bool cutting, bool graphics,
                              const QString &dateText, const QString &timeText);

// The values the calculation leaves in the shared state for the plan and the
// drawing. The frame copies are taken before the material and frame table;
// StripQuantities, ClampQuantities and CeilingNailCount after it; the wall nail
// counts stay 0. DrawingMode is 2 with the graphics option.
struct CeilingDrawingParameters : BoardAndNailResults {
    double RoomStripLength = 0;    // L
    double RoomStripWidth = 0;     // W
    double CeilingUd27x3Count = 0; // perimeter / 3, not rounded
    double CeilingCd60x3Count = 0;
    double CeilingCd60x4Count = 0;
    std::array<double, 2> CeilingHangerCount{}; // [0] hangers rounded up, [1] frame screws
    double CeilingScrew9Count = 0;              // the clamp count
};

// The plan holds the dimension labels, fixed sketch, rows and joints, cutting
// indicator, count labels and StaticText1 (set when the board is shorter than b,
// else kept).
struct CeilingResult : SizedCalcOutput {
    CeilingDrawingParameters drawing;
};

// What comes before the first division: the plan's dimension labels and fixed
// sketch and the message "length smaller than width". The handler clears the
// slot file, applies these and then calls calculateCeiling, so that they are
// shown also when the calculation stops; calculateCeiling's result repeats them.
struct CeilingStart : PlanStart {};
CeilingStart ceilingCalculationStart(const CeilingInput &input);

// The ceiling calculation without the files, the sound and the windows. A zero
// divisor, a value that is not finite or a count beyond the int range raises
// CalcError naming the input at fault.
CeilingResult calculateCeiling(const CeilingInput &input);
// The same, writing the plan into plan as the steps run: what was written before
// a stop is there when CalcError leaves.
CeilingResult calculateCeiling(const CeilingInput &input, drawing::PlanUpdate &plan);

// Writes the result's shared values into state: the drawing parameters
// (CeilingHangerCount by element [0]), StripQuantities, ClampQuantities[0..2],
// the nail counts, RoomStripLength and RoomStripWidth, and DrawingMode when set.
void applyCeilingResult(const CeilingResult &result, SharedState &state);

} // namespace stavex::calc
