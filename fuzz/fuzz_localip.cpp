// The address parse on any page the address service answers.
#include "fuzzinput.h"
#include "online/usagereport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray page(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (stavex::parseLocalIP(page).size() > 20)
        stavex::fuzz::fault("address longer than 20 characters");
    return 0;
}
