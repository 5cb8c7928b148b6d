/*
 * Checks the choice of packs, the pack file, and the buy lists made from them for one cut plan and
 * for a whole job of rooms. Small builders feed the tests: screwPacks gives a pack table,
 * exampleJob a plan made straight from a room, and roomEntry with jobOf a total summed from
 * calculated entries. A need goes through the reserve and the pack choice into a BuyLine, and the
 * lists are then read as lines, JSON and CSV text. The example room is reached by both ways and
 * must give the same list, so a change to one builder needs the same change in the other.
 */
#include "base/errors.h"
#include "calc/buylist.h"
#include "calc/calcrun.h"
#include "calc/jobbuylist.h"
#include "calc/room.h"
#include "prices/packs.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace stavex;
using namespace stavex::calc;

// QTest::addColumn and QFETCH carry values by their meta-type, so these vectors are declared to
// Qt. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<PackSize>)
Q_DECLARE_METATYPE(std::vector<PackCount>)

namespace {

// Looked up by key, so the tests hold if the items are numbered anew. The plain item numbers 0, 1
// and 8 used further down would have to follow by hand.
const int kClampScrews = buyItemOfKey(QStringLiteral("screws9"));

// Clamp screws in packs of 100 at 40.00 and of 1000 at 300.00, 10 % reserve on
// fixings.
PackTable screwPacks() {
    PackTable table;
    // Reserves are in hundredths of a percent: 1000 is the 10 % on fixings, and 300 the 3 % that
    // profiles get in buyListOfExampleRoom.
    table.reserveHundredths = {500, 300, 1000};
    // A pack is its size, then its price in cents in the first and the second currency: {100,
    // {4000, 55}} costs 40.00 or 0.55.
    table.items.push_back({kClampScrews, {{100, {4000, 55}}, {1000, {30000, 600}}}});
    return table;
}

// Sets the height and leaves the other sizes at RoomInput's defaults. jobOfTheExampleRoom compares
// this plan with an entry of 5 x 4 x 2.7 m, so both must go on describing the same room.
CutPlan exampleJob() {
    RoomInput room;
    room.RoomHeight = 2.7;
    return planJob({roomMembers(room)}, i18n::Lang::Ru);
}

// Gives the first line of the item, or null when the list has none. The pointer leads into the
// list, so the list must outlive it, and a caller that dereferences it at once relies on the line
// being there.
const BuyLine *lineOf(const BuyList &list, const char *key) {
    for (const BuyLine &line : list.lines)
        if (line.item == buyItemOfKey(QLatin1String(key)))
            return &line;
    return nullptr;
}

// A missing line counts as a need of 0, so a test can add or compare needs without knowing whether
// the list has the item.
long long needOf(const BuyList &list, const char *key) {
    const BuyLine *line = lineOf(list, key);
    return line ? line->need : 0;
}

// A room calculated (plastic on metal, supports 3 m apart, rows 0.7 m apart)
// and taken into the total with sign.
TotalEntry roomEntry(double a, double b, double h, int sign = 1) {
    SharedState state;
    state.RoomLength = a;
    state.RoomWidth = b;
    state.RoomHeight = h;
    TotalEntry entry;
    entry.inputs = inputsOf(Calculator::Room, state, false, false);
    entry.sign = sign;
    // Slots are numbered from 1, the array from 0. The values are stored as calculated, without
    // the sign, which jobOf applies when it sums them.
    for (const SlotValue &v : runCalculation(entry.inputs, state, {}, {}).slotValues)
        entry.values[static_cast<std::size_t>(v.slot - 1)] = v.value;
    return entry;
}

// The job of entries with the total they make.
JobBuyInput jobOf(const TotalEntries &entries, const PackTable &packs = {}) {
    // The total is summed here with each entry's sign, so it agrees with the entries by
    // construction. A total that does not agree is told by a BeyondEntries note, as the last test
    // shows.
    JobBuyInput job;
    job.entries = entries;
    job.packs = packs;
    for (const TotalEntry &entry : entries)
        for (std::size_t s = 0; s < job.total.size(); ++s)
            job.total[s] += entry.sign * entry.values[s];
    return job;
}

// A material that the plan does not hold counts as 0 mm, so materials a room does not use can be
// compared too.
long long boughtMm(const JobBuyList &job, FrameMaterial material) {
    const MaterialPlan *plan = job.list.plan.find(material);
    return plan ? plan->plan.boughtMm : 0;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not run as a test of its own but fills the table for the test of the same name.
class TestPacks : public QObject {
    Q_OBJECT

private slots:
    void clampScrewExample();
    void cheapestPacksCover_data();
    void cheapestPacksCover();
    void noPackFileChangesNothing();
    void packFileRoundTrip();
    void damagedPackFileRefused_data();
    void damagedPackFileRefused();
    void buyListOfExampleRoom();
    void buyListCsv();
    void windowLines();
    void jobOfTheExampleRoom();
    void roomsPlannedTogetherNeverWorse();
    void entriesThatCannotBePlannedAreNoted();
};

// 1,139 clamp screws + 10 % = 1,253: one pack of 1000 and three of 100 for
// 420.00 (thirteen packs of 100 would be 520.00).
void TestPacks::clampScrewExample() {
    // The reserve is 113.9, rounded up to 114. What is left over is counted from the need and not
    // from the need with its reserve: 1300 - 1139 = 161.
    const BuyLine line = buyLine(kClampScrews, 1139, screwPacks(), Currency::First);
    QCOMPARE(line.need, 1139LL);
    QCOMPARE(line.reserve, 114LL);
    QCOMPARE(line.buy, 1300LL);
    QCOMPARE(line.leftOver, 161LL);
    QCOMPARE(line.costCents, 42000LL);
    QVERIFY(line.priced);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces for
    // commas between macro arguments.
    QVERIFY((line.packs == std::vector<PackCount>{{1000, 1}, {100, 3}}));
    // In the second currency the small packs are cheaper per piece.
    const BuyLine second = buyLine(kClampScrews, 1139, screwPacks(), Currency::Second);
    // Thirteen packs of 100 at 0.55 make 7.15, while one of 1000 and three of 100 would make 6.00
    // + 1.65 = 7.65.
    QVERIFY((second.packs == std::vector<PackCount>{{100, 13}}));
    QCOMPARE(second.costCents, 715LL);
}

// The expected packs are compared as a vector, so their order counts: the larger size comes first,
// although the boxes are given with the smaller one first. The second price stays 0 because the
// test buys in the first currency.
void TestPacks::cheapestPacksCover_data() {
    QTest::addColumn<long long>("quantity");
    QTest::addColumn<std::vector<PackSize>>("sizes");
    QTest::addColumn<std::vector<PackCount>>("packs");
    QTest::addColumn<long long>("cost");
    const std::vector<PackSize> boxes{{6, {500, 0}}, {10, {700, 0}}};
    // 12 = 6 + 6 for 10.00 beats 10 + 6 (12.00) and 10 + 10 (14.00).
    QTest::newRow("two small") << 12LL << boxes << std::vector<PackCount>{{6, 2}} << 1000LL;
    // 16 = 10 + 6 exactly, cheaper than 6 + 6 + 6.
    QTest::newRow("exact mix") << 16LL << boxes << std::vector<PackCount>{{10, 1}, {6, 1}}
                               << 1200LL;
    // 18 = 10 + 10 at 14.00 beats 6 x 3 at 15.00.
    QTest::newRow("over but cheaper") << 18LL << boxes << std::vector<PackCount>{{10, 2}} << 1400LL;
    // At equal cost the fewer pieces over win, then the fewer packs.
    QTest::newRow("fewest over") << 4LL << std::vector<PackSize>{{6, {400, 0}}, {4, {400, 0}}}
                                 << std::vector<PackCount>{{4, 1}} << 400LL;
    // Two packs of 5 and one of 10 both cost 10.00 and leave nothing over, so the number of packs
    // decides.
    QTest::newRow("fewest packs") << 10LL << std::vector<PackSize>{{5, {500, 0}}, {10, {1000, 0}}}
                                  << std::vector<PackCount>{{10, 1}} << 1000LL;
    // A need of 0 gives an empty choice at no cost, not a pack with a count of 0.
    QTest::newRow("nothing needed") << 0LL << boxes << std::vector<PackCount>{} << 0LL;
    QTest::newRow("one big pack covers") << 3LL << std::vector<PackSize>{{1000, {100, 0}}}
                                         << std::vector<PackCount>{{1000, 1}} << 100LL;
    // 30,000 packs of 100 cost 27,000,000 cents, and the one piece missing costs 10 as a single
    // against 900 for another hundred.
    QTest::newRow("very large need")
        << 3000001LL << std::vector<PackSize>{{1, {10, 0}}, {100, {900, 0}}}
        << std::vector<PackCount>{{100, 30000}, {1, 1}} << 27000010LL;
}

// The types named in QFETCH must be the very types of the columns, or the fetch fails when the
// test runs.
void TestPacks::cheapestPacksCover() {
    QFETCH(long long, quantity);
    QFETCH(std::vector<PackSize>, sizes);
    QFETCH(std::vector<PackCount>, packs);
    QFETCH(long long, cost);
    const PackChoice choice = cheapestPacks(quantity, sizes, Currency::First);
    QVERIFY(choice.packs == packs);
    QCOMPARE(choice.costCents, cost);
    QVERIFY(choice.pieces >= quantity);
}

// Without a pack file: no reserve, packs of one, the need bought as it is.
void TestPacks::noPackFileChangesNothing() {
    // Hangers are item 8 here. Neither need has a pack size in the empty table, so both must come
    // through with packs of one.
    const BuyList list =
        makeBuyList(exampleJob(), {{kClampScrews, 1139}, {8, 99}}, PackTable{}, Currency::First);
    for (const BuyLine &line : list.lines) {
        QCOMPARE(line.reserve, 0LL);
        QCOMPARE(line.buy, line.need);
        QCOMPARE(line.leftOver, 0LL);
        QVERIFY(!line.priced);
        QVERIFY((line.packs == std::vector<PackCount>{{1, line.need}}));
    }
    QCOMPARE(lineOf(list, "screws9")->need, 1139LL);
    QCOMPARE(lineOf(list, "hangers")->need, 99LL);

    // A result's slots: whole pieces, rounded up; empty slots left out.
    SlotValues values{};
    values[SlotScrews9 - 1] = 1139;
    values[SlotUd27x3 - 1] = 24.2;
    values[SlotFloorBags - 1] = 3;
    // 24.2 becomes 25 pieces. The pairs are item and need, in rising order of item, and the
    // comparison depends on that order.
    const std::vector<std::pair<int, long long>> needs{{2, 25}, {11, 1139}, {14, 3}};
    QVERIFY(needsOfSlots(values) == needs);
}

void TestPacks::packFileRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kPackFileName));
    const PackTable table = screwPacks();
    writePackFile(path, table, i18n::Lang::Ru);
    // Compares the whole table, so a field that is written but not read back, or the other way
    // round, shows up here.
    QVERIFY(readPackFile(path, i18n::Lang::Ru) == table);
    // A file that is not there is an error for the reader; it does not quietly give an empty
    // table.
    QVERIFY_THROWS_EXCEPTION(
        FileError, readPackFile(dir.filePath(QStringLiteral("none.json")), i18n::Lang::Ru));
}

