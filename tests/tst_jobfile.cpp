/*
 * Tests the running total with its list of entries, the job file that stores both, and the CSV
 * export of the estimate. Most tests start from a few fixed calculations that are put through the
 * last result into the running total of a temporary program folder, giving one entry per step. A
 * sample job built that way is saved and read back, damaged in many ways, and made inconsistent,
 * to check the exact message of each refusal. The CSV tests read the export with a strict parser
 * of their own and compare it with the estimate.
 */
#include "base/errors.h"
#include "base/sharedstate.h"
#include "calc/calcrun.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/room.h"
#include "calc/wall.h"
#include "i18n/job_texts.h"
#include "prices/pricefile.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/jobfile.h"
#include "results/runningtotal.h"
#include "results/slotfile.h"
#include "results/totalentries.h"
#include "testsupport.h"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <sys/stat.h>

using namespace stavex;

namespace {

constexpr auto kRu = i18n::Lang::Ru;
// A fixed time, so that entry texts and estimates can be compared with literal strings.
const QDateTime kWhen(QDate(2026, 3, 14), QTime(10, 20, 30));

// The three calculations of a small flat: two rooms and a floor.
struct Calculation {
    // The inputs and the slots must come from the same state: entriesCalculateAgain runs the
    // inputs again and expects exactly these values.
    CalculationInputs inputs;
    std::vector<SlotValue> values;
};

// Builds the calculations under one-letter names that runSteps looks up. One state is changed on
// the way, so the order matters: 'A' is the room of the defaults, 'B' is taken after the room
// fields change, and 'F' uses only floor fields.
std::map<char, Calculation> flatCalculations() {
    SharedState s;
    std::map<char, Calculation> calcs;
    const auto room = [&s]() {
        // The flags stand in a different order in the two calls: inputsOf takes cutting first,
        // makeRoomInput takes it second. If they disagree, the inputs no longer describe the
        // slots.
        return Calculation{inputsOf(Calculator::Room, s, true, false),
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
    // A floor fills one slot only, the bags.
    calcs['F'] = {
        inputsOf(Calculator::Floor, s, false, false),
        {{calc::FloorResult::kBagSlot, calc::calculateFloor(calc::makeFloorInput(s)).bags}}};
    return calcs;
}

// Runs "+A -B +F"-like steps on the running total of folder: each step puts the
// calculation into the last result, then adds or subtracts it.
TotalEntries runSteps(const QString &folder, const QString &steps) {
    // The start files are created anew on each call, so a run begins from an empty total. An empty
    // steps string leaves it at zero and returns no entries.
    const std::map<char, Calculation> calcs = flatCalculations();
    createStartResultFiles(folder, kRu);
    TotalEntries entries;
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The letter after the sign names the calculation; at() throws for a name that is not in
        // the map.
        const Calculation &c = calcs.at(step.at(1).toLatin1());
        // Clearing comes first because a calculation may list only some slots: a floor after a
        // room would otherwise leave the room's slots in the last result.
        ClearLastResult(folder, kRu);
        ResultSlotFile(QDir(folder).filePath(kLastResultFileName), kRu).writeSlots(c.values);
        const int sign = step.at(0) == QLatin1Char('-') ? -1 : 1;
        if (sign > 0)
            AddLastResult(folder, kRu);
        else
            SubtractLastResult(folder, kRu);
        // The entry is made while the last result still belongs to this step; the next step clears
        // it.
        entries.push_back(lastResultEntry(folder, c.inputs, sign, kWhen, kRu));
    }
    return entries;
}

SlotValues totalOf(const QString &folder) {
    return ResultSlotFile(QDir(folder).filePath(kRunningTotalFileName), kRu).readAll();
}

// Prices are read from the folder's own price file and the time is fixed, so two folders with
// equal totals give equal estimates.
EstimateResult estimateOf(const QString &folder, const QString &languageCode) {
    EstimateInput input;
    input.total = totalOf(folder);
    input.prices = PriceFile(QDir(folder).filePath(kPriceFileName), kRu).readPrices();
    input.languageCode = languageCode;
    input.currencyName1 = QStringLiteral("руб");
    input.now = kWhen;
    return buildEstimate(input);
}

// The values here are also search texts for damagedJobIsRefused_data: the currency names, the
// subtracted room, the pack item and the reserves. Changing one means changing the rows that look
// for it.
JobData sampleJob(const QString &folder) {
    JobData job;
    // Room 'A' has to be first, since the edits replace the first match, such as its length "a":
    // 5.
    job.entries = runSteps(folder, QStringLiteral("+A +F -B"));
    job.total = totalOf(folder);
    job.currency = Currency::Second;
    job.currencyName1 = QStringLiteral("рос руб");
    // A quote and a semicolon in the name exercise the escaping; the row "cut after a backslash"
    // needs the escaped quote.
    job.currencyName2 = QStringLiteral("$; \"x\"");
    job.prices = PriceFile(QDir(folder).filePath(kPriceFileName), kRu).readPrices();
    calc::PackTable packs;
    // Reserves are held in hundredths: 500 is written to the job as "boards": 5.
    packs.reserveHundredths = {500, 300, 1000};
    packs.items.push_back({calc::buyItemOfKey(QStringLiteral("screws9")), {{100, {4000, 55}}}});
    job.packs = packs;
    return job;
}

constexpr auto kEng = i18n::Lang::Eng;
const QString kJobName = QStringLiteral("flat.stavexjob");

// The message of a job file refused for key, as readJobFile tells it in English.
QString refused(const char *key) {
    // The messages carry the file's name without its folder, which is why the tests can compare
    // them although the folder is temporary.
    return i18n::jobText(key, kEng).arg(kJobName);
}

// The message of a damaged job file, part naming what is damaged.
QString damaged(const char *part) {
    // Both texts go into one arg() call, so a percent sign in the first cannot be taken for the
    // place of the second.
    return i18n::jobText("badJob", kEng).arg(kJobName, i18n::jobText(part, kEng));
}

// Reads CSV as a spreadsheet does: ";" between fields, CR LF after every row, a
// quoted field may hold anything and "" in it stands for one quote. A text that
// breaks these rules (a bare line break, a stray quote, a last row without its
// CR LF) reads as nothing.
std::optional<QList<QStringList>> readCsv(const QString &text) {
    // A field is collected in cell, a row in row, and a row is finished only by CR LF. For
    // example, "a""b";c followed by CR LF gives one row with the fields a"b and c.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    // Stays set after the closing quote until the field ends, so that text following a closed
    // quote, as in "a"b, is refused.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // Inside quotes separators and line breaks are plain text; only a quote needs a look
            // at the character after it.
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                cell += text[++i];
            else
                inQuotes = false;
        } else if (c == QLatin1Char('"') && cell.isEmpty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
        } else if (c == QLatin1Char(';')) {
            row << cell;
            cell.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            wasQuoted = false;
            // Skips the LF, which the loop would otherwise meet as a bare line break and refuse.
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
                   wasQuoted) {
            return std::nullopt;
        } else {
            cell += c;
        }
    }
    // Anything left over means an open quote or a last row that was not ended.
    if (inQuotes || !cell.isEmpty() || !row.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace

// The functions ending in "_data" supply the rows for the test of the same name. Each test makes
// its own folders, so no test depends on what another has left.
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
    void firstVersionJobOpens();
    void entriesCalculateAgain();
    void damagedJobIsRefused_data();
    void damagedJobIsRefused();
    void jobCutShortAnywhereIsRefused();
    void entriesMustAddUpToTheTotal_data();
    void entriesMustAddUpToTheTotal();
    void jobThatCannotOpenAgainIsNotSaved_data();
    void jobThatCannotOpenAgainIsNotSaved();
    void csvReadsBack_data();
    void csvReadsBack();
    void csvCellsReadBackAsText_data();
    void csvCellsReadBackAsText();
};

// removed is an index into the entries that steps produces; others lists the steps that should
// give the same total without that entry.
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
    // Removing undoes the entry's sign: an added one is subtracted, a subtracted one is added
    // back.
    removeEntryFromTotal(all.path(), entries[removed], kRu);
    runSteps(expected.path(), others);

