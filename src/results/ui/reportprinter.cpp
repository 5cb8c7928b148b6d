/*
 * Lays a text out in rows of equal height and paints the pages on whatever device a PrintJob
 * offers. ReportPrinter::print reads the layout, gets a job from the device maker or else from the
 * loaded printing module, wraps and paginates the text, then draws the pages in the order the
 * copies need. Wrapping depends on the device's font metrics, so the job has to exist first.
 * writePdf takes the same path with a PdfJob over a buffer and stores the bytes once painting is
 * done.
 */
#include "results/ui/reportprinter.h"

#include "base/errors.h"
#include "base/ui/modules.h"
#include "base/wholefile.h"
#include "i18n/results_texts.h"
#include "results/reportlayout.h"

#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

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
    // Has to use the resolution set on the writer, because print compares this width with text
    // measured in the device's pixels. At 1200 dots per inch a printable width of 7 inches is 8400
    // pixels.
    QRectF pageRect() const override { return m_writer.pageLayout().paintRectPixels(kResolution); }
    // With a single copy both branches of pageSequence give the same order, so the collation below
    // makes no difference.
    int copiesToSend() const override { return 1; }
    bool collateCopies() const override { return false; }

private:
    static constexpr int kResolution = 1200; // as a high-resolution printer
    QPdfWriter m_writer;
};

// The order in which pages go to a printer that cannot make copies itself.
QList<int> pageSequence(int pages, int copies, bool collate) {
    // Holds page indexes from 0. Two pages in two copies give 0, 1, 0, 1 when collated and 0, 0,
    // 1, 1 otherwise.
    QList<int> sequence;
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = 0; p < pages; ++p)
                sequence << p;
    } else {
        for (int p = 0; p < pages; ++p)
            for (int c = 0; c < copies; ++c)
                sequence << p;
    }
    return sequence;
}

} // namespace

bool ReportPrinter::print(const QString &layoutPath, const QString &text, QWidget *parent,
                          i18n::Lang lang) const {
    const ReportLayout layout = readReportLayout(layoutPath, lang);

    std::unique_ptr<PrintJob> job;
    // A device maker takes precedence; the module is then not loaded and m_setup is not used.
    if (m_device) {
        job = m_device(layout.pageLayout());
    } else {
        QString error;
        auto *module = loadModule<PrintModule>(QStringLiteral("stavex-printing"), &error);
        if (!module)
            throw UserError(i18n::resultsMessage("printingMissing", lang).arg(error));
        job =
            module->start(layout.pageLayout(), QStringLiteral("Stavex Pro plus"), m_setup, parent);
    }
    if (!job)
        return false;
    QPagedPaintDevice &printer = job->device();

    const QMap<QString, QString> parameters{{QStringLiteral("MemoText1"), text}};
    // Only a layout that names MemoText1 as its parameter gets the text; for another name value
    // returns an empty string.
    QString body = parameters.value(layout.textParameter);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Splitting an empty string would give one empty line, so an empty body is handled apart and
    // gives none.
    const QStringList lines = body.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'));

    // Declared after job, so that on a throw the painter is destroyed before the device it paints
    // on.
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(i18n::resultsMessage("printFailed", lang).arg(job->printerName()));

    QFont font(layout.fontFamily);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(layout.fontPointSize);
    painter.setFont(font);
    // Measured for the device and not for the screen, so widths and line heights are in the same
    // pixels as pageRect.
    const QFontMetricsF metrics(font, &printer);
    const QRectF area = job->pageRect();
    const qreal width = area.width();
    const qreal lineHeight = metrics.lineSpacing();

    QStringList wrapped;
    const auto fits = [&metrics, width](const QString &s) {
        return metrics.horizontalAdvance(s) <= width;
    };
    for (const QString &line : lines)
        wrapped += wrapLine(line, fits);

    // The header and footer take their lines plus one blank line each.
    const int headerRows = layout.headerLines.isEmpty() ? 0 : layout.headerLines.size() + 1;
    const int footerRows = layout.footerLines.isEmpty() ? 0 : layout.footerLines.size() + 1;
    // Only whole rows count. With 60 rows, two header lines and one footer line, the header takes
    // 3 rows, the footer 2, and 55 are left for the text.
    const int rows = static_cast<int>(std::floor(area.height() / lineHeight));
    const QList<QStringList> pages = paginate(wrapped, rows - headerRows - footerRows);

    const QList<int> sequence =
        pageSequence(pages.size(), job->copiesToSend(), job->collateCopies());
    const QDate today = QDate::currentDate();
    const qreal ascent = metrics.ascent();
    for (int i = 0; i < sequence.size(); ++i) {
        // begin has already opened the first page, so newPage is called only between pages.
        if (i > 0)
            printer.newPage();
        const int page = sequence[i];
        // drawText places the baseline, so the first row starts one ascent below the top edge.
        qreal y = ascent;
        for (const QString &line : layout.headerLines) {
            painter.drawText(QPointF(0, y),
                             expandLayoutLine(line, page + 1, pages.size(), today, lang));
            y += lineHeight;
        }
        if (headerRows > 0)
            y += lineHeight;
        for (const QString &line : pages[page]) {
            painter.drawText(QPointF(0, y), line);
            y += lineHeight;
        }
        // Counted from the bottom, so the footer keeps its place on a page that is not full: with
        // 60 rows and one footer line it stands in row 59, counted from 0.
        y = ascent + (rows - layout.footerLines.size()) * lineHeight;
        for (const QString &line : layout.footerLines) {
            painter.drawText(QPointF(0, y),
                             expandLayoutLine(line, page + 1, pages.size(), today, lang));
            y += lineHeight;
        }
    }
    if (!painter.end())
        throw UserError(i18n::resultsMessage("printFailed", lang).arg(job->printerName()));
    return true;
}

void writePdf(const QString &layoutPath, const QString &text, const QString &path, QWidget *parent,
              i18n::Lang lang) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        ReportPrinter printer;
        printer.setDevice([&buffer](const QPageLayout &layout) {
            return std::make_unique<PdfJob>(&buffer, layout);
        });
        printer.print(layoutPath, text, parent, lang);
    }
    // Reached only when print has not thrown, so a failed rendering leaves path as it was.
    writeFileWhole(path, pdf, lang);
}

} // namespace stavex
