#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/floor.h"
#include "calc/room.h"
#include "prices/pricefile.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/runningtotal.h"
#include "results/slotfile.h"
#include "results/totalentries.h"
#include "testsupport.h"

#include <QtTest>

#include <cmath>
#include <map>

using namespace stavex;

namespace {

constexpr auto kRu = i18n::Lang::Ru;
const QDateTime kWhen(QDate(2026, 3, 14), QTime(10, 20, 30));

// The three calculations of a small flat: two rooms and a floor.
struct Calculation {
    CalculationInputs inputs;
    std::vector<SlotValue> values;
};

std::map<char, Calculation> flatCalculations() {
    SharedState s;
    std::map<char, Calculation> calcs;
    const auto room = [&s]() {
        return Calculation{inputsOf(Calculator::Room, s),
                           calc::calculateRoom(calc::makeRoomInput(s, false, true, false,
                                                                   QStringLiteral("14.03.2026"),
                                                                   QStringLiteral("10:20")))
                               .slotValues};
    };
    calcs['A'] = room();
    s.RoomLength = 3.2;
    s.RoomWidth = 2.9;
    s.RoomHeight = 2.7;
    s.RoomMaterialCode = 2;
    s.RoomFrameCode = 2;
    calcs['B'] = room();
    s.FloorLength = 6.5;
    s.ScreedThickness = 8;
    calcs['F'] = {
        inputsOf(Calculator::Floor, s),
        {{calc::FloorResult::kBagSlot, calc::calculateFloor(calc::makeFloorInput(s)).bags}}};
    return calcs;
}

// Runs "+A -B +F"-like steps on the running total of folder: each step puts the
// calculation into the last result, then adds or subtracts it.
TotalEntries runSteps(const QString &folder, const QString &steps) {
    const std::map<char, Calculation> calcs = flatCalculations();
    createStartResultFiles(folder, kRu);
    TotalEntries entries;
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Calculation &c = calcs.at(step.at(1).toLatin1());
        ClearLastResult(folder, kRu);
        ResultSlotFile(QDir(folder).filePath(kLastResultFileName), kRu).writeSlots(c.values);
        const int sign = step.at(0) == QLatin1Char('-') ? -1 : 1;
        if (sign > 0)
            AddLastResult(folder, kRu);
        else
            SubtractLastResult(folder, kRu);
        entries.push_back(lastResultEntry(folder, c.inputs, sign, kWhen, kRu));
    }
    return entries;
}

SlotValues totalOf(const QString &folder) {
    return ResultSlotFile(QDir(folder).filePath(kRunningTotalFileName), kRu).readAll();
}

EstimateResult estimateOf(const QString &folder, const QString &languageCode) {
    EstimateInput input;
    input.total = totalOf(folder);
    input.prices = PriceFile(QDir(folder).filePath(kPriceFileName), kRu).readPrices();
    input.languageCode = languageCode;
    input.currencyName1 = QStringLiteral("руб");
    input.now = kWhen;
    return buildEstimate(input);
}

JobData sampleJob(const QString &folder) {
    JobData job;
    job.entries = runSteps(folder, QStringLiteral("+A +F -B"));
    job.total = totalOf(folder);
    job.currency = Currency::Second;
    job.currencyName1 = QStringLiteral("рос руб");
    job.currencyName2 = QStringLiteral("$; \"x\"");
    job.prices = PriceFile(QDir(folder).filePath(kPriceFileName), kRu).readPrices();
    return job;
}

} // namespace

class TestJobFile : public QObject {
    Q_OBJECT

private slots:
    void removingAnEntryLeavesTheOthers_data();
    void removingAnEntryLeavesTheOthers();
    void entriesSayWhatWasCalculated_data();
    void entriesSayWhatWasCalculated();
    void unsavedTotal_data();
    void unsavedTotal();
    void jobRoundTrip();
    void damagedJobIsRefused_data();
    void damagedJobIsRefused();
    void jobCutShortAnywhereIsRefused();
    void csvReadsBack_data();
    void csvReadsBack();
};

void TestJobFile::removingAnEntryLeavesTheOthers_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("others");
    QTest::newRow("first room of two and a floor") << "+A +B +F" << 0 << "+B +F";
    QTest::newRow("the floor") << "+A +B +F" << 2 << "+A +B";
    QTest::newRow("a subtracted room comes back") << "+A -B +F" << 1 << "+A +F";
    QTest::newRow("the same room twice") << "+A +A" << 1 << "+A";
}

void TestJobFile::removingAnEntryLeavesTheOthers() {
    QFETCH(QString, steps);
    QFETCH(int, removed);
    QFETCH(QString, others);
    test::ProgramFolder all;
    test::ProgramFolder expected;
    TotalEntries entries = runSteps(all.path(), steps);
    removeEntryFromTotal(all.path(), entries[removed], kRu);
    runSteps(expected.path(), others);

    const SlotValues got = totalOf(all.path());
    const SlotValues want = totalOf(expected.path());
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY2(
            std::fabs(got[i] - want[i]) <= 1e-9 * std::max(1.0, std::fabs(want[i])),
            qPrintable(QStringLiteral("slot %1: %2 != %3").arg(i + 1).arg(got[i]).arg(want[i])));
    QCOMPARE(estimateOf(all.path(), QStringLiteral("ru")).lines,
             estimateOf(expected.path(), QStringLiteral("ru")).lines);
}