    const SlotValues got = totalOf(all.path());
    const SlotValues want = totalOf(expected.path());
    // Adding and subtracting doubles can leave a tiny remainder, so the slots may differ by a
    // billionth of the expected value, and by 1e-9 where that value is below 1. For 2000 the limit
    // is 2e-6.
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY2(
            std::fabs(got[i] - want[i]) <= 1e-9 * std::max(1.0, std::fabs(want[i])),
            qPrintable(QStringLiteral("slot %1: %2 != %3").arg(i + 1).arg(got[i]).arg(want[i])));
    // The printed lines must be equal without any tolerance: a remainder in a slot must not show
    // up as an extra or changed line.
    QCOMPARE(estimateOf(all.path(), QStringLiteral("ru")).lines,
             estimateOf(expected.path(), QStringLiteral("ru")).lines);
}

// step is the index of an entry: 0 to 2 come from "+A -B +F" and 3 is the saved total added by the
// test. The %1 is filled with the time, whose form differs by language.
void TestJobFile::entriesSayWhatWasCalculated_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("ru");
    QTest::addColumn<QString>("eng");
    QTest::newRow("room") << 0 << "+ %1  Помещение 5 x 4 x 2,5 м, пластик, профиль"
                          << "+ %1  Room 5 x 4 x 2.5 m, plastic, profile";
    // A subtracted entry starts with the minus sign U+2212, not with a hyphen.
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

