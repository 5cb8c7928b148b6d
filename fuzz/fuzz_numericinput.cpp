// The numeric input rule on any text typed into a dimension field.
#include "base/numericinput.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stavex::fuzz::FuzzInput in(data, size);
    // One byte is spent on the flag and the rest is the text, so an input of byte 1 followed by
    // "5,95" tests "5,95" in centimetres.
    const bool centimetres = in.flag();
    const QByteArray bytes = in.rest();
    // The same bytes are tried under both decodings, since bytes that are not valid UTF-8 give
    // different text in each.
    for (const QString &text : {QString::fromUtf8(bytes), stavex::fromAnsi(bytes)}) {
        if (const auto v = stavex::dimensionValue(text, centimetres))
            stavex::fuzz::requireFinite(*v, "dimensionValue");
        if (const auto v = stavex::parseDecimal(text))
            stavex::fuzz::requireFinite(*v, "parseDecimal");
        if (stavex::currencyName(text).size() > 10)
            stavex::fuzz::fault("currencyName longer than 10 bytes");
    }
    return 0;
}
