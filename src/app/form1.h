#pragma once

#include "base/settingsfile.h"
#include "base/ui/appcontext.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTextBrowser;

namespace stavex {

class GlowButton;
class ImageButton;
class CalcActions;
class CalcPages;
class LanguageSwitch;
class TotalActions;
class TotalSession;

// The main window: tabs on the left choose the calculation, the middle notebook
// shows its inputs, the right notebook shows results, help and options, and the
// bottom row works on the running total.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // session: the run's work, which the total's buttons change.
    TForm1(AppContext &ctx, TotalSession &session, QWidget *parent = nullptr);
    ~TForm1() override;

    // Start-up of the run, before the other windows exist.
    void FormCreate();
    // Exit steps: save the options, remove the temporary result files.
    void FormDestroy();

    // Sounds of the main window (through the run's Sounds).
    void click();
    void click2();

    // Panes and options other parts fill or read.
    QPlainTextEdit *memo1() const { return m_memo1; }
    QPlainTextEdit *memo2() const { return m_memo2; }
    QPlainTextEdit *memo4() const { return m_memo4; }
    QPlainTextEdit *memo5() const { return m_memo5; }
    QStackedWidget *notebook() const { return m_notebook; }
    QStackedWidget *notebook1() const { return m_notebook1; }
    QTabBar *tabSet() const { return m_tabs; }
    QCheckBox *noSoundBox() const { return m_checkBox2; }
    QCheckBox *cuttingBox() const { return m_checkBox3; }
    QCheckBox *drawingBox() const { return m_checkBox4; }
    QRadioButton *currency1Button() const { return m_radioButton3; }
    QRadioButton *currency2Button() const { return m_radioButton4; }
    QLineEdit *currencyName1Edit() const { return m_edit20; }
    QLineEdit *currencyName2Edit() const { return m_edit21; }
    QComboBox *languageList() const { return m_languageList; }
    QTextBrowser *helpBrowser() const { return m_webBrowser1; }
    CalcPages *calcPages() const { return m_pages; }
    CalcActions *calcActions() const { return m_calcActions; }
    TotalActions *totalActions() const { return m_total.get(); }
    LanguageSwitch *languageSwitch() const { return m_languageSwitch; }
    // The bottom row's buttons, all of them on the running total: save it, add and
    // subtract the last calculation, open the saved total.
    QList<const QWidget *> totalRowButtons() const;

    // Today's date in the short form of the language and the time in the long
    // one, as the total pane shows them.
    static QString shortDateText(const QString &languageCode);
    static QString longTimeText();

    // Asked before the window closes whether the running total would be lost;
    // without one the window closes unasked.
    void setSaveChangesQuestion(std::function<bool()> ask) { m_askToSaveChanges = std::move(ask); }
    // Whether the options' own currency is the second one, when the currency
    // buttons show another (that of an open job); the exit keeps it.
    void setOptionsCurrency(std::function<bool()> second) { m_optionsSecond = std::move(second); }

    // Loads the tab icon of ThemeNumber into tab 1 and copies it to tabs 2 to 4.
    void applyThemeIcons();

    // Handlers of this window.
    void AdvOfficeTabSetChange(int tab);
    void Notebook1PageChanged();
    void AdvGlowButton3Click();
    void AdvGlowButton17Click();
    // The product page of the right notebook, as at start.
    void showProductPage();
    void Image6MouseDown();
    void Image10Click();
    void Image8Click();
    void Image9Click();
    // The currency name fields store their names (at most 10 bytes).
    void Edit20Change();
    void Edit21Change();

signals:
    // The price list (Image6) and the theme chooser (Image10) are wanted at
    // topLeft, in screen coordinates.
    void priceListWanted(const QPoint &topLeft);
    void themeChooserWanted(const QPoint &topLeft);
    // "Что купить" beside the estimate.
    void buyListWanted();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildStartPage();
    QWidget *buildTotalPage();
    QWidget *buildResultPage();
    QWidget *buildOptionsPage();
    QWidget *buildContactPage();
    QWidget *buildProductPage();
    QWidget *buildBottomRow();
    void fillMemo1Header();
    void fillContactPanes();
    bool applySettings();
    bool loadPictures();
    void createSlotFiles();
    void wireTotalActions();

    AppContext &m_ctx;
    TotalSession &m_session;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_notebook = nullptr;
    QStackedWidget *m_notebook1 = nullptr;
    CalcPages *m_pages = nullptr;
    CalcActions *m_calcActions = nullptr;
    LanguageSwitch *m_languageSwitch = nullptr;
    std::unique_ptr<TotalActions> m_total;
    QPlainTextEdit *m_memo1 = nullptr;
    QPlainTextEdit *m_memo2 = nullptr;
    QPlainTextEdit *m_memo4 = nullptr;
    QPlainTextEdit *m_memo5 = nullptr;
    QTextBrowser *m_webBrowser1 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    QCheckBox *m_checkBox3 = nullptr;
    QCheckBox *m_checkBox4 = nullptr;
    QRadioButton *m_radioButton3 = nullptr;
    QRadioButton *m_radioButton4 = nullptr;
    QLineEdit *m_edit20 = nullptr;
    QLineEdit *m_edit21 = nullptr;
    QComboBox *m_languageList = nullptr;
    // The buttons of the running total besides "+" and "-".
    struct TotalButtons {
        GlowButton *save = nullptr;            // AdvGlowButton4
        GlowButton *openSaved = nullptr;       // AdvGlowButton11
        GlowButton *estimate = nullptr;        // AdvGlowButton12
        GlowButton *printEstimate = nullptr;   // AdvGlowButton7
        GlowButton *printLastResult = nullptr; // AdvGlowButton2
    };
    TotalButtons m_totalButtons;
    GlowButton *m_addButton = nullptr;
    GlowButton *m_subtractButton = nullptr;
    ImageButton *m_image5 = nullptr;
    ImageButton *m_image6 = nullptr;
    ImageButton *m_image8 = nullptr;
    ImageButton *m_image9 = nullptr;
    ImageButton *m_image10 = nullptr;
    QLabel *m_label4 = nullptr;
    // The settings line the start-up load stopped on; options from there on are
    // not written back at exit.
    int m_settingsFirstUnreadLine = kSettingsLineCount;
    std::function<bool()> m_askToSaveChanges;
    std::function<bool()> m_optionsSecond;
};

} // namespace stavex