// A total counts as unsaved only if it is not zero and equals neither the saved total nor the one
// the open job holds.
void TestJobFile::unsavedTotal_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<QString>("afterSave");
    QTest::addColumn<bool>("jobHoldsIt");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("empty total") << "" << false << "" << false << false;
    // The entries are not empty here, but the total is zero again, so there is nothing to lose.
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
    // Without this, a saved total already present in the folder could take part in the comparison.
    QFile::remove(folder.file(kSavedTotalFileName));
    runSteps(folder.path(), steps);
    if (saveFirst)
        SaveTotal(folder.path(), kRu);
    // The text of afterSave is not run as steps: whenever it is not empty, three floor bags are
    // added. Calling runSteps again would first recreate the start files.
    if (!afterSave.isEmpty()) {
        const SlotValues before = totalOf(folder.path());
        ClearLastResult(folder.path(), kRu);
        ResultSlotFile(folder.file(kLastResultFileName), kRu).writeSlot(SlotFloorBags, 3);
        AddLastResult(folder.path(), kRu);
        // Makes sure the total really changed, since otherwise the expected result would prove
        // nothing.
        QVERIFY(totalOf(folder.path()) != before);
    }
    // Stays empty when no job is open, which is different from a job that holds a zero total.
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
    // The pattern also matches names with something after the extension, so a temporary file left
    // beside the job would be counted. The link is made later because it matches too.
    QVERIFY(QDir(folder.path()).entryList({QStringLiteral("*.stavexjob*")}).size() == 1);
    // A link to a job opens the job.
    const QString link = folder.file(QStringLiteral("link.stavexjob"));
    QVERIFY(QFile::link(path, link));
    QVERIFY(readJobFile(link, kRu) == job);
    // A job listed without a pack file keeps none.
    JobData plain = job;
    // packs is optional: left empty, its key is missing from the file and reads back as empty.
    plain.packs.reset();
    writeJobFile(path, plain, kRu);
    QVERIFY(!test::fileBytes(path).contains("\"packs\""));
    QVERIFY(readJobFile(path, kRu) == plain);
}

void TestJobFile::firstVersionJobOpens() {
    // Entries of the first version kept the sizes, the material and the frame:
    // they read as before and say that they cannot be calculated again.
    const QByteArray v1 = R"({"format": "stavex-job", "version": 1,
        "total": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0],
        "entries": [
          {"calculator": "room", "sizes": [5, 4, 2.5], "material": 1, "frame": 2,
           "when": "2026-03-14T10:20:30", "sign": 1,
           "values": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0]},
          {"calculator": "floor", "sizes": [6.5, 4, 8], "material": 0, "frame": 0,
           "when": "2026-03-14T10:20:30", "sign": 1,
           "values": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0,0,0]}],
        "currency": 1, "currencyNames": ["руб", "грн"], "prices": []})";
    // The entries must add up in this version as well: the sixteenth slot holds 1 and 2, and the
    // total holds 3.
    const JobData job = jobFromJson(v1, kJobName, kRu);
    QCOMPARE(job.entries.size(), std::size_t(2));
    QCOMPARE(describeInputs(job.entries[0].inputs, kRu),
             QStringLiteral("Помещение 5 x 4 x 2,5 м, пластик, деревянные рейки"));
    // The third size of a floor is the layer in mm, where a room has its height.
    QCOMPARE(describeInputs(job.entries[1].inputs, kRu),
             QStringLiteral("Пол 6,5 x 4 м, слой 8 мм"));
    QVERIFY(!job.entries[0].inputs.recalculable());
    // Saved again, the job is of the current version and reads back the same.
    QVERIFY(jobToJson(job).contains("\"version\": 2"));
    // Writing turns the old sizes into the current form, so this checks that nothing of the old
    // entries is lost on the way.
    QVERIFY(jobFromJson(jobToJson(job), kJobName, kRu) == job);
}

