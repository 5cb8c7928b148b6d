/*
 * Tests the drawing window on its real widgets: how a calculation in the shared state turns into
 * surfaces, control sizes and a window on the screen, and how scaling, scrolling, saving and the
 * language act on them. Most tests fill m_ctx.state, set DrawingMode (1 room, 2 ceiling, 3 wall),
 * build a TForm4 on that context and call activate() or recreateAndShow(), which size the surfaces
 * and draw. Expected sizes follow from 100 px to the metre plus fixed margins. The placement tests
 * need no window: they call drawing::placeWindow with plain rectangles. The form reads the state
 * when it draws, so the fields have to be set before that.
 */
#include "base/errors.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "drawing/ceilingwalldrawing.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "drawing/roomdrawing.h"
#include "drawing/ui/form4.h"
#include "drawing/ui/surfaceview.h"
#include "testsupport_gui.h"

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

// Also switches the drawing mode to the room, so a test for another mode has to set DrawingMode
// after this call.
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

// Gives null for a name the form does not have; the callers use the result unchecked, so a renamed
// widget ends the test run with a crash.
QWidget *child(TForm4 &form, const char *name) {
    return form.findChild<QWidget *>(QLatin1String(name));
}

// The file's signature and its bits per pixel, as a bitmap file header has them.
QByteArray head(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // 30 bytes reach just past the field for the bits per pixel, which stands at offset 28 of a
    // bitmap file. A 24-bit bitmap gives "BM24", a shorter file an empty array.
    const QByteArray data = f.read(30);
    return data.size() < 30 ? QByteArray() : data.left(2) + QByteArray::number(data.at(28));
}

// The start marker of a JPEG file and the first byte of the marker after it. The length is given
// so that exactly three bytes are taken.
QByteArray jpegSignature() {
    return QByteArray("\xFF\xD8\xFF", 3);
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
    void warmUpLeavesNoTrace();
    void recreateStartsAFreshDrawing();
    void saving_data();
    void saving();
    void wheelScrolls();
    void menuTexts();
    void aboutLine_data();
    void aboutLine();
    void hugeRoomIsRefused();
    void surfaceLimits_data();
    void surfaceLimits();
    void largeDrawingScrollsInAWindowOnTheScreen_data();
    void largeDrawingScrollsInAWindowOnTheScreen();
    void activationAfterAnEditDrawsTheLastCalculation_data();
    void activationAfterAnEditDrawsTheLastCalculation();
    void noEmptySurfaceCoversTheDrawing_data();
    void noEmptySurfaceCoversTheDrawing();
    void placement_data();
    void placement();
    void placementAmongAreas_data();
    void placementAmongAreas();
    void controlsLeaveEveryTextInViewAndReach_data();
    void controlsLeaveEveryTextInViewAndReach();

private:
    // One folder for the whole run; the saving test makes its own so that it can count files.
    QTemporaryDir m_dir;
    // The forms are built on this object and read its state later, so a test changes the state
    // here and the open form sees it.
    AppContext m_ctx;
};

// QtTest calls this before each test and each data row, so every one of them starts with default
// state and a room of 4 x 3 x 2.5 m.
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
    // Called directly, so the sizes below do not wait for the window system to activate the
    // window.
    form.activate();
    QCOMPARE(form.frameGeometry().size(), QSize(805, 535));
    // At a height of 2.5 m the upper surface is 100 px to the metre plus 240 across and 390 down:
    // 4 m give 640, 3 m give 690. The short wall's surface follows straight below at y 690.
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
    // Each step divides the present, already rounded sizes by 1.15: 640 becomes 557 and then 484.
    // The window's height shows that the second step starts from the rounded value: 535, 465, 404,
    // while 535 divided twice without rounding would give 405.
    form.N121Click();
    QCOMPARE(image1->size(), QSize(557, 600));
    QCOMPARE(form.frameGeometry().size(), QSize(700, 465));
    form.N121Click();
    QCOMPARE(image1->size(), QSize(484, 522));
    QCOMPARE(form.frameGeometry().size(), QSize(609, 404));
    // The bitmap keeps its size; the control shows it shrunk.
    QCOMPARE(form.image1Surface().size(), QSize(640, 690));

    // "Исходный масштаб" returns to the sizes of the activation, after any number of steps.
    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), QSize(805, 535));
    QCOMPARE(image1->geometry(), QRect(0, 0, 640, 690));
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 690, 640, 425));
    // At the original scale already, another click must change nothing.
    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), QSize(805, 535));
    QCOMPARE(image1->size(), QSize(640, 690));
}

