// The result slot file read and written by slot, on a file of any length and content.
#include "base/errors.h"
#include "fuzzinput.h"
#include "results/slotfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stavex::fuzz::FuzzInput in(data, size);
    const stavex::i18n::Lang lang = in.lang();
    const int slot = static_cast<int8_t>(in.byte());
    const stavex::ResultSlotFile file(stavex::fuzz::writeTempFile(in.rest()), lang);
    try {
        file.readAll();
    } catch (const stavex::FileError &) {
    }
    try {
        file.readSlot(slot);
    } catch (const stavex::UserError &) {
    }
    try {
        file.writeSlot(slot, 1.5);
        file.readSlot(slot);
    } catch (const stavex::UserError &) {
    }
    return 0;
}
