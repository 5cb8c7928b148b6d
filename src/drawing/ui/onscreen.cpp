#include "drawing/ui/onscreen.h"

#include "drawing/drawingsizes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

QPoint onScreen(const QWidget &window, const QPoint &topLeft) {
    const QScreen *where = QGuiApplication::screenAt(topLeft);
    if (!where)
        where = window.screen();
    if (!where)
        return topLeft;
    const QRect free = where->availableGeometry();
    const QSize outer = window.size() + frameExtraOf(window);
    return drawing::placeWindow(free, topLeft, outer.boundedTo(free.size())).topLeft();
}

} // namespace stavex
