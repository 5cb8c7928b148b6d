#pragma once

#include <QImage>
#include <QWidget>

class QMenu;

namespace stavex {

// An image control that shows a persistent bitmap. The bitmap is made when it is
// first drawn on and keeps what is drawn until it is reset; the control is shown
// only while it holds one. With stretch on, the
// bitmap is scaled to fit the control, keeping its proportions; otherwise it is
// shown at its own size from the top-left corner and cut at the control's edges.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(const QString &name, bool stretch, QWidget *parent = nullptr);

    QImage &surface() { return m_surface; }
    const QImage &surface() const { return m_surface; }
    void setSurface(const QImage &surface);
    void resetSurface();

    // The pop-up menu shown on a right click (not owned).
    void setPopupMenu(QMenu *menu) { m_popup = menu; }
    QMenu *popupMenu() const { return m_popup; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage m_surface;
    bool m_stretch;
    QMenu *m_popup = nullptr;
};

} // namespace stavex
