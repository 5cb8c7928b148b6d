#pragma once

#include "app/sharedstate.h"
#include "calc/materialtable.h"
#include "calc/rounding.h"
#include "i18n/texts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace stavex {
struct SlotValue;
}

namespace stavex::calc {

using stavex::SlotValue;

// What the ceiling and the single wall calculations share: the count check,
// the boards of one surface, the totals that follow from the boards, and the
// report layout.

// A whole-number quantity as it is stored. A value that is not finite or lies
// outside the int range raises CalcError naming input.
double checkedCount(long double value, i18n::Lang lang, const QString &input);

// The boards of one surface whose boards lie side by side along x and each span
// y. With the cutting option: the board count with cutting, 0 for an empty
// surface (tested before the rule); without it: Ceil(area / (L x W)).
double surfaceBoards(bool cutting, bool emptySurface, double x, double y, double area,
                     double boardLength, double boardWidth, i18n::Lang lang,
                     const CuttingInputNames &names, const QString &countName);

// The totals that follow from the boards: the board count for each material,
// UD27 = Ceil(UD27 base), battens = the frame's total length in 3 m pieces, clamps
// K = Int(boards x L / s) (one per crossing of a board with a row) for clamp
// screws, clamps and nails, dowel-screws = Ceil(dowel base). q's CD60 counts must
// be set. Returns K.
struct TotalsInputNames {
    QString frame;  // a frame count out of range
    QString boards; // a board or clamp count out of range
    QString step;   // the batten spacing s
};
double addBoardTotals(MaterialQuantities &q, double boards, double ud27Base, double dowelBase,
                      double boardLength, double step, i18n::Lang lang,
                      const TotalsInputNames &names);

// The report of a cladding calculation and its slotList, the layout the ceiling and
// the single wall share: title, ceiling profiles, recommendation for the chosen
// material and frame, the short-board warning, wall profile, boards, battens,
// fixings, footer. Each material's slot follows its section, in the order 1, 2,
// 3, 4, 5, 6, 7, 9, 8, 14, 13, 10, 12, 11, with the quantity as it stands.

// The lines of a text key of one calculator's table (split at "\n"; empty for
// Lang::None). The keys are those of the room's table, plus "boardTooShort".
using ReportLinesFn = QStringList (*)(const char *key, i18n::Lang lang);

// Where the blank line in front of a fixing section goes.
enum class SectionBlank {
    WithSection,   // with the section, in every language
    RussianAlways, // Russian: always, even without the section; otherwise with it
    RussianOnly,   // with the section, in Russian only
};

struct CladdingReportLayout {
    ReportLinesFn lines = nullptr;
    SectionBlank frameScrewsBlank = SectionBlank::WithSection;
    SectionBlank clampScrewsBlank = SectionBlank::WithSection;
};

struct CladdingReportValues {
    double side1 = 0; // first side of the title, (1.2)
    double side2 = 0; // second side of the title, (1.2)
    double boardLength = 0;
    double boardWidth = 0; // metres; shown in centimetres
    double materialCode = 0;
    double frameCode = 0;
    bool boardTooShort = false;
    QString dateText;
    QString timeText;
};

// Writes into state what every cladding calculation leaves for the drawing:
// StripQuantities, ClampQuantities[0..2], the three nail counts and DrawingMode
// when set.
void applyBoardAndNailResults(const std::array<double, 4> &stripQuantities,
                              const std::array<double, 3> &clampQuantities, double ceilingNails,
                              double wallNails, double shortWallNails,
                              std::optional<int> drawingMode, SharedState &state);

// Appends the report lines to report and the slotList to slotList.
void writeCladdingReport(const CladdingReportLayout &layout, const CladdingReportValues &values,
                         const MaterialQuantities &q, i18n::Lang lang, QStringList &report,
                         std::vector<SlotValue> &slotList);

} // namespace stavex::calc