void TestJobFile::entriesCalculateAgain() {
    // An entry keeps every input: calculated again from a fresh state it gives
    // the slots of its calculation, also for a room calculated without cutting
    // after one with it (its nails follow the boards of the run before).
    std::map<char, Calculation> calcs = flatCalculations();
    SharedState s;
    s.RoomLength = 6.3;
    const auto roomInput = [&s](bool cutting) {
        return calc::makeRoomInput(s, true, cutting, false, QStringLiteral("14.03.2026"),
                                   QStringLiteral("10:20"));
    };
    // The run with cutting leaves its result in the state, and the next run without cutting uses
    // it. Calling inputsOf before this line would miss what was carried over.
    calc::applyRoomResult(calc::calculateRoom(roomInput(true)), s);
    // Another length than in the run before, so that the carried boards are not those this room
    // would give by itself.
    s.RoomLength = 3.1;
    calcs['N'] = {inputsOf(Calculator::Room, s, false, true),
                  calc::calculateRoom(roomInput(false)).slotValues};
    s.WallLength = 3.3;
    s.WallFrameCode = 2;
    // For a wall the two flags have the same order in both calls, unlike for a room.
    calcs['W'] = {inputsOf(Calculator::Wall, s, true, false),
                  calc::calculateWall(calc::makeWallInput(s, true, false, {}, {})).slotValues};
    s.CeilingWidth = 2.2;
    s.CeilingMaterialCode = 3;
    calcs['C'] = {
        inputsOf(Calculator::Ceiling, s, false, false),
        calc::calculateCeiling(calc::makeCeilingInput(s, false, false, {}, {})).slotValues};
    for (const auto &[name, c] : calcs) {
        QVERIFY(c.inputs.recalculable());
        // Starting from a default SharedState means that a value missing from the inputs would
        // fall back to its default and change the slots.
        const calc::CalculationRun run = calc::runCalculation(
            c.inputs, SharedState{}, QStringLiteral("14.03.2026"), QStringLiteral("10:20"));
        // Exact equality is right here, because the same inputs go through the same arithmetic.
        QVERIFY2(run.slotValues == c.values, QByteArray(1, name).constData());
    }
    // A saved total has slots but no inputs behind it, so running it is an error shown to the
    // user.
    CalculationInputs saved;
    saved.calculator = Calculator::SavedTotal;
    QVERIFY_THROWS_EXCEPTION(UserError, calc::runCalculation(saved, SharedState{}, {}, {}));
}

