/*
 * Carries out the user's job commands on the TotalSession and shows their outcome in the main
 * window. Commands that change the total run through changeTotal() or runGuarded(), and after a
 * success the estimate is shown anew. The session's changed signal arrives separately at
 * sessionChanged(), which updates the currency buttons and the caption and then passes the news to
 * the entries and quote windows. Starting or opening a job first goes through askToSaveChanges(),
 * whose false answer stops the command. File names and answers come from two stored functions,
 * m_fileName and m_question.
 */
#include "results/ui/jobactions.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"
#include "prices/pricefile.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/recentjobs.h"
#include "results/reportlayout.h"
#include "results/totalsession.h"
#include "results/ui/pdfexport.h"
#include "results/ui/quotewindow.h"
#include "results/ui/totalentrieswindow.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>

#include <exception>
#include <memory>

namespace stavex {

namespace {

// The suffix a file dialog's filter such as "Таблица CSV (*.csv)" names.
QString filterSuffix(const QString &filter) {
    // For "Таблица CSV (*.csv)" star is 12 and close is 18, so three characters are taken from
    // position 15: "csv". A filter without such a pattern gives an empty suffix.
    const qsizetype star = filter.indexOf(QLatin1String("(*."));
    const qsizetype close = filter.indexOf(QLatin1Char(')'), star);
    return star < 0 || close < 0 ? QString() : filter.mid(star + 3, close - star - 3);
}

} // namespace

QString askFileWithSuffix(QWidget *parent, const QString &title, const QString &folder,
                          const QString &filters, bool save) {
    QFileDialog dialog(parent, title, folder, filters);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog starts on the first filter, so that one sets the first suffix; the connection
    // below follows when the user picks another. The suffix is added to a typed name that has
    // none.
    dialog.setDefaultSuffix(filterSuffix(filters.split(QLatin1String(";;")).constFirst()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString &filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    // An empty string stands for a cancelled dialog; the callers test for it before they touch a
    // file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

// lastFolder belongs to the caller and is updated here, so saving, opening and exporting share one
// starting folder.
QString defaultFileName(AppContext &ctx, QString &lastFolder, JobActions::FileRequest request,
                        QWidget *parent) {
    const i18n::Lang lang = i18n::langOf(ctx.state.LanguageCode);
    // The user's documents first, then the folder used last; never among the
    // program's own files.
    if (lastFolder.isEmpty())
        lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path;
    switch (request) {
    case JobActions::FileRequest::SaveJob:
        path = askFileWithSuffix(parent, i18n::jobText("saveJobMenu", lang), lastFolder,
                                 i18n::jobText("jobFilter", lang), true);
        break;
    case JobActions::FileRequest::OpenJob:
        path = askFileWithSuffix(parent, i18n::jobText("openJobMenu", lang), lastFolder,
                                 i18n::jobText("jobFilter", lang), false);
        break;
    case JobActions::FileRequest::Export:
        path = askFileWithSuffix(parent, i18n::jobText("exportMenu", lang), lastFolder,
                                 i18n::jobText("exportFilter", lang), true);
        break;
    }
    // A cancelled dialog leaves the folder as it was.
    if (!path.isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

QAction *makeAction(QObject *owner, const char *objectName, const QKeySequence &keys = {}) {
    auto *action = new QAction(owner);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(keys);
    return action;
}

} // namespace

JobActions::JobActions(AppContext &ctx, TotalSession &session, TotalActions &total,
                       const Controls &controls, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_session(session), m_total(total), m_controls(controls) {
    // The lambda is mutable because it owns lastFolder, which has to survive from one call to the
    // next. ctx is held by reference and must outlive this object.
    m_fileName = [&ctx, lastFolder = QString()](FileRequest request, QWidget *parent) mutable {
        return defaultFileName(ctx, lastFolder, request, parent);
    };
    m_question = [](QWidget *parent, const QString &text) {
        return askQuestion(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    };
    m_entriesAction = makeAction(this, "ActionEntries");
    // The shortcuts are the menu bar's; these are the pane's context menu.
    m_saveAction = makeAction(this, "ActionSaveJob");
    m_openAction = makeAction(this, "ActionOpenJob");
    m_exportAction = makeAction(this, "ActionExport");
    connect(m_entriesAction, &QAction::triggered, this, &JobActions::showEntries);
    // The context menu's entry asks for a name even when a job is open; saveJob() is the one that
    // writes straight to the open job's file.
    connect(m_saveAction, &QAction::triggered, this, &JobActions::saveJobAs);
    connect(m_openAction, &QAction::triggered, this, &JobActions::openJob);
    connect(m_exportAction, &QAction::triggered, this, &JobActions::exportEstimate);
    // With this policy the memo emits customContextMenuRequested instead of showing its own menu.
    m_controls.memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_controls.memo1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu *menu = createContextMenu();
        // popup() returns while the menu is still open, so the menu has to delete itself on
        // closing. The four job actions belong to this object and are used again in the next menu.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // A scroll area reports this position in its viewport's coordinates, so it is mapped from
        // the viewport and not from the memo.
        menu->popup(m_controls.memo1->viewport()->mapToGlobal(at));
    });
    // Connected before the quote defaults are read below, since setDefaultQuote() may already emit
    // changed.
    connect(&m_session, &TotalSession::changed, this, &JobActions::sessionChanged);
    updateTexts();
    try {
        m_recent = readRecentJobs(m_ctx.workFolder, lang());
    } catch (const UserError &e) {
        // Makes remember() leave the file alone for the rest of the run; otherwise the next saved
        // job would overwrite it with a list that started empty.
        m_recentDamaged = true;
        showError(window(), e.message());
    }
    // A damaged defaults file is told once and left as it is; new jobs then
    // start without rates.
    try {
        m_session.setDefaultQuote(readQuoteDefaults(m_ctx.workFolder, lang()));
    } catch (const UserError &e) {
        showError(window(), e.message());
    }
}

// The total's handlers are gone by now when the main window owns both.
JobActions::~JobActions() {
    // Both windows were built with a reference to this object, so they must not outlive it. One
    // that was not opened is null, and deleting null does nothing.
    delete m_window;
    delete m_quoteWindow;
}

QuoteWindow *JobActions::quoteWindow() const {
    return m_quoteWindow;
}

// The names go with the prices in use: a job priced with its own prices brings its own names,
// otherwise those of the program's state apply.
std::pair<QString, QString> JobActions::currencyNames() const {
    if (const std::optional<Pricing> &job = m_session.jobPricing())
        return {job->currencyName1, job->currencyName2};
    return {fromAnsi(m_ctx.state.CurrencyName1), fromAnsi(m_ctx.state.CurrencyName2)};
}

void JobActions::showQuote() {
    if (!m_quoteWindow) {
        m_quoteWindow = new QuoteWindow(*this, window());
        // Connected just when the window is made; connecting on each call would refresh it several
        // times per change.
        connect(this, &JobActions::entriesChanged, m_quoteWindow, &QuoteWindow::refresh);
    }
    m_quoteWindow->showRates();
}

bool JobActions::applyQuote(const QuoteRates &rates) {
    return changeTotal([this, &rates] { m_session.setQuote(rates); });
}

bool JobActions::saveQuoteDefaults(const QuoteRates &rates) {
    return runGuarded(window(), [this, &rates] {
        // The file comes first: if writing throws, the session keeps its former default rates.
        writeQuoteDefaults(m_ctx.workFolder, rates, lang());
        m_session.setDefaultQuote(rates);
    });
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
    // The caller owns the returned menu. addActions() only refers to the actions, so deleting the
    // menu leaves them intact.
    QMenu *menu = m_controls.memo1->createStandardContextMenu();
    menu->addSeparator();
    menu->addActions({m_entriesAction, m_saveAction, m_openAction, m_exportAction});
    return menu;
}

const TotalEntries &JobActions::entries() const {
    return m_session.entries();
}

const QString &JobActions::jobPath() const {
    return m_session.jobPath();
}

// Covers more than the name tells: with a job open, the answer depends on whether the job differs
// from its snapshot.
bool JobActions::totalIsUnsaved() const {
    return m_session.hasUnsavedWork();
}

bool JobActions::hasLastResult() const {
    return m_session.hasLastResult();
}

// True means that the caller may go on: nothing was unsaved, saving succeeded, or the user chose
// No. A failed save gives false, so the work is not replaced after an error.
bool JobActions::askToSaveChanges() {
    if (!totalIsUnsaved())
        return true;
    const QString question =
        jobPath().isEmpty() ? i18n::jobText("saveTotalQuestion", lang())
                            : i18n::jobText("saveJobQuestion", lang()).arg(m_session.jobName());
    switch (m_question(window(), question)) {
    case QMessageBox::Yes:
        // Into the job it came from, else as the saved total.
        if (jobPath().isEmpty())
            return m_total.saveTotal();
        return runGuarded(window(), [this] { saveJobTo(jobPath()); });
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void JobActions::sessionChanged() {
    showCurrency();
    showJobInCaption();
    emit entriesChanged();
}

bool JobActions::removeEntry(int index) {
    return changeTotal([this, index] { m_session.removeEntry(index); });
}

bool JobActions::restoreTotal(const Recovery &recovery) {
    return changeTotal([&] { m_session.restore(recovery); });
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

// While a job's currency occupies the buttons, the user's own choice is kept in m_optionsSecond;
// without it the buttons themselves are that choice.
bool JobActions::optionsCurrencySecond() const {
    return m_optionsSecond.value_or(m_controls.radioButton4->isChecked() &&
                                    !m_controls.radioButton3->isChecked());
}

// Lends the two buttons to the job. Example: the user has the first currency and opens a job in
// the second. False is stored in m_optionsSecond and radioButton4 is checked; once the job's
// pricing is gone, false is read back, the store is emptied and radioButton3 is checked again.
void JobActions::showCurrency() {
    const std::optional<Pricing> &job = m_session.jobPricing();
    // Stored once, when job pricing first appears. Storing again at the next change would take the
    // job's currency for the user's choice.
    if (job && !m_optionsSecond)
        m_optionsSecond = optionsCurrencySecond();
    if (!job && !m_optionsSecond)
        return;
    const bool second = job ? job->currency == Currency::Second : *m_optionsSecond;
    if (!job)
        m_optionsSecond.reset();
    m_controls.radioButton3->setChecked(!second);
    m_controls.radioButton4->setChecked(second);
}

void JobActions::showJobInCaption() {
    // "name — Stavex Pro plus" with the window's modified marker while a job is
    // open; a language switch rewrites the caption, so the name goes first anew.
    QString caption = window()->windowTitle();
    // Takes off the prefix set last time, so names do not pile up: "A[*] — Title" becomes "Title"
    // and then "B[*] — Title". After a language switch the caption may no longer start with it,
    // and nothing is removed.
    if (!m_captionPrefix.isEmpty() && caption.startsWith(m_captionPrefix))
        caption.remove(0, m_captionPrefix.size());
    m_captionPrefix =
        jobPath().isEmpty() ? QString() : m_session.jobName() + QStringLiteral("[*] \u2014 ");
    window()->setWindowTitle(m_captionPrefix + caption);
    // Comes after the title, because Qt shows the modified state at the "[*]" mark. Without a job
    // there is no mark, and jobModified() is false.
    window()->setWindowModified(m_session.jobModified());
}

void JobActions::applyLanguage() {
    updateTexts();
    showJobInCaption();
    // A language switch changes nothing in the session and so sends no signal; the open windows
    // are refreshed directly.
    if (m_window)
        m_window->refresh();
    if (m_quoteWindow)
        m_quoteWindow->refresh();
}

bool JobActions::newJob() {
    if (!askToSaveChanges())
        return false;
    return changeTotal([this] { m_session.newJob(); });
}

bool JobActions::saveJob() {
    if (jobPath().isEmpty())
        return saveJobAs();
    return runGuarded(window(), [this] { saveJobTo(jobPath()); });
}

bool JobActions::saveJobAs() {
    return runGuarded(window(), [this] {
        QString path = askFileName(FileRequest::SaveJob);
        if (path.isEmpty())
            return;
        // A bare name gets the job suffix, while a name with a suffix of its own, such as
        // "house.v2", is kept as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + QLatin1String(kJobSuffix);
        saveJobTo(path);
    });
}

// Does not catch errors itself, so it has to be called inside runGuarded(). A failed save throws
// before the path is remembered.
void JobActions::saveJobTo(const QString &path) {
    m_session.saveJob(path, m_total.currentPricing(),
                      calc::packTableToKeep(m_ctx.path(QLatin1String(calc::kPackFileName))));
    remember(path);
}

void JobActions::remember(const QString &path) {
    const QStringList recent = withRecentJob(m_recent, QFileInfo(path).absoluteFilePath());
    // An unchanged list is not written again, for instance when the job at its head is saved once
    // more.
    if (m_recentDamaged || recent == m_recent)
        return;
    m_recent = recent;
    // The job itself is saved or open by now: a list that cannot be written is
    // told, and the job stays as it is.
    runGuarded(window(), [this] { writeRecentJobs(m_ctx.workFolder, m_recent, lang()); });
}

bool JobActions::openJob() {
    if (!askToSaveChanges())
        return false;
    const QString path = askFileName(FileRequest::OpenJob);
    // Passes false because the question about unsaved work was already asked above.
    return !path.isEmpty() && openJobFile(path, false);
}

bool JobActions::openJobFile(const QString &path, bool askFirst) {
    if (askFirst && !askToSaveChanges())
        return false;
    const bool ok = runGuarded(window(), [this, &path] { m_session.openJob(path); });
    if (ok)
        remember(path);
    if (ok)
        m_total.showEstimate();
    return ok;
}

// The session signals while change runs, so caption, buttons and windows are up to date before the
// estimate is shown.
bool JobActions::changeTotal(const std::function<void()> &change) {
    const bool ok = runGuarded(window(), change);
    if (ok)
        m_total.showEstimate();
    return ok;
}

bool JobActions::reprice() {
    return changeTotal([this] { m_session.reprice(); });
}

bool JobActions::undo() {
    return changeTotal([this] { m_session.undo(); });
}

bool JobActions::redo() {
    return changeTotal([this] { m_session.redo(); });
}

bool JobActions::exportEstimate() {
    return runGuarded(window(), [this] {
        const QString path = askFileName(FileRequest::Export);
        if (path.isEmpty())
            return;
        // The format follows from the name's suffix, not from the filter chosen in the dialog; an
        // unknown one is reported before anything is computed or written.
        const ExportFormat format = exportFormatOf(path);
        if (format == ExportFormat::Unknown)
            throw UserError(i18n::jobText("exportSuffix", lang()));
        // Estimate and quote are built from this one input, so their figures belong to the same
        // prices and total.
        const EstimateInput input = m_total.estimateInput();
        const EstimateResult estimate = buildEstimate(input);
        const std::optional<QuoteResult> quote = m_total.quoteOf(input, estimate);
        if (format == ExportFormat::Csv) {
            const QString currency =
                input.currency == Currency::Second ? input.currencyName2 : input.currencyName1;
            // The quote is optional: a null pointer tells estimateCsv() that there is none.
            writeFileWhole(path, estimateCsv(estimate, currency, lang(), quote ? &*quote : nullptr),
                           lang());
        } else {
            writePdf(m_ctx.path(kReportLayoutFileName),
                     m_total.linesWithQuote(estimate, quote).join(QLatin1String("\r\n")), path,
                     window(), lang());
        }
    });
}

} // namespace stavex
