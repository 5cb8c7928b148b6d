/*
 * Starts the program in a folder of its own, chooses languages in the main window's list and
 * compares the texts, positions, stored codes and reports of its windows with what the language
 * calls for. A test normally calls startRun, then choose, and finds controls by object name
 * through child; pressResult runs a calculation on a given tab, and lines reads a report pane. The
 * checks cover the way to English and back to Russian, and German, which keeps the texts already
 * shown. They also cover the counter that makes the switch ignore a selection event, and a switch
 * that stops part way.
 */
#include "app/form1.h"
#include "app/languageswitch.h"
#include "app/startup.h"
#include "base/numericinput.h"
#include "base/sharedstate.h"
#include "drawing/plansketch.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "i18n/ceiling_texts.h"
#include "i18n/main_texts.h"
#include "i18n/plan_texts.h"
#include "online/ui/newspanel.h"
#include "prices/ui/form2.h"
#include "testsupport_gui.h"
#include "theme/ui/form7.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

using namespace stavex;

namespace {

using test::quietOptions;

// The values are the positions in the language list and are passed straight to setCurrentIndex, so
// the order here must stay that of the list.
enum Choice { Russian = 0, English = 1, German = 2 };

// Finds a control by object name and type. A missing name or a control of another type ends the
// program through qFatal, so callers use the result without a null check.
template <typename T> T *child(QWidget *window, const QString &name) {
    T *w = window->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// A choice in the list as the mouse makes it: the item becomes current and the
// list reports it.
void choose(Run &run, Choice item) {
    QComboBox *list = run.form1()->languageList();
    // The item is made current before the signal is sent, because the handler takes the language
    // from the list's current item.
    list->setCurrentIndex(item);
    emit list->activated(item);
}

// split keeps empty parts, so an empty pane gives a list with one empty string and not an empty
// list.
QStringList lines(QPlainTextEdit *pane) {
    return pane->toPlainText().split(QLatin1Char('\n'));
}

QWidget *pollWindow() {
    // The list of top-level widgets includes hidden windows, so the poll window has to exist but
    // need not be on screen.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form5"))
            return w;
    }
    qFatal("no poll window");
    return nullptr;
}

QStringList items(QComboBox *list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// What a control shows for one row of the main window's set.
QString shown(TForm1 *form1, const QString &name, const i18n::ControlText &row) {
    // A caption row speaks of the window itself. It is answered before child() is asked, since a
    // search among the children would not find the window.
    if (row.part == i18n::SetPart::Caption)
        return form1->windowTitle();
    QWidget *control = child<QWidget>(form1, name);
    switch (row.part) {
    // Answered above; listed here so that the switch names each part and a compiler can point out
    // a new one.
    case i18n::SetPart::Caption:
        break;
    case i18n::SetPart::Text:
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text();
        // What is not a label is taken for a button, so a text row in the set has to name a
        // control of one of these two kinds.
        return qobject_cast<QAbstractButton *>(control)->text();
    case i18n::SetPart::Tab:
        return qobject_cast<QTabBar *>(control)->tabText(row.index);
    case i18n::SetPart::ListItems:
        // The set keeps a list's items as one string with line breaks, so the items are joined the
        // same way for the comparison.
        return items(qobject_cast<QComboBox *>(control)).join(QLatin1Char('\n'));
    case i18n::SetPart::ListText: {
        auto *list = qobject_cast<QComboBox *>(control);
        // With index -1 nothing is chosen and the list shows its placeholder; that is then the
        // text a user sees.
        return list->currentIndex() == -1 ? list->placeholderText() : list->currentText();
    }
    case i18n::SetPart::Hint:
        return control->toolTip();
    }
    return QString();
}

void pressResult(Run &run, int tab, const char *button) {
    // The tab is made current first, as a button on a page that is not shown cannot be clicked.
    run.form1()->tabSet()->setCurrentIndex(tab);
    QTest::mouseClick(child<QPushButton>(run.form1(), QLatin1String(button)), Qt::LeftButton);
}

// The texts of window that a reader sees as words (its title, captions, hints,
// list items and placeholders, tabs, menus) with a Cyrillic letter, each as
// "window/control: text". Report panes and drawings are not looked at, nor the
// language list's own name of Russian, nor siteTexts: what the news file says is
// shown as the site wrote it.
QStringList cyrillicTexts(QWidget *window, const QStringList &siteTexts) {
    // The range covers the whole Cyrillic block. It also catches letters such as ё, which lies
    // outside А-я.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    const auto check = [&](const QObject *control, const QString &text) {
        // A site text is excused when it matches as a whole. A longer text that merely contains it
        // is still reported.
        if (text.contains(cyrillic) && !siteTexts.contains(text))
            found << window->objectName() + QLatin1Char('/') + control->objectName() +
                         QStringLiteral(": ") + text;
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren does not return the window itself, so it is put in front to have its own hint
    // checked like the others.
    widgets.prepend(window);
    check(window, window->windowTitle());
    for (QWidget *w : widgets) {
        check(w, w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            check(w, label->text());
        // QAbstractButton takes in push buttons, tool buttons, check boxes and radio buttons
        // alike.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            check(w, button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            check(w, group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            check(w, edit->placeholderText());
        if (auto *menu = qobject_cast<QMenu *>(w))
            check(w, menu->title());
        // Actions show their texts in menus; the window's own (shortcuts) show none.
        if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) {
            for (const QAction *action : w->actions()) {
                check(action, action->text());
                // An action without a hint of its own returns one made from its text, so one
                // untranslated action can be reported twice.
                check(action, action->toolTip());
            }
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(w, tabs->tabText(i));
                check(w, tabs->tabToolTip(i));
            }
        }
        if (auto *list = qobject_cast<QComboBox *>(w)) {
            check(w, list->placeholderText());
            QStringList texts = items(list);
            if (list->objectName() == QLatin1String("AdvOfficeComboBox1"))
                texts.removeAll(QStringLiteral("русский"));
            for (const QString &text : texts)
                check(w, text);
        }
    }
    return found;
}

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
private slots:
    // Called by Qt Test once before the first test function, ahead of any startRun.
    void initTestCase() { test::isolateUserStore(); }
    void setsReachEveryControlOfTheMainWindow_data();
    void setsReachEveryControlOfTheMainWindow();
    void englishSwitchesEveryWindowAndTheNextReport();
    void oneLanguageAtATimeInEveryWindow_data();
    void oneLanguageAtATimeInEveryWindow();
    void planValuesFollowTheLanguage_data();
    void planValuesFollowTheLanguage();
    void currencyNamesSwap_data();
    void currencyNamesSwap();
    void germanKeepsTextsAndWritesOnlyNeutralLines_data();
    void germanKeepsTextsAndWritesOnlyNeutralLines();
    void resultPaneAsksForTheSize();
    void longReportLinesWrapInThePanes();
    void russianStartAfterAnEnglishExit();
    void everySecondSelectionEventIsIgnored();
    void keyPressesSwitchBackAndForth();
    void unreadablePlanPictureStopsTheSwitch();
    void listsSetTheirCodesAfterEachSet_data();
    void listsSetTheirCodesAfterEachSet();
};