void TestJobFile::damagedJobIsRefused_data() {
    // kind: "edit" replaces the first "from" of a saved job by "to"; "cut" ends the
    // saved job "to" bytes after the start of "from"; "short" takes the last
    // value from the first "from" list; "bytes" makes "to" the file;
    // "fifo", "zero" (a link to /dev/zero), "folder", "large" and "missing" put
    // that at the job's path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    // Fills the columns for an edit row. Escapes are doubled in these literals where JSON itself
    // should contain the escape.
    const auto edit = [](const char *name, const char *from, const char *to, const QString &msg) {
        QTest::newRow(name) << "edit" << QByteArray(from) << QByteArray(to) << msg;
    };
    const auto file = [](const char *name, const char *kind, const QString &msg) {
        QTest::newRow(name) << kind << QByteArray() << QByteArray() << msg;
    };
    // The key takes 8 bytes and the colon, blank and bracket 3 more, so 12 bytes end the file one
    // character into the list.
    QTest::newRow("cut in the entries")
        << "cut" << QByteArray("\"values\"") << QByteArray("12") << damaged("badJobCut");
    // The first letter takes two bytes in UTF-8; keeping one of them ends the file in the middle
    // of a letter.
    QTest::newRow("cut inside a letter of a currency name")
        << "cut" << QStringLiteral("рос руб").toUtf8() << QByteArray("1") << damaged("badJobCut");
    QTest::newRow("cut after a backslash")
        << "cut" << QByteArray("\\\"x") << QByteArray("1") << damaged("badJobCut");
    // The length 12 is given because the text holds a zero byte: 10 letters and 2 bytes. Without
    // it the array would end before the zero.
    QTest::newRow("not JSON at all")
        << "bytes" << QByteArray() << QByteArray("Rez1ob.txt\x00\x01", 12) << refused("notJobFile");
    QTest::newRow("empty file") << "bytes" << QByteArray() << QByteArray() << refused("notJobFile");
    QTest::newRow("JSON of something else")
        << "bytes" << QByteArray() << QByteArray("{\"a\": [1, 2]}") << refused("notJobFile");
    // Text that breaks off is reported as cut even if it is no job, unlike the complete object in
    // the row above.
    QTest::newRow("another object cut short")
        << "bytes" << QByteArray() << QByteArray("{\"a\": [1, ") << damaged("badJobCut");
    edit("other format", "stavex-job", "stavex-jab", refused("notJobFile"));
    // Works because "version" is the last key of the saved job, with the closing brace right after
    // it.
    edit("text after the job", "\"version\": 2\n}", "\"version\": 2\n} {\"more\": \"text\"}\n",
         damaged("badJobSyntax"));
    // 1e999 does not fit a double and fails as syntax, while 1e308 further down does fit and is
    // refused by the check of the total.
    edit("number overflowing", "\"total\": [", "\"total\": [1e999, ", damaged("badJobSyntax"));
    // The pack table has a "version" of its own, which is 1, so searching for 2 finds the job's
    // version.
    edit("newer version", "\"version\": 2", "\"version\": 3",
         i18n::jobText("newerJob", kEng).arg(kJobName).arg(3));
    edit("version 1.5", "\"version\": 2", "\"version\": 1.5", damaged("badJobVersion"));
    edit("version 0", "\"version\": 2", "\"version\": 0", damaged("badJobVersion"));
    edit("version as text", "\"version\": 2", "\"version\": \"1\"", damaged("badJobVersion"));
    edit("input another calculator has", "\"a\": 5", "\"layer\": 5", damaged("badJobEntries"));
    edit("input of no calculator", "\"a\": 5", "\"attic\": 5", damaged("badJobEntries"));
    edit("material 4", "\"material\": 1", "\"material\": 4", damaged("badJobEntries"));
    edit("cutting 2", "\"cutting\": 1", "\"cutting\": 2", damaged("badJobEntries"));
    edit("size as text", "\"a\": 5", "\"a\": \"5\"", damaged("badJobEntries"));
    // The old object moves under the unused key "x", so the text remains valid JSON and only the
    // type of "inputs" is wrong. The row "packs as a list" does the same.
    edit("inputs as a list", "\"inputs\": {", "\"inputs\": [], \"x\": {", damaged("badJobEntries"));
    edit("slot of 1e308", "\"total\": [", "\"total\": [1e308, ", damaged("badJobTotal"));
    // A job has 21 slots, so one more zero in front makes 22.
    edit("22 slots", "\"total\": [", "\"total\": [0,", damaged("badJobTotal"));
    edit("slot as text", "\"total\": [", "\"total\": [\"1\", ", damaged("badJobTotal"));
    edit("entry with 22 values", "\"values\": [", "\"values\": [0, ", damaged("badJobEntries"));
    QTest::newRow("entry with 20 values")
        << "short" << QByteArray("\"values\": [") << QByteArray() << damaged("badJobEntries");
    edit("entry sign 0", "\"sign\": 1", "\"sign\": 0", damaged("badJobEntries"));
    edit("entry of no calculator", "\"calculator\": \"room\"", "\"calculator\": \"attic\"",
         damaged("badJobEntries"));
    edit("entry of no time", "\"when\": \"2026", "\"when\": \"x2026", damaged("badJobEntries"));
    // The entry stays valid by itself, but it now adds what the total has subtracted, so only the
    // comparison of entries and total can find it.
    edit("entry added where it was subtracted", "\"sign\": -1", "\"sign\": 1",
         damaged("badJobSum"));
    edit("currency 3", "\"currency\": 2", "\"currency\": 3", damaged("badJobCurrency"));
    // The doubled backslash puts a JSON escape into the file. The parser accepts it and turns it
    // into a line break, which the check of the name refuses.
    edit("currency name with a line break", "рос руб", "рос\\nруб", damaged("badJobCurrencyName"));
    edit("currency name with a carriage return", "рос руб", "рос\\r",
         damaged("badJobCurrencyName"));
    edit("currency name with a tab", "рос руб", "\\tруб", damaged("badJobCurrencyName"));
    edit("currency name with a bell", "рос руб", "руб\\u0007", damaged("badJobCurrencyName"));
    edit("currency name with DEL", "рос руб", "руб\\u007f", damaged("badJobCurrencyName"));
    edit("currency name of 11 letters", "рос руб", "рублироссии", damaged("badJobCurrencyName"));
    // Half of a surrogate pair: a valid escape in form, but no character.
    edit("currency name half a letter", "рос руб", "\\ud800", damaged("badJobCurrencyName"));
    edit("one currency name", "\"рос руб\",", "", damaged("badJobCurrencyName"));
    edit("price 1e308", "\"prices\": [\n        [", "\"prices\": [\n        [1e308,",
         damaged("badJobPrices"));
    edit("price of two reals", "\"prices\": [\n        [", "\"prices\": [\n        [[0, 0], ",
         damaged("badJobPrices"));
    edit("packs of an unknown item", "\"screws9\"", "\"screws99\"", damaged("badJobPacks"));
    // Here the search for 1 finds the version of the packs, since the job's own is 2.
    edit("packs of a newer version", "\"version\": 1", "\"version\": 7", damaged("badJobPacks"));
    edit("negative reserve", "\"boards\": 5", "\"boards\": -5", damaged("badJobPacks"));
    edit("packs as a list", "\"packs\": {", "\"packs\": [], \"x\": {", damaged("badJobPacks"));
    file("a pipe", "fifo", refused("notRegularFile"));
    file("a link to /dev/zero", "zero", refused("notRegularFile"));
    file("a folder", "folder", refused("notRegularFile"));
    file("one byte beyond the limit", "large", refused("fileTooLarge"));
    // The system's own text for a missing file is part of the message, so it is taken from
    // strerror and not written out.
    file("no file", "missing",
         i18n::jobText("fileOpen", kEng).arg(kJobName, QString::fromLocal8Bit(strerror(ENOENT))));
}

