#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace stavex {

struct AppContext;
class GlowButton;

// The first currency's prices as the price list window starts with them: the
// text of record 1 onwards, up to the first record the file could not give.
struct StartPrices {
    QStringList texts;
};

// Reads the first currency's prices from the price file at the start of the run,
// before the window is made; a missing or short price file is told in one
// message over parent, and the prices read before the failure are kept.
StartPrices readStartPrices(const AppContext &ctx, QWidget *parent);

// The price list window: the prices of 19 materials in the currency chosen by
// the two check boxes (CheckBox1 the first currency, CheckBox2 the second; at
// most one is ticked), saved into the price file by "Сохранить".
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // Reads its start prices itself, telling a missing price file.
    explicit TForm2(AppContext &ctx, QWidget *parent = nullptr);
    // Starts with the prices the run read at its start; the file is not read again.
    TForm2(AppContext &ctx, const StartPrices &start, QWidget *parent = nullptr);

    // Each time the window becomes active: the currency names on the check boxes
    // and on the unit labels of the ticked currency; the prices are not reloaded.
    void FormActivate();
    // Ticking one currency box unticks the other and loads its prices; in every
    // case the six unit labels show that box's currency name.
    void CheckBox1Click();
    void CheckBox2Click();
    // "Сохранить": the typed prices into the selected currency's real of each record.
    void AdvGlowButton5Click();
    // The 19 edits from the price file for the selected currency; nothing when
    // no currency box is ticked.
    void LoadPrices();

    // The texts of the language set of languageCode ("ru" or "eng"; any other code
    // changes nothing). The Russian set leaves the per-100 and per-piece unit
    // labels as they are.
    void applyLanguage(const QString &languageCode);

    // The edit of price record 1 to 19.
    QLineEdit *priceEdit(int record) const { return m_edits.at(record - 1); }

    // The first showing settles the window's size before the window exists on
    // the screen.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;

private:
    void build();
    void showStartPrices(const StartPrices &start);
    void selectCurrency(QCheckBox *box, QCheckBox *other, const QByteArray &name);
    void loadPricesOrThrow();
    void setUnitLabels(const QByteArray &currencyName);

    AppContext &m_ctx;
    std::array<QLineEdit *, 19> m_edits{};
    std::array<QLabel *, 6> m_currencyUnits{};
    // The caption and the unit label (none for some) of each price row, as on screen.
    std::array<QLabel *, 19> m_captions{};
    std::array<QLabel *, 19> m_units{};
    QLabel *m_label1 = nullptr; // the heading
    QLabel *m_label3 = nullptr; // the right column's heading
    QCheckBox *m_checkBox1 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    GlowButton *m_saveButton = nullptr;
};

} // namespace stavex
