/*
 * Lets the user edit labour rates in two currencies, the markups and VAT as text fields, and hands
 * the checked values to JobActions. refresh fills the fields from the session's quote and
 * typedRates turns them back into QuoteRates, so the window keeps no copy of the rates beyond the
 * text. Both the apply and the defaults button check the fields first and pass nothing on when one
 * is refused. The constructor leaves labels and fields without text, so refresh has to run before
 * the window is of use; showRates sees to that.
 */
#include "results/ui/quotewindow.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/guard.h"
#include "drawing/ui/onscreen.h"
#include "i18n/quote_texts.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace stavex {

namespace {

// Indexed by the number of a LabourKind, so the order has to follow the enumerators: the same
// index picks the label here and the rate in QuoteRates::labour. A swapped pair would put a label
// on another kind's fields.
const char *const kRateKeys[kLabourKinds] = {"rate.ceiling", "rate.walls",  "rate.floor",
                                             "rate.frame",   "rate.hanger", "rate.joint",
                                             "rate.opening", "rate.fixed"};

// A scroll area that asks for the whole of what it holds: the window opens
// with every rate in view where the screen has room, and scrolls where not.
class WholeScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // QScrollArea caps its own hint at a size taken from the font height, which could hide rows at
    // opening. The frame counts on both sides, hence twice its width; without a widget the default
    // hint stands.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The decimal separator is a point whatever the system's locale: 12.5 becomes "12.50", while zero
// is shortened to "0".
QString fieldText(double value) {
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'f', 2);
}

} // namespace

