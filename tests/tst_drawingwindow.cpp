#include "base/errors.h"
#include "base/ui/appcontext.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "drawing/ui/form4.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace stavex;

namespace {

void setRoom(SharedState &s, double length, double width, double height) {
    s.DrawingMode = 1;
    s.RoomLength = length;
    s.RoomWidth = width;
    s.RoomHeight = height;
    s.RoomStripLength = 5.95;
    s.RoomStripWidth = 0.1;
    s.WindowArea = 0;
    s.DoorArea = 0;
}

QWidget *child(TForm4 &form, const char *name) {
    return form.findChild<QWidget *>(QLatin1String(name));
}

// The file's signature and its bits per pixel, as a bitmap file header has them.
QByteArray head(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = f.read(30);
    return data.size() < 30 ? QByteArray() : data.left(2) + QByteArray::number(data.at(28));
}

} // namespace

class TestDrawingWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roomSizing();
    void shrinkAndBaseScale();
    void wallSizing();
    void activationRedrawsTheSame();
    void recreateStartsAFreshDrawing();
    void saving();
    void wheelScrolls();
    void menuTexts();
    void aboutLine();
    void hugeRoomIsRefused();
    void surfaceLimits_data();
    void surfaceLimits();
    void largeDrawingScrollsInAWindowOnTheScreen();

private:
    QTemporaryDir m_dir;
    AppContext m_ctx;
};

void TestDrawingWindow::init() {
    m_ctx = AppContext();
    m_ctx.workFolder = m_dir.path();
    setRoom(m_ctx.state, 4.0, 3.0, 2.5);
}

void TestDrawingWindow::roomSizing() {
    TForm4 form(m_ctx);
    QCOMPARE(form.objectName(), QStringLiteral("Form4"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    QCOMPARE(form.frameGeometry().size(), QSize(805, 535));
    QCOMPARE(child(form, "Image1")->geometry(), QRect(0, 0, 640, 690));
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 690, 640, 425));
    QCOMPARE(form.image1Surface().size(), QSize(640, 690));
    QCOMPARE(form.image3Surface().size(), QSize(640, 425));
    // Button1 sits 100 px above the bottom and 170 px left of the right of Image3.
    QCOMPARE(child(form, "Button1")->pos(), QPoint(470, 1015));
    QVERIFY(!child(form, "Button2")->isVisible());
    // The drawing is on the surfaces: the ceiling's joints and the short wall's.
    QCOMPARE(form.image1Surface().pixel(60, 95), drawing::jointColor().rgb());
    QCOMPARE(form.image3Surface().pixel(60, 75), drawing::jointColor().rgb());
}

void TestDrawingWindow::shrinkAndBaseScale() {
    TForm4 form(m_ctx);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    QWidget *image1 = child(form, "Image1");
    form.N121Click();
    QCOMPARE(image1->size(), QSize(557, 600));
    QCOMPARE(form.frameGeometry().size(), QSize(700, 465));
    form.N121Click();
    QCOMPARE(image1->size(), QSize(484, 522));
    QCOMPARE(form.frameGeometry().size(), QSize(609, 404));
    // The bitmap keeps its size; the control shows it shrunk.
    QCOMPARE(form.image1Surface().size(), QSize(640, 690));

    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), QSize(525, 450));
    QCOMPARE(image1->size(), QSize(510, 690));
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 690, 640, 425));
}

void TestDrawingWindow::wallSizing() {
    m_ctx.state.DrawingMode = 3;
    m_ctx.state.WallLength = 3.0;
    m_ctx.state.WallHeight = 2.5;
    TForm4 form(m_ctx);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    QCOMPARE(form.frameGeometry().size(), QSize(706, 484));
    QCOMPARE(child(form, "Image1")->geometry(), QRect(0, 0, 540, 425));
    QCOMPARE(child(form, "Image2")->height(), 0);
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 0, 321, 0));
    QVERIFY(form.image3Surface().isNull());
    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), QSize(426, 390));
    QCOMPARE(child(form, "Image1")->size(), QSize(410, 340));

    // A mode without a drawing neither sizes nor draws.
    m_ctx.state.DrawingMode = 0;
    TForm4 idle(m_ctx);
    idle.activate();
    QVERIFY(idle.image1Surface().isNull());
    QCOMPARE(child(idle, "Image1")->geometry(), QRect(0, 0, 321, 313));
}

