/*
 * Checks that the lists of frame members agree with the material counts reported by the room, wall
 * and ceiling calculators. In the comparing tests the members are summed per surface, the sums are
 * turned into whole 3 m and 4 m bars by rules written out here, and the result is compared with
 * the calculator's slots. Those rules work in whole millimetres and depend on the height band, the
 * rounding and the number of equal walls. Other tests pin one room's full list, the effect of the
 * frame code, and inputs that give no members or an error.
 */
#include "base/errors.h"
#include "calc/ceiling.h"
#include "calc/framemembers.h"
#include "calc/room.h"
#include "calc/wall.h"

#include <QtTest>

#include <functional>

using namespace stavex;
using namespace stavex::calc;

namespace {

// The frame counts a calculation reports (slots 1, 2, 3 and 7).
struct FrameCounts {
    long long cd60x3 = 0;
    long long cd60x4 = 0;
    long long ud27 = 0;
    long long battens = 0;
};

// Picks the frame counts out of a slot list by slot number. A slot that is not listed leaves its
// count at 0, and the cast drops any fraction, so counts are compared as whole numbers.
FrameCounts reported(const std::vector<SlotValue> &values) {
    FrameCounts c;
    for (const SlotValue &s : values) {
        const auto v = static_cast<long long>(s.value);
        if (s.slot == 1)
            c.cd60x3 = v;
        if (s.slot == 2)
            c.cd60x4 = v;
        if (s.slot == 3)
            c.ud27 = v;
        if (s.slot == 7)
            c.battens = v;
    }
    return c;
}

// Whole-millimetre divisions of the counting rules.
long long up(long long mm, long long per) {
    // Rounds up for lengths of zero or more: up(3001, 3000) is 6000 / 3000 = 2, while up(3000,
    // 3000) stays 1 and up(0, 3000) is 0.
    return (mm + per - 1) / per;
}
long long down(long long mm, long long per) {
    return mm / per;
}

// What the members of one surface add up to.
struct SurfaceSums {
    long long rowsMm = 0;   // sum of the carrying rows
    long long rowCount = 0; // how many rows
    long long supports = 0; // how many supports
    long long supportMm = 0;
    long long edgesMm = 0;
};

// Adds up one surface's members by role. For battens the caller passes the same material as
// carrying and edge, so the role has to be tested too: the material alone would not tell a row
// from an edge.
SurfaceSums sums(const FrameMembers &members, FrameSurface surface, FrameMaterial carrying,
                 FrameMaterial edge) {
    SurfaceSums s;
    for (const FrameMember &m : members) {
        if (m.surface != surface)
            continue;
        // One member stands for count equal pieces; widening before the multiplication keeps the
        // product in long long.
        const long long total = static_cast<long long>(m.lengthMm) * m.count;
        if (m.material == carrying && m.role == MemberRole::CarryingRow) {
            s.rowsMm += total;
            s.rowCount += m.count;
        } else if (m.material == carrying && m.role == MemberRole::Support) {
            s.supports += m.count;
            // Overwritten, not summed: this is the length of one support, so the supports of a
            // surface are taken to be equally long.
            s.supportMm = m.lengthMm;
        } else if (m.material == edge && m.role == MemberRole::Edge) {
            s.edgesMm += total;
        }
    }
    return s;
}

// The CD60 of walls of height h, from the rows and supports of `walls` equal
// walls; the room's walls take the whole part in the band from 2 to 3 m where
// the single wall rounds up.
void addWallCd60(const SurfaceSums &s, int walls, int heightMm, bool roundUpMiddle,
                 FrameCounts &c) {
    // Also keeps the divisions by walls below from dividing by zero.
    if (walls == 0 || s.rowCount + s.supports == 0)
        return;
    // Rounding is done for one wall and then multiplied. Two walls with 30000 mm of rows have
    // 15000 mm each, which gives 2 * 5 bars of 3 m.
    const long long rows = s.rowsMm / walls;
    const long long q = s.supports / walls;
    if (heightMm <= 2000) {
        // Up to 2 m high, one 4 m bar yields two supports, so 3 supports take up(3, 2) = 2 bars.
        // The rows count only whole 3 m bars.
        c.cd60x4 += walls * up(q, 2);
        c.cd60x3 += walls * down(rows, 3000);
    } else if (heightMm <= 3000) {
        // Each support takes one 3 m bar.
        const long long mm = rows + 3000 * q;
        // The two roundings differ when a remainder is left: 16000 mm gives 6 bars rounded up and
        // 5 rounded down.
        c.cd60x3 += walls * (roundUpMiddle ? up(mm, 3000) : down(mm, 3000));
    } else if (heightMm <= 4000) {
        // Above 3 m and up to 4 m each support takes a 4 m bar of its own.
        c.cd60x4 += walls * q;
        c.cd60x3 += walls * down(rows, 3000);
    } else {
        // Only whole 4 m bars are counted per support: a support of 4500 mm gives 4500 / 4000 = 1.
        c.cd60x4 += walls * (s.supportMm / 4000) * q;
        c.cd60x3 += walls * down(rows, 3000);
    }
}

// The counts a ceiling's members explain: its rows in 4 m bars when they are
// longer than 3 m, else in 3 m bars.
void addCeilingCd60(const SurfaceSums &s, FrameCounts &c) {
    // Without rows there is nothing to add, and the average below would divide by zero.
    if (s.rowCount == 0)
        return;
    // The average row length decides the bar. Seven rows of 5000 mm go into 4 m bars, up(35000,
    // 4000) = 9; rows of exactly 3000 mm still go into 3 m bars.
    const long long rowLength = s.rowsMm / s.rowCount;
    if (rowLength > 3000)
        c.cd60x4 += up(s.rowsMm, 4000);
    else
        c.cd60x3 += up(s.rowsMm, 3000);
}

// The frame's length in 3 m battens, from the profile counts.
long long battensOf(const FrameCounts &c) {
    // Here up() works in metres, not millimetres. Two UD27, one 3 m and one 4 m CD60 make 6 + 3 +
    // 4 = 13 m, so 5 battens.
    return up(3 * c.ud27 + 3 * c.cd60x3 + 4 * c.cd60x4, 3);
}

// Rebuilds the calculator's counts from the members alone. Where the members
// are battens, the counts are those of the same members in profiles.
FrameCounts explainRoom(const FrameMembers &members, int heightMm, bool battens) {
    const FrameMaterial carrying = battens ? FrameMaterial::Batten : FrameMaterial::Cd60;
    const FrameMaterial edge = battens ? FrameMaterial::Batten : FrameMaterial::Ud27;
    FrameCounts c;
    // Walls and ceiling are summed apart because their edges are rounded apart further down: 3100
    // mm of wall edges become 2 lengths, and 2900 mm of ceiling edges add a third.
    const SurfaceSums ceiling = sums(members, FrameSurface::Ceiling, carrying, edge);
    const SurfaceSums longWalls = sums(members, FrameSurface::LongWalls, carrying, edge);
    const SurfaceSums shortWalls = sums(members, FrameSurface::ShortWalls, carrying, edge);
    addCeilingCd60(ceiling, c);
    addWallCd60(longWalls, 2, heightMm, false, c);
    addWallCd60(shortWalls, 2, heightMm, false, c);
    // The walls' edges in 3 m lengths rounded up together, then the ceiling's.
    c.ud27 = up(up(longWalls.edgesMm + shortWalls.edgesMm, 3000) * 3000 + ceiling.edgesMm, 3000);
    if (battens) {
        // The battens must be computed before the next line clears the profile counts they are
        // derived from.
        c.battens = battensOf(c);
        c.cd60x3 = c.cd60x4 = c.ud27 = 0;
    }
    return c;
}

// The same rebuilding for a calculator of one surface: a single wall counts as one, with the 2 to
// 3 m band rounded up. For a ceiling heightMm is not used.
FrameCounts explainSingle(const FrameMembers &members, FrameSurface surface, int heightMm,
                          bool battens) {
    const FrameMaterial carrying = battens ? FrameMaterial::Batten : FrameMaterial::Cd60;
    const FrameMaterial edge = battens ? FrameMaterial::Batten : FrameMaterial::Ud27;
    FrameCounts c;
    const SurfaceSums s = sums(members, surface, carrying, edge);
    if (surface == FrameSurface::Ceiling)
        addCeilingCd60(s, c);
    else
        addWallCd60(s, 1, heightMm, true, c);
    c.ud27 = up(s.edgesMm, 3000);
    if (battens) {
        c.battens = battensOf(c);
        c.cd60x3 = c.cd60x4 = c.ud27 = 0;
    }
    return c;
}

// Puts all four counts into one string, so that a failed comparison shows the whole set and not
// just the first count that differs.
QString describe(const FrameCounts &c) {
    return QStringLiteral("cd60 3 m %1, cd60 4 m %2, ud27 %3, battens %4")
        .arg(c.cd60x3)
        .arg(c.cd60x4)
        .arg(c.ud27)
        .arg(c.battens);
}

// Either code is enough: material 3 means battens even with frame code 1, which the row "wooden
// lining on metal" relies on.
bool onBattens(double material, double frame) {
    return material == 3.0 || frame == 2.0;
}

} // namespace

