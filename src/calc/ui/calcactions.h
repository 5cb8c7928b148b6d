#pragma once

#include "base/ui/appcontext.h"
#include "calc/variants.h"
#include "drawing/plansketch.h"
#include "results/totalentries.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace stavex {

class CalcPages;
class CompareWindow;
struct SlotValue;

// The handlers of the four calculator pages: read the fields, run the
// calculation, write the slot file and the report. What the other windows show
// goes out through the signals, in the order the handler reaches it; the
// composition root connects them directly, so each runs before the handler
// goes on.
class CalcActions : public QObject {
    Q_OBJECT
public:
    CalcActions(AppContext &ctx, CalcPages &pages, QWidget *mainWindow);

    // The main window's options "раскрой" (cutting) and "графика" (drawing);
    // without them both read as off.
    void setOptionBoxes(const QCheckBox *cutting, const QCheckBox *drawing);

    // What a comparison of variants prices with (the current prices and
    // currency, the total's quote).
    void setComparePricing(std::function<calc::ComparePricing()> pricing) {
        m_comparePricing = std::move(pricing);
    }
    // "Сравнить варианты" of the room, ceiling or wall page: the six linings of
    // the page's sizes, calculated without writing anything, in a window.
    void compareVariants(stavex::Calculator calculator);
    // The page of calculator takes material and frame through its own lists.
    void useVariant(stavex::Calculator calculator, double material, double frame);
    // The window of the comparison once it was shown, else null.
    CompareWindow *compareWindow() const;

    void AdvGlowButton5Click(); // room
    void AdvGlowButton1Click(); // floor
    void AdvGlowButton8Click(); // wall
    void AdvGlowButton6Click(); // ceiling

    // Lists of the room page.
    void ComboBox1Select();
    void ComboBox2Select();
    void ComboBox3Select();
    void ComboBox4Select();
    // Lists of the ceiling page (5 to 7) and of the wall page (8 to 11).
    void ComboBox5Select();
    void ComboBox6Select();
    void ComboBox7Select();
    void ComboBox8Select();
    void ComboBox9Select();
    void ComboBox10Select();
    void ComboBox11Select();

signals:
    // A calculation starts: the click sound.
    void clickWanted();
    // The plan's dimension labels and fixed sketch, before the first division.
    void planStarted(const drawing::PlanUpdate &start);
    // The plan of a finished calculation.
    void planReady(const drawing::PlanUpdate &plan);
    // The drawing window is to be re-created at topLeft; without a client size
    // the drawing sizes its own window.
    void drawingRequested(const QPoint &topLeft, const std::optional<QSize> &clientSize);
    // The result pane empties before the result files are written, and shows
    // the report read back from its file once they are.
    void reportStarted();
    void reportReady(const QString &report);
    // The last calculation's slot file was emptied: what it held is gone.
    void lastResultCleared();
    // A calculation finished and its slot file and report are written; inputs
    // are what it was asked.
    void calculated(const stavex::CalculationInputs &inputs);

private:
    // Stores a field's text in the shared state by the numeric input rule; a text
    // that is not a number stops the handler.
    void readField(const QLineEdit *edit, double SharedState::*target, bool centimetres);
    // Throws the message that names the first field of page that does not hold a number.
    void refuseFieldNotNumber(const QWidget *page) const;
    // Writes the slots and the report, then shows the report in the result pane.
    void writeResults(const std::vector<SlotValue> &values, const QStringList &report);
    bool cutting() const;
    bool graphics() const;
    // Re-creates, places and shows the drawing window after a calculation.
    void showDrawing(const std::optional<QSize> &clientSize);
    QString dateText() const;
    QString timeText() const;

    AppContext &m_ctx;
    CalcPages &m_pages;
    QWidget *m_main;
    const QCheckBox *m_cuttingBox = nullptr;
    const QCheckBox *m_drawingBox = nullptr;
    std::function<calc::ComparePricing()> m_comparePricing;
    QPointer<CompareWindow> m_compare;
    Calculator m_compared = Calculator::Unknown;
};

} // namespace stavex
