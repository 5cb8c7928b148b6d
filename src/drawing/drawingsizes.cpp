#include "drawing/drawingsizes.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "drawing/drawingrules.h"
#include "drawing/panelparts.h"
#include "i18n/drawing_texts.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/mman.h>
#include <vector>

namespace stavex::drawing {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

// Saved drawings are sharp lines and small text: a JPEG of this quality keeps them legible.
constexpr int kJpegQuality = 95;

// The picture formats a saved drawing can take, by the suffix of its name.
struct PictureSuffix {
    const char *suffix;
    const char *format;
};
constexpr PictureSuffix kPictureSuffixes[] = {
    {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".png", "PNG"}, {".bmp", "BMP"}};

const PictureSuffix *pictureSuffixOf(const QString &fileName) {
    const QString base = QFileInfo(fileName).fileName();
    for (const PictureSuffix &known : kPictureSuffixes) {
        if (base.endsWith(QLatin1String(known.suffix), Qt::CaseInsensitive) &&
            base.size() > qsizetype(qstrlen(known.suffix)))
            return &known;
    }
    return nullptr;
}

const char *pictureFormat(const QString &fileName) {
    const PictureSuffix *known = pictureSuffixOf(fileName);
    return known ? known->format : "BMP";
}

// Pixels added to the scaled dimensions: window width and height, Image1 width and height.
struct Extras {
    int windowWidth;
    int windowHeight;
    int imageWidth;
    int imageHeight;
};

// The window spans the drawing's length by its first panel's depth; Image1 spans
// the length by the depth of all its panels. Both are in pixels before rounding.
WindowLayout sized(long double length, long double windowDepth, long double imageDepth,
                   const Extras &e) {
    WindowLayout layout;
    layout.window = QSize(pixel(length + e.windowWidth), pixel(windowDepth + e.windowHeight));
    layout.image1 = QSize(pixel(length + e.imageWidth), pixel(imageDepth + e.imageHeight));
    return layout;
}

// Where a window of size goes within area when asked to stand at `at`: no larger
// than the room right of and under `at` unless that room is less than half the
// area, in which case it moves left or up to have that half.
QRect placeWithin(const QRect &area, const QPoint &at, QSize size) {
    const QSize room(area.right() + 1 - std::clamp(at.x(), area.left(), area.right()),
                     area.bottom() + 1 - std::clamp(at.y(), area.top(), area.bottom()));
    size = size.boundedTo(room.expandedTo(area.size() / 2));
    const QPoint pos(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()),
                     std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
    return QRect(pos, size);
}

// The part of free where a window of size asked at `at` keeps clear of keepClear
// (see placeWindow); an invalid rectangle when every part is covered.
QRect clearPart(const QRect &free, const QRegion &keepClear, const QPoint &at, const QSize &size) {
    // Index 0 of each list is the free area's own edge.
    std::vector<int> lefts{free.left()};
    std::vector<int> tops{free.top()};
    std::vector<int> rights{free.right()};
    std::vector<int> bottoms{free.bottom()};
    for (const QRect &kept : keepClear) {
        lefts.push_back(kept.right() + 1 + kWindowGap);
        tops.push_back(kept.bottom() + 1 + kWindowGap);
        rights.push_back(kept.left() - 1 - kWindowGap);
        bottoms.push_back(kept.top() - 1 - kWindowGap);
    }
    QRect best;
    qint64 bestShown = -1;
    int bestMove = 0;
    for (std::size_t r = 0; r < rights.size(); ++r) {
        for (std::size_t b = 0; b < bottoms.size(); ++b) {
            for (std::size_t t = 0; t < tops.size(); ++t) {
                for (std::size_t l = 0; l < lefts.size(); ++l) {
                    if (l == 0 && t == 0 && (r != 0 || b != 0))
                        continue;
                    const QRect part(
                        QPoint(std::max(lefts[l], free.left()), std::max(tops[t], free.top())),
                        QPoint(std::min(rights[r], free.right()),
                               std::min(bottoms[b], free.bottom())));
                    if (!part.isValid() || keepClear.intersects(part))
                        continue;
                    const QSize seen = size.boundedTo(part.size());
                    const qint64 shown = qint64(seen.width()) * seen.height();
                    const int move = (placeWithin(part, at, seen).topLeft() - at).manhattanLength();
                    if (shown > bestShown || (shown == bestShown && move < bestMove)) {
                        best = part;
                        bestShown = shown;
                        bestMove = move;
                    }
                }
            }
        }
    }
    return best;
}

} // namespace

