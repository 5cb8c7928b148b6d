/*
 * Keeps a job in a folder so that it can be offered again later, together with the time it was
 * kept and the job file that was open. The file is the job's own JSON with extra members at the
 * top level, so writing builds on jobToJson and reading on jobFromJson. A missing file gives an
 * empty result, while a damaged one raises FileError.
 */
#include "results/recoveryfile.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace stavex {

namespace {

constexpr char kKeptAt[] = "keptAt";
constexpr char kJobPath[] = "jobPath";
constexpr char kPricedWithJob[] = "pricedWithJob";
// No file name is longer; anything beyond is damage.
constexpr int kMaxJobPathLength = 4096;

QString recoveryPath(const QString &folder) {
    return QDir(folder).filePath(QLatin1String(kRecoveryFileName));
}

[[noreturn]] void refuse(const QString &fileName, const char *partKey, i18n::Lang lang) {
    throw FileError(i18n::jobText("badJob", lang).arg(fileName, i18n::jobText(partKey, lang)));
}

// The job that was open, as root tells it; absent in the file of an older run.
std::optional<RecoveredJob> openJobOf(const QJsonObject &root, const QString &fileName,
                                      i18n::Lang lang) {
    const QJsonValue priced = root.value(QLatin1String(kPricedWithJob));
    const QJsonValue path = root.value(QLatin1String(kJobPath));
    // Only the absence of both members means that nothing was told; with just one of them, a check
    // below refuses the file.
    if (priced.isUndefined() && path.isUndefined())
        return std::nullopt;
    if (!priced.isBool())
        refuse(fileName, "badJobPricedWith", lang);
    RecoveredJob open;
    open.pricedWithJob = priced.toBool();
    open.path = path.toString();
    // Control characters, line breaks among them, do not belong in a path and count as damage.
    const bool oneLine = std::none_of(open.path.cbegin(), open.path.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
    // toString gave an empty path for a value that is no text, so the type is checked here as
    // well. A truly empty path passes only while pricedWithJob is false.
    if (!path.isString() || open.path.size() > kMaxJobPathLength || !oneLine ||
        (open.pricedWithJob && open.path.isEmpty()))
        refuse(fileName, "badJobOpenPath", lang);
    return open;
}

} // namespace

QByteArray recoveryToJson(const Recovery &recovery) {
    // The job is parsed back so that the extra members can join its top-level object; this relies
    // on jobFromJson letting through members it does not know.
    QJsonObject root = QJsonDocument::fromJson(jobToJson(recovery.job)).object();
    // Qt::ISODate writes whole seconds, so the milliseconds of keptAt are lost.
    root.insert(QLatin1String(kKeptAt), recovery.keptAt.toString(Qt::ISODate));
    if (recovery.open) {
        root.insert(QLatin1String(kJobPath), recovery.open->path);
        root.insert(QLatin1String(kPricedWithJob), recovery.open->pricedWithJob);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Recovery recoveryFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    // The job's own checks first: they tell a file that is no job or is cut short.
    Recovery recovery;
    recovery.job = jobFromJson(bytes, fileName, lang);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // A member that is missing or no text reads as an empty string, which gives an invalid date
    // and is refused.
    recovery.keptAt =
        QDateTime::fromString(root.value(QLatin1String(kKeptAt)).toString(), Qt::ISODate);
    if (!recovery.keptAt.isValid())
        refuse(fileName, "badJobKeptAt", lang);
    recovery.open = openJobOf(root, fileName, lang);
    return recovery;
}

void writeRecoveryFile(const QString &folder, const Recovery &recovery, i18n::Lang lang) {
    writeFileWhole(recoveryPath(folder), recoveryToJson(recovery), lang);
}

std::optional<Recovery> readRecoveryFile(const QString &folder, i18n::Lang lang) {
    const QString path = recoveryPath(folder);
    const QFileInfo info(path);
    // exists follows links, so it is false for a link to nothing; asking isSymLink too sends such
    // a link to the refusal below instead of passing it off as no file.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const QString fileName = QDir::toNativeSeparators(path);
    // Only a plain file is read: a FIFO would keep the start waiting.
    if (info.isSymLink() || !info.isFile())
        throw FileError(i18n::jobText("notJobFile", lang).arg(fileName));
    return recoveryFromJson(readJobBytes(path, fileName, lang), fileName, lang);
}

bool removeRecoveryFile(const QString &folder) {
    const QString path = recoveryPath(folder);
    // True means that nothing is left at the path, so a failed removal still counts as success
    // when there was nothing to remove. A link to nothing is still something left.
    return QFile::remove(path) || (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
}

QString recoveryQuestion(const Recovery &recovery, i18n::Lang lang) {
    const QString code = lang == i18n::Lang::Eng ? QStringLiteral("eng") : QStringLiteral("ru");
    return i18n::jobText("recoveryQuestion", lang)
        .arg(reportDateText(recovery.keptAt.date(), code) + QLatin1Char(' ') +
             reportTimeText(recovery.keptAt.time()));
}

} // namespace stavex
