#pragma once

#include "base/sharedstate.h"
#include "drawing/roomdrawing.h"
#include "i18n/texts.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <optional>

namespace stavex::drawing {

// Which drawing DrawingMode asks for.
enum class DrawingKind { Room = 1, Ceiling = 2, Wall = 3 };
std::optional<DrawingKind> drawingKind(int drawingMode);

// The sizes of the drawing window and its surfaces for one drawing, in pixels.
// window is the outer size (frame included). image3 is set where the drawing
// sizes Image3 (the room: placed under Image1); collapseLower is set where Image2
// and Image3 get height 0 and Image3 goes to the top (the wall).
struct WindowLayout {
    QSize window;
    QSize image1;
    std::optional<QSize> image3;
    bool collapseLower = false;
};

// The sizes the window takes when it is activated, by DrawingMode; nothing for a
// mode without a drawing. For the room 4 x 3 x 2.5 m: window 805 x 535, Image1
// 640 x 690, Image3 640 x 425.
std::optional<WindowLayout> activationLayout(const SharedState &state);
// Where the window's link button goes and how far the surfaces grow so that no
// control covers a text and every text lies on its surface.
struct FittedLayout {
    WindowLayout layout;
    // Top-left of the button on the lowest surface (Image3 of the room, else Image1).
    QPoint button;
};

// Fits layout to the texts a drawing made on it: each surface grows to hold its
// texts whole. The button of buttonSize stands 100 pixels
// above the bottom and 170 left of the right edge of the lowest surface where it
// covers no text; otherwise it goes under the texts above and beside it, the
// surface growing to keep it 100 pixels above its bottom. The window grows by what
// the surfaces under it grew. A drawing whose texts leave the button's place free
// keeps the sizes it has.
FittedLayout fitToTexts(const WindowLayout &layout, const DrawnTexts &texts,
                        const QSize &buttonSize);

// Where a window of outer size goes when it is to stand at `at` on a screen whose
// free area is `free`: as large as asked but within the free area, and no larger
// than the room right of and under `at` unless that room is less than half the
// free area, in which case the window moves left or up to have that half.
// A window that would cover keepClear there (screen coordinates; empty: nothing)
// goes into the part of the free area right of or under keepClear, reaching to the
// screen's edges or to the next rectangle of keepClear, that shows the most of it
// (of parts that show as much, the one that moves it least), and is bounded to that
// part; parts left of or above all of keepClear are not looked at, as the
// calculator's windows open right of and under it. For one rectangle that is
// beside it (right) or under it. Where no part is clear the window stays where it
// would be without keepClear. The result lies within free.
QRect placeWindow(const QRect &free, const QPoint &at, const QSize &outer,
                  const QRegion &keepClear = QRegion());
// The same for several areas to keep clear of, most important first. The window
// keeps clear of all of them where the room it has then is at least `useful` (or
// its whole size, when that is smaller); failing that it gives up the last area,
// then the one before, and so on; the first area it keeps clear of wherever the
// screen has room for it at all.
QRect placeWindow(const QRect &free, const QPoint &at, const QSize &outer,
                  const QList<QRegion> &keepClear, const QSize &useful);
// Space kept between a placed window and what it keeps clear of.
constexpr int kWindowGap = 8;
// The least client area a drawing window kept clear of the plan window must have
// to be worth it: a few metres of a surface with their counts to read at once
// (100 pixels a metre), the scroll bars reaching the rest. Where the screen has
// less room beside the plan window, the drawing window covers it rather than
// shrink below this.
constexpr QSize kUsefulDrawingClient(320, 240);

// One step of "1/1.15": both sides divided by 1.15, rounded halves to even.
QSize shrunk(const QSize &size);

// A surface larger than this on a side is refused with a message.
constexpr int kMaxSurfaceSide = 16000;
// A surface of more pixels than this is refused too: 40 MB a surface, so that the
// room's two surfaces are made, drawn on and shown within 0.1 s and 100 MB (a room
// of about 32 x 25 m reaches it).
constexpr qint64 kMaxSurfacePixels = 10'000'000;

// Throws UserError naming the size when a side exceeds kMaxSurfaceSide or the
// area exceeds kMaxSurfacePixels.
void checkSurfaceSize(const QSize &size, i18n::Lang lang);
// A white bitmap of the given size, made when a surface is first drawn on. A side
// of zero or less gives a null image (nothing can be drawn there). Throws as
// checkSurfaceSize. With a device pixel ratio above 1 the bitmap has that many
// pixels per unit of size (and records the ratio), so that it is sharp on a screen
// of that density; a ratio that would take the bitmap past the limits gives 1.
QImage makeSurface(const QSize &size, i18n::Lang lang, qreal devicePixelRatio = 1.0);

// The name a picture is saved under: name as it is when it ends in a picture
// suffix (".jpg", ".jpeg", ".png" or ".bmp", in any case), else name + suffix.
QString pictureFileName(const QString &name, const QString &suffix);

// Writes the surface under exactly fileName in the format its suffix names:
// JPEG of quality 95 for ".jpg" and ".jpeg", PNG for ".png", 24-bit BMP for
// anything else. Throws FileError when the file cannot be written.
void saveSurface(const QImage &surface, const QString &fileName, i18n::Lang lang);

} // namespace stavex::drawing
