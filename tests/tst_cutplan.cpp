/*
 * Checks how frame members are cut out of stock bars so that the least length is bought. Piece
 * lists, written by hand or drawn from a fixed seed, go through planBars; the result is held
 * against exhaustive(), a search over all groupings that does not call the planner, and against
 * checkPlanHolds(), which verifies the plan itself. Whole rooms and walls go through planJob and
 * are compared with fixed totals or with their parts planned alone. The oracle's cost explodes
 * with the number of pieces, so the sets given to it stay at eight pieces or fewer.
 */
#include "calc/buylist.h"
#include "calc/cutplan.h"
#include "calc/framemembers.h"
#include "calc/wall.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <random>

using namespace stavex;
using namespace stavex::calc;

// The data tables have columns of this type, and QtTest stores and fetches a column's values
// through its meta type.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The lengths for sale in mm, then the width of a saw cut. The profiles lose nothing at a cut; a
// batten loses 3 mm.
const StockOffer kCd60{{3000, 4000}, 0};
const StockOffer kUd27{{3000}, 0};
const StockOffer kBattens{{3000}, 3};

// The test's own oracle: every way to group the pieces into bars, each group in
// the cheapest bar that holds it; the least metres, then the fewest bars.
struct Best {
    // Negative means that no grouping has fitted yet; groupAll takes the first one that fits
    // whatever it costs.
    long long mm = -1;
    long long bars = 0;
};

// Puts piece number next into each open group in turn and then into a new one, and recurses, so
// every partition of the pieces is met once: 5 of them for three pieces, 4140 for eight. The
// groups vector is shared by all levels and must be back as it was when a call returns.
void groupAll(const std::vector<int> &pieces, std::size_t next,
              std::vector<std::vector<int>> &groups, const StockOffer &offer, Best &best) {
    // All pieces are placed, so this grouping can be priced. An empty list of pieces gets here at
    // once and costs 0 mm in 0 bars.
    if (next == pieces.size()) {
        long long mm = 0;
        for (const auto &g : groups) {
            // A bar with n pieces needs n - 1 cuts. The cast comes before the subtraction so that
            // the sum is done in signed numbers.
            long long used = offer.kerfMm * (static_cast<long long>(g.size()) - 1);
            for (int p : g)
                used += p;
            // The scan does not rely on the order of the lengths. From 3 m and 4 m bars, 2000 mm
            // takes the 3 m one and 3500 mm the 4 m one.
            long long cheapest = -1;
            for (int bar : offer.lengthsMm)
                if (bar >= used && (cheapest < 0 || bar < cheapest))
                    cheapest = bar;
            // One group too long for the longest bar rules out the whole grouping. With a single
            // piece that is too long no grouping survives and best.mm stays -1.
            if (cheapest < 0)
                return;
            mm += cheapest;
        }
        const auto bars = static_cast<long long>(groups.size());
        // Length decides first and the number of bars breaks a tie: 12 m as three 4 m bars beats
        // 12 m as four 3 m bars.
        if (best.mm < 0 || mm < best.mm || (mm == best.mm && bars < best.bars))
            best = {mm, bars};
        return;
    }
    // Indexed on purpose: the recursive call adds groups to this vector and removes them, which
    // can move its storage and would leave a reference or an iterator dangling.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groups[g].push_back(pieces[next]);
        groupAll(pieces, next + 1, groups, offer, best);
        // Takes the piece back out, so the next group is tried from the same state.
        groups[g].pop_back();
    }
    groups.push_back({pieces[next]});
    groupAll(pieces, next + 1, groups, offer, best);
    groups.pop_back();
}

// The time grows much faster than exponentially with the pieces; a set of a dozen would already
// mean millions of groupings.
Best exhaustive(const std::vector<int> &pieces, const StockOffer &offer) {
    Best best;
    std::vector<std::vector<int>> groups;
    groupAll(pieces, 0, groups, offer, best);
    return best;
}

