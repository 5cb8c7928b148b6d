#pragma once

#include "calc/variants.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace stavex {

// The six linings of a page side by side: boards, frame bars, fixings, the
// materials' cost, the labour and the total, the cheapest marked. "Взять этот
// вариант" tells which one the page is to take.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget *mainWindow);

    // Shows variants in lang with currency's name.
    void showVariants(const std::vector<calc::Variant> &variants, const QString &currencyName,
                      i18n::Lang lang);

    QTableWidget *table() const { return m_table; }
    QPushButton *useButton() const { return m_use; }
    const std::vector<calc::Variant> &variants() const { return m_variants; }

signals:
    // The page is to take this material and frame.
    void variantChosen(double material, double frame);

private:
    std::vector<calc::Variant> m_variants;
    QTableWidget *m_table = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_use = nullptr;
    QPushButton *m_close = nullptr;
    bool m_placed = false;
};

} // namespace stavex
