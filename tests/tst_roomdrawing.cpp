#include "base/errors.h"
#include "base/sharedstate.h"
#include "drawing/canvas.h"
#include "drawing/drawingrules.h"
#include "drawing/drawingsizes.h"
#include "drawing/roomdrawing.h"
#include "drawingchecks.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

#include <vector>

using namespace stavex;
using namespace stavex::drawing;
using namespace stavex::test;

namespace {

// The room of the worked example: 4 x 3 x 2.5 m, boards 5.95 m x 10 cm, supports
// every 3 m, battens 0.7 m, no window or door picture.
SharedState exampleRoom() {
    SharedState s;
    s.DrawingMode = 1;
    s.RoomLength = 4.0;
    s.RoomWidth = 3.0;
    s.RoomHeight = 2.5;
    s.WindowArea = 0;
    s.DoorArea = 0;
    s.RoomStripLength = 5.95;
    s.RoomStripWidth = 0.1;
    s.RoomSupportSpacing = 3.0;
    s.RoomBattenStep = 0.7;
    s.RoomBattenStepIndex = 3;
    s.RoomCeilingStripCount = 41.456;
    s.CeilingCd60x4Count = 3;
    s.CeilingCd60x3Count = 2;
    s.CeilingUd27x3Count = 4.666666;
    s.CeilingHangerCount = 12;
    s.CeilingScrew9Count = 250;
    s.LongWallStripCount = 13.335;
    s.WallCd60x4Count = 2;
    s.WallCd60x3Count = 4;
    s.WallUd27x3Count = 5.5;
    s.WallHangerCount = 8.5;
    s.WallScrew9Count = 120;
    s.ShortWallStripCount = 10.004;
    s.ShortWallCd60x4Count = 1;
    s.ShortWallCd60x3Count = 2;
    s.ShortWallUd27x3Count = 3.3;
    s.ShortWallHangerCount = 6;
    s.ShortWallScrew9Count = 90;
    return s;
}

struct Rendered {
    QImage image1;
    QImage image3;
};

// Renders onto fresh surfaces of the window's activation sizes.
Rendered render(SharedState &s, const RoomPictures &pictures = {}) {
    const auto layout = activationLayout(s);
    Rendered r{makeSurface(layout->image1, i18n::Lang::Ru),
               makeSurface(*layout->image3, i18n::Lang::Ru)};
    drawRoom(s, r.image1, r.image3, pictures);
    return r;
}

QRgb rgb(const QColor &c) {
    return c.rgb();
}

// Positions along a row (or a column) whose pixel has one of the colours.
std::vector<int> along(const QImage &img, bool row, int at, std::initializer_list<QColor> colors) {
    std::vector<int> hits;
    const int n = row ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        const QRgb p = row ? img.pixel(i, at) : img.pixel(at, i);
        for (const QColor &c : colors)
            if (p == rgb(c)) {
                hits.push_back(i);
                break;
            }
    }
    return hits;
}

std::vector<int> range(int from, int to, int step) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step)
        v.push_back(i);
    return v;
}

} // namespace

class TestRoomDrawing : public QObject {
    Q_OBJECT
private slots:
    void countRules_data();
    void countRules();
    void numbers_data();
    void numbers();
    void exampleCeilingPanel();
    void exampleLongWall();
    void exampleShortWall();
    void splices_data();
    void splices();
    void labelColumns();
    void optionalRows();
    void zeroWidthRoom();
    void otherLanguageDrawsNoLabels();
    void pictures();
    void zeroBoardSizeStopsBeforeDrawing();
    void hugeInputsStayBounded_data();
    void hugeInputsStayBounded();
};

void TestRoomDrawing::countRules_data() {
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("boardMetres");
    QTest::addColumn<int>("ruleA");
    QTest::newRow("4 m by 10 cm boards: no joint on the far edge") << 400.0 << 0.1 << 39;
    QTest::newRow("3 m by 10 cm") << 300.0 << 0.1 << 29;
    QTest::newRow("board as long as the wall") << 250.0 << 2.5 << 0;
    QTest::newRow("board shorter than the wall") << 250.0 << 2.4 << 1;
    QTest::newRow("board longer than the wall") << 250.0 << 5.95 << 0;
    QTest::newRow("battens every 0.5 m over 3 m") << 300.0 << 0.5 << 5;
    QTest::newRow("empty span") << 0.0 << 0.1 << -1;
}