void TestLanguageSwitch::setsReachEveryControlOfTheMainWindow_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<bool>("english");
    QTest::newRow("english") << QList<int>{English} << true;
    QTest::newRow("russian after english") << QList<int>{English, Russian} << false;
    // The program starts in Russian, so this row applies the Russian set over the texts the window
    // was built with. The two must agree.
    QTest::newRow("russian from the start") << QList<int>{Russian} << false;
}

void TestLanguageSwitch::setsReachEveryControlOfTheMainWindow() {
    QFETCH(QList<int>, choices);
    QFETCH(bool, english);
    // Declared before the run and so destroyed after it: the program may still write into its
    // folder while it ends.
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    for (int c : choices)
        choose(*run, Choice(c));
    QCOMPARE(run->state().LanguageCode, english ? QStringLiteral("eng") : QStringLiteral("ru"));
    // Goes through the whole table of texts. A row can name several controls separated by spaces,
    // and each of them must show the row's text in the chosen language.
    for (std::size_t i = 0; i < i18n::kMainSetCount; ++i) {
        const i18n::ControlText &row = i18n::kMainSet[i];
        for (const QString &name : QString::fromLatin1(row.controls).split(QLatin1Char(' '))) {
            const QString expected = QString::fromUtf8(english ? row.en : row.ru);
            QVERIFY2(shown(run->form1(), name, row) == expected,
                     qPrintable(name + QStringLiteral(": ") + shown(run->form1(), name, row)));
        }
    }
    // A sample spelled out, so that a wrong table row does not pass unseen.
    TForm1 *f = run->form1();
    QCOMPARE(f->tabSet()->tabText(3), english ? QStringLiteral("Wall paneling on the wall")
                                              : QStringLiteral("Вагонка стена"));
    QCOMPARE(child<QPushButton>(f, "AdvGlowButton5")->text(),
             english ? QStringLiteral("total") : QStringLiteral("итог"));
    QCOMPARE(child<QPushButton>(f, "AdvGlowButton_1")->text(),
             english ? QStringLiteral("Add") : QStringLiteral("Прибавить"));
    QCOMPARE(items(child<QComboBox>(f, "ComboBox6")),
             (english ? QStringList{"metal profile", "laths"}
                      : QStringList{"металлич профиль", "дерев рейки"}));
    QCOMPARE(child<QComboBox>(f, "ComboBox7")->placeholderText(),
             english ? QStringLiteral("0.7m") : QStringLiteral("0.7м"));
    QCOMPARE(child<QComboBox>(f, "ComboBox10")->toolTip(),
             english ? QStringLiteral("step firring") : QStringLiteral("шаг обрешетки"));
    QCOMPARE(child<QLabel>(f, "Label18")->text(), english ? QStringLiteral("screed coat thickness:")
                                                          : QStringLiteral("толщина стяжки:"));
    // "windows" starts at 17, "окна" 15 pixels further right at 32.
    QCOMPARE(child<QLabel>(f, "Label16")->contentsMargins().left(), english ? 0 : 15);
    // The price window's unit labels are English once English was chosen.
    QCOMPARE(child<QLabel>(run->form2(), "Label16")->text(),
             english ? QStringLiteral("/100 pcs") : QStringLiteral("/100 шт."));
    QCOMPARE(child<QLabel>(run->form2(), "Label26")->text(),
             english ? QStringLiteral("      / pcs") : QStringLiteral("      / шт."));
    QCOMPARE(child<QLabel>(run->form2(), "Label3")->text(),
             english ? QStringLiteral("wall panelling") : QStringLiteral("вагонка"));
}

