/*
 * Checks the plan window, the sketch drawn in it and the steps that make the sketch up. A
 * RoomInput goes through calculateRoom, and applyPlan turns the resulting plan into label texts
 * and a bitmap, which the tests read by object name and by pixel. Further tests call the drawing
 * functions directly, paint the same sketches at several pixel densities, and click through the
 * running program to see what a calculation that stops half-way leaves behind.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/errors.h"
#include "base/ui/appcontext.h"
#include "calc/room.h"
#include "drawing/plansketch.h"
#include "drawing/ui/form3.h"
#include "testsupport_gui.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace stavex;

namespace {

// A label that is not there gives a text naming it, so the comparison fails with the name instead
// of crashing on a null pointer.
QString labelText(const TForm3 &form, const char *name) {
    const auto *l = form.findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Date and time are fixed, so the input does not depend on the clock; the sizes are RoomInput's
// defaults.
calc::RoomInput defaultRoom() {
    calc::RoomInput in;
    in.dateText = QStringLiteral("07.03.2024");
    in.timeText = QStringLiteral("10:20:30");
    return in;
}

// Compared exactly, without a tolerance, so the lines must be drawn without smoothing. qRgb sets
// full opacity, which the pixels read must have too.
const QRgb kGreen = qRgb(23, 119, 23);
const QRgb kOrange = qRgb(255, 191, 0);
const QRgb kRed = qRgb(236, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// The tests find controls by object name, so renaming one in the form breaks them even if the
// window looks the same.
class TestPlanWindow : public QObject {
    Q_OBJECT

private slots:
    void controls();
    void defaultRoom();
    void noOpenings();
    void otherLanguageKeepsLabels();
    void addButton();
    void missingPictures();
    void englishCaptions();
    void boundedLines();
    void sketchAtScreenDensity_data();
    void sketchAtScreenDensity();
    void stopKeepsWhatWasDrawnBefore_data();
    void stopKeepsWhatWasDrawnBefore();
};

void TestPlanWindow::controls() {
    AppContext ctx;
    ctx.workFolder = test::programDir();
    TForm3 form(ctx);
    QCOMPARE(form.objectName(), QStringLiteral("Form3"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ставекс план помещения"));
    QCOMPARE(form.size(), QSize(338, 307));
    const char *labels[] = {"Image1",  "Image2",  "Image3",  "Label1",  "Label2",  "Label3",
                            "Label4",  "Label5",  "Label6",  "Label7",  "Label8",  "Label9",
                            "Label10", "Label11", "Label12", "Label13", "Label14", "Label15",
                            "Label16", "Label17", "Label18", "Label19", "Label20", "Label21",
                            "Label22", "Label23", "Label24", "Label25", "Label26", "StaticText1"};
    for (const char *name : labels)
        QVERIFY2(form.findChild<QLabel *>(QString::fromLatin1(name)), name);
    auto *button = form.findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Прибавить"));
    QCOMPARE(labelText(form, "Label5"), QStringLiteral("потолок"));
    QCOMPARE(labelText(form, "Label25"), QStringLiteral("порезка"));
    QCOMPARE(labelText(form, "Label26"), QStringLiteral("вкл."));
    // Before a plan is applied the label shows its own name as a placeholder; defaultRoom sees it
    // become "L = 5 м".
    QCOMPARE(labelText(form, "Label8"), QStringLiteral("Label8"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label21"))->pos(), QPoint(256, 200));
    // Making the form does not show it; applying the default room's plan does.
    QVERIFY(!form.isVisible());
}

void TestPlanWindow::defaultRoom() {
    AppContext ctx;
    ctx.workFolder = test::programDir();
    TForm3 form(ctx);
    // The leading colons pick the helper above; inside the class the test slot of the same name
    // hides it.
    const calc::RoomResult r = calc::calculateRoom(::defaultRoom());
    form.applyPlan(r.plan);
    QVERIFY(form.isVisible());

    // The default room.
    QCOMPARE(labelText(form, "Label2"), QStringLiteral("5 м"));
    QCOMPARE(labelText(form, "Label4"), QStringLiteral("4 м"));
    QCOMPARE(labelText(form, "Label7"), QStringLiteral("h = 2,5 м"));
    QCOMPARE(labelText(form, "Label8"), QStringLiteral("L = 5 м"));
    QCOMPARE(labelText(form, "Label9"), QStringLiteral("L = 4 м"));
    QCOMPARE(labelText(form, "Label18"), QStringLiteral("10 см"));
    QCOMPARE(labelText(form, "Label19"), QStringLiteral("5,95 м"));
    QCOMPARE(labelText(form, "Label20"), QStringLiteral("134 шт"));
    QCOMPARE(labelText(form, "Label21"), QStringLiteral("25 шт x3м"));
    QCOMPARE(labelText(form, "Label22"), QStringLiteral("22 шт x3м"));
    QCOMPARE(labelText(form, "Label24"), QStringLiteral("9 шт x4м"));
    QCOMPARE(labelText(form, "Label23"), QStringLiteral("0 шт"));
    QCOMPARE(labelText(form, "Label26"), QStringLiteral("вкл."));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label26"))->toolTip(),
             QStringLiteral("порезка вкл."));

    // The bitmap: 7 green rows at y = 24 … 66, 49 orange joints at x = 66 … 162.
    const QImage &img = form.sketchImage();
    // Rows lie 7 pixels apart, 24 + 6 x 7 = 66, and run from x = 64 to 163. They are green at both
    // ends, so they are painted over the black edges of the ceiling.
    for (int y : {24, 31, 38, 45, 52, 59, 66}) {
        QCOMPARE(img.pixel(64, y), kGreen);
        QCOMPARE(img.pixel(163, y), kGreen);
        QCOMPARE(img.pixel(164, y), kWhite);
    }
    // The pixels just below one row and just above the next are white, so a row is one pixel
    // thick.
    QCOMPARE(img.pixel(65, 25), kWhite);
    QCOMPARE(img.pixel(65, 30), kWhite);
    // Joints stand on every second column, 66 + 48 x 2 = 162, and run upwards from y = 68 to y =
    // 20.
    for (int x = 66; x <= 162; x += 2) {
        QCOMPARE(img.pixel(x, 68), kOrange);
        QCOMPARE(img.pixel(x, 20), kOrange); // over the ceiling's top edge
        QCOMPARE(img.pixel(x, 19), kWhite);  // the end point is not drawn
    }
    // An odd column between two joints, at a height between the rows at 45 and 52.
    QCOMPARE(img.pixel(67, 50), kWhite);
    QCOMPARE(img.pixel(64, 50), kBlack); // the ceiling's left edge
    QCOMPARE(img.pixel(163, 50), kBlack);
    QCOMPARE(img.pixel(164, 50), kWhite);
    // Window and door filled red; the first wall's lines with a window.
    QCOMPARE(img.pixel(100, 135), kRed);
    QCOMPARE(img.pixel(94, 126), kBlack);
    QCOMPARE(img.pixel(210, 140), kRed);
    QCOMPARE(img.pixel(93, 112), kBlack);
    QCOMPARE(img.pixel(70, 116), kBlack);
    QCOMPARE(img.pixel(110, 117), kBlack);
    QCOMPARE(img.pixel(113, 112), kWhite);

    // The same pixels on the window as shown (Image1 at 8, 8), where no label lies.
    const QImage shown = form.grab().toImage();
    // Column 131 is odd and so free of joints, which leaves the row at y = 45 visible; column 100
    // is a joint, and y = 60 lies below the row at 59. The offsets count device pixels, so they
    // hold at a pixel ratio of 1.
    QCOMPARE(shown.pixel(8 + 131, 8 + 45), kGreen);
    QCOMPARE(shown.pixel(8 + 100, 8 + 60), kOrange);
    QCOMPARE(shown.pixel(8 + 100, 8 + 135), kRed);
}

void TestPlanWindow::noOpenings() {
    AppContext ctx;
    ctx.workFolder = test::programDir();
    TForm3 form(ctx);
    calc::RoomInput in = ::defaultRoom();
    in.WindowArea = 0;
    in.DoorArea = 0;
    form.applyPlan(calc::calculateRoom(in).plan);
    const QImage &img = form.sketchImage();
    QCOMPARE(img.pixel(100, 135), kWhite);
    // This point is white in the default room. Without a window the wall is drawn with other
    // lines, and one of them passes here.
    QCOMPARE(img.pixel(113, 112), kBlack);
    QCOMPARE(img.pixel(215, 112), kBlack);
    QCOMPARE(img.pixel(65, 116), kBlack);
}

void TestPlanWindow::otherLanguageKeepsLabels() {
    AppContext ctx;
    ctx.workFolder = test::programDir();
    TForm3 form(ctx);
    calc::RoomInput in = ::defaultRoom();
    in.LanguageCode = QStringLiteral("de");
    in.graphics = false;
    form.applyPlan(calc::calculateRoom(in).plan);
    // With a language that has no labels of its own, some labels are emptied and others keep their
    // placeholder, but the sketch is still drawn.
    QCOMPARE(labelText(form, "Label2"), QString());
    QCOMPARE(labelText(form, "Label21"), QStringLiteral("Label21"));
    QCOMPARE(form.sketchImage().pixel(64, 24), kGreen);
    QVERIFY(!form.isVisible());
}

void TestPlanWindow::addButton() {
    AppContext ctx;
    ctx.workFolder = test::programDir();
    TForm3 form(ctx);
    // The window does not add anything itself here, it asks by a signal, once for each click.
    QSignalSpy spy(&form, &TForm3::addRequested);
    form.findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->click();
    form.findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->click();
    QCOMPARE(spy.count(), 2);
}

void TestPlanWindow::missingPictures() {
    QTemporaryDir empty;
    AppContext ctx;
    ctx.workFolder = empty.path();
    TForm3 form(ctx);
    // Without the pictures the change of language reports failure and the captions stay Russian. A
    // plan can still be applied afterwards.
    QVERIFY(!form.applyLanguage(QStringLiteral("eng")));
    QCOMPARE(labelText(form, "Label5"), QStringLiteral("потолок"));
    form.applyPlan(calc::calculateRoom(::defaultRoom()).plan);
    QCOMPARE(labelText(form, "Label20"), QStringLiteral("134 шт"));
}

void TestPlanWindow::englishCaptions() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("picture"));
    // The content does not matter, so a tiny picture will do, but the names must match exactly:
    // one English name has a hyphen and the other an underscore.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char *name :
         {"picture/sx.jpg", "picture/sx-eng.jpg", "picture/sx11.jpg", "picture/sx11_eng.jpg"})
        QVERIFY(picture.save(QDir(dir.path()).filePath(QString::fromLatin1(name)), "JPG"));
    AppContext ctx;
    ctx.workFolder = dir.path();
    TForm3 form(ctx);
    QVERIFY(form.applyLanguage(QStringLiteral("eng")));
    QCOMPARE(form.windowTitle(), QStringLiteral("Stavex room plan"));
    QCOMPARE(labelText(form, "Label5"), QStringLiteral("ceiling"));
    QCOMPARE(labelText(form, "Label16"), QStringLiteral("cd60:"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label25"))->x(), 225);
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->text(),
             QStringLiteral("add"));
    // Going back to Russian must restore positions as well as texts: Label25 moves from 225 back
    // to 241.
    QVERIFY(form.applyLanguage(QStringLiteral("ru")));
    QCOMPARE(labelText(form, "Label16"), QStringLiteral("стоечный:"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label25"))->x(), 241);
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("Image2"))->pixmap().isNull());
}

void TestPlanWindow::boundedLines() {
    using namespace stavex::drawing;
    const auto lang = i18n::Lang::Ru;
    const QString name = QStringLiteral("x");
    // Cast to int because QCOMPARE wants both sides of the same type, and the expected counts are
    // int literals.
    auto count = [](const Sketch &s) { return static_cast<int>(s.size()); };
    Sketch s;
    // The add functions append to the sketch, so it is cleared between the cases. The number of
    // steps must stay small however large the count is, or a mistyped size would fill the memory.
    addCeilingRows(s, 1e12, lang, name); // rows 0 pixels apart: all on one pixel row
    QCOMPARE(count(s), 1);
    s.clear();
    addCeilingRows(s, 50, lang, name);
    QCOMPARE(count(s), 50);
    s.clear();
    addCeilingRows(s, 1e-300, lang, name); // offset far below the bitmap
    QCOMPARE(count(s), 0);
    s.clear();
    addCeilingRows(s, -3, lang, name); // the first row is drawn even when n < 1
    QCOMPARE(count(s), 1);
    s.clear();
    addBoardJoints(s, 1e15, lang, name);
    QCOMPARE(count(s), 1);
    s.clear();
    addBoardJoints(s, 100, lang, name);
    QCOMPARE(count(s), 100);
    s.clear();
    addBoardJoints(s, -1, lang, name);
    QCOMPARE(count(s), 0);
    // A count of 0 stops with a CalcError instead of giving an empty drawing.
    QVERIFY_THROWS_EXCEPTION(CalcError, addBoardJoints(s, 0, lang, name));
    QVERIFY_THROWS_EXCEPTION(CalcError, addCeilingRows(s, 0, lang, name));
    // The wall sketch's fixed rows: y = 25, 35, 45, 55, 65.
    Sketch wall;
    // The green steps are picked out and their heights listed in drawing order, so a missing,
    // extra or misplaced row fails.
    addWallPlanStart(wall);
    addWallPlanJoints(wall, 39, lang, name);
    QList<int> rows;
    for (const SketchOp &op : wall)
        if (op.color == PlanColor::Green)
            rows << op.y1;
    QCOMPARE(rows, (QList<int>{25, 35, 45, 55, 65}));
}

void TestPlanWindow::sketchAtScreenDensity_data() {
    using namespace stavex::drawing;
    const auto lang = i18n::Lang::Ru;
    const QString in = QStringLiteral("x");
    Sketch room = roomFixedSketch(1.5, 1.6, 2.5);
    addCeilingRows(room, 7, lang, in);
    addBoardJoints(room, 49, lang, in);
    Sketch bare = roomFixedSketch(0, 0, 2.5);
    addCeilingRows(bare, 3, lang, in);
    addBoardJoints(bare, 20, lang, in);
    Sketch ceiling = ceilingFixedSketch();
    addCeilingRows(ceiling, 12, lang, in);
    addBoardJoints(ceiling, 33, lang, in);
    Sketch wall;
    addWallPlanStart(wall);
    addWallPlanJoints(wall, 39, lang, in);
    // A row and a joint outside the ceiling, where no later frame paints them over.
    Sketch outside;
    // Counts below 1 push the first line beyond the ceiling, where it stays visible after later
    // drawings.
    addCeilingRows(outside, 0.3, lang, in);
    addBoardJoints(outside, 0.6, lang, in);

    QTest::addColumn<QList<Sketch>>("sketches");
    QTest::addColumn<QByteArray>("md5");
    // The bytes of the bitmap at one pixel a unit, as it has always been drawn.
    QTest::newRow("room") << QList<Sketch>{room} << QByteArray("67de7cba2f93e9d158aa1573691d4f51");
    QTest::newRow("room without openings")
        << QList<Sketch>{bare} << QByteArray("dcd9d796303e82b06e7458fd7ff79ca0");
    QTest::newRow("ceiling") << QList<Sketch>{ceiling}
                             << QByteArray("900f9e520cb0e1c4d87d25802aa96add");
    QTest::newRow("wall") << QList<Sketch>{wall} << QByteArray("3579f09eb716978afc54b40a4e5960bf");
    // The list is painted in this order into one bitmap, so the result depends on the order and on
    // what each sketch leaves uncovered.
    QTest::newRow("one over another") << QList<Sketch>{room, outside, wall, bare, ceiling}
                                      << QByteArray("1a253f92768d916824d7f4ca87bca59a");
}

void TestPlanWindow::sketchAtScreenDensity() {
    QFETCH(QList<drawing::Sketch>, sketches);
    QFETCH(QByteArray, md5);
    // Hashes the raw pixel memory, so a change of image format alters the sum even if the picture
    // looks the same. The view does not copy the bytes, and the image lives until the call
    // returns.
    const auto md5Of = [](const QImage &image) {
        return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                        QCryptographicHash::Md5)
            .toHex();
    };
    // All three bitmaps get the same sketches in the same order and differ in density alone, so
    // they can be compared with each other.
    drawing::SketchBitmap one;
    drawing::SketchBitmap two(2.0);
    drawing::SketchBitmap threeHalves(1.5);
    for (const drawing::Sketch &sketch : sketches) {
        one.paint(sketch);
        two.paint(sketch);
        threeHalves.paint(sketch);
    }
    QCOMPARE(one.image().size(), QSize(321, 289));
    QCOMPARE(md5Of(one.image()), md5);

    // Twice the density: every unit is 2 x 2 pixels, a line of one unit 2 pixels
    // wide, and nothing blurred.
    QCOMPARE(two.image().size(), QSize(642, 578));
    QCOMPARE(two.image().devicePixelRatio(), 2.0);
    // Fast transformation takes the nearest pixel and mixes no colours, so each pixel becomes a
    // plain block of 2 x 2.
    QImage doubled = one.image().scaled(642, 578, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    doubled.setDevicePixelRatio(2.0);
    QVERIFY(two.image() == doubled);
    // 321 x 1.5 = 481.5 and 289 x 1.5 = 433.5, taken to the next whole pixel so that the edge is
    // not cut off.
    QCOMPARE(threeHalves.image().size(), QSize(482, 434));
    QCOMPARE(threeHalves.image().devicePixelRatio(), 1.5);

    // On a screen of another density the bitmap is drawn again from what stays of
    // the steps: the same pixels as drawn there from the start.
    QVERIFY(one.setRatio(2.0));
    QVERIFY(one.image() == two.image());
    QVERIFY(one.setRatio(1.5));
    QVERIFY(one.image() == threeHalves.image());
    // Back at 1.0 the bytes are the first ones again, which scaling the picture down from 1.5
    // could not promise.
    QVERIFY(one.setRatio(1.0));
    QCOMPARE(md5Of(one.image()), md5);
    // Setting the ratio it already has returns false: nothing was redrawn.
    QVERIFY(!one.setRatio(1.0));

    // The same calculations again paint over their own steps: what is kept stays
    // as it was.
    const qsizetype kept = one.kept().size();
    for (int i = 0; i < 3; ++i) {
        for (const drawing::Sketch &sketch : sketches)
            one.paint(sketch);
    }
    QCOMPARE(one.kept().size(), kept);
    QCOMPARE(md5Of(one.image()), md5);
}

void TestPlanWindow::stopKeepsWhatWasDrawnBefore_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("height");
    // A board width of 0 stops the room at its joints; the wall draws its joints
    // from the board width the last calculation left, here the typed 0.
    QTest::newRow("room") << "AdvGlowButton5" << QList<int>{24, 31, 38, 45, 52, 59, 66}
                          << "h = 2,5 м";
    QTest::newRow("wall") << "AdvGlowButton8" << QList<int>{25, 35, 45, 55, 65} << "h = 2,6 м";
}

void TestPlanWindow::stopKeepsWhatWasDrawnBefore() {
    QFETCH(QString, button);
    QFETCH(QList<int>, rows);
    QFETCH(QString, height);
    test::isolateUserStore();
    // Declared before the run, so the folder is removed after the program that works in it has
    // ended.
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm3 &plan = *run->form3();
    // Read before the click, as the test expects this very text to be there afterwards.
    const QString cuttingBefore = labelText(plan, "Label26");
    run->form1()->findChild<QLineEdit *>(QStringLiteral("Edit6"))->setText(QStringLiteral("0"));
    // Set up before the click, because the message box comes up while the click is still being
    // handled.
    test::BoxRecorder boxes;
    run->form1()->findChild<QPushButton *>(button)->click();
    QCOMPARE(boxes.texts().size(), 1); // the zero divisor

    const QImage &img = plan.sketchImage();
    for (int y : rows)
        QCOMPARE(img.pixel(100, y), kGreen);
    // In a complete room drawing the joint at x = 100 begins at this very point and makes it
    // orange.
    QCOMPARE(img.pixel(100, 68), kWhite); // no joints
    QCOMPARE(labelText(plan, "Label7"), height);
    QCOMPARE(labelText(plan, "Label26"), cuttingBefore); // the mark comes after the joints
}

// The tests make widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(TestPlanWindow)
#include "tst_planwindow.moc"
