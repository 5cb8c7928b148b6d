#pragma once

#include "i18n/texts.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace stavex {

// A printer chosen and ready to be painted on, made by the printing module.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPagedPaintDevice &device() = 0;
    virtual QString printerName() const = 0;
    // The printable area of a page in device pixels.
    virtual QRectF pageRect() const = 0;
    // The copies the program sends page by page: 1 when the printer makes them itself.
    virtual int copiesToSend() const = 0;
    virtual bool collateCopies() const = 0;
};

// The printing module (the plug-in "stavex-printing", which brings the printing
// libraries): loaded at the first print.
class PrintModule {
public:
    using PrintSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;
    virtual ~PrintModule() = default;
    // A high-resolution printer with the page layout, set up by setup (the print
    // dialog with copies, collation, the printer's own setup and printing into a
    // file when setup is empty); nullptr when the user cancels.
    virtual std::unique_ptr<PrintJob> start(const QPageLayout &layout, const QString &docName,
                                            const PrintSetup &setup, QWidget *parent) = 0;
};

// Prints a text through the page layout file "projectgvs.rav": the text fills
// the parameter "MemoText1" of the layout, is laid out line by line (long lines
// broken to the page width) across as many pages as it takes, with the layout's
// header and footer lines on every page.
class ReportPrinter {
public:
    // Lets the user choose the printer, copies, collation, duplex or a file for
    // printer; false when the user cancels.
    using PrintSetup = PrintModule::PrintSetup;

    // Replaces the print dialog (tests print into a PDF file without one).
    void setPrintSetup(PrintSetup setup) { m_setup = std::move(setup); }
    // Paints onto a device of its own instead of a printer (the PDF export):
    // makes it for the layout's page, without the printing module.
    using DeviceMaker = std::function<std::unique_ptr<PrintJob>(const QPageLayout &layout)>;
    void setDevice(DeviceMaker maker) { m_device = std::move(maker); }

    // Prints text (lines separated by CR LF or LF) with the layout file at
    // layoutPath. Returns false when the dialog was cancelled; a missing or
    // unreadable layout file raises FileError before the dialog is shown, a
    // printer that cannot be started or a missing printing module raises UserError.
    bool print(const QString &layoutPath, const QString &text, QWidget *parent,
               i18n::Lang lang) const;

private:
    DeviceMaker m_device;
    PrintSetup m_setup; // empty: the print dialog (copies, collation, duplex, file; no page range)
};

// The PDF of text through the page layout of printing, made in memory (no
// temporary folder that could be full) and written whole to path. Raises as
// print does, and FileError when the file cannot be written.
void writePdf(const QString &layoutPath, const QString &text, const QString &path, QWidget *parent,
              i18n::Lang lang);

} // namespace stavex

#define STAVEX_PRINT_MODULE_IID "stavex.PrintModule/1"
Q_DECLARE_INTERFACE(stavex::PrintModule, STAVEX_PRINT_MODULE_IID)