// Every piece is cut exactly once, no bar holds more than its length with the
// saw cuts, and the metres bought are the bars' lengths.
void checkPlanHolds(const BarPlan &plan, std::vector<int> pieces, const StockOffer &offer) {
    // A failed check returns from this function alone; QtTest has recorded the failure, but the
    // calling test runs on to its next line.
    std::vector<int> cut;
    long long bought = 0;
    for (const CutBar &bar : plan.bars) {
        QVERIFY(std::find(offer.lengthsMm.begin(), offer.lengthsMm.end(), bar.lengthMm) !=
                offer.lengthsMm.end());
        // Has to come before the sum: an empty bar would count as -1 cuts and pass the length
        // check below.
        QVERIFY(!bar.piecesMm.empty());
        long long used = offer.kerfMm * (static_cast<long long>(bar.piecesMm.size()) - 1);
        for (int p : bar.piecesMm)
            used += p;
        QVERIFY2(used <= bar.lengthMm,
                 qPrintable(QStringLiteral("bar %1 holds %2").arg(bar.lengthMm).arg(used)));
        cut.insert(cut.end(), bar.piecesMm.begin(), bar.piecesMm.end());
        bought += bar.lengthMm;
    }
    // Sorted, the two lists compare as multisets, so a piece cut twice or left out shows even
    // among equal lengths. Both are local copies and the caller's order stays.
    std::sort(cut.begin(), cut.end());
    std::sort(pieces.begin(), pieces.end());
    QVERIFY(cut == pieces);
    QCOMPARE(plan.boughtMm, bought);
    QVERIFY(plan.lowerBoundMm <= plan.boughtMm);
    // The flag has to mean just this: the plan costs as much as its lower bound, so nothing
    // cheaper exists.
    QCOMPARE(plan.provedOptimal, plan.lowerBoundMm == plan.boughtMm);
}

// All fields but the height are RoomInput's defaults, so the totals expected in exampleRoomPlan
// depend on those defaults too.
RoomInput exampleRoom() {
    RoomInput in;
    in.RoomHeight = 2.7;
    return in;
}

// Gives the pieces a plan has to contain, split at the longest bar on sale: 4000 for CD60, 3000
// for battens.
std::vector<int> piecesOf(const FrameMembers &members, FrameMaterial material, int longest) {
    std::vector<int> pieces;
    for (int length : memberLengths(members, material))
        for (int piece : splitMember(length, longest))
            pieces.push_back(piece);
    return pieces;
}

// A length that does not occur in the plan's counts gives 0.
long long bars(const BarPlan &plan, int length) {
    for (const auto &[l, n] : barCounts(plan))
        if (l == length)
            return n;
    return 0;
}

// Small sets of pieces drawn from a fixed seed: lengths in steps of 50 mm.
std::vector<std::vector<int>> drawnSets(int count, int low, int high, std::uint32_t seed) {
    // The standard fixes the numbers this generator yields, and the plain remainder below keeps
    // them the same with every library, which a standard distribution would not.
    std::mt19937 random(seed);
    std::vector<std::vector<int>> sets;
    for (int i = 0; i < count; ++i) {
        // Three to eight pieces; the upper end is what keeps exhaustive() quick.
        const int n = 3 + static_cast<int>(random() % 6);
        std::vector<int> pieces;
        // Both ends can be drawn: from 300 to 4000 there are 3700 / 50 + 1 = 75 lengths.
        for (int k = 0; k < n; ++k)
            pieces.push_back(low + 50 * static_cast<int>(random() % ((high - low) / 50 + 1)));
        sets.push_back(pieces);
    }
    return sets;
}

} // namespace

class TestCutPlan : public QObject {
    Q_OBJECT

private slots:
    void splitsLongMembers_data();
    void splitsLongMembers();
    void exampleRoomPlan();
    void plansMatchExhaustiveSearch_data();
    void plansMatchExhaustiveSearch();
    void boundsNeverExceedTheBest();
    void unprovedPlanShowsItsBound();
    void wholeJobNeverWorseThanItsParts();
    void sameJobSameBytes();
    void battensLoseASawCut();
};

