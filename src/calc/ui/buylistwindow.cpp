/*
 * Plans what a job needs to buy and shows it as frame text, an item table and a cost line, then
 * prints or exports that same result. Data enters through the source callback: rebuild pulls the
 * job, reads the pack file, makes the list and fills both the widgets and the lines that go to
 * paper. A stale flag ties the entry points together, since refresh and showList set it and the
 * next rebuild clears it. Export and print plan nothing themselves; they use what the last rebuild
 * left in the members, so the list must have been shown first.
 */
#include "calc/ui/buylistwindow.h"

#include "base/errors.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "base/wholefile.h"
#include "drawing/ui/onscreen.h"
#include "i18n/buylist_texts.h"
#include "i18n/job_texts.h"
#include "results/estimateexport.h"
#include "results/reportlayout.h"
#include "results/ui/jobactions.h"
#include "results/ui/pdfexport.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stavex {

namespace {

using i18n::Lang;

QString t(const char *key, Lang lang) {
    return i18n::buyListText(key, lang);
}

// The order here is the order of the values array in rebuild, and the count below sizes both the
// table and the loop over that array. A new column has to be added in all three places.
const char *const kItemColumns[] = {"columnItem", "columnNeed",  "columnReserve", "columnBuy",
                                    "columnLeft", "columnPacks", "columnCost"};
constexpr int kItemColumnCount = 7;

// The pack file of the work folder: none is no packs; a damaged one is not
// used, and why is told in the list.
calc::PackTable packsOf(const AppContext &ctx, Lang lang, QString &note) {
    // The note outlives a rebuild, so the reason from an earlier damaged file is wiped before this
    // file is looked at.
    note.clear();
    const QString path = ctx.path(QLatin1String(calc::kPackFileName));
    if (!QFileInfo::exists(path))
        return {};
    try {
        return calc::readPackFile(path, lang);
    } catch (const FileError &e) {
        note = t("packFileIgnored", lang).arg(e.message());
    }
    // Reached after a FileError: the list is then planned as if there were no packs, with the note
    // telling why.
    return {};
}

// The item comes back without an owner; the table takes it over in setItem. The flags leave out
// editing, so a cell can be selected but not changed.
QTableWidgetItem *cell(const QString &text, bool number) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// With the Window flag this is a window of its own, yet the main window as parent still owns and
// deletes it. The source is only stored here; its first call comes with the first rebuild.
BuyListWindow::BuyListWindow(AppContext &ctx, Source source, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_ctx(ctx), m_source(std::move(source)) {
    setObjectName(QStringLiteral("BuyListWindow"));
    m_frame = new QPlainTextEdit(this);
    m_frame->setObjectName(QStringLiteral("BuyListFrame"));
    m_frame->setReadOnly(true);
    m_frame->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_items = new QTableWidget(0, kItemColumnCount, this);
    m_items->setObjectName(QStringLiteral("BuyListItems"));
    m_items->verticalHeader()->hide();
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_items->horizontalHeader()->setStretchLastSection(true);
    m_items->verticalHeader()->setDefaultSectionSize(m_items->fontMetrics().height() + 6);
    m_cost = new QLabel(this);
    m_cost->setObjectName(QStringLiteral("BuyListCost"));
    const auto button = [this](const char *name) { return makeButton(QLatin1String(name), this); };
    m_packs = button("BuyListPacksButton");
    m_export = button("BuyListExportButton");
    m_print = button("BuyListPrintButton");
    m_close = button("BuyListCloseButton");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_packs);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    // Spare height is shared 3 to 2 between the text and the table: of 500 spare pixels the text
    // gets 300 and the table 200. The cost line and the buttons keep their own height.
    layout->addWidget(m_frame, 3);
    layout->addWidget(m_items, 2);
    layout->addWidget(m_cost);
    layout->addLayout(buttons);
    resize(760, 600);

    // The default answer to where to export. It starts in the documents folder and then in the
    // folder of the last chosen file; a cancelled dialog gives an empty path and leaves the
    // remembered folder alone.
    m_fileName = [this](QWidget *parent) {
        if (m_lastFolder.isEmpty())
            m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = askFileWithSuffix(parent, t("exportCaption", lang()), m_lastFolder,
                                               i18n::jobText("exportFilter", lang()), true);
        if (!path.isEmpty())
            m_lastFolder = QFileInfo(path).absolutePath();
        return path;
    };
    connect(m_packs, &QPushButton::clicked, this, &BuyListWindow::packsWanted);
    connect(m_export, &QPushButton::clicked, this, &BuyListWindow::exportList);
    connect(m_print, &QPushButton::clicked, this, &BuyListWindow::printList);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    updateTexts();
}

// Until the first rebuild the data holds no language code, so the application's own is used. A
// code that is not recognised falls back to English, so callers never get None.
Lang BuyListWindow::lang() const {
    const Lang l = i18n::langOf(m_data.languageCode.isEmpty() ? m_ctx.state.LanguageCode
                                                              : m_data.languageCode);
    return l == Lang::None ? Lang::Eng : l;
}

void BuyListWindow::updateTexts() {
    const Lang l = lang();
    setWindowTitle(t("buyListCaption", l));
    m_packs->setText(t("packsButton", l));
    m_export->setText(t("exportButton", l));
    m_print->setText(t("printButton", l));
    m_close->setText(t("closeButton", l));
    QStringList headers;
    for (const char *key : kItemColumns)
        headers << t(key, l);
    m_items->setHorizontalHeaderLabels(headers);
}

void BuyListWindow::showList() {
    // Set even when nothing was reported as changed, so that opening the window always plans anew.
    m_stale = true;
    // Beside the main window the first time; where the user left it later.
    if (!m_placed && parentWidget()) {
        showNear(*this, *parentWidget(), QPoint(60, 40));
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    // A hidden window has already rebuilt in showEvent, called from show, and the flag is down. A
    // window that was visible gets no such event, so its rebuild happens here; either way the list
    // is planned once.
    if (m_stale)
        rebuild();
}

// While the window is hidden, many changes in a row cost just one rebuild, when it is next shown.
void BuyListWindow::refresh() {
    m_stale = true;
    if (isVisible())
        rebuild();
}

void BuyListWindow::applyLanguage() {
    // The texts come with the list, in the language the source tells.
    refresh();
}

void BuyListWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Show events also come when a minimised window is restored; the flag keeps those from
    // planning the job again.
    if (m_stale)
        rebuild();
}

void BuyListWindow::rebuild() {
    // Lowered before the work, so a rebuild that fails inside show is not repeated at once by
    // showList.
    m_stale = false;
    runGuarded(this, [this] {
        // A job of many rooms takes up to a second to plan.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on an exception too, before runGuarded receives it. Override cursors
        // stack, so each set needs its own restore.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The data must come first: lang reads the language code in it, and the titles, the pack
        // note and the list all follow that language.
        m_data = m_source();
        updateTexts();
        const Lang l = lang();
        calc::JobBuyInput input;
        input.entries = m_data.entries;
        input.total = m_data.total;
        input.currency = m_data.currency;
        input.packs = packsOf(m_ctx, l, m_packNote);
        m_list = calc::makeJobBuyList(input, l);
        QStringList frame = calc::jobFrameLines(m_list, m_data.entries, l);
        if (!m_packNote.isEmpty())
            frame.prepend(m_packNote);
        const QString cost = calc::jobCostLine(m_list, m_data.currencyName, l);
        // The printed lines begin with the caption, which on screen is the window title, and carry
        // items and cost as text, since paper has no table or label.
        m_lines = QStringList{t("buyListCaption", l), QString()};
        if (!m_packNote.isEmpty())
            m_lines << m_packNote;
        m_lines << calc::jobBuyListLines(m_list, m_data.entries, m_data.currencyName, l);

        // The frame and the notes above, the items in the table.
        m_frame->setPlainText(frame.join(QLatin1Char('\n')));
        const int items = static_cast<int>(m_list.list.lines.size());
        // Rows left from a longer list are dropped here; in the rows that stay, setItem deletes
        // the old cell and puts in the new one.
        m_items->setRowCount(items);
        int row = 0;
        for (const calc::BuyLine &line : m_list.list.lines) {
            const QString values[] = {calc::itemText(line.item, l),
                                      QString::number(line.need),
                                      QString::number(line.reserve),
                                      QString::number(line.buy),
                                      QString::number(line.leftOver),
                                      calc::packsText(line),
                                      line.priced ? calc::costText(line, l) : QString()};
            // Columns 1 to 4 and 6 are figures and align right; 0 is the item name and 5 the packs
            // text, which align left. An item without a price has an empty cost cell.
            for (int c = 0; c < kItemColumnCount; ++c)
                m_items->setItem(row, c, cell(values[c], c > 0 && c != 5));
            ++row;
        }
        m_cost->setText(cost);
        m_cost->setVisible(!cost.isEmpty());
    });
}

bool BuyListWindow::exportList() {
    return runGuarded(this, [this] {
        const QString path = m_fileName(this);
        // A cancel ends the guarded call normally, so it is not reported as an error.
        if (path.isEmpty())
            return;
        const ExportFormat format = exportFormatOf(path);
        // Refused before anything is written. After this check CSV has its own writer and any
        // other format goes out as PDF.
        if (format == ExportFormat::Unknown)
            throw UserError(i18n::jobText("exportSuffix", lang()));
        if (format == ExportFormat::Csv)
            writeFileWhole(path, calc::jobBuyListCsv(m_list, m_data.entries, lang()), lang());
        else
            writePdf(m_ctx.path(kReportLayoutFileName), m_lines.join(QLatin1String("\r\n")), path,
                     this, lang());
    });
}

bool BuyListWindow::printList() {
    return runGuarded(this, [this] {
        // The same lines and layout file as the PDF export, so both carry the same text.
        m_printer.print(m_ctx.path(kReportLayoutFileName), m_lines.join(QLatin1String("\r\n")),
                        this, lang());
    });
}

} // namespace stavex
