#pragma once

#include "i18n/texts.h"

#include <QDate>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace stavex {

// The page layout of printed results, kept in "projectgvs.rav" in the program folder.
inline constexpr char kReportLayoutFileName[] = "projectgvs.rav";

// The file is text (Windows-1251, CR LF) of "key = value" lines; blank lines and
// lines starting with "#" are comments. Keys:
//   page = A4 | A5 | A3 | Letter | Legal
//   orientation = portrait | landscape
//   margins = left top right bottom      (millimetres)
//   font = family; point size
//   text = name of the parameter whose text fills the page body
//   header = a line above the body       (repeatable; may be empty)
//   footer = a line below the body       (repeatable; may be empty)
// Header and footer lines may hold {page}, {pages}, {date} and {product}, the
// program's name in the report's language.
struct ReportLayout {
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{20, 15, 15, 15};
    QString fontFamily = QStringLiteral("Courier New");
    double fontPointSize = 10;
    QString textParameter = QStringLiteral("MemoText1");
    QStringList headerLines;
    QStringList footerLines;

    QPageLayout pageLayout() const;
};

// Parses the text of a layout file; fileName names it in errors. An unknown key
// or a value that does not fit its key raises FileError naming the line.
ReportLayout parseReportLayout(const QString &text, const QString &fileName, i18n::Lang lang);

// Reads and parses the layout file at path; a missing file raises FileError.
ReportLayout readReportLayout(const QString &path, i18n::Lang lang);

// A header or footer line with its placeholders filled in.
QString expandLayoutLine(const QString &line, int page, int pages, const QDate &date,
                         i18n::Lang lang);

// Breaks a line that does not fit(line) into pieces that do, after a blank where
// one lies in the piece, else inside a word; a piece holds at least one character.
QStringList wrapLine(const QString &line, const std::function<bool(const QString &)> &fits);

// The lines laid out top to bottom across pages of linesPerPage lines (at least
// one line a page); no lines give one empty page.
QList<QStringList> paginate(const QStringList &lines, int linesPerPage);

} // namespace stavex