void TestDrawingWindow::wallSizing() {
    m_ctx.state.DrawingMode = 3;
    m_ctx.state.WallLength = 3.0;
    m_ctx.state.WallHeight = 2.5;
    TForm4 form(m_ctx);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    // The splice note would run into the quantity column of a 3 m wall: it goes
    // under the column, and the surface and the window grow by what Button1 then
    // needs under the note.
    QCOMPARE(form.frameGeometry().size(), QSize(706, 540));
    // The width is 3 m at 100 px plus 240. The height includes what the moved note and the button
    // need.
    QCOMPARE(child(form, "Image1")->geometry(), QRect(0, 0, 540, 481));
    // A wall uses Image1 alone: the other two controls are flat, and Image3 has no surface behind
    // it.
    QCOMPARE(child(form, "Image2")->height(), 0);
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 0, 321, 0));
    QVERIFY(form.image3Surface().isNull());
    // Shrinking and going back has to bring back the flat Image3 as well as the enlarged Image1.
    form.N121Click();
    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), QSize(706, 540));
    QCOMPARE(child(form, "Image1")->size(), QSize(540, 481));
    QCOMPARE(child(form, "Image3")->geometry(), QRect(0, 0, 321, 0));

    // A mode without a drawing neither sizes nor draws.
    m_ctx.state.DrawingMode = 0;
    TForm4 idle(m_ctx);
    idle.activate();
    QVERIFY(idle.image1Surface().isNull());
    // The size the control has before any activation has touched it.
    QCOMPARE(child(idle, "Image1")->geometry(), QRect(0, 0, 321, 313));
}

void TestDrawingWindow::activationRedrawsTheSame() {
    TForm4 form(m_ctx);
    form.activate();
    // A deep copy, because the second activation may paint on the same pixels and the comparison
    // would then be of a picture with itself.
    const QImage first = form.image1Surface().copy();
    const QImage firstShort = form.image3Surface().copy();
    form.activate();
    QCOMPARE(form.image1Surface(), first);
    QCOMPARE(form.image3Surface(), firstShort);
}

// The warm-up after start shows nothing, keeps the window without surfaces and
// the shared state as it was (the room drawing writes strip counts back), and
// the drawing made after it is the one made without it.
void TestDrawingWindow::warmUpLeavesNoTrace() {
    // Drawn first and by another window, this is the picture to expect when there has been no
    // warm-up.
    TForm4 before(m_ctx);
    before.activate();
    const QImage expected = before.image1Surface().copy();
    const QImage expectedShort = before.image3Surface().copy();

    // Taken after the first drawing, so it includes the strip counts that drawing wrote back.
    const SharedState drawn = m_ctx.state;
    // Mode 0 is the state without a calculation. The counts get -1, which no drawing would
    // produce, so a write by the warm-up can't go unnoticed.
    m_ctx.state.DrawingMode = 0;
    m_ctx.state.RoomCeilingStripCount = -1;
    m_ctx.state.LongWallStripCount = -1;
    m_ctx.state.ShortWallStripCount = -1;
    TForm4 form(m_ctx);
    form.warmUp();
    QVERIFY(!form.isVisible());
    QVERIFY(form.image1Surface().isNull());
    QCOMPARE(m_ctx.state.DrawingMode, 0);
    QCOMPARE(m_ctx.state.RoomCeilingStripCount, -1.0);
    QCOMPARE(m_ctx.state.LongWallStripCount, -1.0);
    QCOMPARE(m_ctx.state.ShortWallStripCount, -1.0);

    // With the state put back, the warm-up is the one thing that sets this drawing apart from the
    // expected one.
    m_ctx.state = drawn;
    form.activate();
    QCOMPARE(form.image1Surface(), expected);
    QCOMPARE(form.image3Surface(), expectedShort);
}

void TestDrawingWindow::recreateStartsAFreshDrawing() {
    TForm4 form(m_ctx);
    form.activate();
    // A joint of the room's long wall, in the column that is looked at again after the change of
    // mode.
    QCOMPARE(form.image1Surface().pixel(60, 425), drawing::jointColor().rgb());
    // A ceiling calculation: the room's long wall must not stay on the surface.
    m_ctx.state.DrawingMode = 2;
    m_ctx.state.CeilingLength = 4.0;
    m_ctx.state.CeilingWidth = 3.0;
    form.recreateAndShow(QPoint(20, 20), QSize(517, 450));
    QVERIFY(form.isVisible());
    // A ceiling has no walls under it: 4 m give 640 px across as before, but 3 m give 300 + 175 =
    // 475 px down.
    QCOMPARE(form.image1Surface().size(), QSize(640, 475));
    // Same column as the joint above and further down, where the long wall was: anything but white
    // would be left over from the room.
    QCOMPARE(form.image1Surface().pixel(60, 460), qRgb(255, 255, 255));
    QCOMPARE(form.image1Surface().pixel(60, 95), drawing::jointColor().rgb());
    QVERIFY(form.image3Surface().isNull());
}

