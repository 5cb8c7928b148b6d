#pragma once

#include "base/sharedstate.h"
#include "drawing/plansketch.h"
#include "results/slotfile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace stavex::calc {

using stavex::SlotValue;

// What the room, ceiling and wall calculations read besides their sizes: the
// check boxes, the language and the report's date and time.
struct CalcOptions {
    bool cutting = true;  // CheckBox3 "порезка"
    bool graphics = true; // CheckBox4 "графика"
    QString LanguageCode = QStringLiteral("ru");
    QString dateText; // the report's date (reportDateText)
    QString timeText; // the report's time (reportTimeText)
};

// The options from the two check boxes, state's language and the date and time.
void readCalcOptions(CalcOptions &options, const SharedState &state, bool cutting, bool graphics,
                     const QString &dateText, const QString &timeText);

// What every calculation leaves in the shared state for the drawing after the
// material and frame table.
struct BoardAndNailResults {
    std::array<double, 4> StripQuantities{};
    std::array<double, 3> ClampQuantities{}; // elements 0..2 of the shared array
    double CeilingNailCount = 0;
    double WallNailCount = 0;
    double ShortWallNailCount = 0;
    std::optional<int> DrawingMode; // set with the graphics option, else unchanged
};

// Writes into state StripQuantities, ClampQuantities[0..2], the three nail counts
// and DrawingMode when set.
void applyBoardAndNailResults(const BoardAndNailResults &results, SharedState &state);

// What comes before the first division of the room and the ceiling: the plan's
// dimension labels and fixed sketch and the message "length smaller than width".
struct PlanStart {
    drawing::PlanUpdate plan;
    std::optional<QString> lengthBelowWidthMessage;
};

// What every calculation hands back besides its drawing parameters.
struct CalcOutput {
    // The plan window's update; show = the graphics option.
    drawing::PlanUpdate plan;
    // With the graphics option the drawing window is shown at the main window's
    // left + 408, top - 40.
    bool showDrawing = false;
    // The slots of "Rez1bl.txt" in the order they are written: 1, 2, 3, 4, 5, 6,
    // 7, 9, 8, 14, 13, 10, 12, 11.
    std::vector<SlotValue> slotValues;
    // The lines of "Rez1b.txt" (and Memo2), in order.
    QStringList report;
};

// The room and the ceiling also warn of a length smaller than the width and size
// the drawing window themselves.
struct SizedCalcOutput : CalcOutput {
    // The information box "length smaller than width" (absent when a >= b or the
    // language has no texts); placed at the main window's left + 235, top + 114.
    std::optional<QString> lengthBelowWidthMessage;
    // With the graphics option: the drawing window's client size,
    // Round(b x 100 + 150) high and Round(a x 100 + 117) wide (halves to even).
    double drawingClientHeight = 0;
    double drawingClientWidth = 0;
};

} // namespace stavex::calc