// Qt Test runs the private slots one by one and calls a test once for each row of the function
// with the same name plus "_data".
class TestFrameMembers : public QObject {
    Q_OBJECT

private slots:
    void exampleRoomMembers();
    void roomMembersExplainTheCounts_data();
    void roomMembersExplainTheCounts();
    void wallMembersExplainTheCounts_data();
    void wallMembersExplainTheCounts();
    void ceilingMembersExplainTheCounts_data();
    void ceilingMembersExplainTheCounts();
    void membersFollowTheFrame();
    void noMembersWithoutASurface();
    void zeroSpacingStops();
};

// The room 5 x 4 x 2.7, plastic on metal, supports 3 m apart, rows 0.7 m apart.
void TestFrameMembers::exampleRoomMembers() {
    RoomInput in;
    in.RoomHeight = 2.7;
    const FrameMembers members = roomMembers(in);
    // Each member holds the length in mm and the number of pieces. Wall counts cover both walls of
    // a pair: 6 long rows are 3 on each wall.
    const FrameMembers expected{
        {FrameMaterial::Cd60, FrameSurface::Ceiling, MemberRole::CarryingRow, 5000, 7},
        {FrameMaterial::Cd60, FrameSurface::LongWalls, MemberRole::CarryingRow, 5000, 6},
        {FrameMaterial::Cd60, FrameSurface::LongWalls, MemberRole::Support, 2700, 2},
        {FrameMaterial::Cd60, FrameSurface::ShortWalls, MemberRole::CarryingRow, 4000, 6},
        {FrameMaterial::Cd60, FrameSurface::ShortWalls, MemberRole::Support, 2700, 2},
        {FrameMaterial::Ud27, FrameSurface::Ceiling, MemberRole::Edge, 5000, 2},
        {FrameMaterial::Ud27, FrameSurface::Ceiling, MemberRole::Edge, 4000, 2},
        {FrameMaterial::Ud27, FrameSurface::LongWalls, MemberRole::Edge, 5000, 4},
        {FrameMaterial::Ud27, FrameSurface::LongWalls, MemberRole::Edge, 2700, 4},
        {FrameMaterial::Ud27, FrameSurface::ShortWalls, MemberRole::Edge, 4000, 4},
        {FrameMaterial::Ud27, FrameSurface::ShortWalls, MemberRole::Edge, 2700, 4},
    };
    QVERIFY(members == expected);
    // CD60 adds up as 35000 for the ceiling, 30000 + 5400 for the long walls and 24000 + 5400 for
    // the short ones.
    QCOMPARE(membersLengthMm(members, FrameMaterial::Cd60), 99800LL);
    QCOMPARE(membersLengthMm(members, FrameMaterial::Ud27), 75600LL);
    QCOMPARE(membersLengthMm(members, FrameMaterial::Batten), 0LL);
    // The calculator reports 22 x 3 m and 9 x 4 m of CD60 and 25 UD27.
    const FrameCounts counts = reported(calculateRoom(in).slotValues);
    // At 2.7 m each long wall takes 15000 + 3000 mm, or 6 bars, and each short wall 12000 + 3000
    // mm, or 5, so 2 * 6 + 2 * 5 = 22 bars of 3 m. The ceiling's 35000 mm give the 9 bars of 4 m.
    QCOMPARE(describe(explainRoom(members, 2700, false)), describe(counts));
    QCOMPARE(counts.cd60x3, 22LL);
    QCOMPARE(counts.cd60x4, 9LL);
}

