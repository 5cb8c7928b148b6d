// The three drawings on surfaces sized as the drawing window sizes them, from a
// shared state of any reals. UserError (a surface too large) and CalcError (a
// zero board size) are fine outcomes.
#include "base/errors.h"
#include "drawing/ceilingwalldrawing.h"
#include "drawing/drawingsizes.h"
#include "drawing/roomdrawing.h"
#include "fuzzinput.h"

#include <QImage>

// Text painted on a QImage needs a Qt GUI application for its fonts, so one is set up before the
// first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    stavex::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stavex::fuzz::FuzzInput in(data, size);
    stavex::SharedState s;
    // Gives 1 to 3, the modes handled by the switch below: a byte of 5 gives 1 + 2 = 3, the wall.
    s.DrawingMode = 1 + in.byte() % 3;
    s.LanguageCode = in.languageCode();
    // Read for every mode, though only the room uses it, so that the reals after it start at the
    // same place in the input whatever the mode is.
    const bool pictures = in.flag();
    // The values are drawn independently rather than taken from a calculation, so counts and sizes
    // need not agree with each other. The drawings have to cope with such combinations too. The
    // order of the list decides which part of the input feeds which field.
    for (double *v : {&s.RoomLength,
                      &s.RoomWidth,
                      &s.RoomHeight,
                      &s.WindowArea,
                      &s.DoorArea,
                      &s.RoomStripLength,
                      &s.RoomStripWidth,
                      &s.CeilingLength,
                      &s.CeilingWidth,
                      &s.CeilingStripLength,
                      &s.CeilingStripWidth,
                      &s.WallHeight,
                      &s.WallLength,
                      &s.WallStripLength,
                      &s.WallStripWidth,
                      &s.RoomBattenStepIndex,
                      &s.CeilingBattenStepIndex,
                      &s.WallBattenStepIndex,
                      &s.RoomSupportSpacing,
                      &s.WallSupportSpacing,
                      &s.CeilingLabelVariant,
                      &s.RoomCeilingStripCount,
                      &s.LongWallStripCount,
                      &s.ShortWallStripCount,
                      &s.CeilingCd60x4Count,
                      &s.CeilingCd60x3Count,
                      &s.CeilingUd27x3Count,
                      &s.CeilingHangerCount,
                      &s.CeilingScrew9Count,
                      &s.CeilingNailCount,
                      &s.WallUd27x3Count,
                      &s.WallCd60x3Count,
                      &s.WallCd60x4Count,
                      &s.WallHangerCount,
                      &s.WallScrew9Count,
                      &s.WallNailCount,
                      &s.ShortWallCd60x4Count,
                      &s.ShortWallCd60x3Count,
                      &s.ShortWallUd27x3Count,
                      &s.ShortWallHangerCount,
                      &s.ShortWallScrew9Count,
                      &s.ShortWallNailCount})
        *v = in.real();
    // Looping by reference overwrites the elements in place and follows the array's own length.
    for (double &v : s.StripQuantities)
        v = in.real();
    for (double &v : s.ClampQuantities)
        v = in.real();

    const stavex::i18n::Lang lang = stavex::i18n::langOf(s.LanguageCode);
    try {
        // The layout is optional. Each mode made above is expected to have one, so an empty layout
        // is reported before its sizes are read.
        const auto layout = stavex::drawing::activationLayout(s);
        if (!layout)
            stavex::fuzz::fault("no layout for a drawing mode");
        QImage image1 = stavex::drawing::makeSurface(layout->image1, lang);
        // When the layout has no third image, a 0 x 0 size is passed instead, so image3 exists in
        // every mode. Only drawRoom receives it.
        QImage image3 = stavex::drawing::makeSurface(layout->image3.value_or(QSize(0, 0)), lang);
        switch (s.DrawingMode) {
        case 1: {
            // Both pictures stay null images when the flag is off, so the room is drawn with and
            // without them.
            stavex::drawing::RoomPictures roomPictures;
            if (pictures) {
                // A QImage made from a size starts with uninitialised pixels, so it is filled
                // before it is drawn from; the door below is treated the same way.
                roomPictures.window = QImage(60, 40, QImage::Format_RGB32);
                roomPictures.window.fill(Qt::blue);
                roomPictures.door = QImage(40, 80, QImage::Format_RGB32);
                roomPictures.door.fill(Qt::darkYellow);
            }
            stavex::drawing::drawRoom(s, image1, image3, roomPictures);
            break;
        }
        case 2:
            stavex::drawing::drawCeiling(s, image1);
            break;
        // Only mode 3 arrives here, as the mode was limited to 1 to 3.
        default:
            stavex::drawing::drawWall(s, image1);
            break;
        }
    } catch (const stavex::UserError &) {
    }
    return 0;
}
