#pragma once

#include "base/sharedstate.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

namespace stavex::drawing {

// Where a drawing's texts lie on each of its surfaces, in the drawing's
// coordinates: a drawing made on null images tells where they would lie.
struct DrawnTexts {
    std::vector<QRect> image1;
    std::vector<QRect> image3;
};

// Called where a drawing lays out the news panel around it.
using NewsPanelHook = std::function<void()>;

// The pictures of a window and a door that the room drawing puts on its walls,
// each at its own size; a null picture is left out.
struct RoomPictures {
    QImage window; // on the long wall when WindowArea is not 0
    QImage door;   // on the short wall when DoorArea is not 0
};

// The room drawing (DrawingMode 1): the ceiling and one long wall on image1, one
// short wall on image3, each with its board joints, splices, frame, dimensions and
// quantity column, drawn over what the images already hold. Labels are in the
// language of state.LanguageCode (none for a language without texts).
// Writes back RoomCeilingStripCount, LongWallStripCount and ShortWallStripCount
// rounded to hundredths. newsPanel runs after the ceiling's column when the
// ceiling has a non-zero size. A board width or length of zero throws CalcError
// before anything is drawn. The work is bounded by the images' sizes. On a room
// too narrow for the ceiling's column to end above the long wall's, the long
// wall's column starts under it; the short wall's splice note starts under its
// column where it would run into it.
DrawnTexts drawRoom(SharedState &state, QImage &image1, QImage &image3,
                    const RoomPictures &pictures, const NewsPanelHook &newsPanel = {});

} // namespace stavex::drawing
