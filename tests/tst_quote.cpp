/*
 * Checks the path from calculator inputs to a priced quote: quantities of work are derived from
 * the entries of a job, multiplied by rates, marked up, taxed, and written as text lines and CSV
 * rows. Rates and material costs go in as doubles, while the sums come out as whole cents, so
 * 264.00 is compared as 26400. The last tests store the rates in the JSON of a job and in a
 * defaults file, read them back, and expect damaged ones to be refused with a FileError.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/labour.h"
#include "results/calculators.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/quote.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace stavex;

namespace {

// Starts from the calculator's default inputs and overwrites the fields named in changes. The sign
// is 1 for an entry that is added and -1 for one that is subtracted.
TotalEntry entryOf(Calculator calculator, int sign, const QMap<QString, double> &changes = {}) {
    TotalEntry entry;
    entry.inputs = inputsOf(calculator, SharedState{}, false, false);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        entry.inputs.values[it.key()] = it.value();
    entry.sign = sign;
    return entry;
}

// Gives both currencies the same rate, so the sums don't depend on the currency chosen. The other
// kinds of work keep a rate of zero.
QuoteRates ceilingAndWalls(double ceiling, double walls) {
    QuoteRates rates;
    rates.rate(LabourKind::Ceiling) = {ceiling, ceiling};
    rates.rate(LabourKind::Walls) = {walls, walls};
    return rates;
}

} // namespace

class TestQuote : public QObject {
    Q_OBJECT

private slots:
    void defaultRoomLabour();
    void quantitiesOfEveryKind();
    void sumsToTheCent_data();
    void sumsToTheCent();
    void quoteLinesAndCsvRows();
    void absurdSumsStayBounded();
    void jobKeepsItsRates();
    void damagedRatesAreRefused_data();
    void damagedRatesAreRefused();
    void defaultsFile();
};

void TestQuote::defaultRoomLabour() {
    // 5 x 4 x 2.5 with a window and a door of 2 m² each: ceiling 20 m² at 5.00
    // and walls 45 - 4 m² at 4.00.
    const LabourQuantities q =
        calc::labourQuantities({entryOf(Calculator::Room, 1)}, SlotValues{}, i18n::Lang::Ru);
    QCOMPARE(q[LabourKind::Ceiling], 20.0);
    QCOMPARE(q[LabourKind::Walls], 41.0);
    QCOMPARE(q[LabourKind::Opening], 2.0);
    QVERIFY(q.notes.isEmpty());
    const QuoteResult quote = buildQuote(q, ceilingAndWalls(5, 4), Currency::First, 0,
                                         QStringLiteral("руб"), i18n::Lang::Ru);
    // 100.00 for the ceiling and 164.00 for the walls. The two openings are counted but have no
    // rate, so they add nothing.
    QCOMPARE(quote.labour, 26400);
    QVERIFY(quote.lines.contains(QStringLiteral("20,00 м² (20,00*5,00) = 100,00 руб")));
    QVERIFY(quote.lines.contains(QStringLiteral("41,00 м² (41,00*4,00) = 164,00 руб")));
    QVERIFY(quote.lines.contains(QStringLiteral("работы итого = 264,00 руб")));
}

void TestQuote::quantitiesOfEveryKind() {
    // A room, a wall subtracted, a ceiling, a floor, a room of an older job
    // without its openings and a saved total opened whole.
    TotalEntry oldRoom = entryOf(Calculator::Room, 1);
    // Without these fields the room can't say what its openings are: its walls count in full, 45
    // m², and a note tells about it.
    oldRoom.inputs.values.remove(QStringLiteral("window"));
    oldRoom.inputs.values.remove(QStringLiteral("door"));
    oldRoom.inputs.values.remove(QStringLiteral("crabs"));
    TotalEntry saved;
    saved.inputs.calculator = Calculator::SavedTotal;
    const TotalEntries entries = {
        entryOf(Calculator::Room, 1, {{QStringLiteral("door"), 0}}),
        entryOf(Calculator::Wall, -1, {{QStringLiteral("a"), 3}, {QStringLiteral("h"), 2}}),
        entryOf(Calculator::Ceiling, 1, {{QStringLiteral("a"), 2}, {QStringLiteral("b"), 1.5}}),
        entryOf(Calculator::Floor, 1, {{QStringLiteral("a"), 3}, {QStringLiteral("b"), 3}}),
        oldRoom,
        saved,
    };
    // Slot numbers start at 1 and the array at 0, hence the - 1. Frame and hanger quantities are
    // taken from this total, while the areas come from the entries.
    SlotValues total{};
    total[SlotCd60x3 - 1] = 2;
    total[SlotCd60x4 - 1] = 5;
    total[SlotUd27x3 - 1] = 4;
    total[SlotLaths - 1] = 1;
    total[SlotHangers - 1] = 17;
    const LabourQuantities q = calc::labourQuantities(entries, total, i18n::Lang::Eng);
    QCOMPARE(q[LabourKind::Ceiling], 20.0 + 3 + 20);
    // Without a door the first room has 45 - 2 = 43 m² of wall, the subtracted wall takes away 3 x
    // 2 = 6, and the older room adds its full 45, which makes 82.
    QCOMPARE(q[LabourKind::Walls], 43.0 - 6 + 45);
    QCOMPARE(q[LabourKind::Floor], 9.0);
    // Metres, not pieces: each bar counts with its length, the lath with 3 m, so 6 + 20 + 12 + 3 =
    // 41.
    QCOMPARE(q[LabourKind::Frame], 2 * 3.0 + 5 * 4 + 4 * 3 + 3);
    QCOMPARE(q[LabourKind::Hanger], 17.0);
    QCOMPARE(q[LabourKind::Opening], 1.0);
    // Counted once for the job, not once for each of its six entries.
    QCOMPARE(q[LabourKind::Fixed], 1.0);
    QCOMPARE(q.notes.size(), 2);
    QVERIFY(q.notes[0].startsWith(QStringLiteral("openings unknown")));
    QVERIFY(q.notes[1].startsWith(QStringLiteral("not counted")));
    // The default room on profiles has CD60 rows of 5 m cut from 4 m bars.
    const LabourQuantities room =
        calc::labourQuantities({entryOf(Calculator::Room, 1)}, SlotValues{}, i18n::Lang::Ru);
    QVERIFY(room[LabourKind::Joint] > 0);
    const LabourQuantities both =
        calc::labourQuantities({entryOf(Calculator::Room, 1), entryOf(Calculator::Room, -1)},
                               SlotValues{}, i18n::Lang::Ru);
    QCOMPARE(both[LabourKind::Joint], 0.0);
}

void TestQuote::sumsToTheCent_data() {
    QTest::addColumn<int>("currency");
    QTest::addColumn<double>("materials");
    QTest::addColumn<double>("area");       // ceiling m²
    QTest::addColumn<double>("rateFirst");  // per m²
    QTest::addColumn<double>("rateSecond"); // per m²
    QTest::addColumn<double>("fixedFirst");
    QTest::addColumn<double>("materialsMarkup");
    QTest::addColumn<double>("labourMarkup");
    QTest::addColumn<double>("vat");
    // The four expected sums are in cents. In the row with markups and VAT, labour is 20 x 5.00 +
    // 50.00 = 150.00 and its markup 22.50. Materials are 123.45, and 10 % of that, 12.345, rounds
    // up to 12.35. Together that makes 308.30, and 20 % VAT of 61.66 brings it to 369.96.
    QTest::addColumn<qlonglong>("labour");
    QTest::addColumn<qlonglong>("beforeVat");
    QTest::addColumn<qlonglong>("vatAmount");
    QTest::addColumn<qlonglong>("withVat");
    // clang-format off
    QTest::newRow("vat only")            << 1 << 100.0  << 0.0    << 0.0   << 0.0  << 0.0   << 0.0  << 0.0  << 20.0 << 0LL     << 10000LL << 2000LL << 12000LL;
    QTest::newRow("markups and vat")     << 1 << 123.45 << 20.0   << 5.0   << 0.5  << 50.0  << 10.0 << 15.0 << 20.0 << 15000LL << 30830LL << 6166LL << 36996LL;
    QTest::newRow("second currency")     << 2 << 123.45 << 20.0   << 5.0   << 0.5  << 50.0  << 10.0 << 15.0 << 20.0 << 2000LL  << 15880LL << 3176LL << 19056LL;
    QTest::newRow("half cent up")        << 1 << 0.05   << 0.0    << 0.0   << 0.0  << 0.0   << 50.0 << 0.0  << 0.0  << 0LL     << 8LL     << 0LL    << 8LL;
    QTest::newRow("vat half cent")       << 1 << 0.04   << 0.0    << 0.0   << 0.0  << 0.0   << 0.0  << 0.0  << 12.5 << 0LL     << 4LL     << 1LL    << 5LL;
    // 5.005 has no exact binary form, yet it must count as the half cent that was typed and give
    // 5.01.
    QTest::newRow("rate typed x.xx5")    << 1 << 0.0    << 1.0    << 5.005 << 0.0  << 0.0   << 0.0  << 0.0  << 0.0  << 501LL   << 501LL   << 0LL    << 501LL;
    // The area is rounded to 12.35 first and then multiplied by 3, which gives 37.05. Multiplying
    // first would give 37.035 and thus 37.04.
    QTest::newRow("area rounded first")  << 1 << 0.0    << 12.345 << 3.0   << 0.0  << 0.0   << 0.0  << 0.0  << 0.0  << 3705LL  << 3705LL  << 0LL    << 3705LL;
    QTest::newRow("line rounded")        << 2 << 0.0    << 3.33   << 0.0   << 0.15 << 0.0   << 0.0  << 0.0  << 0.0  << 50LL    << 50LL    << 0LL    << 50LL;
    QTest::newRow("large sums")          << 1 << 987654.32 << 1234.56 << 789.01 << 0.0 << 1000.0 << 7.5 << 12.25 << 20.0 << 97508019LL << 215625590LL << 43125118LL << 258750708LL;
    // clang-format on
}

void TestQuote::sumsToTheCent() {
    QFETCH(int, currency);
    QFETCH(double, materials);
    QFETCH(double, area);
    QFETCH(double, rateFirst);
    QFETCH(double, rateSecond);
    QFETCH(double, fixedFirst);
    QFETCH(double, materialsMarkup);
    QFETCH(double, labourMarkup);
    QFETCH(double, vat);
    QFETCH(qlonglong, labour);
    QFETCH(qlonglong, beforeVat);
    QFETCH(qlonglong, vatAmount);
    QFETCH(qlonglong, withVat);
    LabourQuantities q;
    q[LabourKind::Ceiling] = area;
    q[LabourKind::Fixed] = 1;
    QuoteRates rates;
    rates.rate(LabourKind::Ceiling) = {rateFirst, rateSecond};
    // The fixed rate in the second currency is a fifth of the first: 50 becomes 10, which with 20
    // x 0.5 makes the 20.00 expected in that row.
    rates.rate(LabourKind::Fixed) = {fixedFirst, fixedFirst / 5};
    rates.materialsMarkup = materialsMarkup;
    rates.labourMarkup = labourMarkup;
    rates.vat = vat;
    const QuoteResult r = buildQuote(q, rates, currency == 2 ? Currency::Second : Currency::First,
                                     materials, QStringLiteral("$"), i18n::Lang::Eng);
    QCOMPARE(r.labour, labour);
    QCOMPARE(r.beforeVat, beforeVat);
    QCOMPARE(r.vatAmount, vatAmount);
    QCOMPARE(r.withVat, withVat);
    // The total is the sum of parts that are already rounded, so the amounts shown add up to it
    // without a cent of difference.
    QCOMPARE(r.withVat, r.materials + r.materialsMarkup + r.labour + r.labourMarkup + r.vatAmount);
    // Some rows have a VAT of zero and expect this line as well: it isn't left out when the rate
    // is zero.
    QVERIFY(r.lines.contains(
        QStringLiteral("VAT %1 % = %2 $").arg(percentText(vat), centsText(vatAmount))));
    QCOMPARE(r.lines.last(), QStringLiteral("total incl. VAT = %1 $").arg(centsText(withVat)));
}

void TestQuote::absurdSumsStayBounded() {
    // A job at its limits (a quantity and a rate of 1e9 each) neither
    // overflows nor wraps round.
    const Cents bound = 1'000'000'000'000'000;
    // Sums beyond the bound, in either direction, are cut to it instead of being converted to an
    // integer that can't hold them.
    QCOMPARE(toCents(1e30L), bound);
    QCOMPARE(toCents(-1e30L), -bound);
    QCOMPARE(percentOf(bound, kMaxPercent), bound);
    LabourQuantities q;
    q.amounts.fill(1e9);
    QuoteRates rates;
    rates.labour.fill({kMaxRate, kMaxRate});
    rates.materialsMarkup = rates.labourMarkup = rates.vat = kMaxPercent;
    const QuoteResult r =
        buildQuote(q, rates, Currency::First, 1e18, QStringLiteral("$"), i18n::Lang::Eng);
    QVERIFY(r.withVat > 0);
}

void TestQuote::quoteLinesAndCsvRows() {
    LabourQuantities q;
    q[LabourKind::Ceiling] = 20;
    q[LabourKind::Walls] = 41;
    q[LabourKind::Fixed] = 1;
    QuoteRates rates = ceilingAndWalls(5, 4);
    // Materials of 15.00 with 10 % on top are 16.50, and labour of 264.00 makes it 280.50. VAT of
    // 20 % is 56.10 and the total 336.60.
    rates.materialsMarkup = 10;
    rates.vat = 20;
    EstimateResult estimate;
    estimate.items.push_back({SlotHangers, QStringLiteral("подвес"), 10, 0, 1.5, 15, false});
    estimate.total = 15;
    const QuoteResult quote = buildQuote(q, rates, Currency::First, estimate.total,
                                         QStringLiteral("руб"), i18n::Lang::Ru);
    const QString ru =
        QString::fromUtf8(estimateCsv(estimate, QStringLiteral("руб"), i18n::Lang::Ru, &quote));
    // Each row is searched for with the line ends on both sides, so it must match as a whole. The
    // sum stands in the fifth column of work rows and totals alike, hence the empty fields in the
    // totals.
    for (const char *row :
         {"\r\nИтог;;;;15,00;руб\r\n", "\r\nработы: обшивка потолка;20,00;м²;5,00;100,00;руб\r\n",
          "\r\nработы: обшивка стен;41,00;м²;4,00;164,00;руб\r\n",
          "\r\nработы итого;;;;264,00;руб\r\n", "\r\nнаценка на материалы 10 %;;;;1,50;руб\r\n",
          "\r\nитого без НДС;;;;280,50;руб\r\n", "\r\nНДС 20 %;;;;56,10;руб\r\n",
          "\r\nитого с НДС;;;;336,60;руб\r\n"})
        QVERIFY2(ru.contains(QString::fromUtf8(row)), row);
    QVERIFY(ru.endsWith(QStringLiteral("итого с НДС;;;;336,60;руб\r\n")));
    const QuoteResult en = buildQuote(q, rates, Currency::First, estimate.total,
                                      QStringLiteral("USD"), i18n::Lang::Eng);
    const QString eng =
        QString::fromUtf8(estimateCsv(estimate, QStringLiteral("USD"), i18n::Lang::Eng, &en));
    QVERIFY(eng.contains(QStringLiteral("\r\nlabour: wall lining;41.00;m²;4.00;164.00;USD\r\n")));
    QVERIFY(eng.contains(QStringLiteral("\r\nmarkup on materials 10 %;;;;1.50;USD\r\n")));
    QVERIFY(eng.contains(QStringLiteral("\r\nVAT 20 %;;;;56.10;USD\r\n")));
    QVERIFY(eng.endsWith(QStringLiteral("\r\ntotal incl. VAT;;;;336.60;USD\r\n")));
    // Without a quote the table is the estimate's alone.
    QVERIFY(!QString::fromUtf8(estimateCsv(estimate, QStringLiteral("руб"), i18n::Lang::Ru))
                 .contains(QStringLiteral("НДС")));
}

void TestQuote::jobKeepsItsRates() {
    JobData job;
    job.currencyName1 = QStringLiteral("руб");
    job.currencyName2 = QStringLiteral("$");
    // A job without rates is written as before: no "quote" member.
    QVERIFY(!jobToJson(job).contains("quote"));
    job.quote = ceilingAndWalls(5, 4);
    job.quote.rate(LabourKind::Fixed) = {1500, 20.5};
    job.quote.labourMarkup = 12.5;
    job.quote.vat = 20;
    const QByteArray bytes = jobToJson(job);
    QVERIFY(bytes.contains("\"quote\""));
    QVERIFY(bytes.contains("\"version\": 2"));
    // The whole job is compared after the round trip. The two fixed rates, 1500 and 20.5, differ,
    // so swapped currencies would show too.
    QCOMPARE(jobFromJson(bytes, QStringLiteral("j"), i18n::Lang::Ru), job);
}

void TestQuote::damagedRatesAreRefused_data() {
    QTest::addColumn<QByteArray>("quote");
    QTest::newRow("negative rate") << QByteArray(
        R"({"labour":{"ceiling":[-1,0]},"markup":{"materials":0,"labour":0},"vat":0})");
    QTest::newRow("unknown work") << QByteArray(
        R"({"labour":{"roof":[1,1]},"markup":{"materials":0,"labour":0},"vat":0})");
    // A rate is a pair, one number for each currency; a single number isn't taken for both.
    QTest::newRow("one currency") << QByteArray(
        R"({"labour":{"ceiling":[1]},"markup":{"materials":0,"labour":0},"vat":0})");
    QTest::newRow("vat beyond") << QByteArray(
        R"({"labour":{},"markup":{"materials":0,"labour":0},"vat":1001})");
    QTest::newRow("markup text") << QByteArray(
        R"({"labour":{},"markup":{"materials":"5","labour":0},"vat":0})");
    QTest::newRow("not an object") << QByteArray(R"([1,2])");
}

void TestQuote::damagedRatesAreRefused() {
    QFETCH(QByteArray, quote);
    JobData job;
    QJsonObject root = QJsonDocument::fromJson(jobToJson(job)).object();
    // The brackets turn the row into an array with one element, so the same code takes out an
    // object or an array: [1,2] becomes [[1,2]], whose element 0 is [1,2]. The rest of the job
    // stays valid, which leaves the quote as the one thing to refuse.
    root.insert(QStringLiteral("quote"), QJsonDocument::fromJson("[" + quote + "]").array()[0]);
    try {
        jobFromJson(QJsonDocument(root).toJson(), QStringLiteral("j.stavexjob"), i18n::Lang::Eng);
        QFAIL("a damaged quote was taken");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("labour rates and tax")),
                 qPrintable(e.message()));
    }
}

void TestQuote::defaultsFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kQuoteDefaultsFileName));
    // A missing file is no error: the rates are then those of QuoteRates{}.
    QCOMPARE(readQuoteDefaults(dir.path(), i18n::Lang::Ru), QuoteRates{});
    QuoteRates rates = ceilingAndWalls(5, 4.25);
    rates.vat = 20;
    writeQuoteDefaults(dir.path(), rates, i18n::Lang::Ru);
    QCOMPARE(readQuoteDefaults(dir.path(), i18n::Lang::Ru), rates);
    const QByteArray good = test::fileBytes(path);
    // The damage is a file cut in half, an unknown version, a negative VAT, or bytes that are no
    // JSON. The length 2 is given because the text would otherwise end at its zero byte.
    for (const QByteArray &damaged :
         {good.left(good.size() / 2), QByteArray(good).replace("\"version\": 1", "\"version\": 9"),
          QByteArray(good).replace("20", "-20"), QByteArray("\x00\x01", 2)}) {
        test::writeFile(path, damaged);
        QVERIFY_THROWS_EXCEPTION(FileError, readQuoteDefaults(dir.path(), i18n::Lang::Ru));
        // Refusing the file leaves its bytes alone, so a damaged one isn't overwritten with
        // defaults.
        QCOMPARE(test::fileBytes(path), damaged);
    }
}

QTEST_MAIN(TestQuote)
#include "tst_quote.moc"