void TestPacks::damagedPackFileRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = packTableToJson(screwPacks());
    // Each row damages one place of a good file by replacing text. The assertion makes sure the
    // text is there: if the JSON were laid out differently, the replacement would do nothing and
    // the row would test an undamaged file.
    auto replaced = [&](const char *from, const char *to) {
        QByteArray b = good;
        Q_ASSERT(b.contains(from));
        return b.replace(from, to);
    };
    const QString damaged = QStringLiteral("Файл упаковок packs.json повреждён: ");
    QTest::newRow("not JSON") << QByteArray("hello")
                              << QStringLiteral(
                                     "Файл packs.json не является файлом упаковок Ставекс");
    QTest::newRow("cut short") << good.left(good.size() / 2)
                               << damaged + QStringLiteral("файл обрывается");
    QTest::newRow("other format") << replaced("stavex-packs", "stavex-job")
                                  << QStringLiteral(
                                         "Файл packs.json не является файлом упаковок Ставекс");
    // A newer format has a message of its own that names the number found, while version 0 counts
    // as damage.
    QTest::newRow("newer version")
        << replaced("\"version\": 1", "\"version\": 2")
        << QStringLiteral("Файл packs.json сохранён более новой версией программы (формат 2), "
                          "открыть его нельзя");
    QTest::newRow("version 0") << replaced("\"version\": 1", "\"version\": 0")
                               << damaged + QStringLiteral("номер формата");
    // The file gives the reserve in percent and the table in hundredths of it, so 1000 is written
    // as 10.
    QTest::newRow("negative reserve")
        << replaced("\"fixings\": 10", "\"fixings\": -10") << damaged + QStringLiteral("запас");
    QTest::newRow("unknown item") << replaced("\"screws9\"", "\"screws99\"")
                                  << damaged + QStringLiteral("упаковки");
    // The line break belongs to the searched text: without it the search would also hit the
    // beginning of "size": 1000 and damage both packs.
    QTest::newRow("pack of none") << replaced("\"size\": 100\n", "\"size\": 0\n")
                                  << damaged + QStringLiteral("упаковки");
    QTest::newRow("broken size") << replaced("\"size\": 100\n", "\"size\": 0.5\n")
                                 << damaged + QStringLiteral("упаковки");
    // Turning 1000 into 100 leaves two packs of 100 for one item, and a size may stand only once.
    QTest::newRow("size twice") << replaced("\"size\": 1000\n", "\"size\": 100\n")
                                << damaged + QStringLiteral("упаковки");
    // 0.55 is the price of the small pack in the second currency; as a string it leaves that pack
    // with one usable price.
    QTest::newRow("price in one currency")
        << replaced("0.55", "\"x\"") << damaged + QStringLiteral("упаковки");
}

