#include "drawing/ui/surfaceview.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace stavex {

SurfaceView::SurfaceView(const QString &name, bool stretch, QWidget *parent)
    : QWidget(parent), m_stretch(stretch) {
    setObjectName(name);
}

void SurfaceView::setSurface(const QImage &surface) {
    m_surface = surface;
    update();
}

void SurfaceView::resetSurface() {
    m_surface = QImage();
    update();
}

void SurfaceView::paintEvent(QPaintEvent *) {
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    if (!m_stretch) {
        painter.drawImage(QPoint(0, 0), m_surface);
        return;
    }
    const QSize fitted = m_surface.size().scaled(size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), fitted), m_surface);
}

void SurfaceView::contextMenuEvent(QContextMenuEvent *event) {
    if (m_popup)
        m_popup->exec(event->globalPos());
}

} // namespace stavex