// The answer is what the user types in the dialog; written is the name the file must end up with.
// The signature comes from the file's first bytes, so a wrong format behind a right suffix is
// caught.
void TestDrawingWindow::saving_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QSize>("size");
    const QByteArray jpeg = jpegSignature();
    const QByteArray png("\x89PNG", 4);
    const QByteArray bmp("BM");
    const QSize image1(640, 690);
    QTest::newRow("N8, no suffix: JPEG") << "N8"
                                         << "plan"
                                         << "plan.jpg" << jpeg << image1;
    QTest::newRow("N8, .jpg kept once") << "N8"
                                        << "plan.jpg"
                                        << "plan.jpg" << jpeg << image1;
    QTest::newRow("N8, .JPEG") << "N8"
                               << "Plan.JPEG"
                               << "Plan.JPEG" << jpeg << image1;
    QTest::newRow("N8, .png") << "N8"
                              << "plan.png"
                              << "plan.png" << png << image1;
    QTest::newRow("N8, .bmp") << "N8"
                              << "plan.bmp"
                              << "plan.bmp" << bmp << image1;
    // An ending that names no picture format is part of the name, so the suffix is added behind it
    // and nothing is cut off.
    QTest::newRow("N8, other suffix gets .jpg") << "N8"
                                                << "plan.v2"
                                                << "plan.v2.jpg" << jpeg << image1;
    QTest::newRow("N4, no suffix: BMP") << "N4"
                                        << "drawing"
                                        << "drawing.bmp" << bmp << image1;
    // The suffix typed by the user outweighs the format the command would use by itself.
    QTest::newRow("N4, .jpg") << "N4"
                              << "drawing.jpg"
                              << "drawing.jpg" << jpeg << image1;
    QTest::newRow("N9, Image3") << "N9"
                                << "short"
                                << "short.jpg" << jpeg << QSize(640, 425);
    // The suffix has to be looked for in the last part of the path. Taken from the whole text, the
    // folder's ".png" could pass for the picture's format.
    QTest::newRow("N8, a folder named like a suffix") << "N8"
                                                      << "x.png/plan"
                                                      << "x.png/plan.jpg" << jpeg << image1;
}

// A saved drawing is in the format its name says; a name without a picture
// suffix gets the command's.
void TestDrawingWindow::saving() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, signature);
    QFETCH(QSize, size);
    QTemporaryDir out;
    // Made for every row, though just the last one saves into it. A folder is not counted by the
    // file lists below.
    QVERIFY(QDir(out.path()).mkpath(QStringLiteral("x.png")));
    TForm4 form(m_ctx);
    // Drawing does not need a visible window, so the form is not shown here.
    form.activate();
    // Takes the place of the file dialog, which would wait for a user.
    form.setSaveNameProvider([&](QWidget *) { return out.filePath(answer); });
    const QStringList before = QDir(out.path()).entryList(QDir::Files);

    if (command == QLatin1String("N4"))
        form.N4Click();
    else if (command == QLatin1String("N8"))
        form.N8Click();
    else
        form.N9Click();

    QFile file(out.filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    // Reads just as many bytes as the signature has: three for JPEG, four for PNG, two for BMP.
    QCOMPARE(file.read(signature.size()), signature);
    file.close();
    const QImage saved(file.fileName());
    QCOMPARE(saved.size(), size);
    // A lossless file holds the drawing as it is.
    if (signature != jpegSignature())
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 (command == QLatin1String("N9") ? form.image3Surface() : form.image1Surface())
                     .convertToFormat(QImage::Format_RGB32));
    // Saved with 24 bits per pixel, whatever the depth of the surface in memory.
    if (signature == "BM")
        QCOMPARE(head(file.fileName()), QByteArray("BM24"));
    // One file more, and none with a doubled suffix.
    const QStringList after = QDir(out.path()).entryList(QDir::Files);
    // The listing does not go into folders, so the file saved in x.png adds nothing to the count
    // while the others add one.
    QCOMPARE(after.size(), before.size() + (written.contains(QLatin1Char('/')) ? 0 : 1));
    for (const QString &name : after)
        QVERIFY2(!name.contains(QStringLiteral(".jpg.jpg")), qPrintable(name));

    // A cancelled dialog writes nothing.
    form.setSaveNameProvider([](QWidget *) { return QString(); });
    form.N8Click();
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), after);
}