void TestLanguageSwitch::englishSwitchesEveryWindowAndTheNextReport() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // Unticked so that the calculation further down does not bring up the drawing.
    // oneLanguageAtATimeInEveryWindow leaves the box as it starts and expects that window.
    run->form1()->drawingBox()->setChecked(false);
    choose(*run, English);

    QCOMPARE(run->state().LanguageCode, QStringLiteral("eng"));
    QCOMPARE(run->form1()->windowTitle(), QStringLiteral("Stavex Pro plus"));
    QWidget *plan = run->form3();
    QCOMPARE(plan->windowTitle(), QStringLiteral("Stavex room plan"));
    QCOMPARE(child<QLabel>(plan, "Label15")->text(), QStringLiteral("ud27:"));
    // The switch also moves controls to fit the new wording, so a position is checked here along
    // with the texts.
    QCOMPARE(child<QLabel>(plan, "Label25")->x(), 225);
    QCOMPARE(static_cast<QWidget *>(run->form4())->windowTitle(),
             QStringLiteral("Stavex  pro + (drawing)"));
    QWidget *prices = run->form2();
    QCOMPARE(prices->windowTitle(), QStringLiteral("Cost of building materials"));
    QCOMPARE(child<QLabel>(prices, "StaticText4")->text(),
             QStringLiteral("self-leveling floor, bags"));
    QCOMPARE(pollWindow()->windowTitle(), QStringLiteral("Poll"));
    QWidget *theme = run->form7();
    QCOMPARE(child<QGroupBox>(theme, "RadioGroup1")->title(), QStringLiteral("Select theme"));
    QCOMPARE(child<QCheckBox>(theme, "CheckBox2")->text(), QStringLiteral("Klyon"));

    // The switch empties the result pane down to a prompt and starts the total pane anew with a
    // heading and a dated line.
    QCOMPARE(lines(run->form1()->memo2()), QStringList{"Enter the size"});
    const QStringList total = lines(run->form1()->memo1());
    QCOMPARE(total.size(), 2);
    QCOMPARE(total[0], QStringLiteral("Stavex pro plus**"));
    // The date is compared in the English form; what follows it on the line is left open.
    QVERIFY(total[1].startsWith(TForm1::shortDateText(QStringLiteral("eng")) + QLatin1Char(' ')));
    const QStringList contact = lines(run->form1()->memo4());
    QCOMPARE(contact.size(), 4);
    QCOMPARE(contact[0], QStringLiteral("Www.site/email"));
    QVERIFY(contact[1].startsWith(QStringLiteral("e-mail:")));
    const QStringList product = lines(run->form1()->memo5());
    QCOMPARE(product.size(), 4);
    QCOMPARE(product[0], QStringLiteral("Stavex pro plus"));
    QVERIFY(product[1].startsWith(QStringLiteral("E-mail:")));
    // The two panes differ in their first two lines and share the other two.
    QCOMPARE(contact.mid(2), product.mid(2));

    // Calculates after the switch, to check that a new report and the labels it fills in the plan
    // are written in English from the start.
    pressResult(*run, 1, "AdvGlowButton5");
    const QStringList report = lines(run->form1()->memo2());
    QVERIFY2(report.first().startsWith(QStringLiteral("Wall paneling (room) /")),
             qPrintable(report.first()));
    QVERIFY(report.contains(QStringLiteral("plastic wall paneling -")));
    QVERIFY(!run->form1()->memo2()->toPlainText().contains(QRegularExpression("[А-Яа-я]")));
    QVERIFY(child<QLabel>(run->form3(), "Label21")->text().endsWith(QStringLiteral(" pcs x3m")));

    // The estimate of the total follows the code too, in the swapped currency name.
    QTest::mouseClick(child<QPushButton>(run->form1(), "AdvGlowButton_1"), Qt::LeftButton);
    // The click before put the room into the total; AdvGlowButton12 then writes the estimate into
    // the total pane.
    QTest::mouseClick(child<QPushButton>(run->form1(), "AdvGlowButton12"), Qt::LeftButton);
    const QStringList estimate = lines(run->form1()->memo1());
    QCOMPARE(estimate.first(), QStringLiteral("*Stavex pro plus!*"));
    const QString estimateText = run->form1()->memo1()->toPlainText();
    QVERIFY(estimateText.contains(QStringLiteral(" RUB")));
    QVERIFY(!estimateText.contains(QStringLiteral("рос руб")));
}

void TestLanguageSwitch::oneLanguageAtATimeInEveryWindow_data() {
    QTest::addColumn<bool>("calculateFirst");
    // In the first row the switch has to translate values already written in Russian. In the
    // second the calculation itself has to write them in English.
    QTest::newRow("calculated in russian, then english") << true;
    QTest::newRow("english before the first calculation") << false;
}

