#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the room plan window TForm3: its captions,
// the units of its labels, the cutting indicator and the warnings.
//
// Keys of captions: "caption", "Label5", "Label1", "Label3", "Label6", "Label25",
// "Label10" … "Label17", "AdvGlowButton1" (the texts of the language
// switch). Units: "m", "cm", "pcs", "pcsX3", "pcsX4". Cutting indicator:
// "cutOnText", "cutOnHint", "cutOffText", "cutOffHint". Warnings of StaticText1:
// "boardShorterThanHeight" (room and wall calculations).
QString planText(const char *key, Lang lang);

// The designed (Russian) caption of a control as the window is built, where it
// differs from the language switch's Russian text ("длина ", "стоечный :",
// "Прибавить"); otherwise planText(key, Lang::Ru).
QString planDesignText(const char *key);

// Pictures of the window in the program folder, by language.
QString planPicture2(Lang lang); // Image2: "picture/sx.jpg" / "picture/sx-eng.jpg"
QString planPicture3(Lang lang); // Image3: "picture/sx11.jpg" / "picture/sx11_eng.jpg"

} // namespace stavex::i18n
