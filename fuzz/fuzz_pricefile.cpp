// The price file read by record, loaded into the window and saved back, on a
// file of any length and content.
#include "base/errors.h"
#include "fuzzinput.h"
#include "prices/pricefile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stavex::fuzz::FuzzInput in(data, size);
    const stavex::i18n::Lang lang = in.lang();
    const stavex::Currency currency =
        in.flag() ? stavex::Currency::First : stavex::Currency::Second;
    // The first byte picks the language and the second the currency, so rest() has to come after
    // both or their bytes would land in the file.
    const QString path = stavex::fuzz::writeTempFile(in.rest());
    const stavex::PriceFile file(path, lang);
    try {
        file.readPrices();
    } catch (const stavex::FileError &) {
    }
    // The loop runs from 0 to one past kPriceCount to reach the edges of the range, and a try for
    // each record lets the others go on.
    for (int record = 0; record <= stavex::kPriceCount + 1; ++record) {
        try {
            file.read(record);
        } catch (const stavex::FileError &) {
        }
    }
    try {
        stavex::loadPrices(path, currency, lang, [](int, const QString &) {});
    } catch (const stavex::FileError &) {
    }
    try {
        // Record 7 gets a number too large for a double; record 3, for one, gets "3,5".
        stavex::savePrices(path, currency, lang, [](int record) {
            return record == 7 ? QStringLiteral("1e400") : QString::number(record) + ",5";
        });
    } catch (const stavex::UserError &) {
    }
    return 0;
}
