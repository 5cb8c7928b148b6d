// The installation's pictures, drawn with QPainter: the calculator sketch, the
// price list icon, the five theme icons of the tab set, the window and door of
// the room drawing, and the captions of the room plan window.

#include "datagen.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

namespace stavex::datagen {

namespace {

const QColor kInk(40, 40, 40);
const QColor kDimension(20, 70, 160);
const QColor kWood(222, 190, 140);
const QColor kWoodDark(196, 156, 100);

using Painter = std::function<void(QPainter &)>;

// BMP and JPEG pictures are drawn on white and stored as plain 24-bit colour;
// the tab icons keep their transparency.
bool drawAndSave(const QString &path, const char *format, QSize size, const Painter &paint) {
    const bool icon = qstrcmp(format, "ICO") == 0;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(icon ? QColor(Qt::transparent) : QColor(Qt::white));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    if (!icon)
        image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 92)) {
        std::fprintf(stderr, "cannot encode %s\n", qPrintable(path));
        return false;
    }
    return writeFile(path, bytes);
}

QFont font(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The largest font not above `pixelSize` in which `text` fits into `width`.
QFont fittingFont(const QString &text, int width, int pixelSize, bool bold) {
    QFont f = font(pixelSize, bold);
    while (pixelSize > 6 && QFontMetrics(f).horizontalAdvance(text) > width)
        f = font(--pixelSize, bold);
    return f;
}

void arrowHead(QPainter &p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const double size = 4.0;
    p.drawPolygon(
        QPolygonF{tip, tip - u * size + n * size * 0.45, tip - u * size - n * size * 0.45});
}

// A dimension line with arrows at both ends and its letter beside the middle.
void dimension(QPainter &p, QPointF a, QPointF b, const QString &letter, QPointF labelOffset) {
    p.setPen(QPen(kDimension, 1));
    p.setBrush(kDimension);
    p.drawLine(a, b);
    arrowHead(p, a, b);
    arrowHead(p, b, a);
    // The letter breaks the line, as on a drawing.
    const QPointF mid = (a + b) / 2 + labelOffset;
    const QRectF box(mid.x() - 6, mid.y() - 7, 12, 14);
    p.fillRect(box, Qt::white);
    p.setFont(font(11, true));
    p.drawText(box, Qt::AlignCenter, letter);
}

// Vertical board joints across a polygon, clipped to it.
void boards(QPainter &p, const QPolygonF &area, const QColor &fill, double step) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(area);
    QPainterPath clip;
    clip.addPolygon(area);
    p.setClipPath(clip);
    p.setPen(QPen(kWoodDark, 1));
    const QRectF box = area.boundingRect();
    for (double x = box.left() + step; x < box.right(); x += step)
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    p.restore();
}

// The sketch on the calculator pages: a room seen from a corner, its far wall
// and side wall clad with boards, with the sides a, b and the height h marked.
void roomSketch(QPainter &p) {
    const QPointF fl(16, 84), fr(82, 84), bl(40, 66), br(106, 66); // floor corners
    const QPointF tfl(16, 38), tfr(82, 38), tbl(40, 20), tbr(106, 20);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 225, 228));
    p.drawPolygon(QPolygonF{fl, fr, br, bl});
    boards(p, QPolygonF{tbl, tbr, br, bl}, kWood, 5);
    boards(p, QPolygonF{tfl, tbl, bl, fl}, kWood.darker(108), 4);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.2));
    p.drawPolygon(QPolygonF{tbl, tbr, br, bl});
    p.drawPolyline(QPolygonF{tfl, tbl});
    p.drawPolyline(QPolygonF{tfl, fl, fr, br});
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawPolyline(QPolygonF{tfl, tfr, tbr});
    p.drawLine(tfr, fr);

    dimension(p, QPointF(16, 93), QPointF(82, 93), QStringLiteral("a"), QPointF(0, 0));
    dimension(p, QPointF(89, 89), QPointF(112, 71), QStringLiteral("b"), QPointF(2, 8));
    dimension(p, QPointF(7, 38), QPointF(7, 84), QStringLiteral("h"), QPointF(0, 0));
}

// The price list icon: a priced sheet with a coin in front of it.
void priceIcon(QPainter &p) {
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(QColor(252, 252, 255));
    p.drawRoundedRect(QRectF(5.5, 2.5, 24, 33), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(47, 109, 181));
    p.drawRect(QRectF(6, 3, 23, 6));
    p.setPen(QPen(QColor(150, 150, 160), 1.5));
    for (int row = 0; row < 4; ++row) {
        const double y = 13.5 + row * 5;
        p.drawLine(QPointF(9, y), QPointF(19, y));
        p.drawLine(QPointF(22, y), QPointF(26, y));
    }
    QRadialGradient gold(QPointF(27, 27), 10, QPointF(24, 24));
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(1, QColor(214, 160, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(150, 105, 10), 1.2));
    p.drawEllipse(QPointF(29, 29), 8.5, 8.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 120, 15), 1));
    p.drawEllipse(QPointF(29, 29), 5.5, 5.5);
}