void TestDrawingWindow::wheelScrolls() {
    TForm4 form(m_ctx);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activate();
    auto *scroll = form.findChild<QScrollArea *>();
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // Leaves room for the steps below; with a shorter range the bar would stop at its end and the
    // values would say nothing.
    QVERIFY(bar->maximum() > 100);
    // Each call moves by 15 px: two down give 30, one up brings 15.
    form.FormMouseWheelDown();
    form.FormMouseWheelDown();
    QCOMPARE(bar->value(), 30);
    form.FormMouseWheelUp();
    QCOMPARE(bar->value(), 15);
    // A real notch of the wheel, downwards.
    const QPointF at(50, 50);
    // An angle of 120 is one notch, and negative means towards the user, so the content moves
    // down. There is no pixel distance, as with an ordinary mouse.
    QWheelEvent notch(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Goes to the viewport, the widget that receives the wheel events of a scroll area. One notch
    // moves as far as one call above, from 15 to 30.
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

void TestDrawingWindow::aboutLine_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::newRow("ru") << "ru"
                        << "Ставекс pro plus";
    QTest::newRow("eng") << "eng"
                         << "Stavex pro plus";
    QTest::newRow("a language without texts: English") << "de"
                                                       << "Stavex pro plus";
}

// "о программе" shows its line in a box of its own and leaves the drawing alone.
void TestDrawingWindow::aboutLine() {
    QFETCH(QString, language);
    QFETCH(QString, line);
    m_ctx.state.LanguageCode = language;
    TForm4 form(m_ctx);
    form.activate();
    const QImage before = form.image1Surface().copy();
    QList<BoxRequest> boxes;
    // The hook answers in place of a message box, which would stop the test until someone pressed
    // a button.
    const BoxHook previous = setBoxHook([&](const BoxRequest &box) {
        boxes.append(box);
        return QMessageBox::Ok;
    });
    form.N7Click();
    // Put back before the checks: a failing check returns at once and would leave a hook behind
    // that refers to this function's list.
    setBoxHook(previous);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Information);
    QVERIFY2(boxes[0].text.startsWith(line), qPrintable(boxes[0].text));
    // The line has to appear in the box and not be painted on the drawing.
    QCOMPARE(form.image1Surface(), before);
}

void TestDrawingWindow::hugeRoomIsRefused() {
    // At 100 px to the metre this would be about 100 000 px each way, ten thousand million pixels.
    setRoom(m_ctx.state, 1000.0, 1000.0, 2.5);
    TForm4 form(m_ctx);
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(UserError, form.activate());
    // Short enough to show that the refusal comes before a surface is made or painted.
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(form.image1Surface().isNull());
    // The control keeps its first size too, so a refused drawing changes nothing in the window.
    QCOMPARE(child(form, "Image1")->geometry(), QRect(0, 0, 321, 313));

    // A tiny board on a normal room draws a bounded picture.
    setRoom(m_ctx.state, 4.0, 3.0, 2.5);
    // A strip of 0.1 mm is a hundredth of a pixel wide, and a 4 m side would hold 40 000 of them;
    // the time check below fails if each is painted at great cost.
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
    // 3440 x 2890 is 9.94 million pixels, about 39.8 MB at four bytes each. Two metres more in
    // length, in the next row, make 10.52 million and 42 MB.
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
    // An empty refusal marks a room that has to be drawn.
    if (refusal.isEmpty()) {
        form.activate();
        const qint64 pixels = qint64(form.image1Surface().width()) * form.image1Surface().height();
        QVERIFY(pixels <= drawing::kMaxSurfacePixels);
        QCOMPARE(form.image1Surface().pixel(60, 95), drawing::jointColor().rgb());
        return;
    }
    // Caught by hand, because the message is checked here and not just the type of the exception.
    try {
        form.activate();
        QFAIL("the surface was made");
    } catch (const UserError &e) {
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
    }
    QVERIFY(form.image1Surface().isNull());
}

void TestDrawingWindow::largeDrawingScrollsInAWindowOnTheScreen_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<QSize>("surface");
    // 20 m give 2000 + 240 px across and 15 m give 1500 + 390 px down.
    QTest::newRow("20 x 15 m") << 20.0 << 15.0 << QSize(2240, 1890);
    QTest::newRow("30 x 20 m") << 30.0 << 20.0 << QSize(3240, 2390);
}

