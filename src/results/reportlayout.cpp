/*
 * Builds a ReportLayout from text and does the text work of printing: filling placeholders,
 * breaking long lines and dividing lines into pages. readReportLayout decodes the file for
 * parseReportLayout, which starts from the default layout and hands each key and value to
 * applyLine; a false from there becomes a FileError. The printing helpers share no state, but
 * wrapLine has to run before paginate, which counts each list item as one printed line.
 */
#include "results/reportlayout.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/numericinput.h"
#include "i18n/results_texts.h"
#include "results/reportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace stavex {

namespace {

struct PageSizeName {
    const char *name;
    QPageSize::PageSizeId id;
};

const PageSizeName kPageSizes[] = {
    {"A4", QPageSize::A4},         {"A5", QPageSize::A5},       {"A3", QPageSize::A3},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

bool parsePageSize(const QString &value, QPageSize::PageSizeId &id) {
    for (const PageSizeName &p : kPageSizes) {
        if (value.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            id = p.id;
            return true;
        }
    }
    return false;
}

// margins is set only after all four numbers have passed, so a refused value leaves it as it was.
// Runs of blanks count as one separator, and the C locale keeps the decimal point independent of
// the system's settings.
bool parseMargins(const QString &value, QMarginsF &margins) {
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    double mm[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        mm[i] = QLocale::c().toDouble(parts[i], &ok);
        if (!ok || mm[i] < 0 || mm[i] > 100)
            return false;
    }
    margins = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
    return true;
}

// "Courier New; 10" gives the family "Courier New" and 10 points. A second semicolon makes three
// parts and is refused, so a family name cannot contain one.
bool parseFont(const QString &value, QString &family, double &size) {
    const QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() != 2 || parts[0].trimmed().isEmpty())
        return false;
    bool ok = false;
    const double points = QLocale::c().toDouble(parts[1].trimmed(), &ok);
    if (!ok || points < 4 || points > 72)
        return false;
    family = parts[0].trimmed();
    size = points;
    return true;
}

// Expects a lower-case key and a trimmed value. A repeated key overrides the earlier one, except
// header and footer, which add a line each time. Orientation is compared exactly, so "Portrait" is
// refused although "a4" passes as a page size.
bool applyLine(ReportLayout &layout, const QString &key, const QString &value) {
    if (key == QLatin1String("page"))
        return parsePageSize(value, layout.pageSize);
    if (key == QLatin1String("orientation")) {
        if (value == QLatin1String("portrait"))
            layout.orientation = QPageLayout::Portrait;
        else if (value == QLatin1String("landscape"))
            layout.orientation = QPageLayout::Landscape;
        else
            return false;
        return true;
    }
    if (key == QLatin1String("margins"))
        return parseMargins(value, layout.marginsMm);
    if (key == QLatin1String("font"))
        return parseFont(value, layout.fontFamily, layout.fontPointSize);
    if (key == QLatin1String("text")) {
        layout.textParameter = value;
        return !value.isEmpty();
    }
    if (key == QLatin1String("header")) {
        layout.headerLines << value;
        return true;
    }
    if (key == QLatin1String("footer")) {
        layout.footerLines << value;
        return true;
    }
    return false;
}

} // namespace

QPageLayout ReportLayout::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, marginsMm, QPageLayout::Millimeter);
}

ReportLayout parseReportLayout(const QString &text, const QString &fileName, i18n::Lang lang) {
    ReportLayout layout;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // eq is -1 without an equals sign and 0 with an empty key; both are refused. Only the
        // first sign splits the line, so "header = a = b" keeps "a = b" as its text.
        const bool ok = eq > 0 && applyLine(layout, line.left(eq).trimmed().toLower(),
                                            line.mid(eq + 1).trimmed());
        // Skipped blank and comment lines are counted in i as well, so i + 1 is the line's number
        // in the file.
        if (!ok)
            throw FileError(
                i18n::resultsMessage("layoutLine", lang).arg(fileName).arg(i + 1).arg(line));
    }
    return layout;
}

ReportLayout readReportLayout(const QString &path, i18n::Lang lang) {
    const QString fileName = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw FileError(i18n::resultsMessage("fileNotFound", lang).arg(fileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            i18n::resultsMessage("fileOpen", lang).arg(fileName).arg(file.errorString()));
    return parseReportLayout(fromAnsi(file.readAll()), fileName, lang);
}

QString expandLayoutLine(const QString &line, int page, int pages, const QDate &date,
                         i18n::Lang lang) {
    QString out = line;
    // The closing brace keeps this from matching inside "{pages}", so the two replacements could
    // run in either order.
    out.replace(QLatin1String("{page}"), QString::number(page));
    out.replace(QLatin1String("{pages}"), QString::number(pages));
    out.replace(QLatin1String("{product}"), i18n::resultsMessage("productName", lang));
    out.replace(QLatin1String("{date}"),
                reportDateText(date, lang == i18n::Lang::Eng ? QStringLiteral("eng")
                                                             : QStringLiteral("ru")));
    return out;
}

// With room for 7 characters, "aaa bbb ccc" first grows to "aaa bbb", is cut back after its last
// blank to "aaa ", and leaves "bbb ccc", which fits. Blanks stay in the pieces, so joining the
// pieces gives the line again.
QStringList wrapLine(const QString &line, const std::function<bool(const QString &)> &fits) {
    QStringList pieces;
    QString rest = line;
    while (!fits(rest)) {
        // The first character is taken without asking fits, so each round shortens rest even when
        // the width is too small for one character.
        int length = 1;
        while (length < rest.size() && fits(rest.left(length + 1)))
            ++length;
        const int blank = rest.left(length).lastIndexOf(QLatin1Char(' '));
        // A blank at position 0 is no place to break, since the piece would hold nothing but that
        // blank.
        if (blank > 0 && length < rest.size())
            length = blank + 1;
        pieces << rest.left(length);
        rest = rest.mid(length);
        // Reached when the last single character did not fit. Without this return an empty piece
        // would follow, or the loop would go on if fits refuses an empty text.
        if (rest.isEmpty())
            return pieces;
    }
    pieces << rest;
    return pieces;
}

QList<QStringList> paginate(const QStringList &lines, int linesPerPage) {
    // A step of 0 would keep the loop below from ending. With 3 lines a page, 7 lines give pages
    // of 3, 3 and 1.
    const int perPage = qMax(1, linesPerPage);
    QList<QStringList> pages;
    for (int i = 0; i < lines.size(); i += perPage)
        pages << lines.mid(i, perPage);
    if (pages.isEmpty())
        pages << QStringList();
    return pages;
}

} // namespace stavex