std::optional<WindowLayout> activationLayout(const SharedState &s) {
    const auto kind = drawingKind(s.DrawingMode);
    if (!kind)
        return std::nullopt;
    const long double k = kPixelsPerMetre;
    switch (*kind) {
    case DrawingKind::Room: {
        WindowLayout layout = sized(k * s.RoomLength, k * s.RoomWidth,
                                    k * s.RoomWidth + k * s.RoomHeight, Extras{405, 235, 240, 140});
        layout.image3 = QSize(pixel(k * s.RoomLength + 240), pixel(k * s.RoomHeight + 175));
        return layout;
    }
    case DrawingKind::Ceiling:
        return sized(k * s.CeilingLength, k * s.CeilingWidth, k * s.CeilingWidth,
                     Extras{405, 235, 240, 175});
    case DrawingKind::Wall: {
        WindowLayout layout =
            sized(k * s.WallLength, k * s.WallHeight, k * s.WallHeight, Extras{406, 234, 240, 175});
        layout.collapseLower = true;
        return layout;
    }
    }
    return std::nullopt;
}

std::optional<DrawingKind> drawingKind(int drawingMode) {
    switch (drawingMode) {
    case 1:
        return DrawingKind::Room;
    case 2:
        return DrawingKind::Ceiling;
    case 3:
        return DrawingKind::Wall;
    default:
        return std::nullopt;
    }
}

FittedLayout fitToTexts(const WindowLayout &layout, const DrawnTexts &texts,
                        const QSize &buttonSize) {
    FittedLayout fitted{layout, QPoint()};
    WindowLayout &out = fitted.layout;
    const auto holdTexts = [](QSize &surface, const std::vector<QRect> &cells) {
        for (const QRect &cell : cells) {
            surface = surface.expandedTo(QSize(cell.right() + 1, cell.bottom() + 1));
        }
    };
    holdTexts(out.image1, texts.image1);
    const bool onImage3 = out.image3.has_value();
    if (onImage3)
        holdTexts(*out.image3, texts.image3);
    QSize &lowest = onImage3 ? *out.image3 : out.image1;
    const std::vector<QRect> &cells = onImage3 ? texts.image3 : texts.image1;

    // The designed place, on the surface as the drawing sized it.
    const QSize designed = onImage3 ? *layout.image3 : layout.image1;
    QRect button(QPoint(designed.width() - 170, designed.height() - 100), buttonSize);
    const QRect clear = button;
    const bool covers = std::any_of(cells.begin(), cells.end(),
                                    [&](const QRect &cell) { return cell.intersects(clear); });
    if (covers) {
        int top = button.top();
        for (const QRect &cell : cells) {
            if (cell.right() >= clear.left() && cell.left() <= clear.right())
                top = std::max(top, cell.bottom() + 1 + PanelPainter::kTextGap);
        }
        button.moveTop(top);
        lowest.setHeight(std::max(lowest.height(), top + 100));
    }
    fitted.button = button.topLeft();

    // The window grows with the surface it frames; the room's window frames its
    // ceiling and scrolls to the rest.
    const QSize grown1 = out.image1 - layout.image1;
    out.window += QSize(grown1.width(), onImage3 ? 0 : grown1.height());
    return fitted;
}

QRect placeWindow(const QRect &free, const QPoint &at, const QSize &outer,
                  const QRegion &keepClear) {
    const QSize size = outer.boundedTo(free.size()).expandedTo(QSize(1, 1));
    const QRect plain = placeWithin(free, at, size);
    if (keepClear.isEmpty() ||
        (!keepClear.intersects(QRect(at, size)) && !keepClear.intersects(plain)))
        return plain;
    const QRect part = clearPart(free, keepClear, at, size);
    if (!part.isValid())
        return plain;
    return placeWithin(part, at, size.boundedTo(part.size()));
}