void TestLanguageSwitch::oneLanguageAtATimeInEveryWindow() {
    QFETCH(bool, calculateFirst);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // The print dialog comes from Qt, so its title shows whether Qt's own texts follow the switch.
    // A new dialog is made at each call, so the title is built in the language then in force.
    const auto printDialogTitle = [] {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        return dialog.windowTitle();
    };
    QCOMPARE(printDialogTitle(), QStringLiteral("Печать"));
    // The windows are taken anew each time: they may be made only when first needed.
    const auto everyWindow = [&run] {
        // form4() is cast to QWidget so that it fits the list with the other windows.
        return QList<QWidget *>{run->form1(), run->form2(), run->form3(),
                                static_cast<QWidget *>(run->form4()), run->form7()};
    };
    const auto russianShown = [&] {
        // The news is read at each call, so the texts excused from the check are the ones the
        // window holds at that time.
        const NewsItems &news = run->form4()->newsItems();
        const QStringList siteTexts{news.message, plainHint(news.picture5Hint)};
        QStringList found;
        for (QWidget *window : everyWindow())
            found << cyrillicTexts(window, siteTexts);
        return found;
    };

    // A calculation fills the plan and the drawing, before English is chosen or after.
    if (calculateFirst) {
        pressResult(*run, 1, "AdvGlowButton5");
        QVERIFY(child<QLabel>(run->form3(), "Label21")->text().endsWith(QStringLiteral(" шт x3м")));
    }
    choose(*run, English);
    if (!calculateFirst)
        pressResult(*run, 1, "AdvGlowButton5");
    // Makes sure the calculation did bring up the drawing window. Otherwise the search for Russian
    // texts would look at a window without its results.
    QVERIFY(static_cast<QWidget *>(run->form4())->isVisible());
    QStringList russian = russianShown();
    // The message lists each text found with its window and control, so a failure shows where to
    // look.
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));
    QCOMPARE(printDialogTitle(), QStringLiteral("Print"));
    // Written as "шт" in the row that calculated first, so there the switch must have rewritten
    // the unit; in the other row the calculation wrote it in English.
    QVERIFY(child<QLabel>(run->form3(), "Label21")->text().endsWith(QStringLiteral(" pcs x3m")));
    QCOMPARE(child<QPushButton>(run->form4(), "Button1")->text(),
             QStringLiteral("Ask the author!"));
    // And a calculation in English writes nothing Russian either.
    pressResult(*run, 1, "AdvGlowButton5");
    russian = russianShown();
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));

    // Back in Russian every window is Russian again.
    choose(*run, Russian);
    QCOMPARE(child<QPushButton>(run->form1(), "AdvGlowButton5")->text(), QStringLiteral("итог"));
    QCOMPARE(child<QLabel>(run->form2(), "Label16")->text(), QStringLiteral("/100 шт."));
    QCOMPARE(run->form3()->windowTitle(), QStringLiteral("Ставекс план помещения"));
    QVERIFY(child<QLabel>(run->form3(), "Label21")->text().endsWith(QStringLiteral(" шт x3м")));
    const QString indicator = child<QLabel>(run->form3(), "Label26")->text();
    // Which of the two words is right depends on whether cutting is on. The test asks just that it
    // is Russian again.
    QVERIFY2(indicator == QStringLiteral("вкл.") || indicator == QStringLiteral("выкл."),
             qPrintable(indicator));
    QCOMPARE(static_cast<QWidget *>(run->form4())->windowTitle(),
             QStringLiteral("Ставекс pro + (чертеж)"));
    QCOMPARE(child<QPushButton>(run->form4(), "Button1")->text(),
             QStringLiteral("Задать вопрос автору!"));
    QCOMPARE(child<QGroupBox>(run->form7(), "RadioGroup1")->title(), QStringLiteral("Выбор темы"));
    QCOMPARE(printDialogTitle(), QStringLiteral("Печать"));
}

void TestLanguageSwitch::planValuesFollowTheLanguage_data() {
    QTest::addColumn<bool>("cutting");
    // The warning goes in as the program's own Russian text, as the switch has to recognise it to
    // replace it. The expected texts are spelled out, so a wrong table entry would show.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QStringList>("russian"); // Label26, its hint, Label18, Label22, StaticText1
    QTest::addColumn<QStringList>("english");
    QTest::newRow("cut, room warning")
        << true << i18n::planText("boardShorterThanHeight", i18n::Lang::Ru)
        << QStringList{"вкл.", "порезка вкл.", "10 см", "22 шт x3м",
                       "длина вагонки меньше высоты помещения!"}
        << QStringList{"on", "cut-to-length on", "10 cm", "22 pcs x3m",
                       "wall paneling is shorter than room height!"};
    QTest::newRow("not cut, ceiling warning")
        << false << i18n::ceilingText("planBoardTooShort", i18n::Lang::Ru)
        << QStringList{"выкл.", "порезка выкл.", "10 см", "22 шт x3м",
                       "длина вагонки меньше ширины потолка!"}
        << QStringList{"off", "cut-to-length off", "10 cm", "22 pcs x3m",
                       "length is less than the width of the ceiling panelling boards!"};
}

