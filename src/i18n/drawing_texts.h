#pragma once

#include "i18n/texts.h"

#include <cstddef>

namespace stavex::i18n {

// Texts of the layout drawing window and its drawings: the quantity column, the
// dimension titles, the hints under the panels, the menus and the messages.
extern const TextEntry kDrawingTexts[];
extern const std::size_t kDrawingTextCount;

// The text of key in lang from kDrawingTexts.
QString drawingText(const char *key, Lang lang);

// A message of the drawing window: as drawingText, but a language without texts
// gets the English one, because a failure must still say what went wrong.
QString drawingMessage(const char *key, Lang lang);

} // namespace stavex::i18n
