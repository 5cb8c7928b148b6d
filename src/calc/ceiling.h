#pragma once

#include "app/sharedstate.h"
#include "calc/room.h"
#include "drawing/plansketch.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace stavex::calc {

// Everything the ceiling calculation (AdvGlowButton6Click) reads.
struct CeilingInput {
    double CeilingLength = 5.0;       // a, Edit1: the CD60 rows run along it
    double CeilingWidth = 4.0;        // b, Edit2: the rows are spaced across it
    double CeilingStripLength = 5.95; // L, Edit7
    double CeilingStripWidth = 0.1;   // W in metres, Edit8 / 100
    double CeilingMaterialCode = 1.0;
    double CeilingFrameCode = 1.0;
    double CeilingBattenStep = 0.7; // s, ComboBox7
    double RoomHeight = 2.5;        // shown in the plan's Label7 only
    bool cutting = true;            // CheckBox3 "порезка"
    bool graphics = true;           // CheckBox4 "графика"
    QString LanguageCode = QStringLiteral("ru");
    QString dateText; // the report's date (reportDateText)
    QString timeText; // the report's time (reportTimeText)
};

CeilingInput makeCeilingInput(const SharedState &state, bool cutting, bool graphics,
                              const QString &dateText, const QString &timeText);

// The values the calculation leaves in the shared state for the plan and the
// drawing. The frame copies are taken before the material and frame table;
// StripQuantities, ClampQuantities and CeilingNailCount after it.
struct CeilingDrawingParameters {
    double RoomStripLength = 0;    // L
    double RoomStripWidth = 0;     // W
    double CeilingUd27x3Count = 0; // perimeter / 3, not rounded
    double CeilingCd60x3Count = 0;
    double CeilingCd60x4Count = 0;
    std::array<double, 2> CeilingHangerCount{}; // [0] hangers rounded up, [1] frame screws
    double CeilingScrew9Count = 0;              // the clamp count
    std::array<double, 4> StripQuantities{};
    std::array<double, 3> ClampQuantities{}; // elements 0..2 of the shared array
    double CeilingNailCount = 0;
    double WallNailCount = 0;       // always 0
    double ShortWallNailCount = 0;  // always 0
    std::optional<int> DrawingMode; // 2 with the graphics option, else unchanged
};

struct CeilingResult {
    // The information box "length smaller than width" (absent when a >= b or the
    // language has no texts); placed at the main window's left + 235, top + 114.
    std::optional<QString> lengthBelowWidthMessage;
    // Dimension labels, fixed sketch, rows and joints, cutting indicator, count
    // labels, StaticText1 (set when the board is shorter than b, else kept);
    // show = the graphics option.
    drawing::PlanUpdate plan;
    CeilingDrawingParameters drawing;
    // With the graphics option: the drawing window's client size,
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

// What comes before the first division: the plan's dimension labels and fixed
// sketch and the message "length smaller than width". The handler clears the
// slot file, applies these and then calls calculateCeiling, so that they are
// shown also when the calculation stops; calculateCeiling's result repeats them.
struct CeilingStart {
    drawing::PlanUpdate plan;
    std::optional<QString> lengthBelowWidthMessage;
};
CeilingStart ceilingCalculationStart(const CeilingInput &input);

// The ceiling calculation without the files, the sound and the windows. A zero
// divisor, a value that is not finite or a count beyond the int range raises
// CalcError naming the input at fault.
CeilingResult calculateCeiling(const CeilingInput &input);

// Writes the result's shared values into state: the drawing parameters
// (CeilingHangerCount by element [0]), StripQuantities, ClampQuantities[0..2],
// the nail counts, RoomStripLength and RoomStripWidth, and DrawingMode when set.
void applyCeilingResult(const CeilingResult &result, SharedState &state);

} // namespace stavex::calc