void TestCutPlan::splitsLongMembers_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("longest");
    QTest::addColumn<std::vector<int>>("pieces");
    QTest::newRow("fits") << 3000 << 3000 << std::vector<int>{3000};
    QTest::newRow("rest of 1 m") << 5000 << 4000 << std::vector<int>{4000, 1000};
    QTest::newRow("whole bars") << 8000 << 4000 << std::vector<int>{4000, 4000};
    // The rest of 200 mm is raised to 300 and the bar before it gives up the 100: 4000 + 3900 +
    // 300. In the next row the first piece pays in the same way, 4100 = 3800 + 300.
    QTest::newRow("short rest") << 8200 << 4000 << std::vector<int>{4000, 3900, 300};
    QTest::newRow("short rest of one bar") << 4100 << 4000 << std::vector<int>{3800, 300};
    // A rest of exactly 300 mm stands as it is, so the whole bar before it is not shortened.
    QTest::newRow("rest of 0.30 m") << 3300 << 3000 << std::vector<int>{3000, 300};
}

void TestCutPlan::splitsLongMembers() {
    QFETCH(int, length);
    QFETCH(int, longest);
    QFETCH(std::vector<int>, pieces);
    QCOMPARE(splitMember(length, longest), pieces);
}

// CD60 101 m in 26 bars (23 x 4 m + 3 x 3 m) with 13 connectors; UD27 26 x 3 m.
void TestCutPlan::exampleRoomPlan() {
    const CutPlan job = planJob({roomMembers(exampleRoom())}, i18n::Lang::Ru);
    QCOMPARE(job.materials.size(), std::size_t(2));
    const MaterialPlan *cd60 = job.find(FrameMaterial::Cd60);
    QVERIFY(cd60);
    QCOMPARE(cd60->neededMm, 99800LL);
    QCOMPARE(cd60->plan.boughtMm, 101000LL);
    QCOMPARE(cd60->plan.bars.size(), std::size_t(26));
    QCOMPARE(bars(cd60->plan, 4000), 23LL);
    QCOMPARE(bars(cd60->plan, 3000), 3LL);
    QVERIFY(cd60->plan.provedOptimal);
    // 100 m of bars would already cover the 99.8 m needed, so a bound of 101 m has to come from
    // how the pieces fit, not from their sum.
    QCOMPARE(cd60->plan.lowerBoundMm, 101000LL);
    QCOMPARE(job.cd60Connectors(), 13);
    QCOMPARE(cd60->joints(), 13);
    const MaterialPlan *ud27 = job.find(FrameMaterial::Ud27);
    QVERIFY(ud27);
    QCOMPARE(ud27->neededMm, 75600LL);
    QCOMPARE(ud27->plan.boughtMm, 78000LL);
    QCOMPARE(bars(ud27->plan, 3000), 26LL);
    // 75 600 mm is 25.2 bars of 3 m, so 26 bars are the least by length alone.
    QVERIFY(ud27->plan.provedOptimal);
    QCOMPARE(ud27->joints(), 12); // the 5 m and 4 m edges are cut in two
    const std::vector<int> pieces = piecesOf(roomMembers(exampleRoom()), FrameMaterial::Cd60, 4000);
    checkPlanHolds(cd60->plan, pieces, kCd60);
}

