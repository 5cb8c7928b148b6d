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

QRect placeWindow(const QRect &free, const QPoint &at, const QSize &outer, const QRect &keepClear) {
    QRect area = free;
    QSize size = outer.boundedTo(free.size()).expandedTo(QSize(1, 1));
    if (!keepClear.isEmpty() && QRect(at, size).intersects(keepClear)) {
        const QRect beside(QPoint(keepClear.right() + 1 + kWindowGap, free.top()),
                           free.bottomRight());
        const QRect under(QPoint(free.left(), keepClear.bottom() + 1 + kWindowGap),
                          free.bottomRight());
        const auto shown = [&size](const QRect &part) {
            if (!part.isValid())
                return qint64(-1);
            const QSize seen = size.boundedTo(part.size());
            return qint64(seen.width()) * seen.height();
        };
        const QRect chosen = shown(beside) >= shown(under) ? beside : under;
        if (chosen.isValid()) {
            area = chosen;
            size = size.boundedTo(area.size());
        }
    }
    const QSize room(area.right() + 1 - std::clamp(at.x(), area.left(), area.right()),
                     area.bottom() + 1 - std::clamp(at.y(), area.top(), area.bottom()));
    size = size.boundedTo(room.expandedTo(area.size() / 2));
    const QPoint pos(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()),
                     std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
    return QRect(pos, size);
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
