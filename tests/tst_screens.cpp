// The program on the screens users have: the desktop of 1920 x 1200 the tests
// run on, a laptop of 1366 x 768 and a screen of 1920 x 1200 at twice the
// density. Each other screen is a child run of this test on the offscreen
// platform configured for it (the screen of a process is fixed when it starts);
// the parent runs the children and reports their failures.

#include "app/form1.h"
#include "app/startup.h"
#include "calc/ui/calcpages.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "testsupport_gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace stavex;

namespace {

constexpr char kScreenEnv[] = "STAVEX_TEST_SCREEN";

QWidget *asWidget(TForm4 *form) {
    return reinterpret_cast<QWidget *>(form);
}

// The calculator page's fields and buttons and the bottom row's buttons on the
// total ("Прибавить", "вычесть", ...), in screen coordinates.
QList<QPair<QString, QRect>> calculatorControls(const TForm1 &main) {
    QList<QPair<QString, QRect>> controls;
    const auto add = [&](const QWidget *control) {
        if (control->isVisible())
            controls.append({control->objectName(),
                             QRect(control->mapToGlobal(QPoint(0, 0)), control->size())});
    };
    for (const QWidget *control : main.notebook()->currentWidget()->findChildren<QWidget *>()) {
        if (qobject_cast<const QLineEdit *>(control) ||
            qobject_cast<const QAbstractButton *>(control) ||
            qobject_cast<const QComboBox *>(control))
            add(control);
    }
    for (const char *name :
         {"AdvGlowButton4", "AdvGlowButton_1", "AdvGlowButton_2", "AdvGlowButton12"})
        add(main.findChild<QWidget *>(QLatin1String(name)));
    return controls;
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every window shown lies whole on the free area of the screen.
void verifyWindowsOnScreen() {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QVERIFY2(free.contains(window->frameGeometry()),
                 qPrintable(window->objectName() + QStringLiteral(" at ") +
                            describe(window->frameGeometry()) + QStringLiteral(" on ") +
                            describe(free)));
    }
}

} // namespace

// Runs in a child on one screen.
class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::isolateUserStore(); }
    void screenIsTheOneAsked();
    void windowsAfterTheTotal_data();
    void windowsAfterTheTotal();
    void drawingIsSharpAtTheScreensDensity();
    void planSketchIsSharpAtTheScreensDensity();
    void jobWindowsStayOnTheScreen_data();
    void jobWindowsStayOnTheScreen();
};

void TestOnScreen::windowsAfterTheTotal_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::newRow("room") << 1 << "AdvGlowButton5";
    QTest::newRow("ceiling") << 2 << "AdvGlowButton6";
    QTest::newRow("wall") << 3 << "AdvGlowButton8";
}