void TestCutPlan::plansMatchExhaustiveSearch_data() {
    QTest::addColumn<std::vector<int>>("pieces");
    QTest::addColumn<int>("offer"); // 0 CD60, 1 UD27, 2 battens
    QTest::newRow("a 3 m piece and a 1 m piece") << std::vector<int>{3000, 1000} << 0;
    // Two pieces share a 4 m bar and the third takes a 3 m one: 7 m instead of the 9 m of three
    // separate bars.
    QTest::newRow("three 2 m pieces") << std::vector<int>{2000, 2000, 2000} << 0;
    // Even the two shorter pieces make 3800 mm together, so each piece needs a bar: 12 m for 8 m
    // of pieces.
    QTest::newRow("pairs over half a bar") << std::vector<int>{2100, 2100, 1900, 1900} << 1;
    // Pairing 2.7 with 1.0 in 4 m bars leads to 11 m; the best is three 3 m bars, one of them
    // holding all the 1 m pieces, 9 m.
    QTest::newRow("2.7 and 1.0") << std::vector<int>{2700, 2700, 1000, 1000, 1000} << 0;
    QTest::newRow("battens of 1.5 m lose a cut") << std::vector<int>{1500, 1500, 1500, 1500} << 2;
    // Both bars come out full to the millimetre: 1497 + 3 + 1500, and 997 + 3 + 1000 + 3 + 997.
    QTest::newRow("battens fitting with the cut")
        << std::vector<int>{1497, 1500, 997, 1000, 997} << 2;
    int i = 0;
    for (const auto &pieces : drawnSets(30, 300, 4000, 17u))
        QTest::addRow("drawn cd60 %d", i++) << pieces << 0;
    // No longer than 3000, since a longer piece fits no batten and the oracle would have no
    // answer. The counter runs on from the loop above.
    for (const auto &pieces : drawnSets(20, 300, 3000, 29u))
        QTest::addRow("drawn battens %d", i++) << pieces << 2;
}

void TestCutPlan::plansMatchExhaustiveSearch() {
    QFETCH(std::vector<int>, pieces);
    QFETCH(int, offer);
    const StockOffer stock = offer == 0 ? kCd60 : offer == 1 ? kUd27 : kBattens;
    const Best best = exhaustive(pieces, stock);
    const BarPlan plan = planBars(pieces, stock);
    checkPlanHolds(plan, pieces, stock);
    QCOMPARE(plan.boughtMm, best.mm);
    QCOMPARE(static_cast<long long>(plan.bars.size()), best.bars);
    QVERIFY(plan.provedOptimal);
}

// No bound is above the best plan, on sets where the oracle knows the best.
void TestCutPlan::boundsNeverExceedTheBest() {
    for (const StockOffer &stock : {kCd60, kBattens}) {
        for (const auto &pieces : drawnSets(40, 300, 3000, 5u)) {
            const BarBounds bounds = barBounds(pieces, stock);
            const Best best = exhaustive(pieces, stock);
            QVERIFY(bounds.coverMm <= best.mm);
            QVERIFY(bounds.largePiecesMm <= best.mm);
            QVERIFY(bounds.linearMm <= best.mm);
            QVERIFY(bounds.best() >= bounds.coverMm);
        }
    }
    // Pieces just over half a bar each need a bar of their own, which the total
    // length does not see; the linear bound sees it too.
    const std::vector<int> halves(6, 1600);
    const BarBounds b = barBounds(halves, kUd27);
    // Six pieces make 9600 mm, which four 3 m bars cover, 12 000 mm. Two pieces together are 3200
    // mm, so six bars are needed, 18 000 mm.
    QCOMPARE(b.coverMm, 12000LL);
    QCOMPARE(b.largePiecesMm, 18000LL);
    QCOMPARE(b.linearMm, 18000LL);
}

// Without the search a plan above the bound says so and is not called optimal.
void TestCutPlan::unprovedPlanShowsItsBound() {
    // Five pieces of 1.6 m and five of 1.4 m fill five 3 m bars exactly; so does
    // the plan with the search, while the bound is the total length.
    std::vector<int> pieces;
    for (int i = 0; i < 5; ++i) {
        pieces.push_back(1600);
        pieces.push_back(1400);
    }
    const BarPlan proved = planBars(pieces, kUd27);
    QVERIFY(proved.provedOptimal);
    QCOMPARE(proved.boughtMm, 15000LL);
    for (const auto &drawn : drawnSets(60, 300, 4000, 11u)) {
        const BarPlan plan = planBars(drawn, kCd60, {0});
        checkPlanHolds(plan, drawn, kCd60);
        // Both outcomes are legal without the search. A plan that claims to be optimal must match
        // the oracle; one that does not must leave a gap above its bound.
        if (plan.provedOptimal)
            QCOMPARE(plan.boughtMm, exhaustive(drawn, kCd60).mm);
        else
            QVERIFY(plan.lowerBoundMm < plan.boughtMm);
    }
}

