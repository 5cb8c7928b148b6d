#pragma once

#include "app/sharedstate.h"
#include "drawing/plansketch.h"
#include "results/slotfile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace stavex::calc {

// Everything the room calculation (AdvGlowButton5Click) reads.
struct RoomInput {
    double RoomLength = 5.0;       // a, Edit9
    double RoomWidth = 4.0;        // b, Edit10
    double RoomHeight = 2.5;       // h, Edit11
    double WindowArea = 2.0;       // Win, Edit15
    double DoorArea = 2.0;         // Dr, Edit16
    double RoomStripLength = 5.95; // L, Edit5 as the numeric input rule reads it
    double RoomStripWidth = 0.1;   // W in metres, Edit6 / 100
    double RoomMaterialCode = 1.0;
    double RoomFrameCode = 1.0;
    double RoomSupportSpacing = 3.0;
    double RoomBattenStep = 0.7;
    bool crabConnectors = false; // CheckBox1 "краб"
    bool cutting = true;         // CheckBox3 "порезка"
    bool graphics = true;        // CheckBox4 "графика"
    QString LanguageCode = QStringLiteral("ru");
    QString dateText; // the report's date (reportDateText)
    QString timeText; // the report's time (reportTimeText)
    // Board counts of the last calculation with the cutting option on; kept (and
    // used for the nails) when the option is off.
    double RoomCeilingStripCount = 0;
    double LongWallStripCount = 0;
    double ShortWallStripCount = 0;
};

// The input from the shared state, the three check boxes and the date and time.
RoomInput makeRoomInput(const SharedState &state, bool crabConnectors, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText);

using stavex::SlotValue;

// The drawing parameters the calculation leaves in the shared state. The two-real parameters are
// written to SharedState by their element [0]; element [1] is kept here only.
struct RoomDrawingParameters {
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
    std::array<double, 4> StripQuantities{};
    std::array<double, 3> ClampQuantities{}; // elements 0..2 of the shared array
    double CeilingNailCount = 0;
    double WallNailCount = 0;
    double ShortWallNailCount = 0;
    std::optional<int> DrawingMode; // 1 when the graphics option is on, else unchanged
};

// What the calculation produces, in the order the handler uses it.
struct RoomResult {
    // Step 5: the information box "length smaller than width" (absent when a >= b
    // or the language has no texts); placed at the main window's left + 235,
    // top + 114.
    std::optional<QString> lengthBelowWidthMessage;
    // The plan window: dimension labels and fixed sketch (step 3), rows, joints
    // and cutting indicator (step 6), count labels (step 18), StaticText1 (report
    // row 8); show = the graphics option.
    drawing::PlanUpdate plan;
    RoomDrawingParameters drawing;
    // Step 17, with the graphics option: the drawing window's client size,
    // Round(b x 100 + 150) high and Round(a x 100 + 117) wide (halves to even);
    // it is placed at the main window's left + 408, top - 40.
    bool showDrawing = false;
    double drawingClientHeight = 0;
    double drawingClientWidth = 0;
    // The slots of "Rez1bl.txt" in the order they are written: 1, 2, 3, 4, 5, 6,
    // 7, 9, 8, 14, 13, 10, 12, 11.
    std::vector<SlotValue> slotValues;
    // The lines of "Rez1b.txt" (and Memo2), in order.
    QStringList report;
};

// Steps 3 and 5, which come before any division: the plan's dimension labels and
// fixed sketch (plan.dimensions, plan.sketch) and the message of step 5. The
// handler applies them before it clears the slot file and calls calculateRoom,
// so that they are shown also when the calculation stops; calculateRoom's
// result repeats them (applying the sketch twice draws the same pixels).
struct RoomStart {
    drawing::PlanUpdate plan;
    std::optional<QString> lengthBelowWidthMessage;
};
RoomStart roomCalculationStart(const RoomInput &input);

// The room calculation, all its steps without the files, the sound
// and the windows. A zero divisor raises CalcError at the step where the division happens
// (the handler has cleared the slot file before calling).
RoomResult calculateRoom(const RoomInput &input);

// Writes the result's shared values into state: the drawing parameters (the
// two-real ones by element [0]), StripQuantities, ClampQuantities[0..2],
// CeilingLength and CeilingWidth, and DrawingMode when set.
void applyRoomResult(const RoomResult &result, SharedState &state);

} // namespace stavex::calc