// What a Russian calculation left in the plan window reads in English after the
// switch, and in Russian again after the next.
void TestLanguageSwitch::planValuesFollowTheLanguage() {
    QFETCH(bool, cutting);
    QFETCH(QString, warning);
    QFETCH(QStringList, russian);
    QFETCH(QStringList, english);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // The labels are built straight from numbers, without a calculation. The height 2.5 gives "h =
    // 2,5 м" in Label7, and the count 22 gives "22 шт x3м" in Label22.
    drawing::PlanUpdate update;
    update.dimensions = drawing::planDimensionLabels(i18n::Lang::Ru, 5, 4, 2.5, 5, 4, 0.1, 5.95);
    update.cutting = drawing::planCuttingIndicator(i18n::Lang::Ru, cutting);
    update.counts = drawing::planCountLabels(i18n::Lang::Ru, 1, 134, 0, 0, 25, 22, 9, 0);
    update.staticText1 = warning;
    // Applies the Russian values while the program is still in Russian, as a calculation would
    // have left them.
    run->form3()->applyPlan(update);
    const auto shown = [&run] {
        QWidget *plan = run->form3();
        const QLabel *indicator = child<QLabel>(plan, "Label26");
        return QStringList{
            indicator->text(), indicator->toolTip(), child<QLabel>(plan, "Label18")->text(),
            child<QLabel>(plan, "Label22")->text(), child<QLabel>(plan, "StaticText1")->text()};
    };
    // Every caption ends before its value starts, in either language.
    const auto apart = [&run] {
        QWidget *plan = run->form3();
        for (const auto &[caption, value] : {std::pair{"Label25", "Label26"},
                                             {"Label12", "Label18"},
                                             {"Label13", "Label19"},
                                             {"Label14", "Label20"},
                                             {"Label15", "Label21"},
                                             {"Label16", "Label22"},
                                             {"Label17", "Label23"}}) {
            // right() is the last pixel column the caption covers. A caption at x 10 with a width
            // of 40 ends at 49, so its value has to start at 50 or later, and 49 already counts as
            // an overlap.
            if (child<QLabel>(plan, value)->x() <= child<QLabel>(plan, caption)->geometry().right())
                return false;
        }
        return true;
    };
    // Checked before the switch as well, so that a wrong starting text is not taken for a fault of
    // the translation.
    QCOMPARE(shown(), russian);
    QVERIFY(apart());
    choose(*run, English);
    QCOMPARE(shown(), english);
    QVERIFY(apart());
    // The unit changes from м to m but the decimal comma stays, in English too.
    QCOMPARE(child<QLabel>(run->form3(), "Label7")->text(), QStringLiteral("h = 2,5 m"));
    choose(*run, Russian);
    QCOMPARE(shown(), russian);
    QVERIFY(apart());
    QCOMPARE(child<QLabel>(run->form3(), "Label7")->text(), QStringLiteral("h = 2,5 м"));
}

void TestLanguageSwitch::currencyNamesSwap_data() {
    QTest::addColumn<QString>("typed1");
    QTest::addColumn<QString>("typed2");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("russian");
    // The program's own names are exchanged with the language; a name the user typed is left as it
    // is.
    QTest::newRow("defaults") << "рос руб"
                              << "укр грн" << QStringList{"RUB", "UAH"}
                              << QStringList{"рос руб", "укр грн"};
    QTest::newRow("own names") << "EUR"
                               << "доллар" << QStringList{"EUR", "доллар"}
                               << QStringList{"EUR", "доллар"};
    // Each field is judged by itself: USD stays while the default name beside it is exchanged.
    QTest::newRow("one of each") << "USD"
                                 << "укр грн" << QStringList{"USD", "UAH"}
                                 << QStringList{"USD", "укр грн"};
    // The field may hold more than the 10 bytes the name keeps; the Russian set
    // writes back the name as kept.
    QTest::newRow("long name") << "доллары США"
                               << "укр грн" << QStringList{"доллары США", "UAH"}
                               << QStringList{"доллары СШ", "укр грн"};
}

void TestLanguageSwitch::currencyNamesSwap() {
    QFETCH(QString, typed1);
    QFETCH(QString, typed2);
    QFETCH(QStringList, english);
    QFETCH(QStringList, russian);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    QLineEdit *edit20 = run->form1()->currencyName1Edit();
    QLineEdit *edit21 = run->form1()->currencyName2Edit();
    edit20->setText(typed1);
    edit21->setText(typed2);

    const auto check = [&](const QStringList &names) {
        QCOMPARE(edit20->text(), names[0]);
        QCOMPARE(edit21->text(), names[1]);
        // The stored name holds 10 characters. "доллары США" has 11, so the state keeps "доллары
        // СШ" while the field still shows the whole name after the English set.
        QCOMPARE(fromAnsi(run->state().CurrencyName1), names[0].left(10));
        QCOMPARE(fromAnsi(run->state().CurrencyName2), names[1].left(10));
        // The price window takes the names after the main window stored them.
        QCOMPARE(child<QCheckBox>(run->form2(), "CheckBox1")->text(), names[0].left(10));
        QCOMPARE(child<QCheckBox>(run->form2(), "CheckBox2")->text(), names[1].left(10));
    };
    choose(*run, English);
    check(english);
    // The Russian set starts from what the English one left in the fields, so it is RUB and UAH
    // that have to turn back into the Russian names.
    choose(*run, Russian);
    check(russian);
}

