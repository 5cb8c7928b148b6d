#pragma once

#include "base/rounding.h"
#include "calc/calcresult.h"
#include "calc/materialtable.h"
#include "i18n/texts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace stavex::calc {

// What the room, ceiling and single wall calculations share: the checks on what
// they keep, the material table with the counts the drawing keeps, the plan's
// count labels and the drawing window. The ceiling and the single wall also share
// the boards of one surface, the totals that follow from the boards, and the
// report layout.

// A whole-number quantity as it is stored. A value that is not finite or lies
// outside the int range raises CalcError naming input.
double checkedCount(long double value, i18n::Lang lang, const QString &input);

// The checks of a calculation in its language: a value as it is stored, a count
// and a division, each naming the input at fault.
class CheckedCalculation {
protected:
    explicit CheckedCalculation(const QString &languageCode) : lang(i18n::langOf(languageCode)) {}

    double store(long double v, const QString &name) const { return checkedStore(v, lang, name); }
    double count(long double v, const QString &name) const { return checkedCount(v, lang, name); }
    long double div(long double n, long double d, const QString &name,
                    const QString &rangeName = QString()) const {
        return checkedDiv(n, d, lang, name, rangeName);
    }
    // Rows spacing apart must leave at least one (rowCount) inside side (metres);
    // otherwise the plan has none and the calculation stops, naming the side and
    // the spacing (spacingName empty: the fixed profile spacing).
    void requireRow(double rowCount, double side, double spacing, const QString &sideName,
                    const QString &spacingName) const;
    // Boards of width lie along side; with no joint between them (jointCount 0)
    // the board is at least as wide as the side, and the stop names the board.
    void requireJoint(double jointCount, double width, double side, const QString &widthName,
                      const QString &sideName) const;

    const i18n::Lang lang;

private:
    QString metresText(double metres) const;
};

// Applies the material and frame table to q and keeps for the drawing the board,
// batten and clamp counts as the table leaves them.
void applyMaterialTableForDrawing(double materialCode, double frameCode, MaterialQuantities &q,
                                  BoardAndNailResults &drawing);

// The plan's count labels of the quantities q.
std::optional<drawing::PlanCountLabels> planCountsOf(i18n::Lang lang, double materialCode,
                                                     const MaterialQuantities &q);

// With the graphics option: the plan and the drawing window are shown, the
// drawing in drawingMode.
void showPlanAndDrawing(int drawingMode, CalcOutput &result, BoardAndNailResults &drawing);

// The drawing window's client size for a surface a x b (see SizedCalcOutput).
void sizeDrawingWindow(double a, double b, i18n::Lang lang, const QString &nameA,
                       const QString &nameB, SizedCalcOutput &result);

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
    QString frame;       // a frame count out of range
    QString boards;      // a board count out of range
    QString step;        // the batten spacing s
    QString boardLength; // L, when a long board makes the clamp count out of range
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

// Appends the report lines to report and the slotList to slotList.
void writeCladdingReport(const CladdingReportLayout &layout, const CladdingReportValues &values,
                         const MaterialQuantities &q, i18n::Lang lang, QStringList &report,
                         std::vector<SlotValue> &slotList);

} // namespace stavex::calc