// After "Итог" the plan and drawing windows lie on the screen and leave the
// calculator's fields and buttons in view, the drawing window the plan window as
// well, where the screen has room for them (a laptop's has); on the desktop the
// drawing window keeps its full size. The windows opened next lie on the screen too.
void TestOnScreen::windowsAfterTheTotal() {
    QFETCH(int, tab);
    QFETCH(QString, button);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm1 &main = *run->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabSet()->setCurrentIndex(tab);
    main.notebook()->currentWidget()->findChild<QPushButton *>(button)->click();
    QWidget *plan = run->form3();
    QWidget *drawing = asWidget(run->form4());
    QVERIFY(plan->isVisible());
    QVERIFY(drawing->isVisible());
    verifyWindowsOnScreen();
    const auto verifyClear = [](const QWidget *window, const QString &name, const QRect &rect) {
        QVERIFY2(!window->frameGeometry().intersects(rect),
                 qPrintable(QStringLiteral("%1 %2 covers %3 at %4")
                                .arg(window->objectName(), describe(window->frameGeometry()), name,
                                     describe(rect))));
    };
    for (const auto &[name, rect] : calculatorControls(main))
        verifyClear(drawing, name, rect);
    if (QTest::currentTestFailed())
        return;
    // What the drawing window does not show it scrolls to.
    QVERIFY(drawing->findChild<QWidget *>(QStringLiteral("ScrollBox")));
    QVERIFY(drawing->geometry().width() > 200 && drawing->geometry().height() > 200);

    // A screen narrower and lower than a laptop's has no room beside or under the
    // main window for the plan: it then lies on the screen over part of them, and
    // the drawing window over part of the plan.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (free.width() >= 1366 && free.height() >= 768) {
        for (const auto &[name, rect] : calculatorControls(main))
            verifyClear(plan, name, rect);
        verifyClear(drawing, plan->objectName(), plan->frameGeometry());
        QVERIFY(drawing->width() >= drawing::kUsefulDrawingClient.width());
        QVERIFY(drawing->height() >= drawing::kUsefulDrawingClient.height());
        if (QTest::currentTestFailed())
            return;
    }
    // The desktop has room for the drawing window's full size beside them: placed
    // where there is nothing to keep clear of, it is no larger.
    if (free.width() >= 1920 && free.height() >= 1200) {
        const QSize placed = drawing->frameGeometry().size();
        run->form4()->recreateAndShow(QPoint(0, 0));
        QCOMPARE(drawing->frameGeometry().size(), placed);
    }

    main.Image6MouseDown();
    main.Image10Click();
    QVERIFY(reinterpret_cast<QWidget *>(run->form2())->isVisible());
    QVERIFY(reinterpret_cast<QWidget *>(run->form7())->isVisible());
    verifyWindowsOnScreen();
}

void TestOnScreen::screenIsTheOneAsked() {
    // The child is told the screen's device pixels and density ("1920x1200@2"); the
    // configuration gives the screen in its device-independent pixels.
    const QString asked = qEnvironmentVariable(kScreenEnv, QStringLiteral("1920x1200@1"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize device = screen->geometry().size() * screen->devicePixelRatio();
    QCOMPARE(QStringLiteral("%1x%2@%3")
                 .arg(device.width())
                 .arg(device.height())
                 .arg(screen->devicePixelRatio()),
             asked);
}

void TestOnScreen::drawingIsSharpAtTheScreensDensity() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm1 &main = *run->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabSet()->setCurrentIndex(2);
    main.notebook()
        ->currentWidget()
        ->findChild<QPushButton *>(QStringLiteral("AdvGlowButton6"))
        ->click();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QImage &surface = run->form4()->image1Surface();
    QCOMPARE(surface.devicePixelRatio(), ratio);
    QCOMPARE(surface.deviceIndependentSize().toSize() * ratio, surface.size());
    // The first joint of the ceiling (boards 10 cm wide) stands at x = 60: one
    // device pixel in the middle of that design pixel, white on either side.
    const int r = int(ratio);
    const int y = 95 * r;
    const int x = 60 * r + r / 2;
    QCOMPARE(QColor(surface.pixel(x, y)), drawing::jointColor());
    QCOMPARE(QColor(surface.pixel(x - 1, y)), QColor(Qt::white));
    QCOMPARE(QColor(surface.pixel(x + 1, y)), QColor(Qt::white));

    // A saved picture has the drawing's own size on every screen, its joint one
    // pixel wide at x = 60.
    const QString file = folder.file(QStringLiteral("ceiling.png"));
    run->form4()->setSaveNameProvider([&file](QWidget *) { return file; });
    run->form4()->N8Click();
    const QImage saved(file);
    QCOMPARE(saved.size(), surface.deviceIndependentSize().toSize());
    QCOMPARE(QColor(saved.pixel(60, 95)), drawing::jointColor());
    QCOMPARE(QColor(saved.pixel(61, 95)), QColor(Qt::white));
}

void TestOnScreen::planSketchIsSharpAtTheScreensDensity() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm1 &main = *run->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabSet()->setCurrentIndex(1);
    main.notebook()
        ->currentWidget()
        ->findChild<QPushButton *>(QStringLiteral("AdvGlowButton5"))
        ->click();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QImage &sketch = run->form3()->sketchImage();
    QCOMPARE(sketch.devicePixelRatio(), ratio);
    QCOMPARE(sketch.size(), QSize(321, 289) * ratio);
    // The joint at x = 100 of the default room, one unit wide, is as many device
    // pixels wide as the ratio on the window as shown (its sketch at 8, 8), the
    // unit beside it white.
    const QImage shown = run->form3()->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const int r = int(ratio);
    const int y = (8 + 60) * r;
    for (int x = (8 + 100) * r; x < (8 + 101) * r; ++x)
        QCOMPARE(QColor(shown.pixel(x, y)), QColor(255, 191, 0));
    QCOMPARE(QColor(shown.pixel((8 + 101) * r, y)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel((8 + 100) * r - 1, y)), QColor(Qt::white));
}

