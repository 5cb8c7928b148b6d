#pragma once

#include "results/quote.h"
#include "results/recoveryfile.h"
#include "results/slotfile.h"
#include "results/totalentries.h"
#include "results/ui/totalactions.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace stavex {

struct AppContext;
class QuoteWindow;
class TotalEntriesWindow;
class TotalSession;

// A file dialog for filters such as "Таблица CSV (*.csv);;Документ PDF (*.pdf)"
// that checks the name with its suffix: a name typed without one gets the
// suffix of the chosen file type before the dialog asks whether to replace an
// existing file. Empty when the user cancels.
QString askFileWithSuffix(QWidget *parent, const QString &title, const QString &folder,
                          const QString &filters, bool save);

// Named jobs, the entries of the running total and the export of the estimate,
// reached from the estimate pane's context menu and by Ctrl+S / Ctrl+O. Every
// handler is one error boundary over the main window.
class JobActions : public QObject {
    Q_OBJECT
public:
    // The estimate pane, the currency choice and the currency names of the main window.
    struct Controls {
        QPlainTextEdit *memo1 = nullptr;
        QRadioButton *radioButton3 = nullptr; // CurrencyName1
        QRadioButton *radioButton4 = nullptr; // CurrencyName2
        QLineEdit *edit20 = nullptr;          // CurrencyName1
        QLineEdit *edit21 = nullptr;          // CurrencyName2
    };

    // What a file dialog is asked for.
    enum class FileRequest { SaveJob, OpenJob, Export };
    // Returns the chosen path, empty when the user cancels.
    using FileNameProvider = std::function<QString(FileRequest, QWidget *parent)>;
    // Asks text with Yes / No / Cancel.
    using Question = std::function<QMessageBox::StandardButton(QWidget *parent, const QString &)>;

    JobActions(AppContext &ctx, TotalSession &session, TotalActions &total,
               const Controls &controls, QObject *parent = nullptr);
    ~JobActions() override;

    // Replace the file dialogs and the question (tests answer them).
    void setFileNameProvider(FileNameProvider provider) { m_fileName = std::move(provider); }
    void setQuestion(Question question) { m_question = std::move(question); }

    const TotalEntries &entries() const;
    TotalSession &session() { return m_session; }
    // The language of the run ("ru", "eng", ...).
    QString languageCode() const;
    // The file of the job last saved or opened; empty before.
    const QString &jobPath() const;
    // Whether opening a job or closing would lose the running total.
    bool totalIsUnsaved() const;
    // Whether the last calculation's slot file holds a finished calculation that
    // " Прибавить" or "вычесть" can take into the total.
    bool hasLastResult() const;
    // Before work would be lost (closing, opening a job): when the total differs
    // from where it was last saved, asks once whether to save it, into the open
    // job or else as the saved total. False when the user cancels or the save
    // fails: nothing may be lost then.
    bool askToSaveChanges();

    // The estimate pane's context menu: its own entries, then ours.
    QMenu *createContextMenu();
    QAction *entriesAction() const { return m_entriesAction; }
    QAction *saveJobAction() const { return m_saveAction; }
    QAction *openJobAction() const { return m_openAction; }
    QAction *exportAction() const { return m_exportAction; }
    // The window of the entries once it was opened, else null.
    TotalEntriesWindow *entriesWindow() const;
    // The window "Работы и налоги" once it was opened, else null.
    QuoteWindow *quoteWindow() const;
    // The names of the two currencies the quote's rates are in.
    std::pair<QString, QString> currencyNames() const;

public slots:
    // The windows took another language: the job's texts, the caption's job name
    // and the list follow.
    void applyLanguage();
    // A new job: asks to save the changes first, then empties the total and
    // closes the open job.
    bool newJob();
    // Into the open job, or as a new one when none is open.
    bool saveJob();
    bool saveJobAs();
    bool openJob();
    // Opens the job file at path (from the command line or another copy of the
    // program); with askFirst, asks to save the changes first.
    bool openJobFile(const QString &path, bool askFirst = true);
    // The jobs opened or saved last, newest first.
    const QStringList &recentJobs() const { return m_recent; }
    // The currency the options chose (the currency buttons show the open job's
    // while it is priced with its own prices).
    bool optionsCurrencySecond() const;
    bool exportEstimate();
    // The open job is priced with the current price list from now on.
    bool reprice();
    // Steps back and forth through the changes of the total.
    bool undo();
    bool redo();
    // Takes entry index back out of the total and shows the estimate again.
    bool removeEntry(int index);
    void showEntries();
    // The window "Работы и налоги".
    void showQuote();
    // The total's quote takes rates as one step; the estimate shows it.
    bool applyQuote(const stavex::QuoteRates &rates);
    // Keeps rates as the defaults of new jobs ("quote.json").
    bool saveQuoteDefaults(const stavex::QuoteRates &rates);
    // Makes the kept total with its entries the running total, unsaved as if
    // added here, with the quote and the job it had, and shows the estimate.
    // False when the total could not be written.
    bool restoreTotal(const stavex::Recovery &recovery);

signals:
    void entriesChanged();

private:
    QWidget *window() const;
    i18n::Lang lang() const;
    QString askFileName(FileRequest request);
    void saveJobTo(const QString &path);
    // One change of the total as an error boundary; the estimate shows the
    // total afterwards.
    bool changeTotal(const std::function<void()> &change);
    // Puts path first in the list of recent jobs.
    void remember(const QString &path);
    void sessionChanged();
    // The currency buttons show the currency the estimate is priced in.
    void showCurrency();
    void showJobInCaption();
    void updateTexts();

    AppContext &m_ctx;
    TotalSession &m_session;
    TotalActions &m_total;
    Controls m_controls;
    FileNameProvider m_fileName;
    Question m_question;
    QString m_captionPrefix;
    QStringList m_recent;
    std::optional<bool> m_optionsSecond; // kept while a job's currency is shown
    bool m_recentDamaged = false;        // a damaged list is left as it is
    QAction *m_entriesAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_exportAction = nullptr;
    QPointer<TotalEntriesWindow> m_window;
    QPointer<QuoteWindow> m_quoteWindow;
};

} // namespace stavex