// A damaged pack file is refused with one message and gives no table.
void TestPacks::damagedPackFileRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kPackFileName));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before reading, so that the bytes have left the buffer and readPackFile sees the
    // whole file.
    file.close();
    try {
        readPackFile(path, i18n::Lang::Ru);
        // Reached when no exception came. An exception of another type is not caught below and
        // fails the test as well.
        QFAIL("the damaged file was taken");
    } catch (const FileError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestPacks::buyListOfExampleRoom() {
    // Items 0 and 1 are the CD60 bars of 3 m and 4 m as the report counts them. The list must show
    // the plan's 3 and 23 instead of these 22 and 9.
    const BuyList list = makeBuyList(exampleJob(), {{0, 22}, {1, 9}, {kClampScrews, 1139}},
                                     screwPacks(), Currency::First);
    // The plan replaces the report's bars: 3 x 3 m and 23 x 4 m of CD60, 26 UD27,
    // 13 connectors; profiles get their 3 % reserve.
    QCOMPARE(lineOf(list, "cd60x3")->need, 3LL);
    QCOMPARE(lineOf(list, "cd60x4")->need, 23LL);
    // 3 % of 23 bars is 0.69, rounded up to one whole bar.
    QCOMPARE(lineOf(list, "cd60x4")->reserve, 1LL);
    QCOMPARE(lineOf(list, "ud27")->need, 26LL);
    QCOMPARE(lineOf(list, "cd60Connectors")->need, 13LL);
    QCOMPARE(lineOf(list, "cd60Connectors")->reserve, 0LL);
    const QByteArray json = buyListJson(list);
    QVERIFY(json.startsWith("{\n  \"format\": \"stavex-buylist\",\n  \"version\": 1,"));
    QVERIFY(json.contains("\"cd60\": {"));
    QVERIFY(json.contains("{\"length\": 3, \"count\": 3, \"cuts\": [[2.7], [2.7], [2.7]]}"));
    QVERIFY(json.contains("{\"length\": 4, \"count\": 23, \"cuts\": [[4], "));
    // 3 x 3 m + 23 x 4 m = 101 m. The 1.2 m above the need are four offcuts of 0.30 m: three from
    // the 3 m bars and one from a 4 m bar cut into 2.70 + 1.00.
    QVERIFY(json.contains("\"needed_m\": 99.8,"));
    QVERIFY(json.contains("\"bought_m\": 101,"));
    // The bound equals the metres bought, so no plan can buy less; that is what the proof in the
    // next check rests on.
    QVERIFY(json.contains("\"lower_bound_m\": 101,"));
    QVERIFY(json.contains("\"proved_optimal\": true,"));
    QVERIFY(json.contains("\"joints\": 13\n"));
    QVERIFY(json.contains("{\"item\": \"screws9\", \"need\": 1139, \"reserve\": 114, \"buy\": "
                          "1300, \"left_over\": 161, \"packs\": [{\"size\": 1000, \"count\": 1}, "
                          "{\"size\": 100, \"count\": 3}], \"cost\": 420.00, \"priced\": true}"));
    // The checks above look at pieces of text, so parsing shows that the whole is well-formed
    // JSON.
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void TestPacks::buyListCsv() {
    const BuyList list =
        makeBuyList(exampleJob(), {{kClampScrews, 1139}}, screwPacks(), Currency::First);
    // The namespace must be named: inside the class the test slot buyListCsv hides the function of
    // the same name.
    const QByteArray csv = calc::buyListCsv(list, i18n::Lang::Ru);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.endsWith("\r\n"));
    // Every line ends in CR LF.
    QCOMPARE(csv.count('\n'), csv.count("\r\n"));
    const QString text = QString::fromUtf8(calc::buyListCsv(list, i18n::Lang::Ru));
    QVERIFY(text.contains(QStringLiteral("Профиль CD60;4,00;3;1,00 + 1,00 + 1,00 + 1,00\r\n")));
    QVERIFY(text.contains(
        QStringLiteral("Саморез 4 мм / 9,5 мм для кляймеров;1139;114;1300;161;1 x 1000 + 3 x "
                       "100;420,00\r\n")));
    // The decimal sign follows the language, 3.00 against 3,00, but the semicolon between the
    // fields stays.
    const QString english = QString::fromUtf8(calc::buyListCsv(list, i18n::Lang::Eng));
    QVERIFY(english.contains(QStringLiteral("Profile CD60;3.00;3;2.70\r\n")));
}

void TestPacks::windowLines() {
    const CutPlan job = exampleJob();
    const BuyList list = makeBuyList(job, {}, PackTable{}, Currency::First);
    const QStringList ru = buyListLines(list, i18n::Lang::Ru);
    QVERIFY(ru.contains(QStringLiteral("Профиль CD60: нужно 99,8 м, куплено 101 м в 26 шт")));
    QVERIFY(ru.contains(QStringLiteral("оптимально (доказано)")));
    QVERIFY(ru.contains(QStringLiteral("4 м: 1,00 + 1,00 + 1,00 + 1,00 (× 3)")));
    QVERIFY(ru.contains(QStringLiteral("4 м: 2,70 + 1,00; обрезок 0,30")));
    QVERIFY(ru.contains(QStringLiteral("соединителей CD60: 13")));
    const QStringList en = buyListLines(list, i18n::Lang::Eng);
    QVERIFY(en.contains(QStringLiteral("Profile CD60: needed 99.8 m, bought 101 m in 26 pcs")));
    QVERIFY(en.contains(QStringLiteral("optimal (proved)")));

    const MaterialPlan &cd60 = *job.find(FrameMaterial::Cd60);
    // The last figure is the length the plan buys, 101 m, not the 99.8 m of pieces, so that bars
    // are compared with bars: 22 x 3 + 9 x 4 = 102.
    QCOMPARE(reportComparisonLine({{3000, 22}, {4000, 9}}, cd60, i18n::Lang::Ru),
             QStringLiteral("по отчёту 22 × 3 м + 9 × 4 м = 102 м; нужно 101 м"));
    // A length with a count of 0 is left out of the sum.
    QCOMPARE(reportComparisonLine({{3000, 0}, {4000, 9}}, cd60, i18n::Lang::Eng),
             QStringLiteral("by the report 9 × 4 m = 36 m; needed 101 m"));
    QCOMPARE(metresText(2700, 2, i18n::Lang::Ru), QStringLiteral("2,70"));
    // With -1 the text takes as many decimals as the length needs.
    QCOMPARE(metresText(99800, -1, i18n::Lang::Eng), QStringLiteral("99.8"));
    // 1005 mm lies halfway between 1.00 and 1.01 and goes up. The double 1.005 is slightly below
    // the half and would print as 1.00.
    QCOMPARE(metresText(1005, 2, i18n::Lang::Eng), QStringLiteral("1.01"));
}

// The example room as a job of one entry: its plan, the report's count beside
// it, the other items from the total, and the same bytes every time.
void TestPacks::jobOfTheExampleRoom() {
    const TotalEntries entries{roomEntry(5, 4, 2.7)};
    const JobBuyList job = makeJobBuyList(jobOf(entries, screwPacks()), i18n::Lang::Ru);
    QVERIFY(job.notes.empty());
    QCOMPARE(job.plannedEntries, 1);
    QCOMPARE(needOf(job.list, "cd60x3"), 3LL);
    QCOMPARE(needOf(job.list, "cd60x4"), 23LL);
    QCOMPARE(needOf(job.list, "ud27"), 26LL);
    QCOMPARE(needOf(job.list, "cd60Connectors"), 13LL);
    const SlotValues &values = entries[0].values;
    QCOMPARE(needOf(job.list, "screws9"), static_cast<long long>(values[SlotScrews9 - 1]));
    QCOMPARE(needOf(job.list, "hangers"), static_cast<long long>(values[SlotHangers - 1]));
    QCOMPARE(lineOf(job.list, "screws9")->reserve, reserveFor(needOf(job.list, "screws9"), 1000));
    // needsOfSlots also hands over the report's bars, but the plan replaces them on both sides, so
    // the two lists must agree byte for byte.
    QVERIFY(buyListJson(job.list) == buyListJson(makeBuyList(exampleJob(), needsOfSlots(values),
                                                             screwPacks(), Currency::First)));

    // The report's bars as pairs of length in millimetres and count, shorter length first, taken
    // from the entry's own slots.
    const std::vector<std::pair<int, int>> cd60Report{
        {3000, static_cast<int>(values[SlotCd60x3 - 1])},
        {4000, static_cast<int>(values[SlotCd60x4 - 1])}};
    QVERIFY(job.reportBars.at(0) == cd60Report);
    const QStringList lines = jobBuyListLines(job, entries, QStringLiteral("руб"), i18n::Lang::Ru);
    QVERIFY(lines.contains(reportComparisonLine(
        cd60Report, *job.list.plan.find(FrameMaterial::Cd60), i18n::Lang::Ru)));
    QVERIFY(lines.contains(QStringLiteral("оптимально (доказано)")));
    QVERIFY(lines.contains(QStringLiteral("4 м: 2,70 + 1,00; обрезок 0,30")));
    // The cost closes the list, with the currency name just as it was passed in.
    QVERIFY(lines.constLast().startsWith(QStringLiteral("Стоимость упаковок: ")));
    QVERIFY(lines.constLast().endsWith(QStringLiteral(" руб")));

    const QByteArray csv = jobBuyListCsv(job, entries, i18n::Lang::Eng);
    QVERIFY(csv.contains("Profile CD60: by the report "));
    QCOMPARE(csv.count('\n'), csv.count("\r\n"));
    // Built anew from the same entries, so the result must not depend on anything that changes
    // from call to call.
    const JobBuyList again = makeJobBuyList(jobOf(entries, screwPacks()), i18n::Lang::Ru);
    QCOMPARE(jobBuyListCsv(again, entries, i18n::Lang::Eng), csv);
    QCOMPARE(buyListJson(again.list), buyListJson(job.list));
}

// Offcuts of one room serve the other: never more metres than each alone, and
// a room subtracted again leaves the list of the other.
void TestPacks::roomsPlannedTogetherNeverWorse() {
    const TotalEntry a = roomEntry(5, 4, 2.7);
    const TotalEntry b = roomEntry(3.2, 2.9, 2.7);
    const JobBuyList together = makeJobBuyList(jobOf({a, b}), i18n::Lang::Ru);
    const JobBuyList onlyA = makeJobBuyList(jobOf({a}), i18n::Lang::Ru);
    const JobBuyList onlyB = makeJobBuyList(jobOf({b}), i18n::Lang::Ru);
    QCOMPARE(together.plannedEntries, 2);
    for (FrameMaterial m : {FrameMaterial::Cd60, FrameMaterial::Ud27, FrameMaterial::Batten})
        QVERIFY(boughtMm(together, m) <= boughtMm(onlyA, m) + boughtMm(onlyB, m));
    // Without this check the comparison above would also hold for empty plans, as 0 <= 0.
    QVERIFY(boughtMm(together, FrameMaterial::Cd60) > 0);

    TotalEntry bBack = b;
    bBack.sign = -1;
    // The same room with sign 1 and with -1 cancels out, so b leaves no note and no bars behind.
    const JobBuyList cancelled = makeJobBuyList(jobOf({a, b, bBack}), i18n::Lang::Ru);
    QVERIFY(cancelled.notes.empty());
    QCOMPARE(buyListJson(cancelled.list), buyListJson(onlyA.list));
}

// An entry of an older job, a subtraction with nothing to cancel and a total
// beyond its entries are told, and their bars bought as the report counted.
void TestPacks::entriesThatCannotBePlannedAreNoted() {
    const TotalEntry a = roomEntry(5, 4, 2.7);
    // The calculated values stay in the entry when its inputs are cut down below, and the buy list
    // takes the bars from them.
    TotalEntry old = roomEntry(3.2, 2.9, 2.7);
    // An entry of the first job format kept only its sizes.
    old.inputs.values = {
        {QStringLiteral("a"), 3.2}, {QStringLiteral("b"), 2.9}, {QStringLiteral("h"), 2.7}};
    QVERIFY(!old.inputs.recalculable());
    const JobBuyList onlyA = makeJobBuyList(jobOf({a}), i18n::Lang::Ru);
    const JobBuyList job = makeJobBuyList(jobOf({a, old}), i18n::Lang::Ru);
    // The 1 is the position of the entry in the list, counted from 0.
    QVERIFY((job.notes == std::vector<JobNote>{{JobNote::Kind::NotRecalculable, 1, {}}}));
    QCOMPARE(job.plannedEntries, 1);
    QVERIFY(job.list.plan.materials.size() == onlyA.list.plan.materials.size());
    QCOMPARE(boughtMm(job, FrameMaterial::Cd60), boughtMm(onlyA, FrameMaterial::Cd60));
    // The entry that cannot be calculated adds the report's bars to the need of a's plan; it is
    // not cut together with a.
    QCOMPARE(needOf(job.list, "cd60x4"),
             needOf(onlyA.list, "cd60x4") + static_cast<long long>(old.values[SlotCd60x4 - 1]));
    QCOMPARE(needOf(job.list, "ud27"),
             needOf(onlyA.list, "ud27") + static_cast<long long>(old.values[SlotUd27x3 - 1]));
    const TotalEntries entries{a, old};
    // The note holds a position and no text, so it must be read with the same entries in the same
    // order as the job had.
    QCOMPARE(
        jobNoteText(job.notes[0], entries, i18n::Lang::Eng),
        entryLine(old, i18n::Lang::Eng) +
            QStringLiteral(": cannot be calculated again, the frame is taken from the report"));
    QVERIFY(jobBuyListLines(job, entries, {}, i18n::Lang::Eng)
                .constFirst()
                .startsWith(entryLine(old, i18n::Lang::Eng)));

    // A subtraction that cancels nothing is told; it takes nothing from the plan.
    const TotalEntry lone = roomEntry(3, 3, 2.5, -1);
    const JobBuyList withLone = makeJobBuyList(jobOf({a, lone}), i18n::Lang::Ru);
    QVERIFY((withLone.notes == std::vector<JobNote>{{JobNote::Kind::Unmatched, 1, {}}}));
    QCOMPARE(boughtMm(withLone, FrameMaterial::Cd60), boughtMm(onlyA, FrameMaterial::Cd60));

    // A total whose list was lost: the report's bars, one note, no plan.
    JobBuyInput lost;
    // A total without entries. The note has position -1, as it belongs to none of them.
    lost.total = a.values;
    const JobBuyList unlisted = makeJobBuyList(lost, i18n::Lang::Ru);
    QVERIFY((unlisted.notes == std::vector<JobNote>{{JobNote::Kind::BeyondEntries, -1, {}}}));
    QVERIFY(unlisted.list.plan.materials.empty());
    QCOMPARE(needOf(unlisted.list, "cd60x3"), static_cast<long long>(a.values[SlotCd60x3 - 1]));
    // Connectors come from the joints of a plan, and here there is no plan.
    QCOMPARE(needOf(unlisted.list, "cd60Connectors"), 0LL);

    // Nothing at all: one line says so.
    const JobBuyList empty = makeJobBuyList(JobBuyInput{}, i18n::Lang::Eng);
    QCOMPARE(jobBuyListLines(empty, {}, {}, i18n::Lang::Eng),
             QStringList{QStringLiteral("The total holds no materials")});
}

// The lists are plain text and need no window, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPacks)
#include "tst_packs.moc"
