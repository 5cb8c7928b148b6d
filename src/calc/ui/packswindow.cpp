/*
 * Edits the pack file through cell widgets that hold the only working copy of the data. showPacks
 * reads the file into a PackTable, showTable turns that into rows and reserve boxes, and addRow
 * builds the widgets of a row. On saving, tableShown reads the widgets back into a PackTable,
 * which save checks and writes. A PackTable holds money and reserves as whole hundredths while the
 * boxes show decimals, so both directions must keep the factor of 100.
 */
#include "calc/ui/packswindow.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "calc/buylist.h"
#include "drawing/ui/onscreen.h"
#include "i18n/buylist_texts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace stavex {

namespace {

using i18n::Lang;

QString t(const char *key, Lang lang) {
    return i18n::buyListText(key, lang);
}

// Price2Column must directly follow Price1Column: a price cell is reached as Price1Column + c,
// where c is the currency's index. ColumnCount stays last, since the table is built with that many
// columns.
enum Column { ItemColumn, SizeColumn, Price1Column, Price2Column, ColumnCount };
// Indexed like m_reserve and reserveHundredths, so the three orders must agree.
const char *const kReserveKeys[3] = {"reserveBoards", "reserveProfiles", "reserveFixings"};

// Numbers with the decimal sign of the language.
QLocale localeOf(Lang lang) {
    // Lang::None also gets the English decimal point.
    return QLocale(lang == Lang::Ru ? QLocale::Russian : QLocale::English);
}

// Two decimals keep a value to whole hundredths, as PackTable needs, and the range keeps negative
// input out. It serves the reserves in per cent as well as the prices.
QDoubleSpinBox *moneyBox(double maximum, QWidget *parent) {
    auto *box = new QDoubleSpinBox(parent);
    box->setDecimals(2);
    box->setRange(0, maximum);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// Qt::Window gives it a frame of its own although it has a parent, which still owns it.
PacksWindow::PacksWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setObjectName(QStringLiteral("PacksWindow"));
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("PacksTable"));
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The mode for all columns comes first, because it would overwrite the stretch set for the
    // item column.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 10);
    auto *reserve = new QGridLayout;
    // Each class takes two grid columns: for c = 1 the label is in column 2 and its box in column
    // 3. The object names count from 1.
    for (int c = 0; c < 3; ++c) {
        m_reserveLabels[c] = new QLabel(this);
        m_reserve[c] = moneyBox(1000, this);
        m_reserve[c]->setObjectName(QStringLiteral("PacksReserve%1").arg(c + 1));
        m_reserve[c]->setSuffix(QStringLiteral(" %"));
        m_reserveLabels[c]->setBuddy(m_reserve[c]);
        reserve->addWidget(m_reserveLabels[c], 0, 2 * c);
        reserve->addWidget(m_reserve[c], 0, 2 * c + 1);
    }
    // Column 6 lies after the three pairs and takes the spare width, so the boxes stay together.
    reserve->setColumnStretch(6, 1);
    const auto button = [this](const char *name) { return makeButton(QLatin1String(name), this); };
    m_add = button("PacksAddButton");
    m_remove = button("PacksRemoveButton");
    m_save = button("PacksSaveButton");
    m_close = button("PacksCloseButton");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(reserve);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(m_add, &QPushButton::clicked, this, [this] {
        // Another size of the item chosen, else the first item.
        const int row = m_table->currentRow();
        int item = 0;
        // currentRow() is -1 when no cell is current, and item then stays 0.
        if (row >= 0)
            if (auto *items = qobject_cast<QComboBox *>(m_table->cellWidget(row, ItemColumn)))
                item = items->currentIndex();
        addRow(item);
        // addRow appends, so the new row is the last. Making it current lets the next click add
        // one more size of the same item.
        m_table->setCurrentCell(m_table->rowCount() - 1, SizeColumn);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_table->currentRow() >= 0)
            m_table->removeRow(m_table->currentRow());
    });
    connect(m_save, &QPushButton::clicked, this, &PacksWindow::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it writes into the labels, boxes, buttons and header made above.
    updateTexts();
}

