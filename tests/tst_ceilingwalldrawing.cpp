/*
 * Paints ceilings and walls into an off-screen image and checks single pixels, colour positions
 * and texts. The two example states supply the sizes, render takes the surface from the layout and
 * the painter from DrawingMode, and the helpers search the image. Expected positions follow from
 * 100 pixels per metre with the panel's corner at 50, so a wall 2.5 m high ends at y = 300.
 * Painting also rounds a board quantity inside the state, so a state is not the same before and
 * after render.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "drawing/canvas.h"
#include "drawing/ceilingwalldrawing.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "drawingchecks.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

#include <vector>

using namespace stavex;
using namespace stavex::drawing;
using namespace stavex::test;

namespace {

// A ceiling 4 x 3 m, boards 5.95 m x 10 cm, battens 0.7 m.
SharedState exampleCeiling() {
    SharedState s;
    s.DrawingMode = 2;
    s.CeilingLength = 4.0;
    s.CeilingWidth = 3.0;
    s.CeilingStripLength = 5.95;
    s.CeilingStripWidth = 0.1;
    s.RoomStripLength = 5.95;
    s.RoomStripWidth = 0.1;
    s.CeilingBattenStep = 0.7;
    s.CeilingBattenStepIndex = 3;
    // 30.456 and, below, 4.6666 have more decimals than the drawing prints, which makes the
    // rounding to 30,46 and 4,67 visible in ceilingPanel.
    s.StripQuantities = {30.456, 30.456, 30.456, 7};
    s.CeilingCd60x4Count = 3;
    s.CeilingCd60x3Count = 1;
    s.CeilingUd27x3Count = 4.6666;
    s.CeilingHangerCount = 10;
    s.CeilingScrew9Count = 200;
    return s;
}

// A wall 3 m long and 2.5 m high, supports every 1.5 m, battens 0.5 m.
SharedState exampleWall() {
    SharedState s;
    s.DrawingMode = 3;
    s.WallLength = 3.0;
    s.WallHeight = 2.5;
    s.WallStripLength = 5.95;
    s.WallStripWidth = 0.1;
    s.RoomStripLength = 5.95;
    s.RoomStripWidth = 0.1;
    s.WallSupportSpacing = 1.5;
    s.WallBattenStep = 0.5;
    s.WallBattenStepIndex = 1;
    s.StripQuantities = {8.004, 8.004, 8.004, 5};
    s.ClampQuantities = {160, 160, 160};
    s.WallCd60x4Count = 1;
    s.WallCd60x3Count = 2;
    s.WallUd27x3Count = 3.3333;
    // The half shows the rounding rule: wallColumn expects 6, not 7.
    s.WallHangerCount = 6.5;
    return s;
}

// The state is not const because painting stores a rounded quantity in it. DrawingMode must be set
// to a mode that has a layout, since the layout is dereferenced at once; a mode other than 2 is
// painted as a wall.
QImage render(SharedState &s) {
    QImage image = makeSurface(activationLayout(s)->image1, i18n::Lang::Ru);
    if (s.DrawingMode == 2)
        drawCeiling(s, image);
    else
        drawWall(s, image);
    return image;
}

// Rows of a column of pixels that have the colour.
std::vector<int> rowsOf(const QImage &img, int x, const QColor &color) {
    std::vector<int> hits;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) == color.rgb())
            hits.push_back(y);
    return hits;
}

// Colours are compared exactly, here and in rowsOf, so a blended edge pixel does not count, nor
// does one that was painted over later. Tests use the latter to check the painting order.
int countInRow(const QImage &img, int y, const QColor &color) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, y) == color.rgb() ? 1 : 0;
    return n;
}

} // namespace

class TestCeilingWallDrawing : public QObject {
    Q_OBJECT
private slots:
    void ceilingBattens_data();
    void ceilingBattens();
    void ceilingPanel();
    void ceilingAreaRows();
    void wallSupports();
    void wallColumn();
    void wallOptionalRows();
    void splices();
    void zeroBoardSize_data();
    void zeroBoardSize();
    void bounded_data();
    void bounded();
};

// A step of 0.7 m gives rows at 50 + 70 k: 120, 190, 260 and 330; the next, 400, would lie below
// the bottom edge at 350. A row exactly on that edge is still painted, as with 0.5 m. An unknown
// index paints no battens, even with a valid step.
void TestCeilingWallDrawing::ceilingBattens_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("index");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::newRow("0.7 m") << 0.7 << 3.0 << std::vector<int>{120, 190, 260, 330};
    // 0.6 m is counted by 55 px: 5 rows, the last on the bottom edge.
    QTest::newRow("0.6 m") << 0.6 << 2.0 << std::vector<int>{110, 170, 230, 290, 350};
    QTest::newRow("1.0 m") << 1.0 << 4.0 << std::vector<int>{150, 250, 350};
    QTest::newRow("0.5 m") << 0.5 << 1.0 << std::vector<int>{100, 150, 200, 250, 300, 350};
    QTest::newRow("unknown index") << 0.7 << 7.0 << std::vector<int>{};
}

void TestCeilingWallDrawing::ceilingBattens() {
    QFETCH(double, step);
    QFETCH(double, index);
    QFETCH(std::vector<int>, rows);
    SharedState s = exampleCeiling();
    s.CeilingBattenStep = step;
    s.CeilingBattenStepIndex = index;
    // Column 55 runs through the middle of the first board, between the outline at 50 and the
    // first joint at 60, so frame-coloured pixels there belong to battens.
    QCOMPARE(rowsOf(render(s), 55, frameColor()), rows);
}

void TestCeilingWallDrawing::ceilingPanel() {
    SharedState s = exampleCeiling();
    const QImage img = render(s);
    QCOMPARE(img.size(), QSize(640, 475));
    // 400 / 10 pixels make 40 boards with 39 joints between them. Row 95 lies above the first
    // batten at 120, so no joint is hidden.
    QCOMPARE(countInRow(img, 95, jointColor()), 39);
    QVERIFY(rowsOf(img, 55, spliceColor()).empty());
    QCOMPARE(img.pixel(49, 49), QColor(Qt::black).rgb());
    // Board-width label, title, height text and the column; no area below 3.2 m.
    QCOMPARE(img.pixel(30, 74), QColor(Qt::black).rgb());
    QVERIFY(showsText(img, 55, 60, QStringLiteral("10 см")));
    QVERIFY(showsText(img, 200, 10, QStringLiteral("потолок 4 м")));
    QVERIFY(showsText(img, 510, 65, QStringLiteral("обшивки 0,1 x 5,95 м")));
    QVERIFY(showsText(img, 510, 80, QStringLiteral("30,46 полос")));
    // Painting writes the rounded figure back to the quantity it shows, while the next element
    // keeps its 30.456.
    QCOMPARE(s.StripQuantities[0], 30.46);
    QCOMPARE(s.StripQuantities[1], 30.456);
    QVERIFY(showsText(img, 510, 230, QStringLiteral("4,67 шт")));
    QVERIFY(showsText(img, 510, 330, QStringLiteral("200 шт")));
    // The rectangle covers y = 350, 365 and 380, where ceilingAreaRows finds the area text for a
    // width of 3.2 m.
    QVERIFY(blank(img, QRect(510, 350, 130, 45)));
    QVERIFY(showsText(img, 50, 400,
                      QStringLiteral("Внимание! если нужно пустить полосы вдоль длинной стены")));
}

// At a width of 3.2 m the area rows appear, with 4 x 3.2 = 12.8. A nail count above zero takes
// over the rows that show the 200 screws in ceilingPanel. render passes Russian to makeSurface
// even here, so the English texts come from LanguageCode in the state.
void TestCeilingWallDrawing::ceilingAreaRows() {
    SharedState s = exampleCeiling();
    s.CeilingWidth = 3.2;
    s.CeilingNailCount = 300;
    s.LanguageCode = QStringLiteral("eng");
    const QImage img = render(s);
    QVERIFY(showsText(img, 510, 350, QStringLiteral("ceiling")));
    QVERIFY(showsText(img, 510, 365, QStringLiteral("area:")));
    QVERIFY(showsText(img, 510, 380, QStringLiteral("12,8 sq m")));
    QVERIFY(showsText(img, 510, 300, QStringLiteral("nails")));
    QVERIFY(showsText(img, 510, 315, QStringLiteral("for wall paneling:")));
    QVERIFY(showsText(img, 510, 330, QStringLiteral("300 pcs")));
    // The hint moves down with the ceiling: y = 420 and 435.
    QVERIFY(
        showsText(img, 50, 420,
                  QStringLiteral("If you want to place the wall paneling along the long walls")));
    QVERIFY(showsText(img, 50, 435,
                      QStringLiteral("then swap the length and width of the ceiling when you "
                                     "enter!")));
}

void TestCeilingWallDrawing::wallSupports() {
    SharedState s = exampleWall();
    const QImage img = render(s);
    QCOMPARE(img.size(), QSize(540, 425));
    // Supports at x = 200 and 350 (on the right edge), each with 5 fixing marks.
    QCOMPARE(img.pixel(200, 75), frameColor().rgb());
    QCOMPARE(img.pixel(350, 75), frameColor().rgb());
    QCOMPARE(img.pixel(349, 75), QColor(Qt::black).rgb());
    QCOMPARE(countInRow(img, 75, jointColor()), 28); // 29 joints, one under the support
    for (int x : {198, 202, 348}) {
        // Battens every 0.5 m lie over the marks from y = 80 on; marks at 100..300.
        std::vector<int> marks = rowsOf(img, x, fixingColor());
        QCOMPARE(marks, (std::vector<int>{100, 150, 200, 250, 300}));
    }
    // Marks reach two pixels to the side of a support, 198 and 202 around 200; one pixel further
    // out there must be none.
    QVERIFY(rowsOf(img, 197, fixingColor()).empty());
    // Battens: Q / 50 = 5 rows at Round(50 k + 30).
    QCOMPARE(rowsOf(img, 55, frameColor()), (std::vector<int>{80, 130, 180, 230, 280}));
    // The 2-pixel outline starts at x = 50 here.
    QCOMPARE(img.pixel(49, 49), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(50, 49), QColor(Qt::black).rgb());
    // The title starts at x = Round((P + 50) / 2 - 50) = 125.
    QVERIFY(showsText(img, 125, 10, QStringLiteral("вагонка стена 3 м")));
    QVERIFY(blank(img, QRect(60, 10, 65, 9)));
}

void TestCeilingWallDrawing::wallColumn() {
    // 4 m long, so that the splice note (drawn last) leaves the column whole.
    SharedState s = exampleWall();
    s.WallLength = 4.0;
    const QImage img = render(s);
    const int x = 510; // Round(P + 60) + 50
    QVERIFY(showsText(img, x, 50, QStringLiteral("полос для")));
    QVERIFY(showsText(img, x, 80, QStringLiteral("8 полос")));
    QCOMPARE(s.StripQuantities[0], 8.0);
    QVERIFY(showsText(img, x, 215, QStringLiteral("ud27 3м:")));
    QVERIFY(showsText(img, x, 230, QStringLiteral("3,33 шт")));
    QVERIFY(showsText(img, x, 280, QStringLiteral("6 шт"))); // 6.5 rounds to even
    // Without nails the screw rows show the clamp screws.
    QVERIFY(showsText(img, x, 300, QStringLiteral("саморез")));
    QVERIFY(showsText(img, x, 330, QStringLiteral("160 шт")));
    QVERIFY(showsText(img, 50, 320,
                      QStringLiteral("Внимание! если длина вагонки меньше высоты помещения, "
                                     "то место стыка")));
    QVERIFY(showsText(img, 50, 335, QStringLiteral("будет показано красной линией!")));
}

// A count of zero removes its rows, label included, instead of printing 0: the blank area spans y
// = 200 to 242, where wallColumn finds the ud27 text and 3,33. The 90 nails replace the 160 clamp
// screws at the bottom of the column.
void TestCeilingWallDrawing::wallOptionalRows() {
    SharedState s = exampleWall();
    s.WallLength = 4.0;
    s.WallUd27x3Count = 0;
    s.WallNailCount = 90;
    const QImage img = render(s);
    QVERIFY(blank(img, QRect(510, 200, 130, 43)));
    QVERIFY(showsText(img, 510, 300, QStringLiteral("гвозди")));
    QVERIFY(showsText(img, 510, 315, QStringLiteral("для вагонки:")));
    QVERIFY(showsText(img, 510, 330, QStringLiteral("90 шт")));
}

// A 2.4 m board ends at 50 + 240 = 290 on the 2.5 m wall, while a board of exactly 2.5 m needs no
// splice. On the ceiling, 1.4 m boards meet at 190 and 330. Those are also batten rows for 0.7 m,
// so the splice must be painted over the battens.
void TestCeilingWallDrawing::splices() {
    SharedState wall = exampleWall();
    wall.WallStripLength = 2.4;
    QCOMPARE(rowsOf(render(wall), 65, spliceColor()), std::vector<int>{290});
    wall.WallStripLength = 2.5;
    QVERIFY(rowsOf(render(wall), 65, spliceColor()).empty());
    SharedState ceiling = exampleCeiling();
    ceiling.CeilingStripLength = 1.4;
    QCOMPARE(rowsOf(render(ceiling), 65, spliceColor()), (std::vector<int>{190, 330}));
}

void TestCeilingWallDrawing::zeroBoardSize_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("width");
    QTest::newRow("ceiling board width") << 2 << true;
    QTest::newRow("ceiling board length") << 2 << false;
    QTest::newRow("wall board width") << 3 << true;
    QTest::newRow("wall board length") << 3 << false;
}

// The state is usable apart from the one field set to 0, so the error can be traced to it. The
// blank image shows that the size is checked before the first stroke and not halfway through the
// drawing.
void TestCeilingWallDrawing::zeroBoardSize() {
    QFETCH(int, mode);
    QFETCH(bool, width);
    SharedState s = mode == 2 ? exampleCeiling() : exampleWall();
    if (mode == 2)
        (width ? s.CeilingStripWidth : s.CeilingStripLength) = 0;
    else
        (width ? s.WallStripWidth : s.WallStripLength) = 0;
    QImage img = makeSurface(QSize(300, 300), i18n::Lang::Ru);
    QVERIFY_THROWS_EXCEPTION(CalcError, mode == 2 ? drawCeiling(s, img) : drawWall(s, img));
    QVERIFY(blank(img, img.rect()));
}

// Boards of 0.0001 m are 0.01 pixel wide: 40000 of them fill 4 m, ten million fill 1000 m. In the
// last row size / board exceeds the range of double and becomes infinite, so a loop over the plain
// board count would not end in time.
void TestCeilingWallDrawing::bounded_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("board");
    QTest::newRow("ceiling 1000 m") << 2 << 1000.0 << 0.1;
    QTest::newRow("ceiling tiny boards") << 2 << 4.0 << 0.0001;
    QTest::newRow("wall 1000 m, tiny boards") << 3 << 1000.0 << 0.0001;
    QTest::newRow("wall absurd") << 3 << 1e300 << 1e-300;
}

void TestCeilingWallDrawing::bounded() {
    QFETCH(int, mode);
    QFETCH(double, size);
    QFETCH(double, board);
    SharedState s = mode == 2 ? exampleCeiling() : exampleWall();
    s.CeilingLength = s.CeilingWidth = s.WallLength = s.WallHeight = size;
    s.CeilingStripWidth = s.WallStripWidth = board;
    s.CeilingStripLength = s.WallStripLength = board;
    // The surface has a fixed size here, because 1000 m at 100 pixels per metre would span 100000
    // pixels.
    QImage img = makeSurface(QSize(800, 600), i18n::Lang::Ru);
    QElapsedTimer timer;
    timer.start();
    mode == 2 ? drawCeiling(s, img) : drawWall(s, img);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(std::isfinite(s.StripQuantities[0]));
}

// Painting text into a QImage needs Qt's fonts and therefore a GUI application object, which the
// guiless main does not create.
QTEST_MAIN(TestCeilingWallDrawing)
#include "tst_ceilingwalldrawing.moc"