void TestDrawingWindow::activationRedrawsTheSame() {
    TForm4 form(m_ctx);
    form.activate();
    const QImage first = form.image1Surface().copy();
    const QImage firstShort = form.image3Surface().copy();
    form.activate();
    QCOMPARE(form.image1Surface(), first);
    QCOMPARE(form.image3Surface(), firstShort);
}

void TestDrawingWindow::recreateStartsAFreshDrawing() {
    TForm4 form(m_ctx);
    form.activate();
    QCOMPARE(form.image1Surface().pixel(60, 425), drawing::jointColor().rgb());
    // A ceiling calculation: the room's long wall must not stay on the surface.
    m_ctx.state.DrawingMode = 2;
    m_ctx.state.CeilingLength = 4.0;
    m_ctx.state.CeilingWidth = 3.0;
    form.recreateAndShow(QPoint(20, 20), QSize(517, 450));
    QVERIFY(form.isVisible());
    QCOMPARE(form.image1Surface().size(), QSize(640, 475));
    QCOMPARE(form.image1Surface().pixel(60, 460), qRgb(255, 255, 255));
    QCOMPARE(form.image1Surface().pixel(60, 95), drawing::jointColor().rgb());
    QVERIFY(form.image3Surface().isNull());
}

void TestDrawingWindow::saving() {
    TForm4 form(m_ctx);
    form.activate();
    QString answer;
    form.setSaveNameProvider([&](QWidget *) { return answer; });

    // The pop-up of Image1 appends ".jpg" but writes a bitmap.
    answer = m_dir.filePath(QStringLiteral("plan"));
    form.N8Click();
    const QString jpg = m_dir.filePath(QStringLiteral("plan.jpg"));
    QCOMPARE(head(jpg), QByteArray("BM24"));
    const QImage saved(jpg, "BMP");
    QCOMPARE(saved.size(), QSize(640, 690));
    QCOMPARE(saved.pixel(60, 95), drawing::jointColor().rgb());

    // A name that already ends in ".jpg" gets a second one.
    answer = m_dir.filePath(QStringLiteral("twice.jpg"));
    form.N8Click();
    QCOMPARE(head(m_dir.filePath(QStringLiteral("twice.jpg.jpg"))), QByteArray("BM24"));
    QVERIFY(!QFile::exists(answer));

    // The file menu writes Image1 with ".bmp"; the pop-up of Image3 writes Image3.
    answer = m_dir.filePath(QStringLiteral("drawing"));
    form.N4Click();
    QCOMPARE(QImage(m_dir.filePath(QStringLiteral("drawing.bmp")), "BMP").size(), QSize(640, 690));
    answer = m_dir.filePath(QStringLiteral("short"));
    form.N9Click();
    QCOMPARE(QImage(m_dir.filePath(QStringLiteral("short.jpg")), "BMP").size(), QSize(640, 425));

    // A cancelled dialog writes nothing.
    answer.clear();
    const int before = QDir(m_dir.path()).entryList(QDir::Files).size();
    form.N8Click();
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), before);
}

void TestDrawingWindow::wheelScrolls() {
    TForm4 form(m_ctx);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    auto *scroll = form.findChild<QScrollArea *>();
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    form.FormMouseWheelDown();
    form.FormMouseWheelDown();
    QCOMPARE(bar->value(), 30);
    form.FormMouseWheelUp();
    QCOMPARE(bar->value(), 15);
    // A real notch of the wheel, downwards.
    const QPointF at(50, 50);
    QWheelEvent notch(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &notch);
    QCOMPARE(bar->value(), 30);
}