void TestOnScreen::jobWindowsStayOnTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("labour and tax") << "QuoteWindow";
    QTest::newRow("compare variants") << "CompareWindow";
    QTest::newRow("buy list") << "BuyListWindow";
    QTest::newRow("packs and reserve") << "PacksWindow";
}

// The windows of the job open beside the main window and wholly on the screen;
// shown again, each stands where the user moved it.
void TestOnScreen::jobWindowsStayOnTheScreen() {
    QFETCH(QString, window);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm1 &main = *run->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto show = [&] {
        const auto menu = [&main](const char *name) {
            main.findChild<QAction *>(QLatin1String(name))->trigger();
        };
        if (window == QLatin1String("QuoteWindow")) {
            menu("Menu.quote");
        } else if (window == QLatin1String("CompareWindow")) {
            main.tabSet()->setCurrentIndex(1);
            main.findChild<QPushButton *>(QStringLiteral("CompareButtonRoom"))->click();
        } else {
            menu("Menu.buyList");
            if (window == QLatin1String("PacksWindow"))
                main.findChild<QPushButton *>(QStringLiteral("BuyListPacksButton"))->click();
        }
        return main.findChild<QWidget *>(window);
    };
    QWidget *shown = show();
    QVERIFY(shown && shown->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    verifyWindowsOnScreen();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // Beside the main window: a little right of and below its corner, unless
    // the screen's edge pushed it back.
    const QRect at = shown->frameGeometry();
    const QRect mainAt = main.frameGeometry();
    QVERIFY2(at.left() <= mainAt.left() + 150 && at.top() <= mainAt.top() + 150,
             qPrintable(describe(at)));
    QVERIFY2(at.left() >= mainAt.left() || at.right() == free.right(), qPrintable(describe(at)));
    QVERIFY2(at.top() >= mainAt.top() || at.bottom() == free.bottom(), qPrintable(describe(at)));
    // To the free area's top right corner, where it lies whole.
    const QPoint moved(free.right() + 1 - shown->frameGeometry().width(), free.top());
    QVERIFY(moved != shown->pos());
    shown->move(moved);
    shown->close();
    QCOMPARE(show(), shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->pos(), moved);
    verifyWindowsOnScreen();
}

// Runs the children, one screen each.
class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void onScreen_data();
    void onScreen();
};

void TestScreens::onScreen_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("screen");
    QTest::newRow("laptop 1366 x 768") << "offscreen-laptop.json"
                                       << "1366x768@1";
    QTest::newRow("1920 x 1200 at twice the density") << "offscreen-dense.json"
                                                      << "1920x1200@2";
}

void TestScreens::onScreen() {
    QFETCH(QString, config);
    QFETCH(QString, screen);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") +
                                                      QStringLiteral(STAVEX_SOURCE_DIR) +
                                                      QStringLiteral("/tests/") + config);
    env.insert(QString::fromLatin1(kScreenEnv), screen);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForFinished(240000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
}

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestOnScreen here;
    const int failed = QTest::qExec(&here, argc, argv);
    if (qEnvironmentVariableIsSet(kScreenEnv))
        return failed;
    TestScreens others;
    return failed + QTest::qExec(&others, argc, argv);
}

#include "tst_screens.moc"