void TestLanguageSwitch::germanKeepsTextsAndWritesOnlyNeutralLines_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    // Length below width: in Russian or English the room and the ceiling warn.
    QTest::addColumn<QStringList>("fields");
    // A line with words that both languages write alike.
    QTest::addColumn<QString>("sharedLine");
    // fields holds pairs of a control's name and its text: Edit9 gets 3 and Edit10 gets 4, a
    // length below the width.
    QTest::newRow("room") << 1 << "AdvGlowButton5" << QStringList{"Edit9", "3", "Edit10", "4"}
                          << QString();
    QTest::newRow("ceiling") << 2 << "AdvGlowButton6" << QStringList{"Edit1", "3", "Edit2", "4"}
                             << QString();
    QTest::newRow("wall") << 3 << "AdvGlowButton8" << QStringList{} << QString();
    // The unit in this line is made of letters, so without being named here it would fail the
    // check for neutral lines.
    QTest::newRow("floor") << 4 << "AdvGlowButton1" << QStringList{} << "  108.0 кг";
}

void TestLanguageSwitch::germanKeepsTextsAndWritesOnlyNeutralLines() {
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QString, sharedLine);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    run->form1()->drawingBox()->setChecked(false);
    // German leaves the windows' texts alone. With English chosen first, what stays is "total";
    // without it the Russian texts would have stayed.
    choose(*run, English);
    choose(*run, German);
    QCOMPARE(run->state().LanguageCode, QStringLiteral("de"));
    // At 0 the counter lets the next choice through, so two choices in a row have both taken
    // effect.
    QCOMPARE(run->form1()->languageSwitch()->languageSelectCount(), 0);
    QCOMPARE(child<QPushButton>(run->form1(), "AdvGlowButton8")->text(), QStringLiteral("total"));
    QCOMPARE(run->form3()->windowTitle(), QStringLiteral("Stavex room plan"));
    QCOMPARE(lines(run->form1()->memo2()), QStringList{"Enter the size"});

    // Steps over the pairs two at a time. The wall and floor rows have no fields, so for them the
    // loop does nothing and the start values are used.
    for (int i = 0; i + 1 < fields.size(); i += 2)
        child<QLineEdit>(run->form1(), fields[i])->setText(fields[i + 1]);
    // In place before the press, so that a box raised by the calculation is recorded. With the
    // same sizes a warning would appear in Russian or English; in German none may.
    test::BoxRecorder catcher;
    pressResult(*run, tab, qPrintable(button));
    QCOMPARE(catcher.texts(), QStringList());
    const QStringList report = lines(run->form1()->memo2());
    QVERIFY(!report.isEmpty());
    for (const QString &line : report) {
        if (line == sharedLine)
            continue;
        // Neither Latin nor Cyrillic letters may occur, so a sentence of either language that
        // slipped into the report is caught. Ё and ё are listed because they lie outside А-я.
        QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("[A-Za-zА-Яа-яЁё]"))),
                 qPrintable(line));
    }
}

void TestLanguageSwitch::resultPaneAsksForTheSize() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    run->form1()->drawingBox()->setChecked(false);
    pressResult(*run, 1, "AdvGlowButton5");
    // More than 10 lines tells the report from the one-line prompt. Without a report in the pane,
    // emptying it would prove nothing.
    QVERIFY(lines(run->form1()->memo2()).size() > 10);
    QFile report(folder.file("Rez1b.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray written = report.readAll();
    // Closed while the language changes and opened again later, so the second reading begins at
    // the start of the file.
    report.close();

    choose(*run, English);
    QCOMPARE(lines(run->form1()->memo2()), QStringList{"Enter the size"});
    choose(*run, Russian);
    // Returning to Russian does not bring the old report back; the pane asks for the sizes again.
    QCOMPARE(lines(run->form1()->memo2()), QStringList{"Ввод параметров помещения"});
    // Only the pane is emptied: the report file stays as the calculation wrote it.
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), written);
}

// The English report has lines wider than the result pane: they wrap at its
// width, so no number lies beyond its edge, and the text keeps its lines.
void TestLanguageSwitch::longReportLinesWrapInThePanes() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    run->form1()->drawingBox()->setChecked(false);
    choose(*run, English);
    pressResult(*run, 1, "AdvGlowButton5");
    // Adds the result to the total, so the total pane has text of its own to measure in the loop
    // below.
    QTest::mouseClick(child<QPushButton>(run->form1(), "AdvGlowButton_1"), Qt::LeftButton);
    for (QPlainTextEdit *pane : {run->form1()->memo2(), run->form1()->memo1()}) {
        pane->window()->show();
        // The viewport has its real width once the window is on screen, and the line widths are
        // measured against it.
        QVERIFY(QTest::qWaitForWindowExposed(pane->window()));
        const QFontMetrics metrics(pane->font());
        int widest = 0;
        for (const QString &line : lines(pane))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        // If no report line were wider than the pane, the scroll bar check would pass even without
        // wrapping. The total pane is not held to this.
        if (pane == run->form1()->memo2())
            QVERIFY2(widest > pane->viewport()->width(), "no report line is wider than the pane");
        // A maximum of 0 means there is nothing to scroll to sideways.
        QCOMPARE(pane->horizontalScrollBar()->maximum(), 0);
    }
    // Wrapping breaks lines on screen alone: the text read back still has this line in one piece.
    QVERIFY(lines(run->form1()->memo2()).contains(QStringLiteral("plastic wall paneling -")));
}

