#include "online/newsfile.h"

namespace stavex {

// The news panel is laid out by a later part of the program; until then the drawing
// window gets an empty set of news and shows no panel.
NewsFile readNewsFile(const QString &programFolder) {
    Q_UNUSED(programFolder);
    return NewsFile();
}

} // namespace stavex
