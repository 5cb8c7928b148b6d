#include "base/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace stavex {

GlowButton::GlowButton(const QString &objectName, const QString &text, QWidget *parent)
    : QPushButton(text, parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setColour(QColor(0xE8, 0xEE, 0xF7));
}

void GlowButton::setColour(const QColor &colour) {
    const QColor top = colour.lighter(112);
    const QColor bottom = colour.darker(108);
    const QColor border = colour.darker(140);
    setStyleSheet(QStringLiteral("QPushButton#%1 { border: 1px solid %2; border-radius: 4px;"
                                 " padding: 3px 8px; color: #1c2a3a;"
                                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 %3, stop:1 %4); }"
                                 "QPushButton#%1:hover { border-color: #3d7bd9; }"
                                 "QPushButton#%1:pressed { background: %4; }")
                      .arg(objectName(), border.name(), top.name(), bottom.name()));
}

void GlowButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit mouseDown();
    QPushButton::mousePressEvent(event);
}

ImageButton::ImageButton(const QString &objectName, const QString &hint, QWidget *parent)
    : QLabel(parent) {
    setObjectName(objectName);
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void ImageButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit mouseDown();
    QLabel::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLabel *makeHeading(const QString &objectName, const QString &text, QWidget *parent) {
    QLabel *label = makeLabel(objectName, text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1d4f91;"));
    // A long heading is cut at the pane's edge rather than widening the pane.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLineEdit *makeEdit(const QString &objectName, QWidget *parent, int width) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setFixedWidth(width);
    return edit;
}

QComboBox *makeList(const QString &objectName, const QStringList &items, const QString &placeholder,
                    const QString &hint, QWidget *parent) {
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->addItems(items);
    list->setPlaceholderText(placeholder);
    list->setCurrentIndex(-1);
    list->setToolTip(hint);
    // The page is narrow: the closed list shows the start of long items.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(7);
    return list;
}

QCheckBox *makeCheck(const QString &objectName, const QString &text, QWidget *parent) {
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace stavex
