// The job reader on any bytes: a job it takes is written again and read back the same.
#include "base/errors.h"
#include "fuzzinput.h"
#include "results/jobfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("fuzz.stavexjob");
    const stavex::i18n::Lang lang = stavex::i18n::Lang::Eng;
    stavex::JobData job;
    try {
        job = stavex::jobFromJson(bytes, name, lang);
    } catch (const stavex::FileError &) {
        return 0;
    }
    try {
        if (!(stavex::jobFromJson(stavex::jobToJson(job), name, lang) == job))
            stavex::fuzz::fault("a job read back differs from the job written");
    } catch (const stavex::FileError &) {
        stavex::fuzz::fault("a job that was read is refused once written again");
    }
    return 0;
}
