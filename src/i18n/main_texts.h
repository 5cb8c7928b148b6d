#pragma once

#include "i18n/texts.h"

namespace stavex::i18n {

// Texts of the main window: controls by objectName, then messages by key.
extern const TextEntry kMainTexts[];
extern const std::size_t kMainTextCount;

inline QString mainText(const char *key, Lang lang = Lang::Ru) {
    return lookup(kMainTexts, kMainTextCount, key, lang);
}

// Which property of a control a language set writes.
enum class SetPart {
    Caption,   // the window's caption
    Text,      // a label's, button's or check box's text
    Tab,       // the text of one tab of a tab set
    ListItems, // a list's items, one a line
    ListText,  // the text a list shows while no item is chosen
    Hint,      // the hint shown under the mouse
};

// One row of a language set: the controls (objectNames separated by blanks)
// and the text each of them gets in Russian and in English.
struct ControlText {
    const char *controls;
    SetPart part;
    int index; // the tab of SetPart::Tab
    const char *ru;
    const char *en;
};

// The main window's language set, in the order it is applied. A list's items
// come before its shown text, since replacing the items empties the text.
extern const ControlText kMainSet[];
extern const std::size_t kMainSetCount;

} // namespace stavex::i18n
