/*
 * Shows the variants of a lining in a table and reports the one the user picks. The constructor
 * builds the widgets without texts; showVariants then sets every caption, fills one row per
 * variant in the given order, selects the cheapest and brings the window up. Row numbers double as
 * indexes into m_variants, which is how the use button turns the current row into a material and a
 * frame for variantChosen.
 */
#include "calc/ui/comparewindow.h"

#include "base/numbertext.h"
#include "drawing/ui/onscreen.h"
#include "i18n/job_texts.h"
#include "i18n/quote_texts.h"
#include "prices/packs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stavex {

namespace {

// This window's own numbers: a decimal point in English, a comma in Russian.
QString inLanguage(QString number, i18n::Lang lang) {
    // The number is taken by value because replace edits it in place.
    return lang == i18n::Lang::Eng ? number.replace(QLatin1Char(','), QLatin1Char('.')) : number;
}

// Whole values lose their decimals and others get two: 12.0 is formatted with 0 digits, 12.5 with
// 2. The cast requires a value within the range of long long.
QString count(double value, i18n::Lang lang) {
    return inLanguage(formatFixed(value, value == static_cast<long long>(value) ? 0 : 2), lang);
}

// The bars the buy list buys: "CD60 4 м × 9, UD27 3 м × 7" or "рейки 3 м × 59".
QString frameText(const calc::Variant &v, i18n::Lang lang) {
    QStringList parts;
    for (const auto &[item, bought] : v.bars) {
        // The key is held in a named variable so that the pointer from constData() stays valid
        // during the lookup. A variant without bars gives an empty cell.
        const QByteArray key = "bar." + QByteArray(calc::buyItemKey(item));
        parts << QStringLiteral("%1 \u00D7 %2")
                     .arg(i18n::quoteText(key.constData(), lang))
                     .arg(bought);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Qt::Tool makes it a separate window that stays above its parent, which also deletes it. Closing
// only hides it, so the position and m_placed survive until the next showVariants.
CompareWindow::CompareWindow(QWidget *mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("CompareWindow"));
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("CompareTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("CompareNote"));
    m_note->setWordWrap(true);
    m_use = new QPushButton(this);
    m_use->setObjectName(QStringLiteral("CompareUse"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CompareClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_use);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    connect(m_use, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, and the check also covers an empty list. The
        // window stays open after a choice.
        const int row = m_table->currentRow();
        if (row >= 0 && row < static_cast<int>(m_variants.size()))
            emit variantChosen(m_variants[row].material, m_variants[row].frame);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void CompareWindow::showVariants(const std::vector<calc::Variant> &variants,
                                 const QString &currencyName, i18n::Lang lang) {
    // The copy keeps the rows and the use button in step after the caller's list is gone.
    m_variants = variants;
    const auto t = [lang](const char *key) { return i18n::quoteText(key, lang); };
    setWindowTitle(t("compareCaption"));
    m_use->setText(t("useVariant"));
    m_close->setText(t("close"));
    const QStringList headers = {t("col.variant"), t("col.boards"),    t("col.frame"),
                                 t("col.fixings"), t("col.materials"), t("col.labour"),
                                 t("col.total")};
    // clear() also removes the header items, so the headers are set again each time, after the
    // column count they depend on.
    m_table->clear();
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(static_cast<int>(variants.size()));
    const int cheapest = calc::cheapestVariant(variants);
    QString note;
    for (int row = 0; row < static_cast<int>(variants.size()); ++row) {
        const calc::Variant &v = variants[row];
        const QByteArray materialKey = "material" + QByteArray::number(int(v.material));
        const QByteArray frameKey = "frame" + QByteArray::number(int(v.frame));
        QString name = i18n::jobText(materialKey.constData(), lang) + QStringLiteral(", ") +
                       i18n::jobText(frameKey.constData(), lang);
        if (v.countedOnBattens)
            name += QStringLiteral(" *");
        if (row == cheapest)
            name += QStringLiteral(" — ") + t("cheapest");
        // There is one note for all starred rows; with several of them the text of the last one is
        // shown.
        if (v.countedOnBattens)
            note = QStringLiteral("* ") + v.note;
        const auto money = [&](const QString &number) {
            // Only the number is converted, so a comma in the currency name would be left alone.
            return inLanguage(number, lang) + QLatin1Char(' ') + currencyName;
        };
        // The order must match headers, and the alignment test below relies on it too.
        const QStringList cells = {name,
                                   count(v.boards, lang),
                                   frameText(v, lang),
                                   count(v.fixings, lang),
                                   money(formatFixed(v.materials, 2)),
                                   money(centsText(v.labour)),
                                   money(centsText(v.total))};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            // Columns 0 and 2 hold the variant's name and its bars, which are text and stay left
            // aligned.
            if (col > 0 && col != 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row == cheapest) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item.
            m_table->setItem(row, col, item);
        }
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_table->resizeColumnsToContents();
    // Selecting a row lets the use button work at once; a negative index means there is no
    // cheapest row to select.
    if (cheapest >= 0)
        m_table->selectRow(cheapest);
    int width = 0;
    for (int col = 0; col < m_table->columnCount(); ++col)
        width += m_table->columnWidth(col);
    // Columns adding up to 700 give a width of 740, while 500 would give 540 and is raised to 600.
    resize(std::max(width + 40, 600), 320);
    // Beside the main window the first time; later where the user left it, as
    // far as the screen's free area holds it at its new size.
    if (!m_placed && parentWidget()) {
        showNear(*this, *parentWidget(), QPoint(80, 60));
        m_placed = true;
    } else {
        // The size is limited before the position is corrected, since the correction depends on
        // the final size. The frame is subtracted because resize() counts only the inside of the
        // window.
        if (const QScreen *where = screen())
            resize(size().boundedTo(where->availableGeometry().size() - frameExtraOf(*this)));
        // move() places the corner of the frame, so the frame's corner is passed and not that of
        // the contents.
        move(onScreen(*this, frameGeometry().topLeft()));
        QWidget::show();
    }
    // The window may already be open behind others, where show() alone would not bring it forward.
    raise();
}

} // namespace stavex
