#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Texts of the command line: its help and its failures.

// The text of key in lang; with a language that has no texts (Lang::None) the
// English text, the command line's own language.
QString cliText(const char *key, Lang lang);

// The help's description of the calculator input called name (its option
// --name); empty for an input the table does not describe.
QString cliInputText(const QString &name, Lang lang);

} // namespace stavex::i18n
