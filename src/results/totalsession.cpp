/*
 * Keeps the running total's file and the session's in-memory state in step, and makes changes of
 * the total undoable. A change goes through command(): it copies the state, lets a callback write
 * the file and edit the copy, then adopts the copy and pushes a Step with the states before and
 * after. undo() and redo() go through apply(), which writes the stored bytes to the file before
 * the state is replaced and the stack moves. Saving or opening a job also records a snapshot under
 * its path, which jobModified() compares with the present state.
 */
#include "results/totalsession.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/job_texts.h"
#include "results/jobfile.h"
#include "results/runningtotal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>

#include <algorithm>
#include <exception>

namespace stavex {

bool Pricing::operator==(const Pricing &o) const {
    return currency == o.currency && currencyName1 == o.currencyName1 &&
           currencyName2 == o.currencyName2 && prices == o.prices;
}

// One step of the undo stack: the session as it was before and after. The
// session writes the files itself before it moves the stack, so that a failed
// write leaves both where they were; the step only holds the two states.
class TotalSession::Step : public QUndoCommand {
public:
    Step(const char *key, State before, State after)
        : key(key), before(std::move(before)), after(std::move(after)) {}
    void undo() override {}
    // QUndoStack::push() calls redo() at once, when command() has already carried out the change;
    // work done here would run a second time.
    void redo() override {}
    const char *const key; // the step's name in the job texts
    State before;
    State after;
};

// Returns a step that may be edited, which saveJob() needs for renaming. The cast to Step holds as
// long as command() stays the one place that pushes.
TotalSession::Step *TotalSession::step(int index) const {
    // The stack hands its steps out as const; they are ours, made here.
    return const_cast<Step *>(static_cast<const Step *>(m_undo.command(index)));
}

QString TotalSession::undoText() const {
    // index() counts the steps that are done. With three steps and one of them undone it is 2:
    // step 1 is the next to undo, step 2 the next to redo.
    return m_undo.canUndo() ? i18n::jobText(step(m_undo.index() - 1)->key, m_lang()) : QString();
}

QString TotalSession::redoText() const {
    return m_undo.canRedo() ? i18n::jobText(step(m_undo.index())->key, m_lang()) : QString();
}

TotalSession::TotalSession(const QString &workFolder, std::function<i18n::Lang()> lang,
                           QObject *parent)
    : QObject(parent), m_folder(workFolder), m_lang(std::move(lang)) {
    // QUndoStack accepts a limit only while it is empty, so it is set before any push. Past the
    // limit the oldest step is dropped.
    m_undo.setUndoLimit(kUndoSteps);
}

TotalSession::~TotalSession() = default;

QString TotalSession::path(const char *name) const {
    return QDir(m_folder).filePath(QLatin1String(name));
}

QByteArray TotalSession::totalBytes() const {
    QFile file(path(kRunningTotalFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

SlotValues TotalSession::total() const {
    return ResultSlotFile(path(kRunningTotalFileName), m_lang()).readAll();
}

QString TotalSession::jobName() const {
    return m_state.jobPath.isEmpty() ? QString() : QFileInfo(m_state.jobPath).completeBaseName();
}

bool TotalSession::jobModified() const {
    if (m_state.jobPath.isEmpty())
        return false;
    // A path without a snapshot counts as modified: nothing in this run shows that the job agrees
    // with its file.
    const auto saved = m_saved.constFind(m_state.jobPath);
    if (saved == m_saved.constEnd())
        return true;
    try {
        return !(*saved ==
                 JobSnapshot{total(), m_state.entries, m_state.jobPricing, m_state.quote});
    } catch (const std::exception &) {
        return true;
    }
}

bool TotalSession::hasUnsavedWork() const {
    // An empty total holds nothing to lose.
    try {
        if (total() == SlotValues{} && m_state.entries.empty())
            return false;
    } catch (const std::exception &) {
        return false;
    }
    if (!m_state.jobPath.isEmpty())
        return jobModified();
    return totalIsUnsaved(m_folder, std::nullopt, m_lang());
}

// The callback edits a copy, so when it throws, its changes to entries, job or quote vanish with
// that copy and no step is pushed.
void TotalSession::command(const char *textKey, const std::function<void(State &)> &change) {
    State before = m_state;
    // Read afresh because m_state can lag behind the file: in a new session its bytes are empty
    // although a total may already exist.
    before.totalBytes = totalBytes();
    State after = before;
    try {
        change(after);
    } catch (...) {
        // What was written stays written; a list that cannot follow the total
        // is emptied rather than left telling something else, and stays empty
        // until the total starts afresh.
        m_state.totalBytes = totalBytes();
        // Equal bytes mean the failure left the file as it was; the entries still describe it and
        // are kept.
        if (m_state.totalBytes != before.totalBytes) {
            m_state.entries.clear();
            m_state.entriesLost = true;
            emit changed();
        }
        throw;
    }
    after.totalBytes = totalBytes();
    // Set before the push and the signal, so that listeners already find the new state. The stack
    // takes ownership of the step and drops steps that had been undone.
    m_state = after;
    m_undo.push(new Step(textKey, before, after));
    emit changed();
}

void TotalSession::apply(const State &state) {
    if (state.totalBytes != totalBytes())
        writeFileWhole(path(kRunningTotalFileName), state.totalBytes, m_lang());
    m_state = state;
}

void TotalSession::undo() {
    if (!m_undo.canUndo())
        return;
    // Must come before the stack moves: if the write throws, the index still points at the same
    // step and undo can be tried again.
    apply(step(m_undo.index() - 1)->before);
    m_undo.undo();
    emit changed();
}

void TotalSession::redo() {
    if (!m_undo.canRedo())
        return;
    apply(step(m_undo.index())->after);
    m_undo.redo();
    emit changed();
}

void TotalSession::takeLastResult(int sign) {
    const i18n::Lang lang = m_lang();
    command(sign < 0 ? "stepSubtract" : "stepAdd", [&](State &s) {
        // The entry is read before the sums, so that it cannot be missing after them.
        TotalEntry entry = lastResultEntry(m_folder, m_lastInputs.value_or(CalculationInputs{}),
                                           sign, QDateTime::currentDateTime(), lang);
        if (sign < 0)
            SubtractLastResult(m_folder, lang);
        else
            AddLastResult(m_folder, lang);
        if (!s.entriesLost)
            s.entries.push_back(std::move(entry));
    });
}

void TotalSession::removeEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_state.entries.size()))
        return;
    command("stepRemove", [&](State &s) {
        removeEntryFromTotal(m_folder, s.entries[index], m_lang());
        s.entries.erase(s.entries.begin() + index);
    });
}

void TotalSession::clear() {
    command("stepClear", [&](State &s) {
        ClearTotal(m_folder, m_lang());
        s.entries.clear();
        s.entriesLost = false;
    });
}

void TotalSession::openSavedTotal() {
    command("stepOpenSaved", [&](State &s) {
        OpenSavedTotal(m_folder, m_lang());
        // total() is read after OpenSavedTotal() has run, so the single entry is made from the
        // total just opened.
        s.entries = {savedTotalEntry(total(), QDateTime::currentDateTime())};
        s.entriesLost = false;
    });
}

void TotalSession::openJob(const QString &jobPath) {
    // Everything is read and checked before anything changes.
    const JobData job = readJobFile(jobPath, m_lang());
    const Pricing pricing{job.prices, job.currency, job.currencyName1, job.currencyName2};
    command("stepOpenJob", [&](State &s) {
        ResultSlotFile(path(kRunningTotalFileName), m_lang()).createWith(job.total);
        s.entries = job.entries;
        s.entriesLost = false;
        s.jobPath = jobPath;
        s.jobPricing = pricing;
        s.quote = job.quote;
    });
    // command() has already signalled, but at that moment this snapshot was missing or old and
    // jobModified() could answer true. The second signal lets listeners ask again.
    m_saved[jobPath] = JobSnapshot{job.total, job.entries, pricing, job.quote};
    emit changed();
}

void TotalSession::newJob() {
    command("stepNewJob", [&](State &s) {
        ClearTotal(m_folder, m_lang());
        s.entries.clear();
        s.entriesLost = false;
        s.jobPath.clear();
        s.jobPricing.reset();
        s.quote = m_defaultQuote;
    });
}

void TotalSession::reprice() {
    if (!m_state.jobPricing)
        return;
    command("stepReprice", [](State &s) { s.jobPricing.reset(); });
}

void TotalSession::restore(const Recovery &recovery) {
    const JobData &job = recovery.job;
    command("stepRestore", [&](State &s) {
        ResultSlotFile(path(kRunningTotalFileName), m_lang()).createWith(job.total);
        s.entries = job.entries;
        s.entriesLost = false;
        // Leaves the callback only; command() still pushes the step, and the job, pricing and
        // quote of this session stay.
        if (!recovery.open)
            return;
        // The job that was open comes back changed: this run has not seen its file.
        s.jobPath = recovery.open->path;
        s.quote = job.quote;
        // recovery() stores the prices in use either way; this flag tells whether they were the
        // job's own. If not, the total is priced with the current list again.
        if (recovery.open->pricedWithJob)
            s.jobPricing = Pricing{job.prices, job.currency, job.currencyName1, job.currencyName2};
        else
            s.jobPricing.reset();
    });
}

void TotalSession::setQuote(const QuoteRates &rates) {
    if (rates == m_state.quote)
        return;
    command("stepQuote", [&rates](State &s) { s.quote = rates; });
}

void TotalSession::setDefaultQuote(const QuoteRates &rates) {
    m_defaultQuote = rates;
    // Once a step exists, its states hold the quote they were made with, and replacing it outside
    // the stack would be at odds with them.
    if (m_undo.count() == 0 && m_state.jobPath.isEmpty() && !(m_state.quote == rates)) {
        m_state.quote = rates;
        emit changed();
    }
}

void TotalSession::setJobCurrency(Currency currency) {
    if (!m_state.jobPricing || m_state.jobPricing->currency == currency)
        return;
    m_state.jobPricing->currency = currency;
    emit changed();
}

JobData TotalSession::jobData(const Pricing &current,
                              const std::optional<calc::PackTable> &packs) const {
    const Pricing &pricing = m_state.jobPricing ? *m_state.jobPricing : current;
    JobData job;
    job.total = total();
    job.entries = m_state.entries;
    job.currency = pricing.currency;
    job.currencyName1 = pricing.currencyName1;
    job.currencyName2 = pricing.currencyName2;
    job.prices = pricing.prices;
    job.packs = packs;
    job.quote = m_state.quote;
    return job;
}

Recovery TotalSession::recovery(const QDateTime &keptAt, const Pricing &current,
                                const std::optional<calc::PackTable> &packs) const {
    return Recovery{keptAt, jobData(current, packs),
                    RecoveredJob{m_state.jobPath, m_state.jobPricing.has_value()}};
}

void TotalSession::saveJob(const QString &jobPath, const Pricing &current,
                           const std::optional<calc::PackTable> &packs) {
    const JobData job = jobData(current, packs);
    writeJobFile(jobPath, job, m_lang());
    // Reached after the file was written, so a failed save renames nothing. An empty old path
    // matches too: a total first saved as a job stays with that job when its earlier sums are
    // undone.
    if (jobPath != m_state.jobPath) {
        // Saving under another name moves the job there, also in the steps of
        // the undo stack: undoing a sum does not take the job back to its old name.
        const QString old = m_state.jobPath;
        m_state.jobPath = jobPath;
        for (int i = 0; i < m_undo.count(); ++i)
            for (State *state : {&step(i)->before, &step(i)->after})
                if (state->jobPath == old)
                    state->jobPath = jobPath;
    }
    // Takes m_state.jobPricing, not the prices written: a job priced with the current list has
    // none, and a snapshot holding prices would make it look modified at once.
    m_saved[jobPath] = JobSnapshot{job.total, job.entries, m_state.jobPricing, job.quote};
    emit changed();
}

void TotalSession::saveTotal() {
    SaveTotal(m_folder, m_lang());
    emit changed();
}

} // namespace stavex
