#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

class QWidget;

namespace stavex {

// The frame's extra size around a window's client area: its own once the window
// manager has framed it, before that the one of another window shown (none: no
// frame).
QSize frameExtraOf(const QWidget &window);

// Where a window asked to stand at topLeft (its frame's top-left, screen
// coordinates) goes so that all of it lies on the free area of the screen there:
// topLeft itself when it fits, else moved left and up as far as needed. A window
// that would cover keepClear there (screen coordinates; empty: nothing) stands
// beside it or under it instead, as far as the screen has room.
QPoint onScreen(const QWidget &window, const QPoint &topLeft, const QRegion &keepClear = QRegion());

// Shows window with its frame's top-left at offset from anchor's, moved left
// and up as far as needed for all of it to lie on the free area of the screen
// (made smaller where the screen is).
void showNear(QWidget &window, const QWidget &anchor, const QPoint &offset);

} // namespace stavex
