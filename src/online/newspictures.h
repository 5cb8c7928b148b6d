#pragma once

#include "base/filestamp.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>

namespace stavex {

// The downloaded pictures "stavex/1.bmp" to "stavex/5.bmp" (index 0 to 4); a
// missing or broken file gives a null image.
using NewsPictures = std::array<QImage, 5>;

// The place picture index is shown in: news pictures 1 to 3 in 250 x 250,
// picture 5 in 250 x 140, the banner (index 3) in its 250 x 250 square.
QSize newsPicturePlace(int index);

// The picture file at path, read no larger than place: a larger picture is
// scaled down while it is decoded (a news picture keeping its proportions, the
// banner, which is stretched into its square anyway, each side on its own);
// a smaller one is kept as it is. A file that is not a regular file, not a
// picture, or claims more pixels than any picture of the panel could need gives
// a null image. The decoder's limits for the rest of the program stay as they are.
QImage readNewsPicture(const QString &path, const QSize &place, bool keepProportions);

// The pictures as last read and the size and modification time of each file then
// (none for a file that was missing).
struct NewsPictureCache {
    NewsPictures pictures;
    std::array<FileStamp, 5> stamps;
    bool filled = false;
};
// The pictures, reading again only the files whose size or modification time
// changed since cache was filled (every activation shows them; they change only
// when downloaded). cache is brought up to date.
const NewsPictures &loadNewsPictures(const QString &programFolder, NewsPictureCache &cache);

} // namespace stavex
