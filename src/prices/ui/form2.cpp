/*
 * Builds the price window from a table of rows and moves text between its edits and the price
 * file. The two check boxes are the only record of the chosen currency: loading, saving and the
 * unit labels all look at them. Ticking a box reloads the edits through selectCurrency, while
 * saving reads the edits back one record at a time. Work on the file runs inside runGuarded, so
 * the inner functions are free to throw.
 */
#include "prices/ui/form2.h"

#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "i18n/prices_texts.h"
#include "prices/pricefile.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace stavex {

namespace {

// A price record with its edit, the caption beside it and its unit label.
struct PriceRow {
    // Counted from 1. Edits are stored by record number less one, but captions and unit labels by
    // the row's place in the table, so the two indexes agree only while the rows stay in record
    // order.
    int record;
    const char *edit;
    const char *caption;
    const char *designCaptionKey; // the designed caption where it differs from the set
    const char *unit;             // nullptr: no unit label
    const char *unitKey;          // nullptr: the currency name
};

// The left column, then the right column under "вагонка", as on screen.
const PriceRow kRows[] = {
    {1, "Edit1", "Label2", nullptr, "Label5", nullptr},
    {2, "Edit2", "Label4", nullptr, "Label7", nullptr},
    {3, "Edit3", "Label6", nullptr, "Label9", nullptr},
    {4, "Edit4", "Label8", nullptr, "Label11", nullptr},
    {5, "Edit5", "Label10", nullptr, "Label15", nullptr},
    {6, "Edit6", "StaticText6", nullptr, "Label13", nullptr},
    {7, "Edit7", "Label14", nullptr, "Label17", "per100"},
    {8, "Edit8", "StaticText1", nullptr, "Label25", "per100"},
    {9, "Edit9", "StaticText2", nullptr, "Label16", "per100"},
    {10, "Edit18", "Label24", nullptr, "Label26", "perPiece"},
    {11, "Edit10", "StaticText3", "designStaticText3", nullptr, nullptr},
    {12, "Edit11", "StaticText7", nullptr, nullptr, nullptr},
    {13, "Edit12", "Label20", nullptr, nullptr, nullptr},
    {14, "Edit13", "Label21", nullptr, nullptr, nullptr},
    {15, "Edit14", "Label22", nullptr, nullptr, nullptr},
    {16, "Edit15", "Label19", nullptr, nullptr, nullptr},
    {17, "Edit16", "StaticText8", "designStaticText8", nullptr, nullptr},
    {18, "Edit17", "StaticText4", "designStaticText4", nullptr, nullptr},
    {19, "Edit19", "StaticText5", "designStaticText5", nullptr, nullptr},
};
constexpr int kLeftRows = 10;

} // namespace

StartPrices readStartPrices(const AppContext &ctx, QWidget *parent) {
    StartPrices start;
    runGuarded(parent, [&] {
        // Each text is added to the result as soon as its record is read, so a failure at record 4
        // still leaves three texts to return.
        loadPrices(ctx.path(QLatin1String(kPriceFileName)), Currency::First,
                   i18n::langOf(ctx.state.LanguageCode),
                   [&](int, const QString &text) { start.texts << text; });
    });
    return start;
}

TForm2::TForm2(AppContext &ctx, QWidget *parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    // The widgets must exist before the start prices are shown, since showStartPrices uses the
    // edits and the check box without testing the pointers.
    build();
    showStartPrices(readStartPrices(ctx, this));
}

TForm2::TForm2(AppContext &ctx, const StartPrices &start, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    build();
    showStartPrices(start);
}

