/*
 * Keeps a short list of job paths, newest first, as a JSON file in a folder. withRecentJob changes
 * a list in memory only, and writeRecentJobs must be given the result for it to last. Reading is
 * strict: one bad entry refuses the whole list, with the same message as a file that cannot be
 * opened.
 */
#include "results/recentjobs.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace stavex {

namespace {

constexpr char kRecentJobsFormatName[] = "stavex-recent-jobs";
constexpr int kVersion = 1;
constexpr qint64 kMaxBytes = 64 * 1024;

} // namespace

// Stores paths as given. A list longer than kRecentJobs or holding an empty path would be refused
// on reading; withRecentJob keeps the length within bounds.
QByteArray recentJobsToJson(const QStringList &paths) {
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kRecentJobsFormatName)},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("jobs"), QJsonArray::fromStringList(paths)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QStringList recentJobsFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    const auto damaged = [&] {
        return FileError(i18n::jobText("badRecentJobs", lang).arg(fileName));
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        root.value(QStringLiteral("format")).toString() != QLatin1String(kRecentJobsFormatName))
        throw damaged();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Compared as a double, so 1.5 is refused and not cut to 1.
    if (!version.isDouble() || version.toDouble() != kVersion)
        throw damaged();
    const QJsonValue jobs = root.value(QStringLiteral("jobs"));
    if (!jobs.isArray() || jobs.toArray().size() > kRecentJobs)
        throw damaged();
    QStringList paths;
    for (const QJsonValue &v : jobs.toArray()) {
        // No file name can hold a null character, so one here is damage, as is an empty path.
        if (!v.isString() || v.toString().isEmpty() || v.toString().contains(QChar(0)))
            throw damaged();
        paths << v.toString();
    }
    return paths;
}

QStringList readRecentJobs(const QString &folder, i18n::Lang lang) {
    QFile file(QDir(folder).filePath(QLatin1String(kRecentJobsFileName)));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        throw FileError(i18n::jobText("badRecentJobs", lang).arg(kRecentJobsFileName));
    // The read has its own bound, so a file that grows after the size check still brings in no
    // more than kMaxBytes.
    return recentJobsFromJson(file.read(kMaxBytes), QLatin1String(kRecentJobsFileName), lang);
}

void writeRecentJobs(const QString &folder, const QStringList &paths, i18n::Lang lang) {
    writeFileWhole(QDir(folder).filePath(QLatin1String(kRecentJobsFileName)),
                   recentJobsToJson(paths), lang);
}

QStringList withRecentJob(QStringList paths, const QString &path) {
    // Removed before it is put first, so a known path moves instead of appearing twice: a, b, c
    // with c gives c, a, b. The comparison is exact, so two spellings of one path count as two.
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kRecentJobs)
        paths.removeLast();
    return paths;
}

} // namespace stavex
