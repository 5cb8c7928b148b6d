/*
 * Carries out the user's actions on the running total and shows the outcome as an estimate.
 * Actions that change the total go through TotalSession and then call buildEstimate, which gathers
 * total and prices, computes the estimate, appends the quote when rates are set and fills the
 * first pane. The helpers let errors pass, and the actions stop them with runGuarded or a try of
 * their own and report success as a bool. Printing takes its text from the panes and does not
 * compute it again, so the paper shows what the screen showed.
 */
#include "results/ui/totalactions.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "base/ui/sounds.h"
#include "i18n/job_texts.h"
#include "i18n/results_texts.h"
#include "prices/pricefile.h"
#include "results/estimate.h"
#include "results/reportfile.h"
#include "results/reportlayout.h"
#include "results/runningtotal.h"
#include "results/slotfile.h"
#include "results/totalsession.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <exception>

namespace stavex {

TotalActions::TotalActions(AppContext &ctx, TotalSession &session, QPlainTextEdit *memo1,
                           QPlainTextEdit *memo2, QStackedWidget *notebook1,
                           QRadioButton *radioButton3, QRadioButton *radioButton4,
                           QCheckBox *checkBox2)
    : m_ctx(ctx), m_session(session), m_memo1(memo1), m_memo2(memo2), m_notebook1(notebook1),
      m_radioButton3(radioButton3), m_radioButton4(radioButton4), m_checkBox2(checkBox2) {
    // While the open job is priced with its own prices, the currency clicked is
    // the job's.
    for (QRadioButton *button : {radioButton3, radioButton4})
        QObject::connect(button, &QRadioButton::clicked, button, [this, button] {
            // clicked comes from the user and not from setChecked, so switching the buttons in
            // code leaves the job's currency alone. The connection lasts as long as the button, so
            // this object has to live for as long as the buttons can be clicked.
            m_session.setJobCurrency(button == m_radioButton4 ? Currency::Second : Currency::First);
            if (m_session.jobPricing())
                showEstimate();
        });
}

QWidget *TotalActions::window() const {
    return m_memo1->window();
}

// Opens the price file at each call and keeps nothing between calls; an error in reading it goes
// up to the caller.
Pricing TotalActions::currentPricing() const {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    Pricing pricing;
    pricing.prices = PriceFile(m_ctx.path(kPriceFileName), lang).readPrices();
    // With neither button checked the first currency is taken.
    const bool second = m_radioButton4->isChecked() && !m_radioButton3->isChecked();
    pricing.currency = second ? Currency::Second : Currency::First;
    pricing.currencyName1 = fromAnsi(m_ctx.state.CurrencyName1);
    pricing.currencyName2 = fromAnsi(m_ctx.state.CurrencyName2);
    return pricing;
}

EstimateInput TotalActions::estimateInput() const {
    EstimateInput input;
    input.total = m_session.total();
    const std::optional<Pricing> &job = m_session.jobPricing();
    // The job's pricing wins as a whole, with prices, currency and names together, and the current
    // price file is then not read at all.
    const Pricing pricing = job ? *job : currentPricing();
    input.prices = pricing.prices;
    input.currency = pricing.currency;
    input.currencyName1 = pricing.currencyName1;
    input.currencyName2 = pricing.currencyName2;
    input.languageCode = m_ctx.state.LanguageCode;
    if (job)
        input.notice = i18n::jobText("jobPricesNotice", i18n::langOf(m_ctx.state.LanguageCode))
                           .arg(m_session.jobName());
    input.now = QDateTime::currentDateTime();
    return input;
}

std::optional<QuoteResult> TotalActions::quoteOf(const EstimateInput &input,
                                                 const EstimateResult &estimate) const {
    const QuoteRates &rates = m_session.quote();
    // Without rates there is no quote, and linesWithQuote leaves the estimate's lines as they are.
    if (rates.isZero())
        return std::nullopt;
    const i18n::Lang lang = i18n::langOf(input.languageCode);
    LabourQuantities quantities;
    // Stands when no labour function is set: the fixed kind counts once. Otherwise the function's
    // result replaces all the quantities, this one included.
    quantities[LabourKind::Fixed] = 1;
    if (m_labour)
        quantities = m_labour(m_session.entries(), input.total, lang);
    const bool second = input.currency == Currency::Second;
    // The estimate's total goes into the quote, so the estimate has to be built first and from the
    // same input; otherwise amount and currency would not belong together.
    return buildQuote(quantities, rates, input.currency, estimate.total,
                      second ? input.currencyName2 : input.currencyName1, lang);
}

QStringList TotalActions::linesWithQuote(const EstimateResult &estimate,
                                         const std::optional<QuoteResult> &quote) const {
    return quote ? estimate.lines + quote->lines : estimate.lines;
}

// Lets errors through, so call it inside an error boundary, as showEstimate does.
void TotalActions::buildEstimate() {
    if (m_ctx.sounds) {
        if (m_checkBox2->isChecked())
            m_ctx.sounds->click();
        else
            m_ctx.sounds->click2();
    }
    // Cleared before the prices are read, so a failed estimate leaves an empty pane and not an old
    // one that no longer fits the total.
    m_memo1->clear();
    const EstimateInput input = estimateInput();
    // The qualifier is needed: the bare name would find this method, which takes no argument, and
    // not the free function.
    const EstimateResult result = stavex::buildEstimate(input);
    applyEstimateQuantities(result, m_ctx.state);
    m_memo1->setPlainText(linesWithQuote(result, quoteOf(input, result)).join(QLatin1Char('\n')));
    m_notebook1->setCurrentIndex(0);
}

bool TotalActions::showEstimate() {
    return runGuarded(window(), [this] { buildEstimate(); });
}

// True tells the caller to stop; the user has then already seen the message for key.
bool TotalActions::nothingToTake(const char *key) {
    if (m_session.hasLastResult())
        return false;
    showInfo(window(), i18n::resultsMessage(key, i18n::langOf(m_ctx.state.LanguageCode)));
    return true;
}

bool TotalActions::add() {
    if (nothingToTake("nothingToAdd"))
        return false;
    return runGuarded(window(), [this] {
        m_session.takeLastResult(1);
        buildEstimate();
    });
}

bool TotalActions::subtract() {
    if (nothingToTake("nothingToSubtract"))
        return false;
    return runGuarded(window(), [this] {
        // The sign is the only difference from add: -1 takes the last result out of the total, 1
        // puts it in.
        m_session.takeLastResult(-1);
        buildEstimate();
    });
}

bool TotalActions::savedTotalWouldBeLost() const {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    // A saved total that is missing or cannot be read holds nothing to lose.
    try {
        const SlotValues saved = ResultSlotFile(m_ctx.path(kSavedTotalFileName), lang).readAll();
        // An all-zero saved total ends the check before the running total is read. Equal values
        // are no loss either, so only a saved total that is not zero and differs from the running
        // one gives true.
        return saved != SlotValues{} &&
               saved != ResultSlotFile(m_ctx.path(kRunningTotalFileName), lang).readAll();
    } catch (const std::exception &) {
        return false;
    }
}

bool TotalActions::saveTotal() {
    bool confirmed = true;
    const bool ok = runGuarded(window(), [this, &confirmed] {
        if (m_ctx.sounds)
            m_ctx.sounds->click();
        const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
        // The question is asked only when something would be lost; otherwise confirmed is true at
        // once and the total is saved without a word.
        confirmed = !savedTotalWouldBeLost() ||
                    askQuestion(window(), i18n::resultsMessage("replaceSavedTotalQuestion", lang),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        if (confirmed)
            m_session.saveTotal();
    });
    // Answering No is not an error, so ok stays true and confirmed makes the result false. An
    // error before the answer leaves confirmed at true, and ok carries the failure.
    return ok && confirmed;
}

bool TotalActions::openSavedTotal() {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    // Has its own try in place of runGuarded, because a CalcError shows its own message while
    // other exceptions are shown as one fixed text.
    try {
        m_session.openSavedTotal();
        buildEstimate();
        return true;
    } catch (const CalcError &e) {
        showInfo(window(), e.message());
        return false;
    } catch (const std::exception &) {
        showInfo(window(), i18n::resultsMessage("savedTotalNotFound", lang));
        return false;
    }
}

bool TotalActions::clearTotal() {
    return runGuarded(window(), [this] {
        m_session.clear();
        buildEstimate();
    });
}

bool TotalActions::clearTotalAsked() {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    // A total that cannot be read holds nothing to lose: clearing it mends it.
    bool empty = true;
    // When readAll throws, the assignment does not happen and empty stays true, so the clearing
    // goes on without a question.
    try {
        empty = ResultSlotFile(m_ctx.path(kRunningTotalFileName), lang).readAll() == SlotValues{};
    } catch (const std::exception &) {
    }
    // An answer other than Yes, such as closing the box, leaves the total untouched and returns
    // false.
    if (!empty && askQuestion(window(), i18n::resultsMessage("clearTotalQuestion", lang),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    return clearTotal();
}

void TotalActions::printText(const QString &text) {
    QString joined = text;
    // The panes separate lines with LF alone, so "a\nb" becomes "a\r\nb", the form the printing
    // layout is given elsewhere; print folds it back before splitting.
    joined.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The false that print returns for a cancelled dialog is not passed on, so true from the
    // printing actions means that no error occurred, not that paper came out.
    m_printer.print(m_ctx.path(kReportLayoutFileName), joined, window(),
                    i18n::langOf(m_ctx.state.LanguageCode));
}

bool TotalActions::printLastResult() {
    return runGuarded(window(), [this] { printText(m_memo2->toPlainText()); });
}

bool TotalActions::printEstimate() {
    return runGuarded(window(), [this] {
        // Has to be read before the next line overwrites the pane, as it is the only copy of that
        // text.
        const QString shownBefore = m_memo2->toPlainText();
        m_memo2->setPlainText(m_memo1->toPlainText());
        printText(m_memo2->toPlainText());
        // Before the first calculation of a run there is no report to go back to:
        // the pane gets back what it showed.
        const QString reportPath = m_ctx.path(kReportFileName);
        // The pane goes back to the last calculation's report, read anew from its file and not
        // from the text kept above.
        if (QFileInfo(reportPath).isFile()) {
            const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
            m_memo2->setPlainText(readReportFile(reportPath, lang).join(QLatin1Char('\n')));
        } else {
            m_memo2->setPlainText(shownBefore);
        }
    });
}

} // namespace stavex