void TestJobFile::entriesSayWhatWasCalculated_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("ru");
    QTest::addColumn<QString>("eng");
    QTest::newRow("room") << 0 << "+ %1  Помещение 5 x 4 x 2,5 м, пластик, профиль"
                          << "+ %1  Room 5 x 4 x 2.5 m, plastic, profile";
    QTest::newRow("subtracted room")
        << 1 << "\u2212 %1  Помещение 3,2 x 2,9 x 2,7 м, панели мдф, деревянные рейки"
        << "\u2212 %1  Room 3.2 x 2.9 x 2.7 m, mdf panels, laths";
    QTest::newRow("floor") << 2 << "+ %1  Пол 6,5 x 4 м, слой 8 мм"
                           << "+ %1  Floor 6.5 x 4 m, layer 8 mm";
    QTest::newRow("saved total") << 3 << "+ %1  сохранённый итог"
                                 << "+ %1  saved total";
}

void TestJobFile::entriesSayWhatWasCalculated() {
    QFETCH(int, step);
    QFETCH(QString, ru);
    QFETCH(QString, eng);
    test::ProgramFolder folder;
    TotalEntries entries = runSteps(folder.path(), QStringLiteral("+A -B +F"));
    entries.push_back(savedTotalEntry(totalOf(folder.path()), kWhen));
    QCOMPARE(entryLine(entries[step], i18n::Lang::Ru), ru.arg("14.03.2026 10:20:30"));
    QCOMPARE(entryLine(entries[step], i18n::Lang::Eng), eng.arg("3/14/26 10:20:30"));
}

void TestJobFile::unsavedTotal_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<QString>("afterSave");
    QTest::addColumn<bool>("jobHoldsIt");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("empty total") << "" << false << "" << false << false;
    QTest::newRow("added back to zero") << "+A -A" << false << "" << false << false;
    QTest::newRow("never saved") << "+A" << false << "" << false << true;
    QTest::newRow("saved") << "+A" << true << "" << false << false;
    QTest::newRow("changed after saving") << "+A" << true << "+F" << false << true;
    QTest::newRow("as the job holds it") << "+A" << false << "" << true << false;
}

void TestJobFile::unsavedTotal() {
    QFETCH(QString, steps);
    QFETCH(bool, saveFirst);
    QFETCH(QString, afterSave);
    QFETCH(bool, jobHoldsIt);
    QFETCH(bool, unsaved);
    test::ProgramFolder folder;
    QFile::remove(folder.file(kSavedTotalFileName));
    runSteps(folder.path(), steps);
    if (saveFirst)
        SaveTotal(folder.path(), kRu);
    if (!afterSave.isEmpty()) {
        const SlotValues before = totalOf(folder.path());
        ClearLastResult(folder.path(), kRu);
        ResultSlotFile(folder.file(kLastResultFileName), kRu).writeSlot(SlotFloorBags, 3);
        AddLastResult(folder.path(), kRu);
        QVERIFY(totalOf(folder.path()) != before);
    }
    std::optional<SlotValues> job;
    if (jobHoldsIt)
        job = totalOf(folder.path());
    QCOMPARE(totalIsUnsaved(folder.path(), job, kRu), unsaved);
}

void TestJobFile::jobRoundTrip() {
    test::ProgramFolder folder;
    const JobData job = sampleJob(folder.path());
    QCOMPARE(job.entries.size(), std::size_t(3));
    const QString path = folder.file(QStringLiteral("Квартира.stavexjob"));
    writeJobFile(path, job, kRu);
    const QByteArray bytes = test::fileBytes(path);
    QVERIFY(bytes.contains("\"format\": \"stavex-job\""));
    QVERIFY(bytes.contains(QStringLiteral("рос руб").toUtf8()));
    QVERIFY(readJobFile(path, kRu) == job);
    QVERIFY(QDir(folder.path()).entryList({QStringLiteral("*.stavexjob*")}).size() == 1);
}