void TestRoomDrawing::countRules() {
    QFETCH(double, span);
    QFETCH(double, boardMetres);
    QFETCH(int, ruleA);
    QCOMPARE(static_cast<int>(countRuleA(span, kPixelsPerMetre * boardMetres)), ruleA);
}

void TestRoomDrawing::numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal comma") << 2.5 << "2,5";
    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("negative") << -3.25 << "-3,25";
    QTest::newRow("15 digits hide binary noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("tiny") << 1.5e-7 << "1,5E-7";
    QTest::newRow("huge") << 1e15 << "1E15";
    QTest::newRow("small plain") << 0.00005 << "0,00005";
}

void TestRoomDrawing::numbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value), text);
    // Hundredths are rounded halves to even; whole values stay.
    QCOMPARE(roundToHundredths(0.125), 0.12);
    QCOMPARE(roundToHundredths(0.375), 0.38);
    QCOMPARE(roundToHundredths(41.456), 41.46);
    QCOMPARE(pixel(2.5L), 2);
    QCOMPARE(pixel(3.5L), 4);
}

void TestRoomDrawing::exampleCeilingPanel() {
    SharedState s = exampleRoom();
    const Rendered r = render(s);
    QCOMPARE(r.image1.size(), QSize(640, 690));
    QCOMPARE(r.image3.size(), QSize(640, 425));
    // 39 joints 10 px apart, between the outline's left and right edges (the
    // board-width label covers their tops).
    QCOMPARE(along(r.image1, true, 95, {jointColor()}), range(60, 440, 10));
    // Battens every 0.5 m whatever the batten step says: 5 of them.
    QCOMPARE(along(r.image1, false, 55, {frameColor()}),
             (std::vector<int>{100, 150, 200, 250, 300, 450, 520, 590}));
    QVERIFY(along(r.image1, false, 55, {spliceColor()}).empty());
    // The 2-pixel outline, its top edge from x = 49.
    QCOMPARE(r.image1.pixel(49, 49), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(205, 349), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(449, 210), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(205, 52), qRgb(255, 255, 255));
    // Dimension lines: top at y = 26 with ticks, side at x = Round(P + 75).
    QCOMPARE(r.image1.pixel(200, 26), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(50, 20), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(450, 20), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(475, 200), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(480, 50), rgb(Qt::black));
    // Board-width label line from x = 27 to 110 at y = 74.
    QCOMPARE(r.image1.pixel(30, 74), rgb(Qt::black));
    QVERIFY(showsText(r.image1, 55, 61, QStringLiteral("10 см")));
    QVERIFY(showsText(r.image1, 200, 10, QStringLiteral("потолок 4 м")));
}

void TestRoomDrawing::exampleLongWall() {
    SharedState s = exampleRoom();
    const Rendered r = render(s);
    // y0 = 350: the panel from y = 400 to 650. The support at x = 350 hides the
    // 30th joint; together they are the 39 lines.
    QCOMPARE(along(r.image1, true, 425, {jointColor(), frameColor()}), range(60, 440, 10));
    QCOMPARE(r.image1.pixel(350, 425), rgb(frameColor()));
    QCOMPARE(r.image1.pixel(350, 649), rgb(frameColor()));
    // Fixing marks from 2 px left to 2 px right of the support, the last on the bottom edge.
    // The first is covered by the batten drawn after it.
    QCOMPARE(along(r.image1, false, 348, {fixingColor()}), range(500, 650, 50));
    QCOMPARE(along(r.image1, false, 352, {fixingColor()}), range(500, 650, 50));
    QCOMPARE(r.image1.pixel(352, 450), rgb(frameColor()));
    QVERIFY(along(r.image1, false, 347, {fixingColor()}).empty());
    QCOMPARE(r.image1.pixel(205, 650), rgb(Qt::black));
    // The ceiling's top dimension line is drawn again after the wall.
    QCOMPARE(r.image1.pixel(300, 26), rgb(Qt::black));
    QVERIFY(showsText(r.image1, 200, 360, QStringLiteral("длинная стена 4 м")));
}

