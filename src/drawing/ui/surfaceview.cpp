#include "drawing/ui/surfaceview.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

namespace stavex {

SurfaceView::SurfaceView(const QString &name, bool stretch, QWidget *parent)
    : QWidget(parent), m_stretch(stretch) {
    setObjectName(name);
    // The view paints every pixel of its area itself, so what lies under it is not
    // painted first: a drawing several thousand pixels across is shown in one pass.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a picture the view is hidden: it neither covers what lies under it
    // nor takes its clicks.
    hide();
}

void SurfaceView::setSurface(const QImage &surface) {
    m_surface = surface;
    setHidden(m_surface.isNull());
    update();
}

void SurfaceView::resetSurface() {
    m_surface = QImage();
    hide();
}

void SurfaceView::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    QRect drawn;
    // A bitmap of a high-density screen is shown at its device-independent size,
    // pixel for pixel on that screen.
    const QSize own = m_surface.deviceIndependentSize().toSize();
    if (!m_surface.isNull() && !m_stretch) {
        drawn = QRect(QPoint(0, 0), own);
        painter.drawImage(QPoint(0, 0), m_surface);
    } else if (!m_surface.isNull() && own == size()) {
        drawn = rect();
        painter.drawImage(QPoint(0, 0), m_surface);
    } else if (!m_surface.isNull()) {
        drawn = QRect(QPoint(0, 0), own.scaled(size(), Qt::KeepAspectRatio));
        if (!drawn.isEmpty()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(drawn, m_surface);
        }
    }
    // Where there is no picture the window's background shows.
    for (const QRect &rest : QRegion(event->rect()) - drawn)
        painter.fillRect(rest, palette().window());
}

void SurfaceView::contextMenuEvent(QContextMenuEvent *event) {
    if (m_popup)
        m_popup->exec(event->globalPos());
}

} // namespace stavex
