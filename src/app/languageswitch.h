#pragma once

#include "base/ui/appcontext.h"
#include "i18n/texts.h"

#include <QObject>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace stavex {

class TForm1;
class TForm3;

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

    // The plan window, whose pictures change with the language, as the run
    // gives it (made when first wanted); until it is set, the set leaves it alone.
    void setPlanWindow(std::function<TForm3 &()> plan);

    // Applies the Russian (Lang::Ru) or the English (Lang::Eng) set: LanguageCode,
    // then the texts window by window (main window with its currency names and
    // hints, plan window with its pictures, then languageApplied for the other
    // windows), then the four panes of the main window; then lets every window
    // repaint. A plan picture that cannot be read throws FileError: the code and
    // the main window are changed by then, the later windows and the panes are not.
    void applySet(i18n::Lang lang);

signals:
    // A set was applied to the main and plan windows: the drawing, price, poll
    // and theme windows take the texts of code ("ru" or "eng") in the order
    // they are connected.
    void languageApplied(const QString &code);

private:
    void applyMainWindow(i18n::Lang lang);
    void applyCurrencyNames(i18n::Lang lang);
    void assignCurrencyName(QLineEdit *edit, const QString &text, void (TForm1::*change)());
    void applyPlanWindow(i18n::Lang lang);
    void fillPanes(i18n::Lang lang);

    AppContext &m_ctx;
    TForm1 &m_form1;
    QComboBox &m_list;
    std::function<TForm3 &()> m_plan;
    int LanguageSelectCount = 0;
};

// The room page's "windows" label (Label16) starts 15 pixels further right in
// Russian than in English, where its longer word needs the room.
void placeWindowsLabel(QLabel &label, i18n::Lang lang);

} // namespace stavex