// A drawing larger than the screen stays in a window on the screen and every part
// of it, the quantity column at the right and the foot, can be scrolled to.
void TestDrawingWindow::largeDrawingScrollsInAWindowOnTheScreen() {
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(QSize, surface);
    setRoom(m_ctx.state, length, width, 2.5);
    TForm4 form(m_ctx);
    // The calculator asks for the drawing's client size.
    form.recreateAndShow(QPoint(520, 150), QSize(int(100 * length) + 117, int(100 * width) + 150));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The whole window, frame and scroll bars, is on the screen.
    const QRect screen = form.screen()->availableGeometry();
    // Compared with the frame, not the client area, so a title bar or border past the edge fails
    // as well.
    QVERIFY2(screen.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())));
    // The drawing keeps its full size.
    QCOMPARE(form.image1Surface().size(), surface);
    // The control is as large as the surface: the window is made to fit by scrolling and not by
    // shrinking the drawing.
    QCOMPARE(child(form, "Image1")->size(), surface);
    auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    QScrollBar *across = scroll->horizontalScrollBar();
    QScrollBar *down = scroll->verticalScrollBar();
    QVERIFY(across->isVisible());
    QVERIFY(down->isVisible());
    QVERIFY(across->maximum() > 0);
    QVERIFY(down->maximum() > 0);
    // The part of the content now in view, in the content's own coordinates. It is worked out anew
    // at each call, so it follows the scroll bars.
    const auto shown = [&] {
        return QRect(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)),
                     scroll->viewport()->size());
    };
    // The ceiling's quantity column starts 60 px right of the panel, which is 50 px in.
    const int column = int(100 * length) + 110;
    // Out of view at first, otherwise the check after the scrolling would prove nothing. For a
    // length of 20 m the column starts at x 2110.
    QVERIFY(!shown().contains(QPoint(column, 100)));
    across->setValue(across->maximum());
    QVERIFY(shown().contains(QRect(column, 100, 100, 1)));
    QVERIFY(shown().right() >= child(form, "Image1")->geometry().right());
    // The column is drawn there: not all of it is white.
    const QImage view = scroll->viewport()->grab().toImage();
    // The grabbed picture starts at the corner of the viewport, so the column's place on the
    // content is converted to it.
    const QPoint at = scroll->widget()->mapTo(scroll->viewport(), QPoint(column, 60));
    // Counts the pixels that are not white in a block of 60 x 200; a few strokes of writing
    // already give more than 20.
    int inked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 60; ++x)
            inked += view.pixelColor(at + QPoint(x, y)) != QColor(Qt::white) ? 1 : 0;
    QVERIFY(inked > 20);
    down->setValue(down->maximum());
    // The foot of the short wall's surface is the end of the whole drawing, since it lies under
    // the other one.
    QVERIFY(shown().bottom() >= child(form, "Image3")->geometry().bottom());
}

void TestDrawingWindow::activationAfterAnEditDrawsTheLastCalculation_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("room") << 1;
    QTest::newRow("ceiling") << 2;
    QTest::newRow("wall") << 3;
}

// The window shows the calculation that asked for it: activations after the
// fields were edited size and draw the same, and "Исходный масштаб" goes back to
// the sizes of the activation.
void TestDrawingWindow::activationAfterAnEditDrawsTheLastCalculation() {
    QFETCH(int, mode);
    SharedState &s = m_ctx.state;
    // The fields of all three calculations are filled in every row; the mode picks the one that is
    // drawn.
    s.DrawingMode = mode;
    s.CeilingLength = 4.0;
    s.CeilingWidth = 3.0;
    s.WallLength = 3.0;
    s.WallHeight = 2.5;
    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Lets drawing set off by the activation finish before the pictures are copied.
    QCoreApplication::processEvents();
    const QImage image1 = form.image1Surface().copy();
    const QImage image3 = form.image3Surface().copy();
    const QSize window = form.frameGeometry().size();
    const QRect image1Place = child(form, "Image1")->geometry();
    QVERIFY(!image1.isNull());

    // Typed since, without "Итог".
    s.RoomLength = 3.0;
    s.RoomWidth = 5.0;
    s.CeilingLength = 3.0;
    s.CeilingWidth = 5.0;
    s.WallLength = 5.0;
    s.WallHeight = 2.0;
    s.RoomStripWidth = 0.2;

    // Activated by the window system, after another window had the focus.
    QVERIFY(test::activateAfterAnotherWindow(form));
    QCoreApplication::processEvents();
    QCOMPARE(form.image1Surface(), image1);
    QCOMPARE(form.image3Surface(), image3);
    QCOMPARE(form.frameGeometry().size(), window);
    QCOMPARE(child(form, "Image1")->geometry(), image1Place);
    // The fields keep what was typed.
    QCOMPARE(s.RoomLength, 3.0);
    QCOMPARE(s.RoomStripWidth, 0.2);

    // A new activation after two steps of shrinking has to leave the same picture on the surface.
    form.N121Click();
    form.N121Click();
    form.activate();
    QCOMPARE(form.image1Surface(), image1);
    // Shrunk once more after that activation, the window still finds its way back to the first
    // sizes.
    form.N121Click();
    form.N5Click();
    QCOMPARE(form.frameGeometry().size(), window);
    QCOMPARE(child(form, "Image1")->geometry(), image1Place);
}

void TestDrawingWindow::noEmptySurfaceCoversTheDrawing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    // The three surfaces end at different heights: 475, 545 and 481 px. The area under test starts
    // at 400, so each of them reaches into it.
    QTest::newRow("ceiling 4 x 3 m") << 2 << 4.0 << 3.0;
    QTest::newRow("ceiling 3 x 3.7 m") << 2 << 3.0 << 3.7;
    QTest::newRow("wall 3 x 2.5 m") << 3 << 3.0 << 2.5;
}