// The class's value is the index of its box; a value outside 0 to 2 gives null.
QDoubleSpinBox *PacksWindow::reserveBox(calc::ReserveClass cls) const {
    const int c = static_cast<int>(cls);
    return c >= 0 && c < 3 ? m_reserve[c] : nullptr;
}

void PacksWindow::addRow(int item, const calc::PackSize &size) {
    const Lang l = i18n::langOf(m_ctx.state.LanguageCode);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *items = new QComboBox(m_table);
    // Filled in item order, so the index in the combo box is the buy list's item number.
    // tableShown and applyLanguage rely on this.
    for (int i = 0; i < calc::kBuyItemCount; ++i)
        items->addItem(calc::itemText(i, l));
    items->setCurrentIndex(std::clamp(item, 0, calc::kBuyItemCount - 1));
    m_table->setCellWidget(row, ItemColumn, items);
    auto *pieces = new QSpinBox(m_table);
    pieces->setRange(1, 1000000000);
    pieces->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pieces->setAlignment(Qt::AlignRight);
    // Clamped as long long before the cast, so a size beyond the int range becomes 1000000000
    // rather than some other number. A size of 0 becomes 1.
    pieces->setValue(static_cast<int>(std::clamp<long long>(size.size, 1, 1000000000)));
    m_table->setCellWidget(row, SizeColumn, pieces);
    for (int c = 0; c < 2; ++c) {
        QDoubleSpinBox *price = moneyBox(1e9, m_table);
        // updateTexts reaches only the rows present when it runs, so a new box takes its decimal
        // sign here.
        price->setLocale(localeOf(l));
        // 1250 cents show as 12.50.
        price->setValue(static_cast<double>(size.priceCents[static_cast<std::size_t>(c)]) / 100.0);
        m_table->setCellWidget(row, Price1Column + c, price);
    }
}

// Groups the rows by item: rows of items 2, 0 and 2 give item 0 with one size, then item 2 with
// two sizes in row order. Equal sizes are kept here, and save looks for them.
calc::PackTable PacksWindow::tableShown() const {
    calc::PackTable table;
    // Rounded, not cut: 0.29 * 100 is slightly below 29 in a double, and a plain cast would give
    // 28.
    for (int c = 0; c < 3; ++c)
        table.reserveHundredths[static_cast<std::size_t>(c)] =
            static_cast<int>(std::llround(m_reserve[c]->value() * 100.0));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto *items = qobject_cast<QComboBox *>(m_table->cellWidget(row, ItemColumn));
        const auto *pieces = qobject_cast<QSpinBox *>(m_table->cellWidget(row, SizeColumn));
        // A row without its item or size widget is left out, while a missing price widget only
        // counts as 0.
        if (!items || !pieces)
            continue;
        calc::PackSize size;
        size.size = pieces->value();
        for (int c = 0; c < 2; ++c) {
            const auto *price =
                qobject_cast<QDoubleSpinBox *>(m_table->cellWidget(row, Price1Column + c));
            size.priceCents[static_cast<std::size_t>(c)] =
                price ? std::llround(price->value() * 100.0) : 0;
        }
        const int item = items->currentIndex();
        auto it = std::find_if(table.items.begin(), table.items.end(),
                               [item](const calc::PackItem &p) { return p.item == item; });
        if (it == table.items.end())
            table.items.push_back({item, {size}});
        else
            it->sizes.push_back(size);
    }
    // The file lists the items in their order.
    std::stable_sort(
        table.items.begin(), table.items.end(),
        [](const calc::PackItem &a, const calc::PackItem &b) { return a.item < b.item; });
    return table;
}

// An item without sizes gets no row, so tableShown does not give it back.
void PacksWindow::showTable(const calc::PackTable &table) {
    for (int c = 0; c < 3; ++c)
        m_reserve[c]->setValue(table.reserveHundredths[static_cast<std::size_t>(c)] / 100.0);
    // Drops the earlier rows, since addRow only appends.
    m_table->setRowCount(0);
    for (const calc::PackItem &item : table.items)
        for (const calc::PackSize &size : item.sizes)
            addRow(item.item, size);
}

