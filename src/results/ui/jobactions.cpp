#include "results/ui/jobactions.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "i18n/job_texts.h"
#include "prices/pricefile.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/reportlayout.h"
#include "results/ui/reportprinter.h"
#include "results/ui/totalentrieswindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <exception>
#include <memory>

namespace stavex {

namespace {

QString defaultFileName(AppContext &ctx, JobActions::FileRequest request, QWidget *parent) {
    const i18n::Lang lang = i18n::langOf(ctx.state.LanguageCode);
    const QString jobFilter = i18n::jobText("jobFilter", lang);
    switch (request) {
    case JobActions::FileRequest::SaveJob:
        return QFileDialog::getSaveFileName(parent, i18n::jobText("saveJobMenu", lang),
                                            ctx.workFolder, jobFilter);
    case JobActions::FileRequest::OpenJob:
        return QFileDialog::getOpenFileName(parent, i18n::jobText("openJobMenu", lang),
                                            ctx.workFolder, jobFilter);
    case JobActions::FileRequest::Export:
        break;
    }
    return QFileDialog::getSaveFileName(parent, i18n::jobText("exportMenu", lang), ctx.workFolder,
                                        i18n::jobText("exportFilter", lang));
}

QAction *makeAction(QObject *owner, const char *objectName, const QKeySequence &keys = {}) {
    auto *action = new QAction(owner);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(keys);
    return action;
}

// A PDF file as the page device of the printing layout.
class PdfJob : public PrintJob {
public:
    PdfJob(const QString &path, const QPageLayout &layout) : m_writer(path) {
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

// The PDF of text through the page layout of printing, written whole to path.
void writePdf(const QString &layoutPath, const QString &text, const QString &path, QWidget *parent,
              i18n::Lang lang) {
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("estimate.pdf"));
    ReportPrinter printer;
    printer.setDevice(
        [&pdf](const QPageLayout &layout) { return std::make_unique<PdfJob>(pdf, layout); });
    printer.print(layoutPath, text, parent, lang);
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(i18n::jobText("fileOpen", lang).arg(pdf, file.errorString()));
    writeWholeFile(path, file.readAll(), lang);
}

} // namespace

JobActions::JobActions(AppContext &ctx, TotalActions &total, const Controls &controls,
                       QObject *parent)
    : QObject(parent), m_ctx(ctx), m_total(total), m_controls(controls) {
    m_fileName = [&ctx](FileRequest request, QWidget *parent) {
        return defaultFileName(ctx, request, parent);
    };
    m_question = [](QWidget *parent, const QString &text) {
        return askQuestion(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    };
    m_entriesAction = makeAction(this, "ActionEntries");
    m_saveAction = makeAction(this, "ActionSaveJob", QKeySequence(Qt::CTRL | Qt::Key_S));
    m_openAction = makeAction(this, "ActionOpenJob", QKeySequence(Qt::CTRL | Qt::Key_O));
    m_exportAction = makeAction(this, "ActionExport");
    connect(m_entriesAction, &QAction::triggered, this, &JobActions::showEntries);
    connect(m_saveAction, &QAction::triggered, this, &JobActions::saveJobAs);
    connect(m_openAction, &QAction::triggered, this, &JobActions::openJob);
    connect(m_exportAction, &QAction::triggered, this, &JobActions::exportEstimate);
    // The shortcuts work wherever the focus is in the main window.
    window()->addAction(m_saveAction);
    window()->addAction(m_openAction);
    m_controls.memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_controls.memo1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu *menu = createContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_controls.memo1->viewport()->mapToGlobal(at));
    });
    m_total.setChangeListener([this](TotalChange change) { totalChanged(change); });
    updateTexts();
}

// The total's handlers are gone by now when the main window owns both.
JobActions::~JobActions() {
    delete m_window;
}

void JobActions::watchCalculators(QAbstractButton *room, QAbstractButton *ceiling,
                                  QAbstractButton *wall, QAbstractButton *floor) {
    const std::pair<QAbstractButton *, Calculator> buttons[] = {
        {room, Calculator::Room},
        {ceiling, Calculator::Ceiling},
        {wall, Calculator::Wall},
        {floor, Calculator::Floor},
    };
    for (const auto &[button, calculator] : buttons)
        connect(button, &QAbstractButton::clicked, this,
                [this, calculator = calculator] { calculationDone(calculator); });
}

TotalEntriesWindow *JobActions::entriesWindow() const {
    return m_window;
}

QWidget *JobActions::window() const {
    return m_controls.memo1->window();
}

QString JobActions::languageCode() const {
    return m_ctx.state.LanguageCode;
}

i18n::Lang JobActions::lang() const {
    return i18n::langOf(m_ctx.state.LanguageCode);
}

void JobActions::updateTexts() {
    const i18n::Lang l = lang();
    m_entriesAction->setText(i18n::jobText("entriesMenu", l));
    m_saveAction->setText(i18n::jobText("saveJobMenu", l));
    m_openAction->setText(i18n::jobText("openJobMenu", l));
    m_exportAction->setText(i18n::jobText("exportMenu", l));
}

QMenu *JobActions::createContextMenu() {
    updateTexts();
    QMenu *menu = m_controls.memo1->createStandardContextMenu();
    menu->addSeparator();
    menu->addActions({m_entriesAction, m_saveAction, m_openAction, m_exportAction});
    return menu;
}

bool JobActions::totalIsUnsaved() const {
    return stavex::totalIsUnsaved(m_ctx.workFolder, m_jobTotal, lang());
}

void JobActions::calculationDone(Calculator calculator) {
    m_lastInputs = inputsOf(calculator, m_ctx.state);
}

