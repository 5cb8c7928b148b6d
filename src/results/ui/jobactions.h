#pragma once

#include "results/slotfile.h"
#include "results/totalentries.h"
#include "results/ui/totalactions.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace stavex {

struct AppContext;
class TotalEntriesWindow;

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

    JobActions(AppContext &ctx, TotalActions &total, const Controls &controls,
               QObject *parent = nullptr);
    ~JobActions() override;

    // Replace the file dialogs and the question (tests answer them).
    void setFileNameProvider(FileNameProvider provider) { m_fileName = std::move(provider); }
    void setQuestion(Question question) { m_question = std::move(question); }

    const TotalEntries &entries() const { return m_entries; }
    // The language of the run ("ru", "eng", ...).
    QString languageCode() const;
    // The file of the job last saved or opened; empty before.
    const QString &jobPath() const { return m_jobPath; }
    // Whether opening a job or closing would lose the running total.
    bool totalIsUnsaved() const;
    // Whether the last calculation's slot file holds a finished calculation that
    // " Прибавить" or "вычесть" can take into the total.
    bool hasLastResult() const { return m_lastInputs.has_value(); }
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

public slots:
    // A calculation finished: its inputs are those of the next entry.
    void calculated(const stavex::CalculationInputs &inputs);
    // The last calculation's slot file was emptied (a calculation started and
    // may stop): nothing is there to add until one finishes.
    void lastResultCleared();
    // The running total changed through the main window's buttons.
    void totalChanged(stavex::TotalChange change);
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
    bool exportEstimate();
    // Takes entry index back out of the total and shows the estimate again.
    bool removeEntry(int index);
    void showEntries();
    // Makes total with its entries the running total, unsaved as if added here,
    // and shows the estimate. False when the total could not be written.
    bool restoreTotal(const stavex::SlotValues &total, const stavex::TotalEntries &entries);

signals:
    void entriesChanged();

private:
    QWidget *window() const;
    i18n::Lang lang() const;
    QString askFileName(FileRequest request);
    void saveJobTo(const QString &path);
    void setJob(const QString &path, const SlotValues &total);
    void showJobInCaption();
    void showModified();
    void updateTexts();

    AppContext &m_ctx;
    TotalActions &m_total;
    Controls m_controls;
    FileNameProvider m_fileName;
    Question m_question;
    TotalEntries m_entries;
    bool m_entriesLost = false; // the list could not follow the total
    std::optional<CalculationInputs> m_lastInputs;
    QString m_jobPath;
    std::optional<SlotValues> m_jobTotal;
    QString m_captionPrefix;
    QAction *m_entriesAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_exportAction = nullptr;
    QPointer<TotalEntriesWindow> m_window;
};

} // namespace stavex
