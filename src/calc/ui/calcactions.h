#pragma once

#include "app/ui/appcontext.h"

#include <QObject>
#include <QStringList>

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

    // Lists of the room page.
    void ComboBox1Select();
    void ComboBox2Select();
    void ComboBox3Select();
    void ComboBox4Select();

private:
    // Stores a field's text in the shared state by the numeric input rule; a text
    // that is not a number stops the handler.
    void readField(const char *name, double SharedState::*target, bool centimetres);
    // Writes the slots and the report, then shows the report in the result pane.
    void writeResults(const std::vector<SlotValue> &values, const QStringList &report);
    QString currentText(const char *list) const;

    AppContext &m_ctx;
    CalcPages &m_pages;
    QWidget *m_main;
};

} // namespace stavex