void TestJobFile::damagedJobIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    test::ProgramFolder folder;
    const QString path = folder.file(kJobName);
    QByteArray bytes = jobToJson(sampleJob(folder.path()));
    if (kind == QLatin1String("edit")) {
        // An edit whose text is no longer in the job must fail here; otherwise indexOf would give
        // -1 and the replacement would go wrong.
        QVERIFY2(bytes.contains(from), from.constData());
        // Only the first match is replaced, so the rest of the job stays as it was saved.
        bytes.replace(bytes.indexOf(from), from.size(), to);
        test::writeFile(path, bytes);
    } else if (kind == QLatin1String("cut")) {
        QVERIFY2(bytes.contains(from), from.constData());
        test::writeFile(path, bytes.left(bytes.indexOf(from) + to.toInt()));
    } else if (kind == QLatin1String("short")) {
        // The first entry loses its last slot.
        const qsizetype end = bytes.indexOf(']', bytes.indexOf(from));
        // Removes from the last comma up to the bracket, which leaves 20 of the 21 values and
        // valid JSON.
        const qsizetype comma = bytes.lastIndexOf(',', end);
        bytes.remove(comma, end - comma);
        test::writeFile(path, bytes);
    } else if (kind == QLatin1String("bytes")) {
        test::writeFile(path, to);
    } else if (kind == QLatin1String("fifo")) {
        // Opening a FIFO for reading normally waits for a writer, so a reader that does not check
        // the file type first would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("large")) {
        // A file with a hole: as large as that, but nothing on the disk.
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte above the limit, so the limit itself is tested and not just a very large file.
        QVERIFY(large.resize(kMaxJobBytes + 1));
    }
    // For "missing" no branch above applies and nothing stands at the path. Only FileError is
    // caught; another exception makes the test fail.
    try {
        readJobFile(path, kEng);
        QFAIL("the damaged job was read");
    } catch (const FileError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestJobFile::jobCutShortAnywhereIsRefused() {
    test::ProgramFolder folder;
    const QByteArray bytes = jobToJson(sampleJob(folder.path()));
    // Every length short of the closing brace, in steps that also cut letters
    // of two bytes in two.
    const qsizetype end = bytes.lastIndexOf('}');
    // Starts at 1 because an empty file gives another message. The step is odd, so the cuts fall
    // on even and odd offsets alike.
    for (qsizetype size = 1; size < end; size += 7) {
        try {
            jobFromJson(bytes.left(size), kJobName, kEng);
            QFAIL(qPrintable(QStringLiteral("cut at %1 bytes was read").arg(size)));
        } catch (const FileError &e) {
            QVERIFY2(e.message() == damaged("badJobCut"),
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(size).arg(e.message())));
        }
    }
}

void TestJobFile::entriesMustAddUpToTheTotal_data() {
    // The entries of the sample job ("+A +F -B") are changed as steps tell:
    // "total+N" adds N to the first non-zero slot of the total, "drop" empties
    // the entries, "saved" makes the entries one saved total of the whole total.
    QTest::addColumn<QString>("change");
    // Tells whether the changed job may be read and saved.
    QTest::addColumn<bool>("taken");
    QTest::newRow("as saved") << "" << true;
    QTest::newRow("total off by one") << "total+1" << false;
    // Together with the next row this brackets the tolerance: a difference of 0.001 is refused,
    // one of 1e-10 passes as rounding.
    QTest::newRow("total off by a thousandth") << "total+0.001" << false;
    QTest::newRow("total off by rounding") << "total+0.0000000001" << true;
    QTest::newRow("no entries, a total") << "drop" << true;
    // Without entries there is nothing to compare the total with, so any total is taken.
    QTest::newRow("no entries, a total off") << "drop total+1" << true;
    QTest::newRow("a saved total opened") << "saved" << true;
    QTest::newRow("a saved total opened, the total off") << "saved total+1" << false;
    QTest::newRow("a saved total opened, then a room") << "saved +A" << true;
}

