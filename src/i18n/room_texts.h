#pragma once

#include "i18n/texts.h"

#include <QString>
#include <QStringList>

namespace stavex::i18n {

// Texts of the room cladding calculator: report pieces and the warning that
// the length is below the width. A key may hold several report lines separated by "\n".
QString roomText(const char *key, Lang lang);

// The lines of a key (split at "\n"); empty for Lang::None.
QStringList roomLines(const char *key, Lang lang);

// The line of signs of the report footer, written in every language: the
// circled C and the circled R separated by one blank.
QString reportSignsLine();

} // namespace stavex::i18n
