#pragma once

#include "i18n/texts.h"

#include <QString>

namespace stavex::i18n {

// Messages of the bottom layer and of start-up: the settings file, the files the
// main window creates or reads at start, memory and sound. With a language that
// has no texts (Lang::None) the English text is used: a failure must still say why.
QString baseMessage(const char *key, Lang lang);

} // namespace stavex::i18n
