#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the errors that stop a cladding calculation (shared by the room, wall
// and ceiling calculators). With a language that has no texts (Lang::None) the
// English text is used, because a stopped calculation must still say why.
//
// An input is named by its control ("Edit10"); several inputs are separated by
// blanks ("Edit1 Edit8"). The texts name them as the user sees them on the page
// ("ширина помещения b" / "room width b").
QString fieldNames(Lang lang, const QString &inputs);
QString divisionByZeroText(Lang lang, const QString &input);
QString countOutOfRangeText(Lang lang, const QString &input);

// A size that leaves the plan without a row or a joint, by key: "noRow" (field,
// a side, is not more than other, the rows' spacing) or "boardTooWide" (field, a
// board width, is not less than other, a side). Values are in metres as shown;
// an empty other is the fixed spacing of the profile rows.
QString sizeStopText(Lang lang, const char *key, const QString &field, const QString &value,
                     const QString &other, const QString &otherValue);

} // namespace stavex::i18n