// An English run writes the English default names into the settings at exit;
// the next run starts in Russian and shows the Russian ones, and a name the
// user typed stays.
void TestLanguageSwitch::russianStartAfterAnEnglishExit() {
    test::ProgramFolder folder;
    {
        // The block ends the first run before the second starts. The settings are written as it
        // ends, and the second run reads them from the same folder.
        auto run = startRun(folder.path(), quietOptions());
        run->form1()->currencyName2Edit()->setText(QStringLiteral("EUR"));
        choose(*run, English);
        // Confirms that the English name was in the field when the run ended. Otherwise the second
        // run would have nothing to turn back.
        QCOMPARE(run->form1()->currencyName1Edit()->text(), QStringLiteral("RUB"));
    }
    auto run = startRun(folder.path(), quietOptions());
    QCOMPARE(run->form1()->currencyName1Edit()->text(), QStringLiteral("рос руб"));
    // The field and the stored name are checked apart, since the estimate asked for below must not
    // show RUB either.
    QCOMPARE(fromAnsi(run->state().CurrencyName1), QStringLiteral("рос руб"));
    QCOMPARE(run->form1()->currencyName2Edit()->text(), QStringLiteral("EUR"));
    QTest::mouseClick(child<QPushButton>(run->form1(), "AdvGlowButton12"), Qt::LeftButton);
    QVERIFY(!run->form1()->memo1()->toPlainText().contains(QStringLiteral("RUB")));
}

void TestLanguageSwitch::everySecondSelectionEventIsIgnored() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // The handler is called directly here to step its counter one call at a time. A choice made
    // through the list ends with the counter at 0, as keyPressesSwitchBackAndForth checks.
    LanguageSwitch *handler = run->form1()->languageSwitch();
    QComboBox *list = run->form1()->languageList();
    QCOMPARE(handler->languageSelectCount(), 0);

    // No item chosen: the event counts but changes nothing.
    handler->AdvOfficeComboBox1Select();
    QCOMPARE(handler->languageSelectCount(), 1);
    handler->AdvOfficeComboBox1Select();
    // A call that finds the counter at 1 sets it back to 0 and does nothing else.
    QCOMPARE(handler->languageSelectCount(), 0);
    QCOMPARE(run->state().LanguageCode, QStringLiteral("ru"));

    // Changing the index does not call the handler by itself: after the one call below the counter
    // stands at 1.
    list->setCurrentIndex(English);
    handler->AdvOfficeComboBox1Select();
    QCOMPARE(run->state().LanguageCode, QStringLiteral("eng"));
    QCOMPARE(handler->languageSelectCount(), 1);
    // The counter is 1 here, so the next call is the ignored one. The list already shows German
    // while the code stays eng; the call after it finds 0 and switches to de.
    list->setCurrentIndex(German);
    handler->AdvOfficeComboBox1Select();
    QCOMPARE(run->state().LanguageCode, QStringLiteral("eng"));
    QCOMPARE(handler->languageSelectCount(), 0);
    handler->AdvOfficeComboBox1Select();
    QCOMPARE(run->state().LanguageCode, QStringLiteral("de"));
    QCOMPARE(handler->languageSelectCount(), 1);
}

void TestLanguageSwitch::keyPressesSwitchBackAndForth() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // Keys reach the widget with the focus in the active window, so the test waits for both before
    // it types.
    QApplication::setActiveWindow(run->form1());
    QComboBox *list = run->form1()->languageList();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(run->form1()));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QPushButton *result = child<QPushButton>(run->form1(), "AdvGlowButton5");

    // Each row is a key with the language code and button text it should leave. No item is current
    // at first, so the first Down lands on Russian and changes nothing to be seen. German keeps
    // the English "total".
    const struct {
        Qt::Key key;
        const char *code;
        const char *buttonText;
    } presses[] = {
        {Qt::Key_Down, "ru", "итог"},  {Qt::Key_Down, "eng", "total"},
        {Qt::Key_Up, "ru", "итог"},    {Qt::Key_Down, "eng", "total"},
        {Qt::Key_Down, "de", "total"}, {Qt::Key_Up, "eng", "total"},
        {Qt::Key_Up, "ru", "итог"},
    };
    for (const auto &press : presses) {
        // Sent to whatever holds the focus and not to the list, so a switch that took the focus
        // away would show at the next key.
        QTest::keyClick(QApplication::focusWidget(), press.key);
        QCOMPARE(run->state().LanguageCode, QString::fromLatin1(press.code));
        QCOMPARE(result->text(), QString::fromUtf8(press.buttonText));
        // A counter left at 1 would swallow the next key press.
        QCOMPARE(run->form1()->languageSwitch()->languageSelectCount(), 0);
    }
}