// Each row carries a function that changes a default RoomInput, so a row names only the fields in
// which it differs.
void TestFrameMembers::roomMembersExplainTheCounts_data() {
    QTest::addColumn<std::function<void(RoomInput &)>>("setup");
    const auto row = [](const char *name, std::function<void(RoomInput &)> f) {
        QTest::newRow(name) << f;
    };
    row("defaults", [](RoomInput &) {});
    // The heights 3.2, 1.8 and 4.5 are chosen from different bands of addWallCd60, each with its
    // own rule for supports.
    row("height 3.2", [](RoomInput &in) { in.RoomHeight = 3.2; });
    row("height 1.8", [](RoomInput &in) { in.RoomHeight = 1.8; });
    row("height 1.2, no wall CD60", [](RoomInput &in) { in.RoomHeight = 1.2; });
    row("height 4.5", [](RoomInput &in) { in.RoomHeight = 4.5; });
    row("height 0", [](RoomInput &in) { in.RoomHeight = 0; });
    row("2.5 x 2, ceiling in 3 m bars", [](RoomInput &in) {
        in.RoomLength = 2.5;
        in.RoomWidth = 2;
    });
    row("length below width", [](RoomInput &in) {
        in.RoomLength = 4;
        in.RoomWidth = 5;
    });
    row("supports 1.5 m apart, rows 0.5 m", [](RoomInput &in) {
        in.RoomSupportSpacing = 1.5;
        in.RoomBattenStep = 0.5;
        in.RoomLength = 6;
    });
    row("MDF on battens", [](RoomInput &in) {
        in.RoomMaterialCode = 2;
        in.RoomFrameCode = 2;
    });
    row("wooden lining on metal", [](RoomInput &in) {
        in.RoomMaterialCode = 3;
        in.RoomFrameCode = 1;
        in.RoomStripLength = 2.5;
        in.RoomStripWidth = 0.086;
    });
}

