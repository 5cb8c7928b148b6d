#pragma once

#include "base/ui/appcontext.h"

#include <QObject>
#include <QSize>
#include <QStringList>

#include <optional>
#include <vector>

class QComboBox;

namespace stavex {

class CalcPages;
struct SlotValue;

// The handlers of the four calculator pages: read the fields, run the
// calculation, write the slot file and the report, fill the result pane and the
// plan and drawing windows.
class CalcActions : public QObject {
    Q_OBJECT
public:
    CalcActions(AppContext &ctx, CalcPages &pages, QWidget *mainWindow);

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

private:
    // Stores a field's text in the shared state by the numeric input rule; a text
    // that is not a number stops the handler.
    void readField(const char *name, double SharedState::*target, bool centimetres);
    // Writes the slots and the report, then shows the report in the result pane.
    void writeResults(const std::vector<SlotValue> &values, const QStringList &report);
    QString currentText(const char *list) const;
    void setFieldText(const char *name, const QString &text);
    // Re-creates, places and shows the drawing window after a calculation.
    void showDrawing(const std::optional<QSize> &clientSize);
    QString dateText() const;
    QString timeText() const;

    AppContext &m_ctx;
    CalcPages &m_pages;
    QWidget *m_main;
};

} // namespace stavex