QPainterPath mapleLeaf(QPointF centre, double radius) {
    // The right half from the top point down to the stem, in units of the radius.
    const QPointF half[] = {{0.00, -1.00}, {0.15, -0.72}, {0.33, -0.80}, {0.26, -0.34},
                            {0.56, -0.62}, {0.62, -0.48}, {0.94, -0.54}, {0.82, -0.24},
                            {0.96, -0.16}, {0.54, 0.16},  {0.62, 0.34},  {0.07, 0.28},
                            {0.06, 0.92}};
    QPolygonF outline;
    for (const QPointF &pt : half)
        outline << centre + pt * radius;
    for (int i = int(std::size(half)) - 1; i >= 0; --i)
        outline << centre + QPointF(-half[i].x(), half[i].y()) * radius;
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// Theme "Клён": an autumn maple leaf.
void mapleIcon(QPainter &p) {
    QLinearGradient autumn(0, 0, 32, 32);
    autumn.setColorAt(0, QColor(252, 186, 40));
    autumn.setColorAt(1, QColor(214, 64, 24));
    p.setBrush(autumn);
    p.setPen(QPen(QColor(150, 50, 20), 1));
    p.drawPath(mapleLeaf(QPointF(16, 15.5), 15));
    p.setPen(QPen(QColor(160, 60, 20, 180), 0.8));
    p.drawLine(QPointF(16, 28), QPointF(16, 5));
    p.drawLine(QPointF(16, 19), QPointF(26, 9));
    p.drawLine(QPointF(16, 19), QPointF(6, 9));
}

// Theme "Стандарт": a blue tile of lining boards.
void standardIcon(QPainter &p) {
    QLinearGradient blue(0, 0, 0, 32);
    blue.setColorAt(0, QColor(92, 150, 220));
    blue.setColorAt(1, QColor(36, 90, 168));
    p.setBrush(blue);
    p.setPen(QPen(QColor(24, 62, 120), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    p.setPen(QPen(QColor(235, 243, 255), 1.6));
    for (int x = 8; x <= 24; x += 5)
        p.drawLine(QPointF(x, 6), QPointF(x, 26));
}

// Theme "Канада": a red maple leaf between two red bars.
void canadaIcon(QPainter &p) {
    const QColor red(216, 30, 36);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 4, 30, 24), 3, 3);
    p.setClipPath(tile);
    p.fillRect(QRectF(0, 0, 32, 32), Qt::white);
    p.fillRect(QRectF(0, 0, 8, 32), red);
    p.fillRect(QRectF(24, 0, 8, 32), red);
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(mapleLeaf(QPointF(16, 15.5), 7.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawPath(tile);
}

// Theme "Лайм": a slice of lime.
void limeIcon(QPainter &p) {
    const QPointF c(16, 16);
    p.setPen(QPen(QColor(62, 110, 18), 1));
    p.setBrush(QColor(108, 168, 32));
    p.drawEllipse(c, 14.5, 14.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 250, 200));
    p.drawEllipse(c, 12, 12);
    p.setBrush(QColor(200, 232, 100));
    p.drawEllipse(c, 10.5, 10.5);
    p.setPen(QPen(QColor(246, 252, 220), 1.4));
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * 10.5);
    }
    p.setBrush(QColor(246, 252, 220));
    p.drawEllipse(c, 1.6, 1.6);
}

QPolygonF pentagon(QPointF centre, double radius, double turn) {
    QPolygonF shape;
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * 3.14159265358979 / 5;
        shape << centre + QPointF(std::sin(a), -std::cos(a)) * radius;
    }
    return shape;
}

// Theme "Футбол": a football.
void footballIcon(QPainter &p) {
    const QPointF c(16, 16);
    QRadialGradient shade(c, 15, QPointF(12, 11));
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(205, 205, 205));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(c, 14.5, 14.5);

    QPainterPath ball;
    ball.addEllipse(c, 14.5, 14.5);
    p.setClipPath(ball);
    const QPolygonF middle = pentagon(c, 5.5, 0);
    p.setBrush(QColor(30, 30, 30));
    p.drawPolygon(middle);
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    const double pi = 3.14159265358979;
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * pi / 5;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.drawLine(middle[k], c + dir * 11);
        p.setPen(Qt::NoPen);
        p.drawPolygon(pentagon(c + dir * 15.5, 5, a + pi));
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
    }
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.drawEllipse(c, 14.5, 14.5);
}