void TestLanguageSwitch::unreadablePlanPictureStopsTheSwitch() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    const QString picture = folder.file("picture/sx11_eng.jpg");
    // Moved away after the program has started, so that reading the picture fails during the
    // switch and not at the start.
    QVERIFY(QFile::rename(picture, picture + ".away"));
    // The texts of the start are kept to show later which windows the broken switch did not reach.
    const QString startTotal = run->form1()->memo1()->toPlainText();
    const QString startTheme = child<QGroupBox>(run->form7(), "RadioGroup1")->title();
    const QString startPrices = run->form2()->windowTitle();
    const QString startDrawing = static_cast<QWidget *>(run->form4())->windowTitle();
    {
        test::BoxRecorder catcher;
        choose(*run, English);
        // The failure is told once, and the box names the picture that could not be read.
        QCOMPARE(catcher.texts().size(), 1);
        QVERIFY2(catcher.texts().first().contains(QStringLiteral("sx11_eng.jpg")),
                 qPrintable(catcher.texts().first()));
    }
    // The code and the main window changed; the windows after the plan and the panes did not.
    QCOMPARE(run->state().LanguageCode, QStringLiteral("eng"));
    QCOMPARE(child<QPushButton>(run->form1(), "AdvGlowButton5")->text(), QStringLiteral("total"));
    QCOMPARE(run->form1()->currencyName1Edit()->text(), QStringLiteral("RUB"));
    // The plan window is where the switch stops: it keeps its Russian title although the code is
    // already eng.
    QCOMPARE(run->form3()->windowTitle(), QStringLiteral("Ставекс план помещения"));
    QCOMPARE(static_cast<QWidget *>(run->form4())->windowTitle(), startDrawing);
    QCOMPARE(run->form2()->windowTitle(), startPrices);
    QCOMPARE(child<QGroupBox>(run->form7(), "RadioGroup1")->title(), startTheme);
    QCOMPARE(run->form1()->memo1()->toPlainText(), startTotal);
    // A switch that failed must still set the counter back, or the next choice would be ignored.
    QCOMPARE(run->form1()->languageSwitch()->languageSelectCount(), 0);

    // With the picture back, the next choice goes through.
    QVERIFY(QFile::rename(picture + ".away", picture));
    test::BoxRecorder catcher;
    // The code is already eng, yet choosing English again runs the whole switch and brings the
    // remaining windows along.
    choose(*run, English);
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(run->form3()->windowTitle(), QStringLiteral("Stavex room plan"));
    QCOMPARE(child<QGroupBox>(run->form7(), "RadioGroup1")->title(),
             QStringLiteral("Select theme"));
}

using StateField = double SharedState::*;
// addColumn and QFETCH need a registered type for their values, and a pointer to a member of
// SharedState has to be declared for that.
Q_DECLARE_METATYPE(StateField)

void TestLanguageSwitch::listsSetTheirCodesAfterEachSet_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("list");
    QTest::addColumn<StateField>("field");
    QTest::addColumn<QList<double>>("values");
    // The member pointer says which field a list writes, so one test serves them all. values
    // follow the order of the items: the third item of ComboBox4 must set RoomBattenStep to 0.7.
    const struct {
        const char *list;
        StateField field;
        QList<double> values;
    } lists[] = {
        {"ComboBox1", &SharedState::RoomMaterialCode, {1, 2, 3}},
        {"ComboBox2", &SharedState::RoomFrameCode, {1, 2}},
        {"ComboBox3", &SharedState::RoomSupportSpacing, {3.0, 1.5}},
        {"ComboBox4", &SharedState::RoomBattenStep, {0.5, 0.6, 0.7}},
        {"ComboBox5", &SharedState::CeilingMaterialCode, {1, 2, 3}},
        {"ComboBox6", &SharedState::CeilingFrameCode, {1, 2}},
        {"ComboBox7", &SharedState::CeilingBattenStep, {0.5, 0.6, 0.7, 1.0}},
        {"ComboBox8", &SharedState::WallMaterialCode, {1, 2, 3}},
        {"ComboBox9", &SharedState::WallFrameCode, {1, 2}},
        {"ComboBox10", &SharedState::WallBattenStep, {0.5, 0.6, 0.7}},
        {"ComboBox11", &SharedState::WallSupportSpacing, {3.0, 1.5}},
    };
    for (int set : {Russian, English}) {
        for (const auto &l : lists) {
            // 11 lists under two sets give 22 rows, each named after its set and its list, as in
            // "english, ComboBox4".
            QTest::addRow("%s, %s", set == Russian ? "russian" : "english", l.list)
                << set << QString::fromLatin1(l.list) << l.field << l.values;
        }
    }
}

void TestLanguageSwitch::listsSetTheirCodesAfterEachSet() {
    QFETCH(int, set);
    QFETCH(QString, list);
    QFETCH(StateField, field);
    QFETCH(QList<double>, values);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // English is chosen in the Russian rows too, so the items have been replaced at least once
    // before their codes are checked.
    choose(*run, English);
    if (set == Russian)
        choose(*run, Russian);
    auto *box = child<QComboBox>(run->form1(), list);
    // A set with an item too many or too few would shift the codes, so the number is checked
    // before the items are tried.
    QCOMPARE(box->count(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        // -1 is no valid code in the table, so a list that writes nothing cannot pass on a value
        // left from before.
        run->state().*field = -1;
        box->setCurrentIndex(i);
        emit box->activated(i);
        QCOMPARE(run->state().*field, values[i]);
    }
}

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