// The window shows Image1's picture as drawn where the unused surface Image3 was
// designed to lie (0, 400, 321 x 81): the ceiling's hint and the panel's foot.
void TestDrawingWindow::noEmptySurfaceCoversTheDrawing() {
    QFETCH(int, mode);
    QFETCH(double, length);
    QFETCH(double, width);
    SharedState &s = m_ctx.state;
    s.DrawingMode = mode;
    // The ceiling and the wall share the numbers of the row; the mode decides which of them count.
    s.CeilingLength = s.WallLength = length;
    s.CeilingWidth = s.WallHeight = width;
    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!child(form, "Image3")->isVisible());

    // Cut down to what the surface covers: one 475 px high leaves 75 of the 81 rows.
    const QRect designed = QRect(0, 400, 321, 81) & form.image1Surface().rect();
    QWidget *content = form.findChild<QScrollArea *>(QStringLiteral("ScrollBox"))->widget();
    // Grabbing the content paints the widgets that lie on it, so anything covering Image1 here
    // shows up as a difference. Both pictures get the same format, so their pixels are what is
    // compared.
    const QImage shown = content->grab(designed).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form.image1Surface().copy(designed).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, drawn);
    if (mode == 2) {
        // The hint's two lines are there, 50 px under the panel.
        const int hint = int(100 * width) + 100 - designed.top();
        // With a 3 m side the hint starts at row 0 of the cut-out. With 3.7 m it starts at row 70,
        // and the loop stops at the cut-out's end after 11 rows.
        int inked = 0;
        for (int y = hint; y < std::min(hint + 30, shown.height()); ++y)
            for (int x = 50; x < 300; ++x)
                inked += shown.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        // A hint that starts below the cut-out leaves nothing to count, and the second condition
        // lets that pass.
        QVERIFY(inked > 100 || hint >= shown.height());
    }
}

void TestDrawingWindow::placement_data() {
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QRect>("asked"); // where and how large
    QTest::addColumn<QRect>("keepClear");
    QTest::addColumn<QRect>("placed");
    const QRect desktop(0, 0, 1920, 1200);
    const QRect laptop(0, 0, 1366, 768);
    QTest::newRow("fits where asked")
        << desktop << QRect(520, 150, 805, 535) << QRect() << QRect(520, 150, 805, 535);
    // The corner stays at 520, 150 and the size is what is left from there: 1920 - 520 = 1400 and
    // 1200 - 150 = 1050.
    QTest::newRow("larger than the room: bounded there")
        << desktop << QRect(520, 150, 3000, 2000) << QRect() << QRect(520, 150, 1400, 1050);
    // From x 520 just 440 px would be left, so the window moves left to 480 and gets 480 x 450.
    QTest::newRow("half a dense screen: moved in, not past the edge")
        << QRect(0, 0, 960, 600) << QRect(520, 150, 805, 535) << QRect()
        << QRect(480, 150, 480, 450);
    // The free area starts at y 30, so a window asked for at y 10 comes down to it and keeps its
    // size.
    QTest::newRow("under a panel at the top") << QRect(0, 30, 1366, 738) << QRect(520, 10, 805, 535)
                                              << QRect() << QRect(520, 30, 805, 535);
    // The fields end at x 600. The window starts 8 px further on and gets the 758 px that remain
    // up to 1366.
    QTest::newRow("beside the fields") << laptop << QRect(520, 153, 805, 535)
                                       << QRect(200, 200, 400, 350) << QRect(608, 153, 758, 535);
    // Beside these fields just 58 px would be left. Under them, 8 px below their end at 200, the
    // whole window fits.
    QTest::newRow("under the fields, where more of it shows")
        << laptop << QRect(520, 153, 805, 535) << QRect(0, 100, 1300, 100)
        << QRect(520, 208, 805, 535);
    QTest::newRow("clear of the fields already")
        << laptop << QRect(700, 153, 600, 400) << QRect(100, 200, 500, 300)
        << QRect(700, 153, 600, 400);
}

void TestDrawingWindow::placement() {
    QFETCH(QRect, free);
    QFETCH(QRect, asked);
    QFETCH(QRect, keepClear);
    QFETCH(QRect, placed);
    const QRect result = drawing::placeWindow(free, asked.topLeft(), asked.size(), keepClear);
    QCOMPARE(result, placed);
    QVERIFY(free.contains(result));
    // An empty rectangle intersects nothing, so the rows without fields pass this line.
    QVERIFY(!result.intersects(keepClear));
}

