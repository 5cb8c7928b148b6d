/*
 * Joins report lines into one text that is written whole, and splits such a text back into lines.
 * Both directions use the same pair of code page helpers.
 */
#include "results/reportfile.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/wholefile.h"
#include "i18n/results_texts.h"

#include <QFile>
#include <QFileInfo>

namespace stavex {

namespace {

QString fileText(const char *key, const QString &path, i18n::Lang lang) {
    return i18n::resultsMessage(key, lang).arg(QFileInfo(path).fileName());
}

} // namespace

void writeReportFile(const QString &path, const QStringList &lines, i18n::Lang lang) {
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    writeFileWhole(path, toAnsi(text), lang);
}

QStringList readReportFile(const QString &path, i18n::Lang lang) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw FileError(fileText("fileNotFound", path, lang));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(fileText("fileOpen", path, lang).arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns the bytes it got even when reading breaks off, so only the error state tells
    // a partial report from a full one.
    if (file.error() != QFileDevice::NoError)
        throw FileError(fileText("fileRead", path, lang));
    QString text = fromAnsi(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which goes. Only one piece is dropped,
    // so a blank last line of the report stays.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace stavex