QuoteWindow::QuoteWindow(JobActions &jobs, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool), m_jobs(jobs) {
    setObjectName(QStringLiteral("QuoteWindow"));
    auto *grid = new QGridLayout;
    m_currency1 = new QLabel(this);
    m_currency2 = new QLabel(this);
    grid->addWidget(m_currency1, 0, 1);
    grid->addWidget(m_currency2, 0, 2);
    const auto field = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(110);
        return edit;
    };
    for (int i = 0; i < kLabourKinds; ++i) {
        const QString kind = QLatin1String(labourKindName(static_cast<LabourKind>(i)));
        m_labels[i] = new QLabel(this);
        // The two currencies of a kind lie side by side: kind 3 has elements 6 and 7 and stands in
        // grid row 4, as row 0 holds the currency names. rateField, typedRates and refresh count
        // on this arrangement.
        m_rates[2 * i] = field(QStringLiteral("QuoteRate.%1.1").arg(kind));
        m_rates[2 * i + 1] = field(QStringLiteral("QuoteRate.%1.2").arg(kind));
        grid->addWidget(m_labels[i], i + 1, 0);
        grid->addWidget(m_rates[2 * i], i + 1, 1);
        grid->addWidget(m_rates[2 * i + 1], i + 1, 2);
    }
    const int row = kLabourKinds + 1;
    m_materialsLabel = new QLabel(this);
    m_labourLabel = new QLabel(this);
    m_vatLabel = new QLabel(this);
    m_materials = field(QStringLiteral("QuoteMarkupMaterials"));
    m_labour = field(QStringLiteral("QuoteMarkupLabour"));
    m_vat = field(QStringLiteral("QuoteVat"));
    grid->addWidget(m_materialsLabel, row, 0);
    grid->addWidget(m_materials, row, 1);
    grid->addWidget(m_labourLabel, row + 1, 0);
    grid->addWidget(m_labour, row + 1, 1);
    grid->addWidget(m_vatLabel, row + 2, 0);
    grid->addWidget(m_vat, row + 2, 1);

    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("QuoteApply"));
    m_saveDefaults = new QPushButton(this);
    m_saveDefaults->setObjectName(QStringLiteral("QuoteSaveDefaults"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("QuoteClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_apply);
    buttons->addWidget(m_saveDefaults);
    buttons->addStretch();
    buttons->addWidget(m_close);
    // On a small screen the rates scroll and the buttons stay in view.
    grid->setRowStretch(row + 3, 1);
    auto *rates = new QWidget;
    // Setting the layout moves the labels and fields from the window into this widget, which is
    // what makes them scroll. It has to happen before setWidget, which then takes ownership of the
    // widget.
    rates->setLayout(grid);
    auto *scroll = new WholeScrollArea(this);
    scroll->setObjectName(QStringLiteral("QuoteRatesScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(rates);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(buttons);

    connect(m_apply, &QPushButton::clicked, this, [this] {
        QuoteRates rates;
        // A refused field ends the click here, and the total keeps the quote it had.
        if (runGuarded(this, [&] { rates = typedRates(); }))
            m_jobs.applyQuote(rates);
    });
    connect(m_saveDefaults, &QPushButton::clicked, this, [this] {
        QuoteRates rates;
        // The order matters: the defaults are written only after the total has taken the same
        // rates.
        if (runGuarded(this, [&] { rates = typedRates(); }) && m_jobs.applyQuote(rates))
            m_jobs.saveQuoteDefaults(rates);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

QLineEdit *QuoteWindow::rateField(LabourKind kind, bool second) const {
    return m_rates[2 * static_cast<int>(kind) + (second ? 1 : 0)];
}

// Reads field by field and stops at the first bad one, so a message names a single field. The
// values go into a new QuoteRates, so a throw leaves nothing half changed.
QuoteRates QuoteWindow::typedRates() const {
    const i18n::Lang lang = i18n::langOf(m_jobs.languageCode());
    const auto read = [lang](const QLineEdit *edit, const QLabel *label, double limit) {
        const std::optional<double> value = parseDecimal(edit->text().trimmed());
        // The negated comparison also refuses a NaN, for which value >= 0 is false. Both ends are
        // allowed: 0 and the limit itself pass.
        if (!value || !(*value >= 0) || *value > limit)
            throw UserError(i18n::quoteText("badValue", lang)
                                .arg(label->text(), quotedText(edit->text()))
                                .arg(limit, 0, 'f', 0));
        return *value;
    };
    QuoteRates rates;
    for (int i = 0; i < kLabourKinds; ++i) {
        rates.labour[i].first = read(m_rates[2 * i], m_labels[i], kMaxRate);
        rates.labour[i].second = read(m_rates[2 * i + 1], m_labels[i], kMaxRate);
    }
    rates.materialsMarkup = read(m_materials, m_materialsLabel, kMaxPercent);
    rates.labourMarkup = read(m_labour, m_labourLabel, kMaxPercent);
    rates.vat = read(m_vat, m_vatLabel, kMaxPercent);
    return rates;
}

// Replaces whatever was typed but not applied with the session's quote, so call it only when that
// input may go.
void QuoteWindow::refresh() {
    const i18n::Lang lang = i18n::langOf(m_jobs.languageCode());
    const auto t = [lang](const char *key) { return i18n::quoteText(key, lang); };
    setWindowTitle(t("caption"));
    const auto [name1, name2] = m_jobs.currencyNames();
    m_currency1->setText(name1);
    m_currency2->setText(name2);
    const QuoteRates &rates = m_jobs.session().quote();
    for (int i = 0; i < kLabourKinds; ++i) {
        m_labels[i]->setText(t(kRateKeys[i]));
        m_rates[2 * i]->setText(fieldText(rates.labour[i].first));
        m_rates[2 * i + 1]->setText(fieldText(rates.labour[i].second));
    }
    m_materialsLabel->setText(t("markupMaterialsField"));
    m_labourLabel->setText(t("markupLabourField"));
    m_vatLabel->setText(t("vatField"));
    m_materials->setText(fieldText(rates.materialsMarkup));
    m_labour->setText(fieldText(rates.labourMarkup));
    m_vat->setText(fieldText(rates.vat));
    m_apply->setText(t("apply"));
    m_saveDefaults->setText(t("saveDefaults"));
    m_close->setText(t("close"));
    // The new texts can need more or less room. A visible window is then put back on the screen at
    // once, while a hidden one is placed by showRates.
    adjustSize();
    if (isVisible())
        move(onScreen(*this, pos()));
}

void QuoteWindow::showRates() {
    // Comes before the placing, so that the window already has its new size when its position is
    // worked out.
    refresh();
    // Beside the main window the first time; where the user left it later.
    if (!m_placed && parentWidget()) {
        showNear(*this, *parentWidget(), QPoint(100, 60));
        m_placed = true;
    } else {
        move(onScreen(*this, pos()));
    }
    show();
    raise();
}

} // namespace stavex
