#pragma once

#include "results/estimate.h"
#include "results/quote.h"
#include "results/totalentries.h"
#include "results/ui/reportprinter.h"

#include <functional>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace stavex {

struct AppContext;
class TotalSession;
struct Pricing;

// The main window's handlers of the running total, the estimate and printing.
// Each runs as one error boundary over the main window and returns whether it
// succeeded; a failure shows one message box and what was written stays written.
class TotalActions {
public:
    // memo1: the estimate pane; memo2: the last result pane; notebook1: the result
    // notebook (page 0 shows memo1); radioButton3 / radioButton4: the estimate's
    // currency (CurrencyName1 / CurrencyName2); checkBox2 "отключить звук".
    TotalActions(AppContext &ctx, TotalSession &session, QPlainTextEdit *memo1,
                 QPlainTextEdit *memo2, QStackedWidget *notebook1, QRadioButton *radioButton3,
                 QRadioButton *radioButton4, QCheckBox *checkBox2);

    // " Прибавить" (AdvGlowButton_1) and the plan window's "Прибавить": adds the
    // last calculation to the running total, then shows the estimate. When the
    // last calculation did not finish it says so and adds nothing.
    bool add();
    // "вычесть" (AdvGlowButton_2): the same, subtracting.
    bool subtract();
    // "Сохранить общ итог" (AdvGlowButton4): click sound, then the total is saved;
    // a saved total that differs from this one and is not zero is replaced only
    // after the user confirms it.
    bool saveTotal();
    // "Открыть результаты  последних расчетов" (AdvGlowButton11): the saved total
    // replaces the running total, then the estimate is shown; any failure shows
    // the information box "Файл с сохраненными расчетами не найден!".
    bool openSavedTotal();
    // Empties the total, then shows the estimate.
    bool clearTotal();
    // Image5, mouse button pressed: a total that holds anything is cleared only
    // after the user confirms it.
    bool clearTotalAsked();
    // "Открыть общий итог..." (AdvGlowButton12): the estimate into memo1, then
    // notebook1 shows page 0. Plays the short click when checkBox2 is ticked,
    // otherwise the long sound.
    bool showEstimate();
    // "Распечатать" on the total page (AdvGlowButton7): prints the estimate through
    // memo2, then memo2 shows the last report again (or, before any calculation,
    // what it showed before).
    bool printEstimate();
    // "Распечатать" on the result page (AdvGlowButton2): prints memo2.
    bool printLastResult();

    // What the estimate prices now: the running total, the prices of the open
    // job while it is priced with them (said in the heading) or else the price
    // file, the currency chosen and the language. Raises FileError.
    EstimateInput estimateInput() const;
    // The price file, the currency chosen and the currency names of the options.
    // Raises FileError.
    Pricing currentPricing() const;

    // How much work the total holds (the calculators know it); without one the
    // quote charges only the fixed amount.
    using LabourCounter =
        std::function<LabourQuantities(const TotalEntries &, const SlotValues &, i18n::Lang)>;
    void setLabourCounter(LabourCounter counter) { m_labour = std::move(counter); }
    // The quote that follows estimate, priced as input; none while every rate of
    // the total's quote is 0. Raises FileError.
    std::optional<QuoteResult> quoteOf(const EstimateInput &input,
                                       const EstimateResult &estimate) const;
    // The estimate's lines and the quote's after them.
    QStringList linesWithQuote(const EstimateResult &estimate,
                               const std::optional<QuoteResult> &quote) const;

    // The printing layer, so that a test can replace the print dialog.
    ReportPrinter &printer() { return m_printer; }

private:
    void buildEstimate();
    // Says so and returns true when the last calculation did not finish.
    bool nothingToTake(const char *key);
    // Whether saving would replace a saved total that differs and is not zero.
    bool savedTotalWouldBeLost() const;
    void printText(const QString &text);
    QWidget *window() const;

    AppContext &m_ctx;
    TotalSession &m_session;
    QPlainTextEdit *m_memo1;
    QPlainTextEdit *m_memo2;
    QStackedWidget *m_notebook1;
    QRadioButton *m_radioButton3;
    QRadioButton *m_radioButton4;
    QCheckBox *m_checkBox2;
    ReportPrinter m_printer;
    LabourCounter m_labour;
};

} // namespace stavex
