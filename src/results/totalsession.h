#pragma once

#include "i18n/texts.h"
#include "prices/packs.h"
#include "prices/pricefile.h"
#include "results/calculators.h"
#include "results/quote.h"
#include "results/recoveryfile.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QVector>

#include <functional>
#include <optional>

namespace stavex {

// The prices a total is priced with: the price list's records, the currency
// chosen and the two currency names.
struct Pricing {
    QVector<PriceRecord> prices;
    Currency currency = Currency::First;
    QString currencyName1;
    QString currencyName2;
    bool operator==(const Pricing &o) const;
};

// What a job file held when it was saved or opened.
struct JobSnapshot {
    SlotValues total{};
    TotalEntries entries;
    std::optional<Pricing> pricing;
    QuoteRates quote;
    bool operator==(const JobSnapshot &o) const {
        return total == o.total && entries == o.entries && pricing == o.pricing && quote == o.quote;
    }
};

// The work of one run: the running total "Rez1ob.txt" of the work folder, what
// it holds (its entries), the job it belongs to and the prices that job was
// priced with, and whether it was saved. Every window shows it and changes it
// only through its commands; each change of the total is a step of the undo
// stack. Commands raise FileError or CalcError when a file step fails; a
// failed command changes nothing that it did not write (as the running total's
// own sums, slot by slot).
class TotalSession : public QObject {
    Q_OBJECT
public:
    TotalSession(const QString &workFolder, std::function<i18n::Lang()> lang,
                 QObject *parent = nullptr);
    ~TotalSession() override;

    const TotalEntries &entries() const { return m_state.entries; }
    // The running total's slots as its file holds them. Raises FileError.
    SlotValues total() const;
    // The job's file, empty while the total belongs to no job.
    const QString &jobPath() const { return m_state.jobPath; }
    QString jobName() const;
    // The prices of the open job while it is priced with them; absent while the
    // total is priced with the current price list.
    const std::optional<Pricing> &jobPricing() const { return m_state.jobPricing; }
    // The labour rates, markups and VAT of the total's quote.
    const QuoteRates &quote() const { return m_state.quote; }
    // The job differs from its file (false while no job is open).
    bool jobModified() const;
    // Closing, opening or starting anew would lose work: the job differs from
    // its file, or, with no job open, the total holds something and differs
    // from the saved total "rezsave.txt". A total that cannot be read is not
    // asked about.
    bool hasUnsavedWork() const;

    // A calculation finished: its inputs are those of the next entry.
    void calculated(const stavex::CalculationInputs &inputs) { m_lastInputs = inputs; }
    // The last result was emptied: nothing is there to add until one finishes.
    void lastResultCleared() { m_lastInputs.reset(); }
    bool hasLastResult() const { return m_lastInputs.has_value(); }

    // The commands that change the total; each is undoable.
    // Adds (sign 1) or subtracts (-1) the last result "Rez1bl.txt", with its entry.
    void takeLastResult(int sign);
    // Takes entry index back out: the opposite of what it did.
    void removeEntry(int index);
    // Empties the total and its entries; the job stays open.
    void clear();
    // The saved total "rezsave.txt" becomes the total, one entry standing for it.
    void openSavedTotal();
    // The job file at path becomes the total, priced with its own prices.
    void openJob(const QString &path);
    // No job: the total is emptied and priced with the current price list.
    void newJob();
    // The open job is priced with current from now on.
    void reprice();
    // The total of an earlier run, kept unsaved, with its entries; and, as that
    // run had them, its quote, the job that was open and whether the total was
    // priced with that job's prices. A recovery of an older run brings the total
    // and the entries only.
    void restore(const Recovery &recovery);
    // The quote takes rates (undoable).
    void setQuote(const QuoteRates &rates);
    // The rates a new job starts with; before the first step of a run, and with
    // no job open, the total's quote takes them too.
    void setDefaultQuote(const QuoteRates &rates);
    // The open job's currency (not undoable: the estimate is shown in it).
    void setJobCurrency(Currency currency);

    // The job as saving it writes it: priced with its own prices when it has
    // them, else with current, with packs. Raises FileError for a total that
    // cannot be read.
    JobData jobData(const Pricing &current, const std::optional<calc::PackTable> &packs) const;
    // What a run ended before the total was saved keeps for the next start.
    Recovery recovery(const QDateTime &keptAt, const Pricing &current,
                      const std::optional<calc::PackTable> &packs) const;

    // Saves the job to path, priced with its own prices when it has them, else
    // with current, with the packs and reserve of its buy list. The job at path
    // is open afterwards.
    void saveJob(const QString &path, const Pricing &current,
                 const std::optional<calc::PackTable> &packs);
    // Saves the total as "rezsave.txt" (the job, if any, stays open).
    void saveTotal();

    // The undo stack; step back and forth through undo() and redo(), which write
    // the total as it was and raise FileError when that fails (nothing moves).
    const QUndoStack &undoStack() const { return m_undo; }
    void undo();
    void redo();
    // The name of the step undo() or redo() would take, in the language of
    // now; empty when there is none.
    QString undoText() const;
    QString redoText() const;
    static constexpr int kUndoSteps = 100;

signals:
    // The total, its entries, the job or its pricing changed.
    void changed();

private:
    struct State {
        QByteArray totalBytes; // the running total's file
        TotalEntries entries;
        bool entriesLost = false; // the list could not follow the total
        QString jobPath;
        std::optional<Pricing> jobPricing;
        QuoteRates quote;
    };
    class Step;
    Step *step(int index) const;

    QString path(const char *name) const;
    QByteArray totalBytes() const;
    // Runs change on the files, then pushes the step from the state before to
    // the state after, named textKey.
    void command(const char *textKey, const std::function<void(State &)> &change);
    void apply(const State &state);

    QString m_folder;
    std::function<i18n::Lang()> m_lang;
    State m_state;
    std::optional<CalculationInputs> m_lastInputs;
    // What each job file held when it was last saved or opened this run.
    QMap<QString, JobSnapshot> m_saved;
    QUndoStack m_undo;
    QuoteRates m_defaultQuote;
    bool m_applying = false;
};

} // namespace stavex