void TestDrawingWindow::placementAmongAreas_data() {
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QRect>("asked"); // where and how large
    QTest::addColumn<QList<QRegion>>("keepClear");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<int>("keptClear"); // of how many of the areas, from the first
    // The main window at 112, 193: the room page's fields and buttons down to its
    // bottom, and the bottom row's buttons, which reach past the page both ways.
    QRegion controls(283, 301, 350, 242);
    // Added as a region and not as one enclosing rectangle, so the free space above the bottom row
    // and beside the page stays usable.
    for (const QRect &button : {QRect(272, 515, 148, 22), QRect(501, 515, 90, 22),
                                QRect(597, 515, 70, 22), QRect(748, 515, 162, 22)})
        controls += button;
    const QRect plan(641, 198, 342, 311);
    const QRect laptop(0, 0, 1366, 768);
    const QRect desktop(0, 0, 1920, 1200);
    const QRect drawing(522, 153, 905, 635);
    // The page ends at x 633, so the window starts at 641. It is 307 px high from y 198 and ends
    // at 505, above the buttons at 515.
    QTest::newRow("laptop: the plan beside the page, above the bottom row")
        << laptop << QRect(556, 198, 338, 307) << QList<QRegion>{controls}
        << QRect(641, 198, 338, 307) << 1;
    // The plan ends at x 983, so the window starts at 991 with 375 px of width, and from y 153 it
    // gets 615 of the 635 px asked for.
    QTest::newRow("laptop: the drawing beside the plan, the screen's height")
        << laptop << drawing << QList<QRegion>{controls, QRegion(plan)} << QRect(991, 153, 375, 615)
        << 2;
    // It keeps its x and moves down to 545, just under the page, which ends at 543. Going right of
    // the plan would mean a longer way.
    QTest::newRow("laptop: a small window moved least, under the bottom row")
        << laptop << QRect(522, 153, 300, 200) << QList<QRegion>{controls, QRegion(plan)}
        << QRect(522, 545, 300, 200) << 2;
    // From y 545 the full 635 px end at 1180, within the 1200 of this screen.
    QTest::newRow("desktop: the drawing whole, under the bottom row")
        << desktop << drawing << QList<QRegion>{controls, QRegion(plan)}
        << QRect(522, 545, 905, 635) << 2;
    // The plan reaches the right edge of the screen. The window covers it but respects the
    // controls: 960 - 641 = 319 px wide, and down to y 507, which is 8 px above the buttons.
    QTest::newRow("dense screen: no useful room beside the plan, over it beside the page")
        << QRect(0, 0, 960, 600) << drawing << QList<QRegion>{controls, QRegion(622, 198, 338, 307)}
        << QRect(641, 153, 319, 354) << 1;
    // The area reaches the right and the lower edge of the screen, so neither way out exists and
    // nothing is kept clear.
    QTest::newRow("no room right of or under the controls: where asked, over them")
        << QRect(0, 0, 800, 600) << QRect(200, 50, 400, 300)
        << QList<QRegion>{QRegion(100, 100, 700, 500)} << QRect(200, 50, 400, 300) << 0;
    QTest::newRow("clear of every area where asked")
        << desktop << QRect(1000, 100, 600, 400) << QList<QRegion>{controls, QRegion(plan)}
        << QRect(1000, 100, 600, 400) << 2;
}

void TestDrawingWindow::placementAmongAreas() {
    QFETCH(QRect, free);
    QFETCH(QRect, asked);
    QFETCH(QList<QRegion>, keepClear);
    QFETCH(QRect, placed);
    QFETCH(int, keptClear);
    const QRect result = drawing::placeWindow(free, asked.topLeft(), asked.size(), keepClear,
                                              drawing::kUsefulDrawingClient);
    QCOMPARE(result, placed);
    QVERIFY(free.contains(result));
    // The areas count in the order given. Those after the first keptClear ones may be covered, so
    // they are not checked.
    for (int i = 0; i < keptClear; ++i)
        QVERIFY(!keepClear[i].intersects(result));
}

void TestDrawingWindow::controlsLeaveEveryTextInViewAndReach_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("designed"); // Button1 where it was designed
    // On small drawings the button's designed place would lie on a text, so it has to be somewhere
    // else; on the larger ones it must not have moved.
    QTest::newRow("ceiling 2.5 x 2 m") << 2 << 2.5 << 2.0 << "ru" << false;
    QTest::newRow("ceiling 2.5 x 2 m, English") << 2 << 2.5 << 2.0 << "eng" << false;
    QTest::newRow("ceiling 1 x 1 m") << 2 << 1.0 << 1.0 << "ru" << false;
    QTest::newRow("ceiling 2.5 x 3.2 m, area rows") << 2 << 2.5 << 3.2 << "ru" << false;
    QTest::newRow("ceiling 6 x 5 m") << 2 << 6.0 << 5.0 << "ru" << true;
    QTest::newRow("wall 2 x 2 m") << 3 << 2.0 << 2.0 << "ru" << false;
    QTest::newRow("wall 2 x 2 m, English") << 3 << 2.0 << 2.0 << "eng" << false;
    QTest::newRow("wall 0.8 x 1 m") << 3 << 0.8 << 1.0 << "ru" << false;
    QTest::newRow("wall 3 x 2.5 m") << 3 << 3.0 << 2.5 << "ru" << false;
    QTest::newRow("wall 6 x 3 m") << 3 << 6.0 << 3.0 << "ru" << true;
    QTest::newRow("room 4 x 3 x 2.5 m") << 1 << 4.0 << 3.0 << "ru" << true;
    QTest::newRow("room 2.5 x 1.5 x 2.2 m") << 1 << 2.5 << 1.5 << "ru" << false;
    QTest::newRow("room 2 x 1.2 x 2.5 m, English") << 1 << 2.0 << 1.2 << "eng" << false;
}