void JobActions::totalChanged(TotalChange change) {
    // The total itself has changed already; a list that cannot follow is emptied
    // rather than left telling something else.
    try {
        const QDateTime now = QDateTime::currentDateTime();
        switch (change) {
        case TotalChange::Added:
        case TotalChange::Subtracted:
            m_entries.push_back(lastResultEntry(m_ctx.workFolder, m_lastInputs,
                                                change == TotalChange::Added ? 1 : -1, now,
                                                lang()));
            break;
        case TotalChange::OpenedSaved:
            m_entries = {savedTotalEntry(
                ResultSlotFile(m_ctx.path(kRunningTotalFileName), lang()).readAll(), now)};
            break;
        case TotalChange::Cleared:
            m_entries.clear();
            break;
        }
    } catch (const std::exception &) {
        m_entries.clear();
    }
    emit entriesChanged();
}

bool JobActions::removeEntry(int index) {
    return runGuarded(window(), [this, index] {
        if (index < 0 || index >= static_cast<int>(m_entries.size()))
            return;
        removeEntryFromTotal(m_ctx.workFolder, m_entries[index], lang());
        m_entries.erase(m_entries.begin() + index);
        emit entriesChanged();
        m_total.showEstimate();
    });
}

bool JobActions::restoreTotal(const SlotValues &total, const TotalEntries &entries) {
    const bool ok = runGuarded(window(), [this, &total, &entries] {
        ResultSlotFile(m_ctx.path(kRunningTotalFileName), lang()).createWith(total);
        m_entries = entries;
        emit entriesChanged();
    });
    if (ok)
        m_total.showEstimate();
    return ok;
}

void JobActions::showEntries() {
    if (!m_window) {
        m_window = new TotalEntriesWindow(*this, window());
        connect(this, &JobActions::entriesChanged, m_window, &TotalEntriesWindow::refresh);
    }
    m_window->refresh();
    m_window->show();
    m_window->raise();
}

QString JobActions::askFileName(FileRequest request) {
    return m_fileName ? m_fileName(request, window()) : QString();
}

void JobActions::setJob(const QString &path, const SlotValues &total) {
    m_jobPath = path;
    m_jobTotal = total;
    // The caption ends in the job's name; a language switch may rewrite the caption.
    QString caption = window()->windowTitle();
    if (!m_captionSuffix.isEmpty() && caption.endsWith(m_captionSuffix))
        caption.chop(m_captionSuffix.size());
    m_captionSuffix = QStringLiteral(" \u2014 ") + QFileInfo(path).completeBaseName();
    window()->setWindowTitle(caption + m_captionSuffix);
}

bool JobActions::saveJobAs() {
    return runGuarded(window(), [this] {
        QString path = askFileName(FileRequest::SaveJob);
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + QLatin1String(kJobSuffix);
        saveJobTo(path);
    });
}

void JobActions::saveJobTo(const QString &path) {
    const EstimateInput priced = m_total.estimateInput();
    JobData job;
    job.total = priced.total;
    job.entries = m_entries;
    job.currency = priced.currency;
    job.currencyName1 = priced.currencyName1;
    job.currencyName2 = priced.currencyName2;
    job.prices = priced.prices;
    writeJobFile(path, job, lang());
    setJob(path, job.total);
}

bool JobActions::openJob() {
    bool opened = false;
    const bool ok = runGuarded(window(), [this, &opened] {
        if (totalIsUnsaved()) {
            switch (m_question(window(), i18n::jobText("saveTotalQuestion", lang()))) {
            case QMessageBox::Yes:
                // Into the job it came from, else as the saved total, as on closing.
                if (m_jobPath.isEmpty()) {
                    if (!m_total.saveTotal())
                        return;
                } else {
                    saveJobTo(m_jobPath);
                }
                break;
            case QMessageBox::No:
                break;
            default:
                return;
            }
        }
        const QString path = askFileName(FileRequest::OpenJob);
        if (path.isEmpty())
            return;
        // Everything is read and checked before anything changes.
        const JobData job = readJobFile(path, lang());
        ResultSlotFile(m_ctx.path(kRunningTotalFileName), lang()).createWith(job.total);
        m_entries = job.entries;
        m_controls.edit20->setText(job.currencyName1);
        m_controls.edit21->setText(job.currencyName2);
        m_ctx.state.CurrencyName1 = toAnsi(job.currencyName1);
        m_ctx.state.CurrencyName2 = toAnsi(job.currencyName2);
        const bool second = job.currency == Currency::Second;
        m_controls.radioButton3->setChecked(!second);
        m_controls.radioButton4->setChecked(second);
        setJob(path, job.total);
        emit entriesChanged();
        opened = true;
    });
    if (opened)
        m_total.showEstimate();
    return ok && opened;
}

bool JobActions::exportEstimate() {
    return runGuarded(window(), [this] {
        const QString path = askFileName(FileRequest::Export);
        if (path.isEmpty())
            return;
        const ExportFormat format = exportFormatOf(path);
        if (format == ExportFormat::Unknown)
            throw UserError(i18n::jobText("exportSuffix", lang()));
        const EstimateInput input = m_total.estimateInput();
        const EstimateResult estimate = buildEstimate(input);
        if (format == ExportFormat::Csv) {
            const QString currency =
                input.currency == Currency::Second ? input.currencyName2 : input.currencyName1;
            writeWholeFile(path, estimateCsv(estimate, currency, lang()), lang());
        } else {
            writePdf(m_ctx.path(kReportLayoutFileName), estimate.lines.join(QLatin1String("\r\n")),
                     path, window(), lang());
        }
    });
}

} // namespace stavex