void TForm2::build() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(i18n::priceText("caption", i18n::Lang::Ru));
    setWindowOpacity(235.0 / 255.0);

    auto *grid = new QGridLayout;
    m_label3 = makeLabel(QStringLiteral("Label3"), i18n::priceText("Label3", i18n::Lang::Ru), this);
    grid->addWidget(m_label3, 0, 3);
    // Counts the unit labels that show a currency name. Rows 1 to 6 have a unit but no unit key,
    // which fills the six places of m_currencyUnits exactly; another such row needs a larger
    // array.
    int currencyUnit = 0;
    for (int i = 0; i < kPriceCount; ++i) {
        const PriceRow &row = kRows[i];
        const bool left = i < kLeftRows;
        const int line = left ? i + 1 : i - kLeftRows + 1;
        const int column = left ? 0 : 3;
        // The designed caption is used only while building; applyLanguage goes by the plain
        // caption key for every row.
        const char *captionKey = row.designCaptionKey ? row.designCaptionKey : row.caption;
        m_captions[i] = makeLabel(QLatin1String(row.caption),
                                  i18n::priceText(captionKey, i18n::Lang::Ru), this);
        grid->addWidget(m_captions[i], line, column);
        QLineEdit *edit = makeEdit(QLatin1String(row.edit), this, 64);
        m_edits[row.record - 1] = edit;
        grid->addWidget(edit, line, column + 1);
        if (row.unit) {
            const char *unitKey = row.unitKey ? row.unitKey : "designCurrencyUnit";
            QLabel *unit =
                makeLabel(QLatin1String(row.unit), i18n::priceText(unitKey, i18n::Lang::Ru), this);
            grid->addWidget(unit, line, column + 2);
            m_units[i] = unit;
            if (!row.unitKey)
                m_currencyUnits[currencyUnit++] = unit;
        }
    }
    grid->setColumnMinimumWidth(2, 70);

    m_checkBox1 = makeCheck(QStringLiteral("CheckBox1"),
                            i18n::priceText("designCheckBox1", i18n::Lang::Ru), this);
    m_checkBox2 = makeCheck(QStringLiteral("CheckBox2"),
                            i18n::priceText("designCheckBox2", i18n::Lang::Ru), this);
    m_saveButton = new GlowButton(QStringLiteral("AdvGlowButton5"),
                                  i18n::priceText("AdvGlowButton5", i18n::Lang::Ru), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_checkBox1);
    bottom->addWidget(m_checkBox2);
    bottom->addStretch();
    bottom->addWidget(m_saveButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1 = makeHeading(QStringLiteral("Label1"),
                                             i18n::priceText("Label1", i18n::Lang::Ru), this));
    layout->addLayout(grid);
    layout->addLayout(bottom);

    // The toggled signal comes from setChecked in code as well as from a click. selectCurrency
    // relies on this, and showStartPrices has to block it.
    connect(m_checkBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(m_checkBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { AdvGlowButton5Click(); });
}

void TForm2::showStartPrices(const StartPrices &start) {
    // The first currency is selected at start, with the prices read then; a
    // price file that failed then leaves the rest of the edits empty.
    {
        // Without the blocker, ticking the box would run CheckBox1Click and read the price file
        // again, with a second message if it fails.
        const QSignalBlocker blocker(m_checkBox1);
        m_checkBox1->setChecked(true);
    }
    // Texts are in record order from record 1, so the index fits the edits directly. The second
    // bound keeps a longer list from running past the last edit.
    for (qsizetype i = 0; i < start.texts.size() && i < kPriceCount; ++i)
        m_edits[i]->setText(start.texts[i]);
    setUnitLabels(m_ctx.state.CurrencyName1);
}

void TForm2::setVisible(bool visible) {
    // A window whose size is settled while it is first shown is placed by its
    // inner area on some window managers, a caption's height lower than asked:
    // its size is settled before it exists on the screen.
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        adjustSize();
        // adjustSize marks the widget as explicitly resized; clearing the mark lets Qt go on
        // treating the size as its own choice.
        setAttribute(Qt::WA_Resized, false); // still sized by its contents, as before
    }
    QWidget::setVisible(visible);
}

bool TForm2::event(QEvent *event) {
    // The event still goes on to QWidget, which needs it for its own activation work.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TForm2::FormActivate() {
    m_checkBox1->setText(fromAnsi(m_ctx.state.CurrencyName1));
    m_checkBox2->setText(fromAnsi(m_ctx.state.CurrencyName2));
    // With neither box ticked, the unit labels keep the name they last showed.
    if (m_checkBox1->isChecked())
        setUnitLabels(m_ctx.state.CurrencyName1);
    if (m_checkBox2->isChecked())
        setUnitLabels(m_ctx.state.CurrencyName2);
}

