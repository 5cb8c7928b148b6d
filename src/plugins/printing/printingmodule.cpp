// The printing module: the printing libraries are loaded with it, at the first
// print, not at start.
#include "results/ui/reportprinter.h"

#include <QPrintDialog>
#include <QPrinter>

namespace stavex {

namespace {

class PrinterJob : public PrintJob {
public:
    PrinterJob() : m_printer(QPrinter::HighResolution) {}

    QPrinter &printer() { return m_printer; }
    QPagedPaintDevice &device() override { return m_printer; }
    QString printerName() const override { return m_printer.printerName(); }
    QRectF pageRect() const override { return m_printer.pageRect(QPrinter::DevicePixel); }
    int copiesToSend() const override {
        return m_printer.supportsMultipleCopies() ? 1 : qMax(1, m_printer.copyCount());
    }
    bool collateCopies() const override { return m_printer.collateCopies(); }

private:
    QPrinter m_printer;
};

// The print dialog with copies, collation, the printer's own setup (duplex) and
// printing into a file; no page range.
bool showPrintDialog(QPrinter &printer, QWidget *parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

class PrintPlugin : public QObject, public PrintModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAVEX_PRINT_MODULE_IID)
    Q_INTERFACES(stavex::PrintModule)
public:
    std::unique_ptr<PrintJob> start(const QPageLayout &layout, const QString &docName,
                                    const PrintSetup &setup, QWidget *parent) override {
        auto job = std::make_unique<PrinterJob>();
        job->printer().setPageLayout(layout);
        job->printer().setDocName(docName);
        const bool chosen =
            setup ? setup(job->printer(), parent) : showPrintDialog(job->printer(), parent);
        if (!chosen)
            return nullptr;
        return job;
    }
};

} // namespace stavex

#include "printingmodule.moc"
