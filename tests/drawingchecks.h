#pragma once

// Pixel checks of the drawing tests.

#include "drawing/canvas.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace stavex::test {

// True when every pixel of rect is white.
inline bool blank(const QImage &img, const QRect &rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// True when img shows exactly text's cell at (x, y), as the canvas draws it.
inline bool showsText(const QImage &img, int x, int y, const QString &text) {
    QImage ref(img.size(), QImage::Format_RGB32);
    ref.fill(Qt::red);
    QSize cell;
    {
        Canvas c(ref);
        c.textOut(x, y, text);
        cell = c.textSize(text);
    }
    const QRect rect = QRect(QPoint(x, y), cell) & img.rect();
    for (int yy = rect.top(); yy <= rect.bottom(); ++yy)
        for (int xx = rect.left(); xx <= rect.right(); ++xx)
            if (img.pixel(xx, yy) != ref.pixel(xx, yy))
                return false;
    return !rect.isEmpty();
}

} // namespace stavex::test