void TestDrawingWindow::menuTexts() {
    m_ctx.state.LanguageCode = QStringLiteral("eng");
    TForm4 form(m_ctx);
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Stavex pro + (drawing)"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N5"))->text(),
             QStringLiteral("Original scale"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N121"))->text(), QStringLiteral("1/1.15"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N9"))->text(), QStringLiteral("Save as"));
    QCOMPARE(form.findChild<QMenu *>(QStringLiteral("N1"))->title(), QStringLiteral("File"));
    form.hide();
    // A language without texts keeps the texts the window has.
    m_ctx.state.LanguageCode = QStringLiteral("de");
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Stavex pro + (drawing)"));
}

void TestDrawingWindow::aboutLine() {
    TForm4 form(m_ctx);
    form.activate();
    const QImage before = form.image1Surface().copy();
    form.N7Click();
    const QImage after = form.image1Surface();
    int changed = 0;
    for (int y = 10; y < 24; ++y)
        for (int x = 10; x < 200; ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    QVERIFY(changed > 50);
    QCOMPARE(after.pixel(300, 300), before.pixel(300, 300));
}

void TestDrawingWindow::hugeRoomIsRefused() {
    setRoom(m_ctx.state, 1000.0, 1000.0, 2.5);
    TForm4 form(m_ctx);
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(UserError, form.activate());
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(form.image1Surface().isNull());
    QCOMPARE(child(form, "Image1")->geometry(), QRect(0, 0, 321, 313));

    // A tiny board on a normal room draws a bounded picture.
    setRoom(m_ctx.state, 4.0, 3.0, 2.5);
    m_ctx.state.RoomStripWidth = 0.0001;
    timer.restart();
    form.activate();
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(form.image1Surface().pixel(250, 95), drawing::jointColor().rgb());
}

void TestDrawingWindow::surfaceLimits_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("30 x 20 m: drawn") << 30.0 << 20.0 << QString();
    QTest::newRow("32 x 25 m: drawn") << 32.0 << 25.0 << QString();
    QTest::newRow("34 x 25 m: too many pixels") << 34.0 << 25.0 << "3640 x 2890";
    QTest::newRow("200 x 3 m: too long a side") << 200.0 << 3.0 << "20240 x 690";
}

// Every surface the window accepts stays within 40 MB; larger rooms get a message
// naming the picture's size and nothing is made.
void TestDrawingWindow::surfaceLimits() {
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(QString, refusal);
    setRoom(m_ctx.state, length, width, 2.5);
    TForm4 form(m_ctx);
    if (refusal.isEmpty()) {
        form.activate();
        const qint64 pixels = qint64(form.image1Surface().width()) * form.image1Surface().height();
        QVERIFY(pixels <= drawing::kMaxSurfacePixels);
        QCOMPARE(form.image1Surface().pixel(60, 95), drawing::jointColor().rgb());
        return;
    }
    try {
        form.activate();
        QFAIL("the surface was made");
    } catch (const UserError &e) {
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
    }
    QVERIFY(form.image1Surface().isNull());
}

void TestDrawingWindow::largeDrawingScrollsInAWindowOnTheScreen() {
    setRoom(m_ctx.state, 30.0, 20.0, 2.5);
    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(520, 150), QSize(3117, 2150));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The whole window, frame and scroll bar, is on the screen.
    const QRect screen = form.screen()->availableGeometry();
    QVERIFY2(screen.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())));
    // The drawing keeps its full size, and its foot can be scrolled to.
    QCOMPARE(form.image1Surface().size(), QSize(3240, 2390));
    QCOMPARE(child(form, "Image1")->size(), QSize(3240, 2390));
    auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QRect shown = QRect(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)),
                              scroll->viewport()->size());
    QVERIFY(shown.bottom() >= child(form, "Image3")->geometry().bottom());
}

QTEST_MAIN(TestDrawingWindow)
#include "tst_drawingwindow.moc"
