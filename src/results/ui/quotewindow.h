#pragma once

#include "results/quote.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stavex {

class JobActions;

// "Работы и налоги": the rates of each kind of work in both currencies, the
// markups on materials and on labour and VAT, of the open job (or of the total
// while none is open). "Применить к работе" gives them to the job as one step
// to undo; "Сохранить как обычные" also keeps them as the defaults of new jobs.
class QuoteWindow : public QWidget {
    Q_OBJECT
public:
    QuoteWindow(JobActions &jobs, QWidget *mainWindow);

    // The field of a kind's rate in the first or the second currency.
    QLineEdit *rateField(LabourKind kind, bool second) const;
    QLineEdit *materialsMarkupField() const { return m_materials; }
    QLineEdit *labourMarkupField() const { return m_labour; }
    QLineEdit *vatField() const { return m_vat; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *saveDefaultsButton() const { return m_saveDefaults; }

    // The rates the fields hold; a field that is not a number from 0 to its
    // limit raises UserError naming it.
    QuoteRates typedRates() const;

public slots:
    // The texts of the language and the total's rates anew.
    void refresh();
    // Shows the window with the rates anew: beside the main window the first
    // time, where the user left it later, all of it on the screen.
    void showRates();

private:
    JobActions &m_jobs;
    std::array<QLabel *, kLabourKinds> m_labels{};
    std::array<QLineEdit *, 2 * kLabourKinds> m_rates{};
    QLabel *m_currency1 = nullptr;
    QLabel *m_currency2 = nullptr;
    QLabel *m_materialsLabel = nullptr;
    QLabel *m_labourLabel = nullptr;
    QLabel *m_vatLabel = nullptr;
    QLineEdit *m_materials = nullptr;
    QLineEdit *m_labour = nullptr;
    QLineEdit *m_vat = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_saveDefaults = nullptr;
    QPushButton *m_close = nullptr;
    bool m_placed = false;
};

} // namespace stavex
