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

// Everything the wall calculation (AdvGlowButton8Click) reads.
struct WallInput {
    double WallHeight = 2.6;       // h, Edit3
    double WallLength = 4.0;       // l, Edit4
    double WallStripLength = 5.95; // L, Edit17
    double WallStripWidth = 0.1;   // W in metres, Edit18 / 100
    double WallMaterialCode = 1.0;
    double WallFrameCode = 1.0;
    double WallSupportSpacing = 3.0; // ComboBox11
    double WallBattenStep = 0.7;     // s, ComboBox10
    // Shown in the plan's Label2, Label4 and Label8 only.
    double RoomLength = 5.0;
    double RoomWidth = 4.0;
    // As the previous calculation left them: the plan sketch's board joints are
    // the gap count of CeilingLength by RoomStripWidth.
    double CeilingLength = 5.0;
    double RoomStripWidth = 0.1;
    bool cutting = true;  // CheckBox3 "порезка"
    bool graphics = true; // CheckBox4 "графика"
    QString LanguageCode = QStringLiteral("ru");
    QString dateText; // the report's date (reportDateText)
    QString timeText; // the report's time (reportTimeText)
};

WallInput makeWallInput(const SharedState &state, bool cutting, bool graphics,
                        const QString &dateText, const QString &timeText);

// The values the calculation leaves in the shared state for the plan and the
// drawing. The frame copies are taken before the material and frame table;
// StripQuantities, ClampQuantities and WallNailCount after it.
struct WallDrawingParameters {
    double RoomStripLength = 0; // L
    double RoomStripWidth = 0;  // W
    double CeilingLength = 0;   // h
    double CeilingWidth = 0;    // l
    double WallUd27x3Count = 0; // UD27 base, not rounded
    double WallCd60x3Count = 0;
    double WallCd60x4Count = 0;
    double WallHangerCount = 0; // hanger base G', not rounded
    double WallScrew9Count = 0; // frame screws
    std::array<double, 4> StripQuantities{};
    std::array<double, 3> ClampQuantities{}; // elements 0..2 of the shared array
    double CeilingNailCount = 0;             // always 0
    double WallNailCount = 0;
    double ShortWallNailCount = 0;  // always 0
    std::optional<int> DrawingMode; // 3 with the graphics option, else unchanged
};

struct WallResult {
    // Dimension labels, sketch, cutting indicator, count labels and StaticText1
    // (the short-board warning, or emptied when the board is long enough);
    // show = the graphics option.
    drawing::PlanUpdate plan;
    WallDrawingParameters drawing;
    // With the graphics option the drawing window is shown at the main window's
    // left + 408, top - 40; it sizes itself.
    bool showDrawing = false;
    // The slots of "Rez1bl.txt" in the order they are written: 1, 2, 3, 4, 5, 6,
    // 7, 9, 8, 14, 13, 10, 12, 11.
    std::vector<SlotValue> slotValues;
    // The lines of "Rez1b.txt" (and Memo2), in order.
    QStringList report;
};

// The wall calculation without the files, the sound and the windows (the handler
// clears the slot file first). A zero divisor, a value that is not finite or a
// count beyond the int range raises CalcError naming the input at fault.
WallResult calculateWall(const WallInput &input);

// Writes the result's shared values into state: the drawing parameters,
// StripQuantities, ClampQuantities[0..2], the nail counts, RoomStripLength,
// RoomStripWidth, CeilingLength, CeilingWidth, and DrawingMode when set.
void applyWallResult(const WallResult &result, SharedState &state);

} // namespace stavex::calc
