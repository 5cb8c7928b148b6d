#include "drawing/ui/onscreen.h"

#include "drawing/drawingsizes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace stavex {

QSize frameExtraOf(const QWidget &window) {
    const QSize own = window.frameGeometry().size() - window.geometry().size();
    if (window.isVisible() && !own.isNull())
        return own;
    // Until the window manager has framed it, a window's frame is not known.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !other->isWindow())
            continue;
        const QSize frame = other->frameGeometry().size() - other->geometry().size();
        if (!frame.isNull())
            return frame;
    }
    return own;
}

QPoint onScreen(const QWidget &window, const QPoint &topLeft, const QRegion &keepClear) {
    const QScreen *where = QGuiApplication::screenAt(topLeft);
    if (!where)
        where = window.screen();
    if (!where)
        return topLeft;
    const QRect free = where->availableGeometry();
    const QSize outer = (window.size() + frameExtraOf(window)).boundedTo(free.size());
    const QPoint placed = drawing::placeWindow(free, topLeft, outer, keepClear).topLeft();
    if (keepClear.isEmpty())
        return placed;
    // Where the room beside or under keepClear is smaller than the window, the
    // window still lies whole on the screen, over part of what it keeps clear of.
    return drawing::placeWindow(free, placed, outer).topLeft();
}

void showNear(QWidget &window, const QWidget &anchor, const QPoint &offset) {
    window.show();
    const QScreen *where = anchor.screen();
    if (!where)
        return;
    const QRect free = where->availableGeometry();
    const QSize frame = frameExtraOf(window);
    const QSize outer = (window.size() + frame).boundedTo(free.size());
    window.resize(outer - frame);
    const QPoint at = anchor.frameGeometry().topLeft() + offset;
    window.move(std::clamp(at.x(), free.left(), free.right() + 1 - outer.width()),
                std::clamp(at.y(), free.top(), free.bottom() + 1 - outer.height()));
}

} // namespace stavex
