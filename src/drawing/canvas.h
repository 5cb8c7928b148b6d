#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace stavex {

// A drawing surface in the manner of a persistent bitmap canvas: a pen (colour and
// width), a brush, a font with an escapement, and the few operations the drawings
// need. It paints onto a QImage owned by the caller; the image keeps everything
// drawn on it. A null image makes every operation a no-op.
//
// Lines parallel to an axis are laid on whole pixels: a pen n pixels wide covers
// n rows (or columns) from the line's coordinate minus n / 2, and both end points
// are drawn. Coordinates far outside the image are cut to its neighbourhood, so a
// line of any length costs no more than one across the image.
//
// An image with a device pixel ratio above 1 (a surface for a high-density screen)
// is drawn on in the same coordinates, which are then the image's device-independent
// pixels: texts are laid out at the image's full resolution, a 1-pixel line is one
// device pixel wide in the middle of its design pixel, and a wider pen grows with
// the ratio.
//
// Every text drawn is remembered with its cell, also on a null image, so that a
// drawing made on null images tells where its texts would lie.
class Canvas {
public:
    explicit Canvas(QImage &surface);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    const QImage &surface() const { return m_surface; }
    // The surface's size in the drawing's coordinates.
    QSize size() const { return m_size; }
    // The cells of the texts drawn so far, in the drawing's coordinates (a turned
    // text by the rectangle its cell covers).
    const std::vector<QRect> &textCells() const { return m_textCells; }

    void setPenColor(const QColor &color) { m_penColor = color; }
    QColor penColor() const { return m_penColor; }
    void setPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }
    int penWidth() const { return m_penWidth; }
    void setBrushColor(const QColor &color) { m_brushColor = color; }

    // Font by name and size in points (at 96 pixels per inch, size 10 is 13 pixels).
    void setFont(const QString &family, int pointSize);
    void setBold(bool bold);
    // Escapement in tenths of a degree, counter-clockwise.
    void setEscapement(int tenths) { m_escapement = tenths; }
    int escapement() const { return m_escapement; }

    void line(int x1, int y1, int x2, int y2);
    // Outline with the pen, inside filled with the brush; corners (x1, y1), (x2, y2).
    void rectangle(int x1, int y1, int x2, int y2);
    void fillRect(int x1, int y1, int x2, int y2);

    // Text on an opaque white cell whose top-left corner is (x, y); with an
    // escapement the cell turns about that corner (at 90 degrees the text runs
    // upwards from (x, y) and stands to the right of it). The text is black.
    void textOut(int x, int y, const QString &text);
    // Width and height of the cell textOut would fill, before any turn.
    QSize textSize(const QString &text) const;

    // A picture at its own size with its top-left corner at (x, y).
    void draw(int x, int y, const QImage &picture);
    // Source-over blending of picture scaled into target, with the picture's own
    // (premultiplied) alpha and a constant opacity 0..255.
    void alphaBlend(const QImage &picture, const QRect &target, int opacity);

private:
    void axisLine(int x1, int y1, int x2, int y2);

    QImage &m_surface;
    QSize m_size;
    qreal m_ratio = 1.0;
    std::unique_ptr<QPainter> m_painter;
    std::vector<QRect> m_textCells;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    QColor m_brushColor = Qt::white;
    QFont m_font;
    int m_escapement = 0;
};

// Turns the canvas font to angle degrees: the escapement becomes the angle times
// ten, truncated to whole tenths. The drawings call it with 0 before horizontal
// texts and with 90 before vertical ones.
void CanvasSetAngle(Canvas &canvas, float degrees);

} // namespace stavex