void TestJobFile::entriesMustAddUpToTheTotal() {
    QFETCH(QString, change);
    QFETCH(bool, taken);
    test::ProgramFolder folder;
    JobData job = sampleJob(folder.path());
    // Copied before the loop, because "drop" and "saved" replace the list it comes from.
    const TotalEntry room = job.entries.front();
    // The step "+A" adds the room's values to the total as they are, which is right only for an
    // added entry.
    QCOMPARE(room.sign, 1);
    for (const QString &step : change.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("drop")) {
            job.entries.clear();
        } else if (step == QLatin1String("saved")) {
            job.entries = {savedTotalEntry(job.total, kWhen)};
        } else if (step == QLatin1String("+A")) {
            // The entry and the total grow by the same values, so the job still adds up.
            job.entries.push_back(room);
            for (int i = 0; i < kSlotCount; ++i)
                job.total[i] += room.values[i];
        } else {
            // The remaining steps have the form "total+N": the number after the six characters of
            // the prefix is added to the slot found here.
            const auto slot =
                std::find_if(job.total.begin(), job.total.end(), [](double v) { return v != 0; });
            QVERIFY(slot != job.total.end());
            *slot += step.mid(int(std::strlen("total+"))).toDouble();
        }
    }
    const QString path = folder.file(kJobName);
    const QByteArray bytes = jobToJson(job);
    // The reader and the writer must agree: what one accepts the other accepts too, and a refusal
    // by one is a refusal by both.
    if (taken) {
        QVERIFY(jobFromJson(bytes, kJobName, kEng) == job);
        writeJobFile(path, job, kEng);
        QVERIFY(readJobFile(path, kEng) == job);
        return;
    }
    try {
        jobFromJson(bytes, kJobName, kEng);
        QFAIL("a job whose entries do not add up was read");
    } catch (const FileError &e) {
        QCOMPARE(e.message(), damaged("badJobSum"));
    }
    // Nor is such a job saved.
    try {
        writeJobFile(path, job, kEng);
        QFAIL("a job whose entries do not add up was saved");
    } catch (const FileError &e) {
        QCOMPARE(
            e.message(),
            i18n::jobText("jobNotReadable", kEng).arg(kJobName, i18n::jobText("badJobSum", kEng)));
    }
    // The refusal must come before anything is left at the path.
    QVERIFY(!QFile::exists(path));
}

void TestJobFile::jobThatCannotOpenAgainIsNotSaved_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("longNumbers");
    QTest::addColumn<QString>("reason");
    // One entry above the limit, with short numbers, so that the number of entries is what stops
    // it.
    QTest::newRow("more entries than a job opens") << kMaxEntries + 1 << false << "jobTooLarge";
    // Entries of long numbers: fewer than the reader takes, more bytes than it reads.
    QTest::newRow("more bytes than a job file may hold") << 70000 << true << "jobTooLarge";
    QTest::newRow("a currency name of two lines") << 1 << false << "badJobCurrencyName";
}

void TestJobFile::jobThatCannotOpenAgainIsNotSaved() {
    QFETCH(int, entries);
    QFETCH(bool, longNumbers);
    QFETCH(QString, reason);
    test::ProgramFolder folder;
    const QString path = folder.file(kJobName);
    const JobData saved = sampleJob(folder.path());
    // A good job is saved first, to show below that a refused save leaves it untouched.
    writeJobFile(path, saved, kEng);
    const QByteArray before = test::fileBytes(path);

    JobData job;
    TotalEntry entry = saved.entries.front();
    if (longNumbers) {
        // Many digits make each entry long in the file, so that the limit on bytes is passed with
        // 70000 entries.
        for (const char *name : {"a", "b", "h"})
            entry.inputs.values[QLatin1String(name)] = -0.123456789012345;
        entry.values.fill(-123456.789012345);
    }
    // All entries are copies of one, so the total can be found by multiplying. It has to match, or
    // the sum would be a further reason to refuse the job.
    job.entries.assign(std::size_t(entries), entry);
    for (int i = 0; i < kSlotCount; ++i)
        job.total[i] = entries * entry.values[i];
    if (reason == QLatin1String("badJobCurrencyName"))
        job.currencyName1 = QStringLiteral("руб\nкоп");
    if (longNumbers) {
        // What the entries make of the file, told by a job of one and of two.
        JobData one;
        one.entries = {entry};
        JobData two;
        two.entries = {entry, entry};
        // The difference between the two jobs is what one more entry costs, without the fixed
        // parts of the file.
        const qsizetype perEntry = jobToJson(two).size() - jobToJson(one).size();
        // Confirms that this row really goes over the limit; if entries became shorter, the test
        // would fail here and not pass for another reason.
        QVERIFY(qint64(perEntry) * entries > kMaxJobBytes);
    }
    // Too large a job and an unreadable one are reported with different sentences, each with the
    // reason inside.
    const char *sentence =
        reason == QLatin1String("jobTooLarge") ? "jobNotSaved" : "jobNotReadable";
    try {
        writeJobFile(path, job, kEng);
        QFAIL("a job that cannot be opened again was saved");
    } catch (const FileError &e) {
        QCOMPARE(
            e.message(),
            i18n::jobText(sentence, kEng).arg(kJobName, i18n::jobText(qPrintable(reason), kEng)));
    }
    // The earlier job is still there byte for byte, and the listing shows that no partly written
    // file stays beside it.
    QCOMPARE(test::fileBytes(path), before);
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.stavexjob*")}),
             QStringList{kJobName});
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

    // The file starts with the UTF-8 byte order mark; its 3 bytes are dropped before parsing, or
    // they would become part of the first field.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const std::optional<QList<QStringList>> read = readCsv(QString::fromUtf8(csv.mid(3)));
    QVERIFY(read);
    const QList<QStringList> &rows = *read;
    // The two extra rows are the heading and the total.
    QCOMPARE(rows.size(), int(estimate.items.size()) + 2);
    // Gives NaN for a number with the wrong decimal sign, which then equals no expected value. In
    // Russian "12,50" reads as 12.5 and "12.50" as NaN.
    const auto number = [decimal](QString text) {
        bool ok = false;
        const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (text.contains(other))
            return std::nan("");
        const double value = text.replace(decimal, QLatin1Char('.')).toDouble(&ok);
        return ok ? value : std::nan("");
    };
    // The exact costs are added and rounded once at the end, not the rounded cells. Two costs of
    // 0.004 show as 0.00 each, but their total is 0.01.
    long double sum = 0;
    for (std::size_t i = 0; i < estimate.items.size(); ++i) {
        const EstimateItem &item = estimate.items[i];
        const QStringList &fields = rows[int(i) + 1];
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0], item.label);
        // The quantity is shown with the item's own number of decimals: 2.345 with one decimal is
        // round(23.45) / 10 = 2.3.
        QCOMPARE(number(fields[1]),
                 std::round(item.quantity * std::pow(10, item.quantityDecimals)) /
                     std::pow(10, item.quantityDecimals));
        QCOMPARE(number(fields[3]), std::round(item.price * 100) / 100);
        QCOMPARE(number(fields[4]), std::round(item.cost * 100) / 100);
        QCOMPARE(fields[5], QStringLiteral("руб"));
        sum += item.cost;
    }
    const QStringList &total = rows.last();
    QCOMPARE(total[0], totalWord);
    QCOMPARE(number(total[4]), std::round(double(sum) * 100) / 100);
    // The estimate's own total line shows the same sum.
    QVERIFY(estimate.lines.last().startsWith(
        QString(total[4]).replace(QLatin1Char('.'), QLatin1Char(','))));
}

