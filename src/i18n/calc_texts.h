#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the errors that stop a cladding calculation (shared by the room, wall
// and ceiling calculators). With a language that has no texts (Lang::None) the
// English text is used, because a stopped calculation must still say why.
QString divisionByZeroText(Lang lang, const QString &input);
QString countOutOfRangeText(Lang lang, const QString &input);

} // namespace stavex::i18n
