#pragma once

#include "base/sharedstate.h"
#include "calc/calcresult.h"

#include <QString>

namespace stavex::calc {

// Everything the wall calculation (AdvGlowButton8Click) reads.
// The sizes are h (WallHeight), l (WallLength), L (WallStripLength) and W
// (WallStripWidth, in metres); s is WallBattenStep.
struct WallInput : CalcOptions, WallSizes, WallOptions {
    // Shown in the plan's Label2, Label4 and Label8 only.
    double RoomLength = RoomSizes{}.RoomLength;
    double RoomWidth = RoomSizes{}.RoomWidth;
    // As the previous calculation left them: the plan sketch's board joints are
    // the gap count of CeilingLength by RoomStripWidth.
    double CeilingLength = CeilingSizes{}.CeilingLength;
    double RoomStripWidth = RoomSizes{}.RoomStripWidth;
};

WallInput makeWallInput(const SharedState &state, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText);

// The values the calculation leaves in the shared state for the plan and the
// drawing. The frame copies are taken before the material and frame table;
// StripQuantities, ClampQuantities and WallNailCount after it; the ceiling and
// short wall nail counts stay 0. DrawingMode is 3 with the graphics option.
struct WallDrawingParameters : BoardAndNailResults {
    double RoomStripLength = 0; // L
    double RoomStripWidth = 0;  // W
    double CeilingLength = 0;   // h
    double CeilingWidth = 0;    // l
    double WallUd27x3Count = 0; // UD27 base, not rounded
    double WallCd60x3Count = 0;
    double WallCd60x4Count = 0;
    double WallHangerCount = 0; // hanger base G', not rounded
    double WallScrew9Count = 0; // frame screws
};

// The plan holds the dimension labels, sketch, cutting indicator, count labels and
// StaticText1 (the short-board warning, or emptied when the board is long
// enough). The drawing window sizes itself.
struct WallResult : CalcOutput {
    WallDrawingParameters drawing;
};

// The wall calculation without the files, the sound and the windows (the handler
// clears the slot file first). A zero divisor, a value that is not finite or a
// count beyond the int range raises CalcError naming the input at fault.
WallResult calculateWall(const WallInput &input);
// The same, writing the plan into plan as the steps run: what was written before
// a stop is there when CalcError leaves.
WallResult calculateWall(const WallInput &input, drawing::PlanUpdate &plan);

// Writes the result's shared values into state: the drawing parameters,
// StripQuantities, ClampQuantities[0..2], the nail counts, RoomStripLength,
// RoomStripWidth, CeilingLength, CeilingWidth, and DrawingMode when set.
void applyWallResult(const WallResult &result, SharedState &state);

} // namespace stavex::calc