void TestRoomDrawing::exampleShortWall() {
    SharedState s = exampleRoom();
    const Rendered r = render(s);
    QCOMPARE(along(r.image3, true, 75, {jointColor()}), range(60, 340, 10));
    // The support falls on the right edge and covers the outline's inner column.
    QCOMPARE(r.image3.pixel(350, 210), rgb(frameColor()));
    QCOMPARE(r.image3.pixel(349, 210), rgb(Qt::black));
    // Marks at 100..300; the batten at 100 is drawn over the first.
    QCOMPARE(along(r.image3, false, 348, {fixingColor()}), range(150, 300, 50));
    QCOMPARE(along(r.image3, false, 55, {frameColor()}), (std::vector<int>{100, 170, 240}));
    QVERIFY(showsText(r.image3, 150, 10, QStringLiteral("короткая стена 3 м")));
    QVERIFY(showsText(r.image3, 50, 350,
                      QStringLiteral("Внимание! если длина вагонки меньше высоты помещения, "
                                     "то место стыка")));
    QVERIFY(showsText(r.image3, 50, 365, QStringLiteral("будет показано красной линией!")));
}

void TestRoomDrawing::splices_data() {
    QTest::addColumn<double>("boardLength");
    QTest::addColumn<std::vector<int>>("wallRows");
    QTest::newRow("2.4 m boards on a 2.5 m wall") << 2.4 << std::vector<int>{290};
    QTest::newRow("2.5 m boards: the split falls on the edge") << 2.5 << std::vector<int>{};
    QTest::newRow("1 m boards") << 1.0 << std::vector<int>{150, 250};
}

void TestRoomDrawing::splices() {
    QFETCH(double, boardLength);
    QFETCH(std::vector<int>, wallRows);
    SharedState s = exampleRoom();
    s.RoomStripLength = boardLength;
    const Rendered r = render(s);
    std::vector<int> longWall;
    for (int y : wallRows)
        longWall.push_back(350 + y);
    QCOMPARE(along(r.image3, false, 55, {spliceColor()}), wallRows);
    // On Image1 the ceiling (3 m across) has its own splices above y = 350.
    std::vector<int> below;
    for (int y : along(r.image1, false, 55, {spliceColor()}))
        if (y > 350)
            below.push_back(y);
    QCOMPARE(below, longWall);
}

void TestRoomDrawing::labelColumns() {
    SharedState s = exampleRoom();
    const Rendered r = render(s);
    // Strip counts are written back rounded to hundredths.
    QCOMPARE(s.RoomCeilingStripCount, 41.46);
    QCOMPARE(s.LongWallStripCount, 13.34);
    QCOMPARE(s.ShortWallStripCount, 10.0);
    const int x = 510; // Round(P + 60) + 50
    QVERIFY(showsText(r.image1, x, 50, QStringLiteral("полос для")));
    QVERIFY(showsText(r.image1, x, 65, QStringLiteral("обшивки 0,1 x 5,95 м")));
    QVERIFY(showsText(r.image1, x, 80, QStringLiteral("41,46 полос")));
    QVERIFY(showsText(r.image1, x, 130, QStringLiteral("3 шт")));
    QVERIFY(showsText(r.image1, x, 230, QStringLiteral("4,67 шт")));
    QVERIFY(showsText(r.image1, x, 250, QStringLiteral("подвес")));
    QVERIFY(showsText(r.image1, x, 265, QStringLiteral("es:")));
    QVERIFY(showsText(r.image1, x, 300, QStringLiteral("саморез")));
    QVERIFY(showsText(r.image1, x, 330, QStringLiteral("250 шт")));
    // Long wall column at y0 = 350; hangers rounded to a whole number (8.5 -> 8).
    QVERIFY(showsText(r.image1, x, 410, QStringLiteral("13,34 полос")));
    QVERIFY(showsText(r.image1, x, 545, QStringLiteral("ud27 3м:")));
    QVERIFY(showsText(r.image1, x, 560, QStringLiteral("5,5 шт")));
    QVERIFY(showsText(r.image1, x, 610, QStringLiteral("8 шт")));
    // Short wall column on Image3 at x = Round(Qc + 60) + 50.
    QVERIFY(showsText(r.image3, 410, 60, QStringLiteral("10 полос")));
    QVERIFY(showsText(r.image3, 410, 210, QStringLiteral("3,3 шт")));

    SharedState e = exampleRoom();
    e.LanguageCode = QStringLiteral("eng");
    const Rendered en = render(e);
    QVERIFY(showsText(en.image1, x, 50, QStringLiteral("strip's for")));
    QVERIFY(showsText(en.image1, x, 65, QStringLiteral("sheathing 0,1 x 5,95 m")));
    QVERIFY(showsText(en.image1, x, 250, QStringLiteral("brackets")));
    QVERIFY(showsText(en.image1, 200, 360, QStringLiteral("long wall 4 m")));
    QVERIFY(showsText(en.image3, 50, 365, QStringLiteral("will be shown in red!")));
}

