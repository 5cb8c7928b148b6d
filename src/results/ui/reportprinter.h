#pragma once

#include "i18n/texts.h"

#include <QString>

#include <functional>
#include <utility>

class QPrinter;
class QWidget;

namespace stavex {

// Prints a text through the page layout file "projectgvs.rav": the text fills
// the parameter "MemoText1" of the layout, is laid out line by line (long lines
// broken to the page width) across as many pages as it takes, with the layout's
// header and footer lines on every page.
class ReportPrinter {
public:
    // Lets the user choose the printer, copies, collation, duplex or a file for
    // printer; false when the user cancels.
    using PrintSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;

    ReportPrinter();

    // Replaces the print dialog (tests print into a PDF file without one).
    void setPrintSetup(PrintSetup setup) { m_setup = std::move(setup); }

    // Prints text (lines separated by CR LF or LF) with the layout file at
    // layoutPath. Returns false when the dialog was cancelled; a missing or
    // unreadable layout file raises FileError before the dialog is shown, a
    // printer that cannot be started raises UserError.
    bool print(const QString &layoutPath, const QString &text, QWidget *parent,
               i18n::Lang lang) const;

    // The print dialog with copies, collation, the printer's own setup (duplex)
    // and printing into a file; no page range.
    static bool showPrintDialog(QPrinter &printer, QWidget *parent);

private:
    PrintSetup m_setup;
};

} // namespace stavex
