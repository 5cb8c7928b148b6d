#include "drawing/canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace stavex {

namespace {

// Lines are cut to this margin around the image: nothing beyond it can show.
constexpr int kMargin = 64;

int clampTo(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

} // namespace

Canvas::Canvas(QImage &surface)
    : m_surface(surface), m_size(surface.deviceIndependentSize().toSize()),
      m_ratio(surface.isNull() ? 1.0 : surface.devicePixelRatio()) {
    if (!m_surface.isNull())
        m_painter = std::make_unique<QPainter>(&m_surface);
    setFont(QStringLiteral("Times New Roman"), 10);
}

Canvas::~Canvas() = default;

void Canvas::setFont(const QString &family, int pointSize) {
    const bool bold = m_font.bold();
    m_font = QFont(family);
    // Sizes are in points at 96 pixels per inch, whatever resolution the image records.
    m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    m_font.setBold(bold);
}

void Canvas::setBold(bool bold) {
    m_font.setBold(bold);
}

void Canvas::axisLine(int x1, int y1, int x2, int y2) {
    const int w = m_size.width();
    const int h = m_size.height();
    const int half = m_penWidth / 2;
    QRect cells;
    if (y1 == y2) {
        int a = clampTo(std::min(x1, x2), -kMargin, w + kMargin);
        int b = clampTo(std::max(x1, x2), -kMargin, w + kMargin);
        const int top = y1 - half;
        if (top + m_penWidth <= 0 || top >= h)
            return;
        cells = QRect(a, top, b - a + 1, m_penWidth);
    } else {
        int a = clampTo(std::min(y1, y2), -kMargin, h + kMargin);
        int b = clampTo(std::max(y1, y2), -kMargin, h + kMargin);
        const int left = x1 - half;
        if (left + m_penWidth <= 0 || left >= w)
            return;
        cells = QRect(left, a, m_penWidth, b - a + 1);
    }
    if (m_ratio == 1.0) {
        m_painter->fillRect(cells, m_penColor);
        return;
    }
    // In device pixels: the length covers its design pixels whole; the width is
    // one device pixel for a 1-pixel pen, else the pen's width scaled.
    const auto across = [&](int start, int width) {
        if (width == 1) {
            const qreal middle = std::floor((start + 0.5) * m_ratio);
            return std::pair<qreal, qreal>(middle, middle + 1);
        }
        return std::pair<qreal, qreal>(std::round(start * m_ratio),
                                       std::round((start + width) * m_ratio));
    };
    const auto along = [&](int start, int length) {
        return std::pair<qreal, qreal>(std::floor(start * m_ratio),
                                       std::ceil((start + length) * m_ratio));
    };
    const bool horizontal = y1 == y2;
    const auto [x0, xEnd] =
        horizontal ? along(cells.x(), cells.width()) : across(cells.x(), cells.width());
    const auto [yStart, yEnd] =
        horizontal ? across(cells.y(), cells.height()) : along(cells.y(), cells.height());
    // The painter works in the drawing's coordinates; these edges fall on device pixels.
    m_painter->fillRect(
        QRectF(x0 / m_ratio, yStart / m_ratio, (xEnd - x0) / m_ratio, (yEnd - yStart) / m_ratio),
        m_penColor);
}

void Canvas::line(int x1, int y1, int x2, int y2) {
    if (!m_painter)
        return;
    // A line from a point to itself has no length and draws nothing.
    if (x1 == x2 && y1 == y2)
        return;
    if (x1 == x2 || y1 == y2) {
        axisLine(x1, y1, x2, y2);
        return;
    }
    QPen pen(m_penColor);
    pen.setWidth(m_penWidth);
    if (m_ratio != 1.0 && m_penWidth == 1)
        pen.setCosmetic(true);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(pen);
    m_painter->drawLine(x1, y1, x2, y2);
}

void Canvas::fillRect(int x1, int y1, int x2, int y2) {
    if (!m_painter)
        return;
    const int w = m_size.width();
    const int h = m_size.height();
    const int left = clampTo(std::min(x1, x2), -kMargin, w + kMargin);
    const int right = clampTo(std::max(x1, x2), -kMargin, w + kMargin);
    const int top = clampTo(std::min(y1, y2), -kMargin, h + kMargin);
    const int bottom = clampTo(std::max(y1, y2), -kMargin, h + kMargin);
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), m_brushColor);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    fillRect(x1, y1, x2, y2);
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2) - 1;
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2) - 1;
    line(left, top, right, top);
    line(left, bottom, right, bottom);
    line(left, top, left, bottom);
    line(right, top, right, bottom);
}

QSize Canvas::textSize(const QString &text) const {
    // Measuring lays the text out twice; the drawings write the same few hundred
    // texts on every activation, so their cells are kept (GUI thread only).
    static QHash<QString, QSize> known;
    const QString key = m_font.key() + QChar(0x1f) + text;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // The cell covers the advance and the line height, and any ink that overhangs
    // them, so that drawing a text again over itself changes nothing.
    const QFontMetrics metrics(m_font);
    const QRect ink = metrics.boundingRect(text).translated(0, metrics.ascent());
    const QRect cell =
        QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()) | ink.adjusted(0, 0, 1, 1);
    const QSize size(cell.right() + 1, cell.bottom() + 1);
    if (known.size() >= 4096)
        known.clear();
    known.insert(key, size);
    return size;
}

void Canvas::textOut(int x, int y, const QString &text) {
    if (text.isEmpty())
        return;
    const QSize size = textSize(text);
    const QTransform turn = QTransform::fromTranslate(x, y).rotate(-m_escapement / 10.0);
    m_textCells.push_back(turn.mapRect(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect());
    if (!m_painter)
        return;
    const QFontMetrics metrics(m_font);
    m_painter->save();
    m_painter->translate(x, y);
    m_painter->rotate(-m_escapement / 10.0);
    m_painter->fillRect(QRect(QPoint(0, 0), size), Qt::white);
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    m_painter->drawText(QPoint(0, metrics.ascent()), text);
    m_painter->restore();
}

void Canvas::draw(int x, int y, const QImage &picture) {
    if (!m_painter || picture.isNull())
        return;
    m_painter->drawImage(QPoint(x, y), picture);
}

void Canvas::alphaBlend(const QImage &picture, const QRect &target, int opacity) {
    if (!m_painter || picture.isNull() || target.isEmpty())
        return;
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setOpacity(clampTo(opacity, 0, 255) / 255.0);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(target, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    m_painter->restore();
}

void CanvasSetAngle(Canvas &canvas, float degrees) {
    const float tenths = degrees * 10.0f;
    canvas.setEscapement(
        std::isfinite(tenths) && std::fabs(tenths) < 3600000.0f ? static_cast<int>(tenths) : 0);
}

} // namespace stavex