// A text beginning with =, +, - or @ gets an apostrophe in front, so that a spreadsheet does not
// take it for a formula. Other texts must come back unchanged, whatever has to be quoted.
void TestJobFile::csvCellsReadBackAsText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::newRow("formula") << "=HYPERLINK(\"http://x.test/?a;b\";\"Pay\")"
                             << "'=HYPERLINK(\"http://x.test/?a;b\";\"Pay\")";
    QTest::newRow("separator") << "a;b"
                               << "a;b";
    QTest::newRow("CR LF") << "x\r\ny"
                           << "x\r\ny";
    QTest::newRow("lone CR") << "x\ry"
                             << "x\ry";
    QTest::newRow("quotes") << "\"q\""
                            << "\"q\"";
    QTest::newRow("minus") << "-5 rub"
                           << "'-5 rub";
    QTest::newRow("plus") << "+x"
                          << "'+x";
    QTest::newRow("at") << "@x"
                        << "'@x";
    // The blank comes first, so this text gets no apostrophe.
    QTest::newRow("formula after a blank") << " =1+1"
                                           << " =1+1";
    QTest::newRow("plain") << "руб"
                           << "руб";
}

void TestJobFile::csvCellsReadBackAsText() {
    QFETCH(QString, name);
    QFETCH(QString, cell);
    EstimateResult estimate;
    // A negative price stays a number, though it begins with "-".
    estimate.items.push_back({1, name, 3, 0, -12.5, -37.5, false});
    estimate.total = -37.5;
    // The same text is given as item name and as currency, so it must come back in the first and
    // last field of the item row and in the last field of the total.
    const QByteArray csv = estimateCsv(estimate, name, kRu);
    const std::optional<QList<QStringList>> rows = readCsv(QString::fromUtf8(csv.mid(3)));
    QVERIFY2(rows, csv.constData());
    QCOMPARE(rows->size(), 3);
    // Row 0 is the heading. The item has 3 pieces at -12.5, so its cost is -37.5, and both amounts
    // appear without an apostrophe.
    QCOMPARE(rows->at(1), (QStringList{cell, "3", "шт", "-12,50", "-37,50", cell}));
    QCOMPARE(rows->at(2), (QStringList{"Итог", "", "", "", "-37,50", cell}));
}

// Nothing here needs a window, so the tests run with a core application only.
QTEST_GUILESS_MAIN(TestJobFile)
#include "tst_jobfile.moc"
