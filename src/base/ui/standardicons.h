#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace stavex {

// The style's standard icon `which` for widget. For the icons the windows show
// at start (help, bin, detailed view, home, computer) under the Fusion style
// without an icon theme that has them, the icon is made from Qt's own pictures
// read as PNG: asking the style would make Qt guess each picture's format,
// which loads every image format plug-in and its libraries. The pixels are the
// style's own up to 32 pixels a side (the windows show them at 20 to 24).
QIcon standardIcon(const QWidget &widget, QStyle::StandardPixmap which);

} // namespace stavex
