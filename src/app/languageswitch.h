#pragma once

#include "base/ui/appcontext.h"
#include "i18n/texts.h"

#include <QObject>

class QComboBox;
class QLineEdit;

namespace stavex {

// The language list of the main window (AdvOfficeComboBox1): "русский" applies
// the Russian set of texts to every window, "english" the English set, and
// "deutsch" only sets LanguageCode to "de", so that the windows keep the texts
// of the set applied last while reports and messages write nothing
// language-dependent. The choice lives for the run only.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    LanguageSwitch(AppContext &ctx, TForm1 &form1, QComboBox &list);

    // The list's selection event. It acts on every other event it receives:
    // the list raises two events for each choice, and the second one only
    // resets the counter.
    void AdvOfficeComboBox1Select();
    int languageSelectCount() const { return LanguageSelectCount; }

    // Applies the Russian (Lang::Ru) or the English (Lang::Eng) set: LanguageCode,
    // then the texts window by window (main window with its currency names and
    // hints, plan window with its pictures, drawing, price, poll and theme
    // windows), then the four panes of the main window; then lets every window
    // repaint. A plan picture that cannot be read throws FileError: the code and
    // the main window are changed by then, the later windows and the panes are not.
    void applySet(i18n::Lang lang);

private:
    void applyMainWindow(i18n::Lang lang);
    void applyCurrencyNames(i18n::Lang lang);
    void assignCurrencyName(QLineEdit *edit, const QString &text, void (TForm1::*change)());
    void applyPlanWindow(i18n::Lang lang);
    void applyOtherWindows(const QString &code);
    void fillPanes(i18n::Lang lang);

    AppContext &m_ctx;
    TForm1 &m_form1;
    QComboBox &m_list;
    int LanguageSelectCount = 0;
};

} // namespace stavex
