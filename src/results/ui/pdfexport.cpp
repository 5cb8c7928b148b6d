/*
 * Turns a text into a PDF in memory by giving ReportPrinter a device of its own, so neither the
 * printing module nor a dialog takes part. pdfBytes lends the job a buffer that outlives it.
 * writePdf hands the finished bytes to the file writer.
 */
#include "results/ui/pdfexport.h"

#include "base/wholefile.h"
#include "results/ui/reportprinter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <memory>

namespace stavex {

namespace {

// A PDF document in memory as the page device of the printing layout.
class PdfJob : public PrintJob {
public:
    PdfJob(QIODevice *out, const QPageLayout &layout) : m_writer(out) {
        m_writer.setPageLayout(layout);
        m_writer.setResolution(kResolution);
        m_writer.setCreator(QStringLiteral("Stavex Pro plus"));
    }
    QPagedPaintDevice &device() override { return m_writer; }
    QString printerName() const override { return m_writer.title(); }
    QRectF pageRect() const override { return m_writer.pageLayout().paintRectPixels(kResolution); }
    int copiesToSend() const override { return 1; }
    bool collateCopies() const override { return false; }

private:
    static constexpr int kResolution = 1200; // as a high-resolution printer
    QPdfWriter m_writer;
};

} // namespace

QByteArray pdfBytes(const QString &layoutPath, const QString &text, QWidget *parent,
                    i18n::Lang lang) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        ReportPrinter printer;
        printer.setDevice([&buffer](const QPageLayout &layout) {
            return std::make_unique<PdfJob>(&buffer, layout);
        });
        // The result can be ignored: false means that no device was made, and the maker above
        // returns one at each call, while failures are thrown.
        printer.print(layoutPath, text, parent, lang);
    }
    return pdf;
}

void writePdf(const QString &layoutPath, const QString &text, const QString &path, QWidget *parent,
              i18n::Lang lang) {
    // The bytes are made before the call, so a failed rendering throws before path is touched.
    writeFileWhole(path, pdfBytes(layoutPath, text, parent, lang), lang);
}

} // namespace stavex
