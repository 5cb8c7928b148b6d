/*
 * Draws a push button as a link. paintEvent takes over all the painting: the style's button panel
 * appears only while the button is hovered, pressed or focused, then come the arrow icon and the
 * wrapped text beside it. The constructor prepares this with the flat look and hover tracking.
 */
#include "online/ui/linkbutton.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace stavex {

LinkButton::LinkButton(const QString &name, QWidget *parent) : QPushButton(parent) {
    setObjectName(name);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint on enter and leave, so that the panel in paintEvent comes and goes with the
    // mouse.
    setAttribute(Qt::WA_Hover);
}

void LinkButton::paintEvent(QPaintEvent *) {
    constexpr int kMargin = 4;
    constexpr int kArrow = 20;
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus))
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    const QRect textArea = rect().adjusted(kMargin * 2 + kArrow, kMargin, -kMargin, -kMargin);
    // Where the designed font is wider than the button, the text gets smaller
    // until its longest word fits.
    QFont textFont = font();
    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto widest = [&words](const QFont &f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (const QString &word : words)
            width = std::max(width, metrics.horizontalAdvance(word));
        return width;
    };
    // Goes down a pixel at a time and stops at 8, even if a word is still too wide.
    while (textFont.pixelSize() > 8 && widest(textFont) > textArea.width())
        textFont.setPixelSize(textFont.pixelSize() - 1);
    painter.setFont(textFont);

    const QIcon arrow = style()->standardIcon(QStyle::SP_CommandLink, nullptr, this);
    const int lineHeight = QFontMetrics(textFont).height();
    const int arrowTop = kMargin + std::max(0, (lineHeight - kArrow) / 2);
    arrow.paint(&painter, QRect(kMargin, arrowTop, kArrow, kArrow));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace stavex