// Cut together, a job never buys more than its calculations cut one by one.
void TestCutPlan::wholeJobNeverWorseThanItsParts() {
    WallInput wall;
    wall.WallHeight = 2.7;
    wall.WallLength = 3.4;
    RoomInput small;
    small.RoomLength = 3.3;
    small.RoomWidth = 2.1;
    small.RoomHeight = 2.6;
    const std::vector<FrameMembers> parts{roomMembers(exampleRoom()), wallMembers(wall),
                                          roomMembers(small)};
    const CutPlan whole = planJob(parts, i18n::Lang::Ru);
    for (const MaterialPlan &m : whole.materials) {
        // The comparison holds for certain just between optimal plans: the separate plans laid
        // side by side are one possible plan for the whole job, so the best plan can't cost more.
        QVERIFY(m.plan.provedOptimal);
        long long separate = 0;
        bool allProved = true;
        for (const FrameMembers &part : parts) {
            const CutPlan one = planJob({part}, i18n::Lang::Ru);
            // A part without this material adds nothing to the sum.
            if (const MaterialPlan *p = one.find(m.material)) {
                separate += p->plan.boughtMm;
                allProved = allProved && p->plan.provedOptimal;
            }
        }
        QVERIFY(allProved);
        QVERIFY2(m.plan.boughtMm <= separate,
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(QLatin1String(frameMaterialKey(m.material)))
                                .arg(m.plan.boughtMm)
                                .arg(separate)));
    }
}

void TestCutPlan::sameJobSameBytes() {
    WallInput wall;
    wall.WallLength = 5.3;
    // Plans from the beginning at each call, so a result that hung on addresses or leftover state
    // could differ between the two calls.
    const auto bytes = [&] {
        const CutPlan job =
            planJob({roomMembers(exampleRoom()), wallMembers(wall)}, i18n::Lang::Ru);
        return buyListJson(makeBuyList(job, {{11, 1139}}, PackTable{}, Currency::First));
    };
    const QByteArray first = bytes();
    QCOMPARE(bytes(), first);
    // The order of the pieces given does not change the plan.
    std::vector<int> pieces = piecesOf(roomMembers(exampleRoom()), FrameMaterial::Cd60, 4000);
    const BarPlan forward = planBars(pieces, kCd60);
    std::reverse(pieces.begin(), pieces.end());
    const BarPlan backward = planBars(pieces, kCd60);
    // Compares the bars with their pieces and their order, not just the totals.
    QVERIFY(forward.bars == backward.bars);
}

// Two 1.5 m battens do not come out of one 3 m batten: the saw cut takes 3 mm.
void TestCutPlan::battensLoseASawCut() {
    RoomInput wood = exampleRoom();
    wood.RoomFrameCode = 2;
    const CutPlan job = planJob({roomMembers(wood)}, i18n::Lang::Ru);
    QCOMPARE(job.materials.size(), std::size_t(1));
    const MaterialPlan &battens = job.materials.front();
    QCOMPARE(battens.material, FrameMaterial::Batten);
    checkPlanHolds(battens.plan, piecesOf(roomMembers(wood), FrameMaterial::Batten, 3000),
                   kBattens);
    // 1500 + 3 + 1500 = 3003 mm needs a second bar; 1500 + 3 + 1497 = 3000 mm just fits one.
    QCOMPARE(planBars({1500, 1500}, kBattens).boughtMm, 6000LL);
    QCOMPARE(planBars({1500, 1497}, kBattens).boughtMm, 3000LL);
}

QTEST_GUILESS_MAIN(TestCutPlan)
#include "tst_cutplan.moc"