void TestRoomDrawing::optionalRows() {
    // Width 3.2 shows the ceiling area; the long wall then starts at y0 = 370.
    SharedState wide = exampleRoom();
    wide.RoomWidth = 3.2;
    wide.WallNailCount = 40;
    const Rendered w = render(wide);
    QVERIFY(showsText(w.image1, 510, 350, QStringLiteral("потолок")));
    QVERIFY(showsText(w.image1, 510, 365, QStringLiteral("площадь:")));
    QVERIFY(showsText(w.image1, 510, 380, QStringLiteral("12,8 м кв")));
    // A nail count shows the nail rows instead of the screw rows.
    QVERIFY(showsText(w.image1, 510, 370 + 280, QStringLiteral("гвозди")));
    QVERIFY(showsText(w.image1, 510, 370 + 295, QStringLiteral("для вагонки:")));
    QVERIFY(showsText(w.image1, 510, 370 + 310, QStringLiteral("40 шт")));

    // Width 3: no area rows; no UD27 on the walls leaves their rows empty.
    SharedState narrow = exampleRoom();
    narrow.WallUd27x3Count = 0;
    narrow.ShortWallUd27x3Count = 0;
    const Rendered n = render(narrow);
    QVERIFY(blank(n.image1, QRect(510, 350, 130, 29)));
    QVERIFY(blank(n.image1, QRect(510, 350 + 180, 130, 43)));
    QVERIFY(blank(n.image3, QRect(410, 180, 130, 43)));
    QVERIFY(showsText(n.image1, 510, 350 + 230, QStringLiteral("подвес")));
}

void TestRoomDrawing::zeroWidthRoom() {
    SharedState s = exampleRoom();
    s.RoomWidth = 0;
    const Rendered r = render(s);
    // No ceiling outline or labels, but its top dimension line and the board-width
    // label; the long wall starts at y0 = 50 (its top edge at y = 100).
    QCOMPARE(r.image1.pixel(200, 50), qRgb(255, 255, 255));
    QCOMPARE(r.image1.pixel(200, 26), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(100, 74), rgb(Qt::black));
    QVERIFY(showsText(r.image1, 55, 61, QStringLiteral("10 см")));
    QVERIFY(blank(r.image1, QRect(510, 50, 130, 29)));
    QCOMPARE(r.image1.pixel(205, 100), rgb(Qt::black));
    QCOMPARE(r.image1.pixel(205, 350), rgb(Qt::black));
    QCOMPARE(s.RoomCeilingStripCount, 41.456);
    // The short wall is 0 wide: no outline, no column.
    QVERIFY(blank(r.image3, QRect(0, 0, 640, 425)));
}