void TForm2::setUnitLabels(const QByteArray &currencyName) {
    const QString name = fromAnsi(currencyName);
    for (QLabel *label : m_currencyUnits)
        label->setText(name);
}

// Example: box 1 is ticked and the user ticks box 2. The labels take the second name, then
// unticking box 1 runs its handler, which sets them to the first name and stops there because box
// 1 is now off. The labels are then set to the second name again and the second currency's prices
// are loaded.
void TForm2::selectCurrency(QCheckBox *box, QCheckBox *other, const QByteArray &name) {
    setUnitLabels(name);
    // Unticking a box ends here: the edits keep their text and the file is not read.
    if (!box->isChecked())
        return;
    other->setChecked(false); // runs the other box's handler when it was ticked
    setUnitLabels(name);
    // Tested again because the other box's handler has run in between.
    if (box->isChecked())
        loadPricesOrThrow();
}

void TForm2::CheckBox1Click() {
    runGuarded(this,
               [this] { selectCurrency(m_checkBox1, m_checkBox2, m_ctx.state.CurrencyName1); });
}

void TForm2::CheckBox2Click() {
    runGuarded(this,
               [this] { selectCurrency(m_checkBox2, m_checkBox1, m_ctx.state.CurrencyName2); });
}

// Lets errors through so that selectCurrency, already inside a guard, stops at the failure;
// LoadPrices is the guarded way in for other callers.
void TForm2::loadPricesOrThrow() {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    const QString path = m_ctx.path(QLatin1String(kPriceFileName));
    const auto show = [this](int record, const QString &text) {
        // Edits change one by one during the load. If record 8 fails, edits 1 to 7 show the new
        // currency's prices and the others keep their earlier text.
        m_edits[record - 1]->setText(text);
    };
    if (m_checkBox2->isChecked())
        loadPrices(path, Currency::Second, lang, show);
    if (m_checkBox1->isChecked())
        loadPrices(path, Currency::First, lang, show);
}

void TForm2::LoadPrices() {
    runGuarded(this, [this] { loadPricesOrThrow(); });
}

void TForm2::AdvGlowButton5Click() {
    runGuarded(this, [this] {
        const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
        const QString path = m_ctx.path(QLatin1String(kPriceFileName));
        // Called for each record as the save reaches it. The edits are only read, so after a
        // refused text everything typed is still there to correct.
        const auto textOf = [this](int record) { return m_edits[record - 1]->text(); };
        if (m_checkBox2->isChecked())
            savePrices(path, Currency::Second, lang, textOf);
        if (m_checkBox1->isChecked())
            savePrices(path, Currency::First, lang, textOf);
    });
}

void TForm2::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    // Leaves before any widget is touched, so an unknown code cannot give a half-translated
    // window.
    if (lang == i18n::Lang::None)
        return;
    setWindowTitle(i18n::priceText("caption", lang));
    m_checkBox1->setText(fromAnsi(m_ctx.state.CurrencyName1));
    m_checkBox2->setText(fromAnsi(m_ctx.state.CurrencyName2));
    m_saveButton->setText(i18n::priceText("AdvGlowButton5", lang));
    m_label1->setText(i18n::priceText("Label1", lang));
    m_label3->setText(i18n::priceText("Label3", lang));
    for (int i = 0; i < kPriceCount; ++i) {
        const PriceRow &row = kRows[i];
        m_captions[i]->setText(i18n::priceText(row.caption, lang));
        // Needs a unit label in every row that has a unit key, because m_units is null for rows
        // without one. Rows with a currency unit are skipped here and get their text from
        // setUnitLabels.
        if (row.unitKey)
            m_units[i]->setText(i18n::priceText(row.unitKey, lang));
    }
    // The currency units show the name of the currency in force, as named now.
    setUnitLabels(m_checkBox2->isChecked() ? m_ctx.state.CurrencyName2 : m_ctx.state.CurrencyName1);
}

} // namespace stavex