void TestJobFile::damagedJobIsRefused_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer version") << QByteArray("\"version\": 1") << QByteArray("\"version\": 2")
                                   << "newer version of the program (format 2)";
    QTest::newRow("version 0") << QByteArray("\"version\": 1") << QByteArray("\"version\": 0")
                               << "damaged: format number";
    QTest::newRow("other format") << QByteArray("stavex-job") << QByteArray("stavex-jab")
                                  << "not a Stavex job file";
    QTest::newRow("slot of 1e308")
        << QByteArray("\"total\": [\n        ") << QByteArray("\"total\": [\n        1e308, ")
        << "damaged: total";
    QTest::newRow("slot overflowing") << QByteArray("\"total\": [\n        ")
                                      << QByteArray("\"total\": [\n        1e999, ") << "damaged";
    QTest::newRow("22 slots") << QByteArray("\"total\": [") << QByteArray("\"total\": [0,")
                              << "damaged: total";
    QTest::newRow("slot as text") << QByteArray("\"total\": [\n        ")
                                  << QByteArray("\"total\": [\n        \"1\", ")
                                  << "damaged: total";
    QTest::newRow("entry with 20 values")
        << QByteArray("\"values\": [") << QByteArray("\"values\": [") << "";
    QTest::newRow("entry sign 0") << QByteArray("\"sign\": 1") << QByteArray("\"sign\": 0")
                                  << "damaged: entries of the total";
    QTest::newRow("price 1e308") << QByteArray("\"prices\": [\n        [")
                                 << QByteArray("\"prices\": [\n        [1e308,")
                                 << "damaged: prices";
    QTest::newRow("currency 3") << QByteArray("\"currency\": 2") << QByteArray("\"currency\": 3")
                                << "damaged: currency";
    QTest::newRow("currency name with a line break")
        << QByteArray("\"рос руб\"") << QByteArray("\"рос\\nруб\"") << "damaged: currency";
    QTest::newRow("not JSON at all") << QByteArray() << QByteArray() << "not a Stavex job file";
}

void TestJobFile::damagedJobIsRefused() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    test::ProgramFolder folder;
    QByteArray bytes = jobToJson(sampleJob(folder.path()));
    if (from.isEmpty()) {
        bytes = "Rez1ob.txt\x00\x01";
    } else if (from == to) {
        // The first entry loses its last slot.
        const int start = bytes.indexOf(from);
        const int end = bytes.indexOf(']', start);
        const int comma = bytes.lastIndexOf(',', end);
        bytes.remove(comma, end - comma);
        message = QStringLiteral("damaged: entries of the total");
    } else {
        QVERIFY2(bytes.contains(from), from.constData());
        bytes.replace(bytes.indexOf(from), from.size(), to);
    }
    try {
        jobFromJson(bytes, QStringLiteral("flat.stavexjob"), i18n::Lang::Eng);
        QFAIL("the damaged job was read");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY(e.message().contains(QLatin1String("flat.stavexjob")));
    }
}

void TestJobFile::jobCutShortAnywhereIsRefused() {
    test::ProgramFolder folder;
    const QByteArray bytes = jobToJson(sampleJob(folder.path()));
    for (int size = 0; size < bytes.size(); size += 10) {
        try {
            jobFromJson(bytes.left(size), QStringLiteral("cut"), kRu);
            QFAIL(qPrintable(QStringLiteral("cut at %1 bytes was read").arg(size)));
        } catch (const FileError &) {
        }
    }
}

void TestJobFile::csvReadsBack_data() {
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("totalWord");
    QTest::newRow("ru") << "ru" << QChar(',') << "Итог";
    QTest::newRow("eng") << "eng" << QChar('.') << "Total";
}

void TestJobFile::csvReadsBack() {
    QFETCH(QString, languageCode);
    QFETCH(QChar, decimal);
    QFETCH(QString, totalWord);
    test::ProgramFolder folder;
    runSteps(folder.path(), QStringLiteral("+A +B +F"));
    const EstimateResult estimate = estimateOf(folder.path(), languageCode);
    QVERIFY(estimate.items.size() >= 5);
    const QByteArray csv = estimateCsv(estimate, QStringLiteral("руб"), i18n::langOf(languageCode));

    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QStringList rows = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.takeLast(), QString());
    QCOMPARE(rows.size(), int(estimate.items.size()) + 2);
    const auto number = [decimal](QString text) {
        bool ok = false;
        const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (text.contains(other))
            return std::nan("");
        const double value = text.replace(decimal, QLatin1Char('.')).toDouble(&ok);
        return ok ? value : std::nan("");
    };
    long double sum = 0;
    for (std::size_t i = 0; i < estimate.items.size(); ++i) {
        const EstimateItem &item = estimate.items[i];
        const QStringList fields = rows[int(i) + 1].split(QLatin1Char(';'));
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0], item.label);
        QCOMPARE(number(fields[1]),
                 std::round(item.quantity * std::pow(10, item.quantityDecimals)) /
                     std::pow(10, item.quantityDecimals));
        QCOMPARE(number(fields[3]), std::round(item.price * 100) / 100);
        QCOMPARE(number(fields[4]), std::round(item.cost * 100) / 100);
        QCOMPARE(fields[5], QStringLiteral("руб"));
        sum += item.cost;
    }
    const QStringList total = rows.last().split(QLatin1Char(';'));
    QCOMPARE(total[0], totalWord);
    QCOMPARE(number(total[4]), std::round(double(sum) * 100) / 100);
    // The estimate's own total line shows the same sum.
    QVERIFY(estimate.lines.last().startsWith(
        QString(total[4]).replace(QLatin1Char('.'), QLatin1Char(','))));
}

QTEST_GUILESS_MAIN(TestJobFile)
#include "tst_jobfile.moc"