void TestRoomDrawing::otherLanguageDrawsNoLabels() {
    SharedState s = exampleRoom();
    s.LanguageCode = QStringLiteral("de");
    const Rendered r = render(s);
    QVERIFY(blank(r.image1, QRect(500, 40, 140, 640)));
    QVERIFY(blank(r.image1, QRect(150, 5, 200, 19)));
    // The lines are drawn all the same.
    QCOMPARE(along(r.image1, true, 75, {jointColor()}).size(), std::size_t(39));
}

void TestRoomDrawing::pictures() {
    QImage window(20, 10, QImage::Format_RGB32);
    window.fill(Qt::blue);
    QImage door(15, 30, QImage::Format_RGB32);
    door.fill(Qt::magenta);
    SharedState s = exampleRoom();
    s.WindowArea = 2;
    s.DoorArea = 2;
    const Rendered r = render(s, {window, door});
    // Window at (Round(P / 2 + 50 - 105), y0 + Round(Qw / 2 + 4)) = (145, 479).
    QCOMPARE(r.image1.pixel(145, 479), qRgb(0, 0, 255));
    QCOMPARE(r.image1.pixel(144, 479), qRgb(255, 255, 255));
    // Door at (Round(Qc - 65), Round(Qw - 130)) = (235, 120).
    QCOMPARE(r.image3.pixel(235, 120), qRgb(255, 0, 255));
    QCOMPARE(r.image3.pixel(235, 119), qRgb(255, 255, 255));

    SharedState none = exampleRoom();
    const Rendered n = render(none, {window, door});
    QCOMPARE(n.image1.pixel(146, 480), qRgb(255, 255, 255));
}

void TestRoomDrawing::zeroBoardSizeStopsBeforeDrawing() {
    for (int which = 0; which < 2; ++which) {
        SharedState s = exampleRoom();
        (which == 0 ? s.RoomStripWidth : s.RoomStripLength) = 0;
        QImage a = makeSurface(QSize(640, 690), i18n::Lang::Ru);
        QImage b = makeSurface(QSize(640, 425), i18n::Lang::Ru);
        QVERIFY_THROWS_EXCEPTION(CalcError, drawRoom(s, a, b, {}));
        QVERIFY(blank(a, a.rect()));
        QCOMPARE(s.RoomCeilingStripCount, 41.456);
    }
}

void TestRoomDrawing::hugeInputsStayBounded_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("boardWidth");
    QTest::addColumn<double>("boardLength");
    QTest::newRow("1000 x 1000 m room") << 1000.0 << 0.1 << 5.95;
    QTest::newRow("0.0001 m boards") << 4.0 << 0.0001 << 5.95;
    QTest::newRow("both") << 1000.0 << 0.0001 << 0.0001;
    QTest::newRow("absurd") << 1e300 << 1e-300 << -1e-300;
}

void TestRoomDrawing::hugeInputsStayBounded() {
    QFETCH(double, length);
    QFETCH(double, boardWidth);
    QFETCH(double, boardLength);
    SharedState s = exampleRoom();
    s.RoomLength = length;
    s.RoomWidth = length == 4.0 ? 3.0 : length;
    s.RoomHeight = length == 4.0 ? 2.5 : length;
    s.RoomStripWidth = boardWidth;
    s.RoomStripLength = boardLength;
    // The window refuses surfaces beyond the limit with a message...
    if (length > 100) {
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 checkSurfaceSize(activationLayout(s)->image1, i18n::Lang::Ru));
    }
    // ...and the drawing itself costs no more than its surfaces, whatever the room.
    QImage a = makeSurface(QSize(640, 690), i18n::Lang::Ru);
    QImage b = makeSurface(QSize(640, 425), i18n::Lang::Ru);
    QElapsedTimer timer;
    timer.start();
    drawRoom(s, a, b, {});
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    if (length == 4.0) {
        // Lines closer than a pixel fill the panel: every column from 50 to 450.
        QCOMPARE(along(a, true, 95, {jointColor()}), range(50, 450, 1));
    }
}

QTEST_MAIN(TestRoomDrawing)
#include "tst_roomdrawing.moc"