void TestFrameMembers::roomMembersExplainTheCounts() {
    QFETCH(std::function<void(RoomInput &)>, setup);
    RoomInput in;
    setup(in);
    const FrameMembers members = roomMembers(in);
    const bool battens = onBattens(in.RoomMaterialCode, in.RoomFrameCode);
    // The height goes through lengthInMm because the bands of addWallCd60 compare whole
    // millimetres.
    const FrameCounts explained =
        explainRoom(members, lengthInMm(in.RoomHeight, i18n::Lang::Ru), battens);
    QCOMPARE(describe(explained), describe(reported(calculateRoom(in).slotValues)));
    // The members are of the kept frame only.
    QCOMPARE(membersLengthMm(members, FrameMaterial::Batten) == 0, !battens);
    QCOMPARE(membersLengthMm(members, FrameMaterial::Cd60) +
                     membersLengthMm(members, FrameMaterial::Ud27) ==
                 0,
             battens);
}

void TestFrameMembers::wallMembersExplainTheCounts_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("frame");
    QTest::newRow("defaults") << 2.6 << 4.0 << 3.0 << 1.0;
    QTest::newRow("3.5 x 2.5, no support") << 3.5 << 2.5 << 3.0 << 1.0;
    QTest::newRow("1.8 x 6, supports 1.5 m") << 1.8 << 6.0 << 1.5 << 1.0;
    QTest::newRow("4.5 x 5") << 4.5 << 5.0 << 3.0 << 1.0;
    QTest::newRow("1.4 x 5, no CD60") << 1.4 << 5.0 << 3.0 << 1.0;
    QTest::newRow("defaults on battens") << 2.6 << 4.0 << 3.0 << 2.0;
}

// These rows set no material, so the frame code by itself tells whether battens are expected.
void TestFrameMembers::wallMembersExplainTheCounts() {
    QFETCH(double, height);
    QFETCH(double, length);
    QFETCH(double, spacing);
    QFETCH(double, frame);
    WallInput in;
    in.WallHeight = height;
    in.WallLength = length;
    in.WallSupportSpacing = spacing;
    in.WallFrameCode = frame;
    const FrameMembers members = wallMembers(in);
    const FrameCounts explained = explainSingle(members, FrameSurface::Wall,
                                                lengthInMm(height, i18n::Lang::Ru), frame == 2.0);
    QCOMPARE(describe(explained), describe(reported(calculateWall(in).slotValues)));
}

