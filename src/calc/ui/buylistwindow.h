#pragma once

#include "calc/jobbuylist.h"
#include "results/ui/reportprinter.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace stavex {

struct AppContext;

// What the buy list is made of, as the composition root gathers it: the job's
// entries and total, the estimate's currency and its name, the language.
struct BuyListSource {
    TotalEntries entries;
    SlotValues total{};
    Currency currency = Currency::First;
    QString currencyName;
    QString languageCode;
};

// "Что купить": the frame of the job as bars with their cuts, offcuts, joints
// and the proof or bound of the plan, the report's own count beside it, then
// every item by packs (needed, reserve, buy, left over, cost). Prints, exports
// to CSV or PDF. The packs and reserve come from the pack file of the work
// folder; the window writes nothing but the files the user exports.
class BuyListWindow : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<BuyListSource()>;
    // Returns the path to export to, empty when the user cancels.
    using FileNameProvider = std::function<QString(QWidget *parent)>;

    BuyListWindow(AppContext &ctx, Source source, QWidget *mainWindow);

    // Replaces the file dialog (tests answer it).
    void setFileNameProvider(FileNameProvider provider) { m_fileName = std::move(provider); }
    // The printing layer, so that a test can replace the print dialog.
    ReportPrinter &printer() { return m_printer; }

    QPlainTextEdit *frameText() const { return m_frame; }
    QTableWidget *itemTable() const { return m_items; }
    QLabel *costLabel() const { return m_cost; }
    QPushButton *packsButton() const { return m_packs; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *printButton() const { return m_print; }
    // The lines that print and go into the PDF.
    const QStringList &lines() const { return m_lines; }

public slots:
    // Shows the window with the list made afresh.
    void showList();
    // The job, its currency or the pack file changed: made afresh when shown,
    // else when next shown.
    void refresh();
    // The windows took another language: the texts follow with the list.
    void applyLanguage();
    bool exportList();
    bool printList();

signals:
    // "Упаковки и запас...".
    void packsWanted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void updateTexts();
    i18n::Lang lang() const;

    AppContext &m_ctx;
    Source m_source;
    FileNameProvider m_fileName;
    ReportPrinter m_printer;
    QString m_lastFolder;
    BuyListSource m_data;
    calc::JobBuyList m_list;
    QString m_packNote; // why the pack file was not used
    QStringList m_lines;
    bool m_stale = true;
    bool m_placed = false;
    QPlainTextEdit *m_frame = nullptr;
    QTableWidget *m_items = nullptr;
    QLabel *m_cost = nullptr;
    QPushButton *m_packs = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace stavex