// Each call replaces the rows and reserves with those of the file, so edits not yet saved are
// lost.
void PacksWindow::showPacks() {
    updateTexts();
    const Lang l = i18n::langOf(m_ctx.state.LanguageCode);
    const QString path = m_ctx.path(QLatin1String(calc::kPackFileName));
    // Stays at its defaults when the file does not exist or is refused, so the window still opens,
    // without the packs of an earlier showing.
    calc::PackTable table;
    QString refused;
    if (QFileInfo::exists(path)) {
        try {
            table = calc::readPackFile(path, l);
        } catch (const FileError &e) {
            refused = e.message();
        }
    }
    showTable(table);
    // Placed by its parent on the first showing only; later the window keeps the position the user
    // gave it.
    if (!m_placed && parentWidget()) {
        showNear(*this, *parentWidget(), QPoint(120, 80));
        m_placed = true;
    }
    // The window comes up before the message about a refused file, which then has a visible
    // parent.
    show();
    raise();
    activateWindow();
    // The file stays as it is: only "Сохранить" writes it.
    if (!refused.isEmpty())
        showError(this, t("packFileRefused", l).arg(refused));
}

bool PacksWindow::save() {
    const Lang l = i18n::langOf(m_ctx.state.LanguageCode);
    // This one snapshot is both checked and written.
    const calc::PackTable table = tableShown();
    // Each size is compared with the earlier ones of its own item only: 100 pieces under two
    // different items pass, 100 twice under one item do not.
    for (const calc::PackItem &item : table.items)
        for (std::size_t i = 0; i < item.sizes.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (item.sizes[i].size == item.sizes[j].size) {
                    showError(this, t("packSizeTwice", l)
                                        .arg(calc::itemText(item.item, l))
                                        .arg(item.sizes[i].size));
                    return false;
                }
    const bool ok = runGuarded(this, [&] {
        calc::writePackFile(m_ctx.path(QLatin1String(calc::kPackFileName)), table, l);
    });
    // Listeners hear of the file only after runGuarded has returned true, never after a refused
    // size.
    if (ok)
        emit saved();
    return ok;
}

void PacksWindow::applyLanguage() {
    updateTexts();
    // The items' names follow; the choices stay.
    const Lang l = i18n::langOf(m_ctx.state.LanguageCode);
    // Texts are replaced in place by index, so the current index and with it the result of
    // tableShown do not change.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (auto *items = qobject_cast<QComboBox *>(m_table->cellWidget(row, ItemColumn)))
            for (int i = 0; i < items->count(); ++i)
                items->setItemText(i, calc::itemText(i, l));
}

void PacksWindow::updateTexts() {
    Lang l = i18n::langOf(m_ctx.state.LanguageCode);
    // With no language chosen the captions are the English ones.
    if (l == Lang::None)
        l = Lang::Eng;
    setWindowTitle(t("packsCaption", l));
    for (int c = 0; c < 3; ++c) {
        m_reserveLabels[c]->setText(t(kReserveKeys[c], l));
        // Only the display changes: 12.50 turns into 12,50 and value() stays the same.
        m_reserve[c]->setLocale(localeOf(l));
    }
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int c = Price1Column; c <= Price2Column; ++c)
            if (QWidget *price = m_table->cellWidget(row, c))
                price->setLocale(localeOf(l));
    m_add->setText(t("addPackButton", l));
    m_remove->setText(t("removePackButton", l));
    m_save->setText(t("saveButton", l));
    m_close->setText(t("closeButton", l));
    // The labels go by position and must follow the order of Column. The two price headers share
    // one text and differ in the currency name put into it.
    m_table->setHorizontalHeaderLabels(
        {t("columnItem", l), t("columnPackSize", l),
         t("columnPackPrice", l).arg(fromAnsi(m_ctx.state.CurrencyName1)),
         t("columnPackPrice", l).arg(fromAnsi(m_ctx.state.CurrencyName2))});
}

} // namespace stavex