void TestFrameMembers::ceilingMembersExplainTheCounts_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("material");
    QTest::addColumn<double>("frame");
    QTest::newRow("defaults") << 5.0 << 4.0 << 0.7 << 1.0 << 1.0;
    QTest::newRow("wooden on battens 6 x 3") << 6.0 << 3.0 << 0.6 << 3.0 << 2.0;
    // Both sides of this row and the next are at most 3 m, so their rows are counted in 3 m bars.
    QTest::newRow("3 x 2, 1 m apart") << 3.0 << 2.0 << 1.0 << 1.0 << 1.0;
    QTest::newRow("2.5 x 2, 0.5 m apart") << 2.5 << 2.0 << 0.5 << 1.0 << 1.0;
}

void TestFrameMembers::ceilingMembersExplainTheCounts() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, step);
    QFETCH(double, material);
    QFETCH(double, frame);
    CeilingInput in;
    in.CeilingLength = a;
    in.CeilingWidth = b;
    in.CeilingBattenStep = step;
    in.CeilingMaterialCode = material;
    in.CeilingFrameCode = frame;
    if (material == 3.0) {
        in.CeilingStripLength = 2.5;
        in.CeilingStripWidth = 0.086;
    }
    const FrameMembers members = ceilingMembers(in);
    const FrameCounts explained =
        explainSingle(members, FrameSurface::Ceiling, 0, onBattens(material, frame));
    QCOMPARE(describe(explained), describe(reported(calculateCeiling(in).slotValues)));
}

// Battens take the profiles' members; codes outside the table keep both.
void TestFrameMembers::membersFollowTheFrame() {
    RoomInput metal;
    metal.RoomHeight = 2.7;
    // The two rooms differ only in the frame code, so the same pieces must come back with another
    // material: equal total length and equal number of members.
    RoomInput wood = metal;
    wood.RoomFrameCode = 2;
    const FrameMembers onMetal = roomMembers(metal);
    const FrameMembers onWood = roomMembers(wood);
    QCOMPARE(membersLengthMm(onWood, FrameMaterial::Batten),
             membersLengthMm(onMetal, FrameMaterial::Cd60) +
                 membersLengthMm(onMetal, FrameMaterial::Ud27));
    QCOMPARE(onWood.size(), onMetal.size());
    for (const FrameMember &m : onWood)
        QCOMPARE(m.material, FrameMaterial::Batten);

    RoomInput unmatched = metal;
    unmatched.RoomFrameCode = 0;
    const FrameMembers both = roomMembers(unmatched);
    QCOMPARE(membersLengthMm(both, FrameMaterial::Cd60), 99800LL);
    // With frame code 0 the list holds the room twice, once in profiles and once in battens; the
    // battens equal CD60 and UD27 together, 175400 mm.
    QCOMPARE(membersLengthMm(both, FrameMaterial::Batten), 99800LL + 75600LL);
}

// One side of zero gives an empty list, not an exception.
void TestFrameMembers::noMembersWithoutASurface() {
    RoomInput room;
    room.RoomLength = 0;
    QVERIFY(roomMembers(room).empty());
    WallInput wall;
    wall.WallHeight = 0;
    QVERIFY(wallMembers(wall).empty());
    CeilingInput ceiling;
    ceiling.CeilingWidth = 0;
    QVERIFY(ceilingMembers(ceiling).empty());
}

// Unlike a zero side, a zero row step is an error. So is a length of 1e9 m, which is 1e12 mm and
// more than a 32-bit int holds.
void TestFrameMembers::zeroSpacingStops() {
    RoomInput room;
    room.RoomBattenStep = 0;
    QVERIFY_THROWS_EXCEPTION(CalcError, roomMembers(room));
    RoomInput huge;
    huge.RoomLength = 1e9;
    QVERIFY_THROWS_EXCEPTION(CalcError, roomMembers(huge));
}

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestFrameMembers)
#include "tst_framemembers.moc"
