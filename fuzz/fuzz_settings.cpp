// The settings file loader on any file content.
#include "base/numericinput.h"
#include "base/settingsfile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The whole input becomes the file, with no bytes taken off for choices, so a real settings
    // file can serve as a corpus input unchanged.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const stavex::LoadedSettings s =
        stavex::loadSettings(stavex::fuzz::writeTempFile(bytes), stavex::i18n::Lang::Ru);
    // A name the loader left unset is passed over; one that is set must hold to the limit, counted
    // in bytes and not in letters.
    if (s.currencyName1 && s.currencyName1->size() > 10)
        stavex::fuzz::fault("currencyName1 longer than 10 bytes");
    if (s.currencyName2 && s.currencyName2->size() > 10)
        stavex::fuzz::fault("currencyName2 longer than 10 bytes");
    for (const std::optional<QByteArray> &name : {s.currencyName1, s.currencyName2}) {
        if (name && stavex::hasControlCharacter(*name))
            stavex::fuzz::fault("a currency name with a control character");
    }
    return 0;
}