// The window of the long wall in the room drawing: three casements with a sill,
// 2.1 m wide at the drawing's scale of one pixel per centimetre.
void windowPicture(QPainter &p) {
    p.setPen(QPen(QColor(85, 85, 85), 1.5));
    p.setBrush(QColor(244, 244, 244));
    p.drawRect(QRectF(10, 4, 190, 92));
    const double paneWidth = 54;
    for (int k = 0; k < 3; ++k) {
        const QRectF pane(18 + k * (paneWidth + 6), 12, paneWidth, 76);
        QLinearGradient glass(pane.topLeft(), pane.bottomRight());
        glass.setColorAt(0, QColor(190, 222, 245));
        glass.setColorAt(1, QColor(235, 246, 255));
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(glass);
        p.drawRect(pane);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.drawLine(pane.topLeft() + QPointF(10, 20), pane.topLeft() + QPointF(26, 6));
        p.drawLine(pane.topLeft() + QPointF(12, 32), pane.topLeft() + QPointF(36, 10));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(70, 44, 4, 12), 1.5, 1.5);
    p.drawRoundedRect(QRectF(136, 44, 4, 12), 1.5, 1.5);
    p.setPen(QPen(QColor(85, 85, 85), 1.5));
    p.setBrush(QColor(226, 226, 226));
    p.drawRect(QRectF(2, 96, 206, 8));
}

// The door of the short wall in the room drawing: a panelled door in its casing,
// standing on the floor (the picture's bottom edge).
void doorPicture(QPainter &p) {
    p.setPen(QPen(QColor(70, 42, 20), 1.5));
    p.setBrush(QColor(120, 74, 38));
    p.drawRect(QRectF(2, 2, 86, 180));
    QLinearGradient wood(8, 0, 82, 0);
    wood.setColorAt(0, QColor(196, 142, 84));
    wood.setColorAt(1, QColor(170, 116, 62));
    p.setBrush(wood);
    p.drawRect(QRectF(9, 9, 72, 172));
    p.setPen(QPen(QColor(120, 78, 40), 1.2));
    p.setBrush(QColor(186, 132, 76));
    p.drawRect(QRectF(17, 19, 56, 64));
    p.drawRect(QRectF(17, 99, 56, 70));
    p.setPen(QPen(QColor(140, 110, 30), 1));
    p.setBrush(QColor(228, 190, 70));
    p.drawEllipse(QPointF(73, 92), 3.5, 3.5);
    p.drawRoundedRect(QRectF(62, 90, 11, 4), 2, 2);
}

// The bottom strip of the room plan window: a little tile of boards and a caption.
void planStrip(QPainter &p, const QString &caption) {
    QLinearGradient band(0, 0, 0, 28);
    band.setColorAt(0, QColor(250, 244, 232));
    band.setColorAt(1, QColor(236, 222, 196));
    p.fillRect(QRect(0, 0, 193, 28), band);
    boards(p, QPolygonF{{4, 4}, {24, 4}, {24, 24}, {4, 24}}, kWood, 4);
    p.setPen(QPen(kWoodDark.darker(130), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, 20, 20));
    const QRect text(30, 0, 160, 28);
    p.setPen(QColor(90, 60, 30));
    p.setFont(fittingFont(caption, text.width(), 12, true));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
}

// The top strip of the room plan window, over the sketch.
void planHeading(QPainter &p, const QString &caption) {
    p.setPen(QPen(kDimension, 1));
    p.drawLine(QPointF(2, 15.5), QPointF(151, 15.5));
    p.setPen(kDimension);
    p.setFont(fittingFont(caption, 149, 11, false));
    p.drawText(QRect(2, 0, 149, 15), Qt::AlignVCenter | Qt::AlignRight, caption);
}

} // namespace

bool writePictures(const QString &root) {
    const QDir dir(QDir(root).filePath(QStringLiteral("picture")));
    struct Picture {
        const char *name;
        const char *format;
        QSize size;
        Painter paint;
    };
    const QSize icon(32, 32);
    const QSize strip(193, 28);
    const QSize heading(153, 17);
    const Picture pictures[] = {
        {"s_.jpg", "JPG", {120, 100}, roomSketch},
        {"c_.jpg", "JPG", {40, 40}, priceIcon},
        {"1K.ico", "ICO", icon, mapleIcon},
        {"1M.ico", "ICO", icon, standardIcon},
        {"1C.ico", "ICO", icon, canadaIcon},
        {"1L.ico", "ICO", icon, limeIcon},
        {"1F.ico", "ICO", icon, footballIcon},
        {"ok.bmp", "BMP", {210, 110}, windowPicture},
        {"dv.bmp", "BMP", {90, 180}, doorPicture},
        {"sx.jpg", "JPG", strip,
         [](QPainter &p) { planStrip(p, QStringLiteral("Ставекс: план помещения")); }},
        {"sx-eng.jpg", "JPG", strip,
         [](QPainter &p) { planStrip(p, QStringLiteral("Stavex: room plan")); }},
        {"sx11.jpg", "JPG", heading,
         [](QPainter &p) { planHeading(p, QStringLiteral("эскиз, не в масштабе")); }},
        {"sx11_eng.jpg", "JPG", heading,
         [](QPainter &p) { planHeading(p, QStringLiteral("sketch, not to scale")); }},
    };
    for (const Picture &picture : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(picture.name));
        if (!drawAndSave(path, picture.format, picture.size, picture.paint))
            return false;
    }
    return true;
}

} // namespace stavex::datagen
