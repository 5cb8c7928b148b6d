#pragma once

#include "base/sharedstate.h"
#include "drawing/canvas.h"
#include "i18n/texts.h"

#include <QRect>
#include <QString>

#include <optional>

namespace stavex::drawing {

// One panel of a drawing: P x Q pixels with its top-left corner at (50, y0 + 50).
// bottom is the y of its bottom edge (y0 + Round(Q + 50), or as the drawing says).
struct Panel {
    double P = 0;
    double Q = 0;
    int y0 = 0;
    int bottom = 0;

    int top() const { return y0 + 50; }
    int right() const;   // Round(P + 50)
    int columnX() const; // Round(P + 60) + 50, the quantity column
    bool hasArea() const { return P != 0 && Q != 0; }
};

// A panel of width metres by height metres at offset y0, its bottom at y0 + Round(Q + 50).
Panel makePanel(double widthMetres, double heightMetres, int y0);

// What a panel's quantity column shows, values as they are written (already rounded
// where the drawing rounds them). An empty optional leaves its three rows empty.
struct ColumnRows {
    double boardWidth = 0;  // metres
    double boardLength = 0; // metres
    double boardCount = 0;
    double cd60x4 = 0;
    double cd60x3 = 0;
    std::optional<double> ud27x3;
    double hangers = 0;
    double nails = 0;  // the nail rows when not zero,
    double screws = 0; // else the screw rows
    std::optional<double> area;
};

// The board row and the piece counts of a wall panel, as the calculators leave them.
struct WallCounts {
    double strips;
    double cd60x4;
    double cd60x3;
    double ud27x3;
    double hangers;
    double nails;
    double screws;
};

// A wall's column: the shared board size, UD27 rows only when there are UD27
// profiles (rounded to hundredths), hangers rounded to a whole number.
ColumnRows wallColumn(const SharedState &state, const WallCounts &counts);
// A ceiling's column from the ceiling counts of the state: UD27 rounded to
// hundredths, and the area rows (length x width) when width is 3.2 m or more.
ColumnRows ceilingColumn(const SharedState &state, double strips, double length, double width);

// The pieces every drawing is made of, in the drawings' shared conventions: 1-pixel
// lines that return the pen to black, Times New Roman 10 texts, labels only for a
// language that has texts.
class PanelPainter {
public:
    PanelPainter(Canvas &canvas, i18n::Lang lang);

    // Label text of key, or an empty string for a language without texts.
    QString text(const char *key) const;
    // A horizontal (angle 0) or upward (angle 90) text; nothing when text is empty.
    void label(int x, int y, const QString &text, float angle = 0);

    // The 2-pixel outline; the top edge starts at topStartX (49 or 50).
    void outline(const Panel &panel, int topStartX);
    // Joints, orange: rule A over P with step stepPx, at x = Round(step k + 50), y1..y2.
    void joints(const Panel &panel, long double stepPx, int y1, int y2);
    // Horizontal lines of colour from x = 50 to the right edge, count of them at
    // y = y0 + Round(step k + offset).
    void rows(const Panel &panel, const QColor &color, long double count, long double stepPx,
              long double offset);
    // Splices, red: rule A over Q with step stepPx, at y = y0 + Round(step k + 50).
    void splices(const Panel &panel, long double stepPx);
    // Supports every 3 m (spacing 3.0) or 1.5 m (spacing 1.5), from the top to the
    // bottom edge, each followed by its fixing marks (rule B over Q).
    void supports(const Panel &panel, double spacing);
    // Wall battens: the whole part of Q / 50, 60 or 70 by index 1, 2 or 3, at
    // y = y0 + Round(100 b k + 30).
    void wallBattens(const Panel &panel, double battenStep, double battenIndex);
    // Title, dimension lines and height text; titleShift is -25 (or -50 on a wall).
    void dimensions(const Panel &panel, const QString &title, int titleShift);
    // The horizontal dimension line of a panel and its two end ticks.
    void topDimensionLine(const Panel &panel);
    // The board-width label: a line from (110, 74) to (27, 74) and the width in cm.
    void boardWidthLabel(double boardWidth, int textY);
    // The quantity column; its first heading row at y0 + firstRow. Returns the
    // rectangle its texts cover (empty for a language without texts).
    QRect column(const Panel &panel, int firstRow, const ColumnRows &rows);
    // Two hint lines at x = 50, from y on, or from under column where at y they
    // would run into it.
    void note(int y, const char *key1, const char *key2, const QRect &column);
    // y, or kTextGap under clear where area moved down to y would overlap it.
    static int below(int y, const QRect &area, const QRect &clear);
    // Space left between texts that follow each other.
    static constexpr int kTextGap = 10;

private:
    void coloredLine(const QColor &color, int x1, int y1, int x2, int y2);
    QRect cellsSince(std::size_t first) const;
    void group(int x, int y, const char *heading, const char *kind, double count);

    Canvas &m_canvas;
    i18n::Lang m_lang;
};

} // namespace stavex::drawing