QRect placeWindow(const QRect &free, const QPoint &at, const QSize &outer,
                  const QList<QRegion> &keepClear, const QSize &useful) {
    const QSize wanted = useful.boundedTo(outer).boundedTo(free.size());
    for (qsizetype kept = keepClear.size(); kept > 1; --kept) {
        QRegion clear;
        for (qsizetype i = 0; i < kept; ++i)
            clear += keepClear[i];
        const QRect placed = placeWindow(free, at, outer, clear);
        if (!clear.intersects(placed) && placed.width() >= wanted.width() &&
            placed.height() >= wanted.height())
            return placed;
    }
    return placeWindow(free, at, outer, keepClear.value(0));
}

QSize shrunk(const QSize &size) {
    return QSize(pixel(size.width() / 1.15L), pixel(size.height() / 1.15L));
}

void checkSurfaceSize(const QSize &size, i18n::Lang lang) {
    if (size.width() > kMaxSurfaceSide || size.height() > kMaxSurfaceSide)
        throw UserError(i18n::drawingMessage("surfaceTooLarge", lang)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kMaxSurfaceSide));
    if (size.width() > 0 && size.height() > 0 &&
        qint64(size.width()) * size.height() > kMaxSurfacePixels)
        throw UserError(i18n::drawingMessage("surfaceAreaTooLarge", lang)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kMaxSurfacePixels / 1'000'000));
}

QImage makeSurface(const QSize &design, i18n::Lang lang, qreal devicePixelRatio) {
    checkSurfaceSize(design, lang);
    if (design.width() <= 0 || design.height() <= 0)
        return QImage();
    qreal ratio = devicePixelRatio > 1.0 && devicePixelRatio <= 4.0 ? devicePixelRatio : 1.0;
    QSize size = design;
    if (ratio != 1.0) {
        size =
            QSize(int(std::ceil(design.width() * ratio)), int(std::ceil(design.height() * ratio)));
        if (size.width() > kMaxSurfaceSide || size.height() > kMaxSurfaceSide ||
            qint64(size.width()) * size.height() > kMaxSurfacePixels) {
            size = design;
            ratio = 1.0;
        }
    }
    const auto refuse = [&] {
        return UserError(i18n::drawingMessage("surfaceTooLarge", lang)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(kMaxSurfaceSide));
    };
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    QImage image;
    if (bytes < 4 * kLargePage) {
        image = QImage(size, QImage::Format_RGB32);
    } else {
        // A large surface is asked of the system in 2 MB pages: touching it the first
        // time then costs a few dozen page faults instead of one for every 4 KB, which
        // makes filling a 40 MB surface about three times as fast.
        const std::size_t reserved = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        void *memory = nullptr;
        if (posix_memalign(&memory, kLargePage, reserved) != 0 || !memory)
            throw refuse();
        madvise(memory, reserved, MADV_HUGEPAGE);
        image = QImage(
            static_cast<uchar *>(memory), size.width(), size.height(), bytesPerLine,
            QImage::Format_RGB32, [](void *data) { std::free(data); }, memory);
    }
    if (image.isNull())
        throw refuse();
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QString pictureFileName(const QString &name, const QString &suffix) {
    return pictureSuffixOf(name) ? name : name + suffix;
}

void saveSurface(const QImage &surface, const QString &fileName, i18n::Lang lang) {
    QImage bitmap(1, 1, QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    if (!surface.isNull())
        bitmap = surface.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const char *format = pictureFormat(fileName);
    if (!bitmap.save(&buffer, format, qstrcmp(format, "JPEG") == 0 ? kJpegQuality : -1))
        throw FileError(i18n::drawingMessage("saveFailed", lang).arg(fileName, format));
    writeFileWhole(fileName, bytes, lang);
}

} // namespace stavex::drawing
