/*
 * Simulated mouse clicks on the boxes of TForm7 drive these tests, which then check the results in
 * three places: the shared state of the run, the boxes left ticked and the tab icons of TForm1. A
 * test builds a ProgramFolder first and starts a run on it, so the folder outlives the run and its
 * icon files can be compared with what the tabs show. Icons are compared as images of equal size
 * and format. Theme n belongs to the box named CheckBox(n+1), so theme 3 is CheckBox4.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/ui/sounds.h"
#include "testsupport.h"
#include "theme/ui/form7.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace stavex;

namespace {

using test::quietOptions;

// The fixed size and pixel format leave only the picture to decide a comparison. An icon without a
// picture gives a null image.
QImage iconImage(const QIcon &icon) {
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The file takes the same way through QIcon as a tab icon does, so any scaling to 24 by 24 affects
// both sides alike. A file that can't be read ends as a null image.
QImage iconFile(const QString &path) {
    return iconImage(QIcon(QPixmap::fromImage(QImage(path))));
}

// Gives object names in theme order, not theme numbers. With only theme 5 ticked the list is
// {"CheckBox6"}; with nothing ticked it is empty.
QStringList tickedThemes(TForm7 &form) {
    QStringList ticked;
    for (int theme = 1; theme <= 5; ++theme) {
        if (form.themeBox(theme)->isChecked())
            ticked << form.themeBox(theme)->objectName();
    }
    return ticked;
}

// A click on the box's tick mark, as the user makes it.
void clickBox(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Tabs 1 to 4 all show the icon of the file.
void verifyTabIcons(TForm1 &form1, const QString &iconPath) {
    const QImage expected = iconFile(iconPath);
    // Without this check an unreadable file and four bare tabs would compare as equal, null
    // against null.
    QVERIFY(!expected.isNull());
    for (int tab = 1; tab <= 4; ++tab)
        QCOMPARE(iconImage(form1.tabSet()->tabIcon(tab)), expected);
}

} // namespace

class TestThemeChooser : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function, so no run is started ahead of the isolation.
    void initTestCase() { test::isolateUserStore(); }
    void choosingAThemeSetsTheTabIconsAtOnce_data();
    void choosingAThemeSetsTheTabIconsAtOnce();
    void themeIsKeptForTheNextRun();
    void switchesFollowTheirBoxes();
    void okClosesAndChangesNothing();
    void textsFollowTheLanguage();
    void pressAnywhereOnTheBoxTicksIt();
    void missingIconLeavesTheTabsBare();
};

void TestThemeChooser::choosingAThemeSetsTheTabIconsAtOnce_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Клён") << 1 << "CheckBox2"
                          << "picture/1K.ico";
    QTest::newRow("Стандарт") << 2 << "CheckBox3"
                              << "picture/1M.ico";
    QTest::newRow("Канада") << 3 << "CheckBox4"
                            << "picture/1C.ico";
    QTest::newRow("Лайм") << 4 << "CheckBox5"
                          << "picture/1L.ico";
    QTest::newRow("Футбол") << 5 << "CheckBox6"
                            << "picture/1F.ico";
}

// Runs once per row of the data function, with a new folder and a new run for each theme.
void TestThemeChooser::choosingAThemeSetsTheTabIconsAtOnce() {
    QFETCH(int, theme);
    QFETCH(QString, box);
    QFETCH(QString, icon);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    form7.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form7));
    // Taken before the first click, as the reference for tab 0, which must come through the theme
    // changes untouched.
    const QImage startIcon0 = iconImage(run->form1()->tabSet()->tabIcon(0));
    // Another theme first, so that every box has something to untick.
    const int other = theme == 1 ? 5 : 1;
    clickBox(form7.themeBox(other));
    QCOMPARE(run->state().ThemeNumber, other);

    QCheckBox *pressed = form7.findChild<QCheckBox *>(box);
    QVERIFY(pressed);
    // The name from the row and the theme number must lead to the same widget; this ties the two
    // ways of finding a box together.
    QCOMPARE(pressed, form7.themeBox(theme));
    clickBox(pressed);

    QCOMPARE(run->state().ThemeNumber, theme);
    // The list holds just the pressed box, so the tick set by the first click must have gone.
    QCOMPARE(tickedThemes(form7), QStringList{box});
    verifyTabIcons(*run->form1(), folder.file(icon));
    QCOMPARE(iconImage(run->form1()->tabSet()->tabIcon(0)), startIcon0);

    // Pressing the ticked box again unticks it; the theme stays.
    clickBox(pressed);
    QCOMPARE(run->state().ThemeNumber, theme);
    QVERIFY(tickedThemes(form7).isEmpty());
    verifyTabIcons(*run->form1(), folder.file(icon));
}

void TestThemeChooser::themeIsKeptForTheNextRun() {
    test::ProgramFolder folder;
    {
        // The inner scope ends the first run before the second starts on the same folder. The
        // second can then have theme 4 only from what the first one left behind.
        auto run = startRun(folder.path(), quietOptions());
        run->form7()->show();
        clickBox(run->form7()->themeBox(4));
    }
    auto run = startRun(folder.path(), quietOptions());
    QCOMPARE(run->state().ThemeNumber, 4);
    QCOMPARE(tickedThemes(*run->form7()), QStringList{"CheckBox5"});
    verifyTabIcons(*run->form1(), folder.file(QStringLiteral("picture/1L.ico")));

    // A chooser made while no theme is set ticks no box.
    run->state().ThemeNumber = 0;
    // A second form is built because the one belonging to the run already had its ticks set while
    // theme 4 was in force.
    TForm7 fresh(run->context());
    QVERIFY(tickedThemes(fresh).isEmpty());
}

void TestThemeChooser::switchesFollowTheirBoxes() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    form7.show();
    QCOMPARE(form7.hideBannerBox()->objectName(), QStringLiteral("CheckBox7"));
    QCOMPARE(form7.hideLinkButtonsBox()->objectName(), QStringLiteral("CheckBox8"));
    // Kept to show at the end that the two switches leave the theme number alone.
    const int theme = run->state().ThemeNumber;

    // The switches are independent. From here the pair HideBanner, HideLinkButtons goes 1,0 then
    // 1,1 then 0,1, so a press that touched the wrong field would show up.
    clickBox(form7.hideBannerBox());
    QCOMPARE(run->state().HideBanner, 1);
    QCOMPARE(run->state().HideLinkButtons, 0);
    clickBox(form7.hideLinkButtonsBox());
    QCOMPARE(run->state().HideLinkButtons, 1);
    clickBox(form7.hideBannerBox());
    QCOMPARE(run->state().HideBanner, 0);
    QCOMPARE(run->state().HideLinkButtons, 1);
    QCOMPARE(run->state().ThemeNumber, theme);
}

void TestThemeChooser::pressAnywhereOnTheBoxTicksIt() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    form7.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form7));
    // Near the right end of the 108 pixels, well past the short label.
    for (QCheckBox *box : {form7.themeBox(3), form7.hideBannerBox()}) {
        // The press below at x = 104 counts only if the box reaches that far: with a width of 108
        // the last pixel is 107.
        QCOMPARE(box->width(), 108);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(104, box->height() / 2));
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    }
    QCOMPARE(run->state().ThemeNumber, 3);
    QCOMPARE(tickedThemes(form7), QStringList{"CheckBox4"});
    QCOMPARE(run->state().HideBanner, 1);
}

void TestThemeChooser::missingIconLeavesTheTabsBare() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    form7.show();
    clickBox(form7.themeBox(1));
    // Shows that the tabs had an icon to lose; otherwise the null checks at the end would prove
    // nothing.
    QVERIFY(!run->form1()->tabSet()->tabIcon(1).isNull());
    // The file of theme 3 goes while the run is active and before that theme is chosen. The choice
    // must still be stored, and the icon of theme 1 must not stay on the tabs.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("picture/1C.ico"))));
    clickBox(form7.themeBox(3));
    QCOMPARE(run->state().ThemeNumber, 3);
    for (int tab = 1; tab <= 4; ++tab)
        QVERIFY(run->form1()->tabSet()->tabIcon(tab).isNull());
}

void TestThemeChooser::okClosesAndChangesNothing() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    QVERIFY(form7.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form7.size(), QSize(260, 232));
    // The settings file of the installation holds theme 2.
    QCOMPARE(tickedThemes(form7), QStringList{"CheckBox3"});
    form7.show();
    clickBox(form7.themeBox(5));
    // Read after the theme press, so only a sound made by Button1 could change the count.
    const int clicks = run->sounds()->clickCount();

    QTest::mouseClick(form7.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!form7.isVisible());
    QCOMPARE(run->state().ThemeNumber, 5);
    QCOMPARE(tickedThemes(form7), QStringList{"CheckBox6"});
    QCOMPARE(run->sounds()->clickCount(), clicks);
}

void TestThemeChooser::textsFollowTheLanguage() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    TForm7 &form7 = *run->form7();
    // The name must belong to an existing group box, since the found pointer is used directly.
    const auto group = [&](const char *name) {
        return form7.findChild<QGroupBox *>(QLatin1String(name))->title();
    };
    // At start the title has a blank at both ends; after applyLanguage("ru") further down it has
    // none.
    QCOMPARE(group("RadioGroup1"), QStringLiteral(" Выбор темы "));
    QCOMPARE(form7.themeBox(1)->text(), QStringLiteral("Клён"));

    form7.applyLanguage(QStringLiteral("eng"));
    QCOMPARE(group("RadioGroup1"), QStringLiteral("Select theme"));
    QCOMPARE(group("RadioGroup2"), QStringLiteral("Switch off"));
    QCOMPARE(form7.themeBox(1)->text(), QStringLiteral("Klyon"));
    QCOMPARE(form7.themeBox(5)->text(), QStringLiteral("Football"));
    QCOMPARE(form7.hideLinkButtonsBox()->text(), QStringLiteral("Buttons"));
    QCOMPARE(form7.hideBannerBox()->text(), QStringLiteral("®"));

    // A language without texts keeps the last set.
    form7.applyLanguage(QStringLiteral("de"));
    // English was applied just before, so a fall back to Russian for "de" would be noticed here.
    QCOMPARE(form7.themeBox(3)->text(), QStringLiteral("Canada"));
    form7.applyLanguage(QStringLiteral("ru"));
    QCOMPARE(group("RadioGroup1"), QStringLiteral("Выбор темы"));
    QCOMPARE(form7.themeBox(4)->text(), QStringLiteral("Лайм"));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestThemeChooser)
#include "tst_themechooser.moc"
