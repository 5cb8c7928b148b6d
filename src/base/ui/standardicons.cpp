#include "base/ui/standardicons.h"

#include <QImageReader>
#include <QWidget>

#include <initializer_list>

namespace stavex {

namespace {

struct StyleIcon {
    QStyle::StandardPixmap which;
    const char *themeName; // the icon theme's name the style looks for first
    const char *picture;   // Qt's own pictures: <picture>-<size>.png
    std::initializer_list<int> sizes;
};

const StyleIcon kStyleIcons[] = {
    {QStyle::SP_DialogHelpButton, "help-contents", "standardbutton-help", {16, 32, 128}},
    {QStyle::SP_TrashIcon, "user-trash", "trash", {16, 32, 128}},
    {QStyle::SP_FileDialogDetailedView, "view-list-details", "viewdetailed", {16, 32, 128}},
    {QStyle::SP_DirHomeIcon, "user-home", "dirclosed", {16, 32, 128}},
    {QStyle::SP_ComputerIcon, "computer", "computer", {16}},
};

const StyleIcon *styleIcon(QStyle::StandardPixmap which) {
    for (const StyleIcon &icon : kStyleIcons) {
        if (icon.which == which)
            return &icon;
    }
    return nullptr;
}

} // namespace

QIcon standardIcon(const QWidget &widget, QStyle::StandardPixmap which) {
    QStyle *style = widget.style();
    const StyleIcon *known = styleIcon(which);
    if (!known || style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        (!QIcon::themeName().isEmpty() && QIcon::hasThemeIcon(QLatin1String(known->themeName))))
        return style->standardIcon(which, nullptr, &widget);
    // The style picks the smallest picture at least as large as asked for: the
    // 128 pixel one (the slowest to read) only on a screen of more than one
    // device pixel per pixel, where the windows' icons are asked for above 32.
    const bool large = widget.devicePixelRatioF() > 1.0;
    QIcon icon;
    for (int size : known->sizes) {
        if (size > 32 && !large)
            continue;
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(QLatin1String(known->picture))
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (picture.isNull()) // another Qt: the style knows its pictures
            return style->standardIcon(which, nullptr, &widget);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace stavex
