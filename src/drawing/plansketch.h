#pragma once

#include "i18n/texts.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

namespace stavex::drawing {

// The room plan window's sketch and labels, as plain values that
// the room, wall and ceiling calculators compute and TForm3 shows.

enum class PlanColor { Black, White, Red, Green, Orange };

// Black, white, red RGB(236,0,0), green RGB(23,119,23), orange RGB(255,191,0).
QRgb planRgb(PlanColor color);

// One drawing step on the sketch's persistent bitmap (321 x 289 pixels).
// Rectangle: outline in color (the pen), inside filled white (the brush); its
//   corners are (x1, y1) and (x2, y2), the outline covers x1 … x2 - 1, y1 … y2 - 1.
// Fill: the pixels x1 … x2 - 1, y1 … y2 - 1 in color.
// Line: from (x1, y1) towards (x2, y2), end point excluded; horizontal or vertical.
struct SketchOp {
    enum class Kind { Rectangle, Fill, Line };
    Kind kind = Kind::Line;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    PlanColor color = PlanColor::Black;

    bool operator==(const SketchOp &o) const {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 &&
               color == o.color;
    }
};
using Sketch = std::vector<SketchOp>;

constexpr int kSketchWidth = 321;
constexpr int kSketchHeight = 289;

// Sketch elements, appended to sketch.
void addFrame(Sketch &sketch);                           // element 1
void addWindow(Sketch &sketch);                          // element 2
void addDoor(Sketch &sketch);                            // element 3
void addFirstWallLines(Sketch &sketch, bool withWindow); // element 4
void addSecondWallLines(Sketch &sketch, bool withDoor);  // element 5
// Element 6: green ceiling rows for the row count n; step = Int(50 / n), so
// n = 0 raises CalcError naming input. The first row is drawn even when n < 1.
// Rows that fall on the same pixel row or outside the bitmap are not repeated.
void addCeilingRows(Sketch &sketch, double n, i18n::Lang lang, const QString &input);
// Element 7: orange board joints for the joint count m; step2 = Int(100 / m), so
// m = 0 raises CalcError naming input. None when Round(m) < 1.
void addBoardJoints(Sketch &sketch, double m, i18n::Lang lang, const QString &input);

// The room calculation's fixed part (drawn before the quantities): element 1; 2 when the
// window area is not 0; 3 when the door area is not 0; when the height is not 0,
// 4 and 5 with or without the openings.
Sketch roomFixedSketch(double windowArea, double doorArea, double roomHeight);

// The wall calculation's sketch in two steps: 1, 2 and 6 with n = 5 first; then
// 7 with the joint count m (gap count of CeilingLength by RoomStripWidth, computed
// by the caller) and 5 without door.
void addWallPlanStart(Sketch &sketch);
void addWallPlanJoints(Sketch &sketch, double jointCount, i18n::Lang lang, const QString &input);

// The ceiling calculation's fixed part: 1, 2, 3, 4 with window, 5 with door
// (rows and joints follow from the ceiling's own values).
Sketch ceilingFixedSketch();

// Draws the steps onto image (the persistent bitmap) in order. An image with a
// device pixel ratio gets that many pixels per unit: a step of one unit is as
// many pixels wide.
void paintSketch(QImage &image, const Sketch &sketch);

// The sketch's persistent bitmap at a screen's density: kSketchWidth x
// kSketchHeight units, each ratio x ratio pixels (the bitmap records the ratio;
// a ratio makeSurface refuses gives one pixel a unit), white at first.
// Nothing clears it; every sketch is drawn over the ones before. It keeps the
// steps whose pixels later steps have not painted over, so that at another ratio
// it is drawn again from them, as sharp as ever.
class SketchBitmap {
public:
    explicit SketchBitmap(qreal ratio = 1.0);

    void paint(const Sketch &sketch);
    // Draws everything again at ratio, when that differs from the bitmap's;
    // whether it did.
    bool setRatio(qreal ratio);
    const QImage &image() const { return m_image; }
    // The steps kept for drawing again.
    const Sketch &kept() const { return m_kept; }

private:
    qreal m_ratio;
    QImage m_image;
    Sketch m_kept;
};

// Dimension labels of the plan (Label2, Label4, Label7, Label8, Label9, Label18,
// Label19), numbers as the windows show them.
struct PlanDimensionLabels {
    QString Label2;
    QString Label4;
    QString Label7;
    QString Label8;
    QString Label9;
    QString Label18;
    QString Label19;
};

// Label2 := side2 + " м", Label4 := side4 + " м", Label7 := "h = " + height + " м",
// Label8 := "L = " + length8 + " м", Label9 := "L = " + length9 + " м",
// Label18 := boardWidth x 100 + " см", Label19 := boardLength + " м".
// std::nullopt for a language without texts (the labels keep their texts).
std::optional<PlanDimensionLabels> planDimensionLabels(i18n::Lang lang, double side2, double side4,
                                                       double height, double length8,
                                                       double length9, double boardWidth,
                                                       double boardLength);

// Count labels, after the material and frame table.
struct PlanCountLabels {
    std::optional<QString> Label20; // absent when the material code is not 1, 2 or 3
    QString Label21;                // UD27 + " шт x3м"
    QString Label22;                // CD60 3 m + " шт x3м"
    QString Label24;                // CD60 4 m + " шт x4м"
    QString Label23;                // battens + " шт"
};

std::optional<PlanCountLabels> planCountLabels(i18n::Lang lang, double materialCode,
                                               double plasticBoards, double mdfBoards,
                                               double woodenBoards, double ud27, double cd60x3,
                                               double cd60x4, double battens);

// The cutting indicator Label26: its text and its hint (the hint is shown).
struct PlanCuttingIndicator {
    QString text;
    QString hint;
};

std::optional<PlanCuttingIndicator> planCuttingIndicator(i18n::Lang lang, bool cutting);

// Everything one calculation writes into the plan window, in the order the
// window applies it: dimension labels, sketch, cutting indicator, counts,
// StaticText1. An absent member leaves the window's value as it was.
struct PlanUpdate {
    std::optional<PlanDimensionLabels> dimensions;
    Sketch sketch;
    std::optional<PlanCuttingIndicator> cutting;
    std::optional<PlanCountLabels> counts;
    std::optional<QString> staticText1; // an empty string empties it
    bool show = false;                  // show the window (the graphics option)
};

} // namespace stavex::drawing
