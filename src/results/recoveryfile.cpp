#include "results/recoveryfile.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"
#include "results/jobfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace stavex {

namespace {

constexpr char kKeptAt[] = "keptAt";
QString recoveryPath(const QString &folder) {
    return QDir(folder).filePath(QLatin1String(kRecoveryFileName));
}

} // namespace

QByteArray recoveryToJson(const Recovery &recovery) {
    JobData job;
    job.total = recovery.total;
    job.entries = recovery.entries;
    QJsonObject root = QJsonDocument::fromJson(jobToJson(job)).object();
    root.insert(QLatin1String(kKeptAt), recovery.keptAt.toString(Qt::ISODate));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Recovery recoveryFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    // The job's own checks first: they tell a file that is no job or is cut short.
    const JobData job = jobFromJson(bytes, fileName, lang);
    Recovery recovery;
    recovery.total = job.total;
    recovery.entries = job.entries;
    recovery.keptAt = QDateTime::fromString(
        QJsonDocument::fromJson(bytes).object().value(QLatin1String(kKeptAt)).toString(),
        Qt::ISODate);
    if (!recovery.keptAt.isValid())
        throw FileError(
            i18n::jobText("badJob", lang).arg(fileName, i18n::jobText("badJobKeptAt", lang)));
    return recovery;
}

void writeRecoveryFile(const QString &folder, const Recovery &recovery, i18n::Lang lang) {
    writeFileWhole(recoveryPath(folder), recoveryToJson(recovery), lang);
}

std::optional<Recovery> readRecoveryFile(const QString &folder, i18n::Lang lang) {
    const QString path = recoveryPath(folder);
    const QFileInfo info(path);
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
    return QFile::remove(path) || (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
}

QString recoveryQuestion(const Recovery &recovery, i18n::Lang lang) {
    const QString code = lang == i18n::Lang::Eng ? QStringLiteral("eng") : QStringLiteral("ru");
    return i18n::jobText("recoveryQuestion", lang)
        .arg(reportDateText(recovery.keptAt.date(), code) + QLatin1Char(' ') +
             reportTimeText(recovery.keptAt.time()));
}

} // namespace stavex
