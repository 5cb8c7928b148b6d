#pragma once

#include "prices/packs.h"

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace stavex {

struct AppContext;

// "Упаковки и запас": the pack file of the work folder as a table, one row per
// pack size of an item (its size and its price per pack in each currency), and
// the reserve in per cent of boards, profiles and fixings. "Сохранить" writes
// the pack file; nothing else does. A damaged pack file is told once when the
// window opens and stays as it is until the user saves.
class PacksWindow : public QWidget {
    Q_OBJECT
public:
    PacksWindow(AppContext &ctx, QWidget *parent);

    QTableWidget *table() const { return m_table; }
    QDoubleSpinBox *reserveBox(calc::ReserveClass cls) const;
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *saveButton() const { return m_save; }

    // The table as the rows and boxes hold it now.
    calc::PackTable tableShown() const;
    // Fills the rows and boxes with table.
    void showTable(const calc::PackTable &table);
    // Adds a row of item with a pack of one at no price.
    void addRow(int item, const calc::PackSize &size = {});

public slots:
    // Reads the pack file afresh and shows the window.
    void showPacks();
    // Writes the table into the pack file; a pack size given twice for an item
    // is refused with a message and nothing is written.
    bool save();
    void applyLanguage();

signals:
    // The pack file was written.
    void saved();

private:
    void updateTexts();

    AppContext &m_ctx;
    QTableWidget *m_table = nullptr;
    QDoubleSpinBox *m_reserve[3] = {};
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_reserveLabels[3] = {};
    bool m_placed = false;
};

} // namespace stavex
