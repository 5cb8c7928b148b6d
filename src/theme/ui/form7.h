#pragma once

#include "base/ui/appcontext.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stavex {

// The theme chooser: five themes, each of which sets the icon of the main
// window's calculator tabs, and two switches that leave out the drawing
// window's banner and link buttons. It has no border and is shown, not modal,
// from the main window's settings picture.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(AppContext &ctx, QWidget *parent = nullptr);

    QCheckBox *hideBannerBox() const { return m_checkBox7; }
    QCheckBox *hideLinkButtonsBox() const { return m_checkBox8; }
    // The box of theme number 1 to 5 (CheckBox2 to CheckBox6).
    QCheckBox *themeBox(int theme) const;

    // Ticks the box of ThemeNumber (none when it is not 1 to 5).
    void FormCreate();

    // A mouse press on a theme box: the other theme boxes are unticked, the tab
    // icons change at once and ThemeNumber is set. The pressed box then
    // toggles itself as any check box does.
    void CheckBox2MouseDown();
    void CheckBox3MouseDown();
    void CheckBox4MouseDown();
    void CheckBox5MouseDown();
    void CheckBox6MouseDown();
    // The switches follow their boxes: 1 ticked, 0 not.
    void CheckBox7Click();
    void CheckBox8Click();
    // "Ok" closes the chooser and changes nothing else.
    void Button1Click();

    // The texts of languageCode ("ru" or "eng"); any other code keeps the
    // texts as they are.
    void applyLanguage(const QString &languageCode);

signals:
    // A theme was chosen and ThemeNumber set: the tab icons follow it at once.
    void themeChosen(int theme);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseTheme(int theme);

    AppContext &m_ctx;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QGroupBox *m_radioGroup1 = nullptr;
    QGroupBox *m_radioGroup2 = nullptr;
    std::array<QCheckBox *, 5> m_themeBoxes{}; // CheckBox2 to CheckBox6
    QCheckBox *m_checkBox7 = nullptr;
    QCheckBox *m_checkBox8 = nullptr;
    QPushButton *m_button1 = nullptr;
};

} // namespace stavex