// No control of the window lies on a text of the drawing (its quantities, the
// hint under the panel), every text lies on its surface, and scrolling reaches
// each of them; a drawing with room for the button keeps it where it was designed.
void TestDrawingWindow::controlsLeaveEveryTextInViewAndReach() {
    QFETCH(int, mode);
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(QString, language);
    QFETCH(bool, designed);
    SharedState &s = m_ctx.state;
    s.LanguageCode = language;
    s.DrawingMode = mode;
    s.CeilingLength = s.WallLength = length;
    s.CeilingWidth = s.WallHeight = width;
    setRoom(s, length, width, 2.5);
    // setRoom() has just switched the mode to the room, so the row's mode is set again.
    s.DrawingMode = mode;
    // The exact comparison works because the value comes unchanged from the table; it singles out
    // the one room row with a height of 2.2 m.
    if (mode == 1)
        s.RoomHeight = length == 2.5 ? 2.2 : 2.5;
    s.WindowArea = s.DoorArea = 0;
    s.CeilingStripLength = s.WallStripLength = 2.0; // splices, so the wall has its note
    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The texts as the drawing drew them, on the window's content.
    SharedState copy = m_ctx.state;
    // Copies of the state and the surfaces, because the drawing functions paint on the images they
    // get and the room's writes strip counts back.
    QImage image1 = form.image1Surface().copy();
    QImage image3 = form.image3Surface().copy();
    drawing::DrawnTexts texts;
    if (mode == 1)
        texts = drawing::drawRoom(copy, image1, image3, {});
    else if (mode == 2)
        texts = drawing::drawCeiling(copy, image1);
    else
        texts = drawing::drawWall(copy, image1);
    QCOMPARE(image1, form.image1Surface()); // the same drawing, drawn again
    // Without this an empty list of texts would pass every check in the loop below.
    QVERIFY(texts.image1.size() > 15);
    QList<QPair<QRect, QRect>> cells; // on the content, and the surface it lies on
    // The drawing reports places on its own surface; moved by the control's position they can be
    // compared with the other widgets of the content.
    for (const QRect &cell : texts.image1)
        cells.append(
            {cell.translated(child(form, "Image1")->pos()), child(form, "Image1")->geometry()});
    for (const QRect &cell : texts.image3)
        cells.append(
            {cell.translated(child(form, "Image3")->pos()), child(form, "Image3")->geometry()});

    auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    QWidget *content = scroll->widget();
    QList<QWidget *> controls;
    // Image2 is no control: it lies empty under the surfaces.
    for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The surfaces are left out because the texts lie on them by design.
        if (control->isVisible() && !qobject_cast<SurfaceView *>(control) &&
            control != child(form, "Image2"))
            controls.append(control);
    }
    QWidget *button1 = child(form, "Button1");
    // Makes sure that the button is visible and in the list, so the loop really tests it.
    QVERIFY(controls.contains(button1));
    for (const auto &[cell, surface] : cells) {
        QVERIFY2(surface.contains(cell),
                 qPrintable(QStringLiteral("text at %1,%2 cut off").arg(cell.x()).arg(cell.y())));
        for (QWidget *control : controls)
            QVERIFY2(!control->geometry().intersects(cell),
                     qPrintable(QStringLiteral("%1 covers the text at %2,%3")
                                    .arg(control->objectName())
                                    .arg(cell.x())
                                    .arg(cell.y())));
        // Scrolls as little as needed to bring the middle of the text into view. The visible part
        // has to be read after this, which is why it is worked out inside the loop.
        scroll->ensureVisible(cell.center().x(), cell.center().y(), 1, 1);
        const QRect shown(content->mapFrom(scroll->viewport(), QPoint(0, 0)),
                          scroll->viewport()->size());
        QVERIFY2(shown.contains(cell.center()),
                 qPrintable(QStringLiteral("%1,%2 not in view %3,%4 of %5x%6")
                                .arg(cell.center().x())
                                .arg(cell.center().y())
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(content->width())
                                .arg(content->height())));
    }
    const auto sizes = drawing::activationLayout(m_ctx.state);
    QVERIFY(sizes);
    // In a room drawing Image3 is the lower surface, so the button's designed place is measured
    // from it; the other modes measure from Image1.
    const QSize lowest = mode == 1 ? *sizes->image3 : sizes->image1;
    const QPoint designedPlace = child(form, mode == 1 ? "Image3" : "Image1")->pos() +
                                 QPoint(lowest.width() - 170, lowest.height() - 100);
    // Checks both directions: the button is at its designed place when the row says so and away
    // from it otherwise. For the 4 x 3 m room that place is 470, 1015.
    QCOMPARE(button1->pos() == designedPlace, designed);
}

// Widgets need a full QApplication, so this test uses the main function that makes one.
QTEST_MAIN(TestDrawingWindow)
#include "tst_drawingwindow.moc"
