#include "base/ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QtMath>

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

NarrowList::NarrowList(QWidget *parent) : QComboBox(parent) {
    setMinimumContentsLength(7);
}

// As Qt sizes a list that is to show its minimum contents length and room for
// an icon: that many capital X, the icon and its gap, at least the
// placeholder, and the style's frame and arrow around them.
QSize NarrowList::narrowSize() const {
    const QFontMetrics &metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize size(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                   icon.width() + 4,
               0);
    if (!placeholderText().isEmpty())
        size.setWidth(qMax(size.width(), metrics.boundingRect(placeholderText()).width()));
    size.setHeight(qMax(qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QSize NarrowList::sizeHint() const {
    return sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon ? QComboBox::sizeHint()
                                                                       : narrowSize();
}

QSize NarrowList::minimumSizeHint() const {
    return sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon
               ? QComboBox::minimumSizeHint()
               : narrowSize();
}

void NarrowList::showEvent(QShowEvent *event) {
    // Before the base class: a list that has never been shown and still sizes
    // to its contents would forget its size there.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    QComboBox::showEvent(event);
}

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QPushButton *makeButton(const QString &objectName, QWidget *parent) {
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    return button;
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

void markField(QLineEdit *edit, const char *property, const QString &reason) {
    const bool marked = !reason.isEmpty();
    edit->setToolTip(reason);
    // The frame is drawn again only when the mark comes or goes. A field carries
    // its style sheet only while marked: a sheet makes Qt parse it, and style and
    // paint the field through it.
    if (edit->property(property).toBool() != marked) {
        edit->setProperty(property, marked);
        edit->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 2px solid #d00000; }")
                                   : QString());
    }
}

QComboBox *makeList(const QString &objectName, const QStringList &items, const QString &placeholder,
                    const QString &hint, QWidget *parent) {
    auto *list = new NarrowList(parent);
    list->setObjectName(objectName);
    list->addItems(items);
    list->setPlaceholderText(placeholder);
    list->setCurrentIndex(-1);
    list->setToolTip(hint);
    return list;
}

QCheckBox *makeCheck(const QString &objectName, const QString &text, QWidget *parent) {
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace stavex
