/*
 * Checks how the settings file stavex.ini is read, written back and refused when it is malformed.
 * Tests that need a file write one into their own temporary folder, starting from a shared list of
 * 23 standard lines, then call loadSettings or saveSettings and compare either the parsed options
 * or the raw bytes. An option is found by its position in the file, so much of the checking is
 * that each value stays on its line and that other lines keep their bytes. Nothing is shared
 * between tests, so they can run in any order. Colour parsing is tested directly, without a file.
 */
#include "base/errors.h"
#include "base/numericinput.h"
#include "base/settingsfile.h"
#include "testsupport.h"

#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

using namespace stavex;
using i18n::Lang;

namespace {

// A complete file as UTF-8 text, one entry per line, indexed from 0 to 22. The tests address
// options by these indexes: 6 first currency, 8 sound, 10 cutting, 12 drawing, 14 and 16 the
// currency names, 18 theme, 20 banner, 22 link buttons. The "--" entries are notes that hold a
// place, so adding or removing an entry shifts every index after it.
QList<QByteArray> standardLines() {
    return {"Ставекс", "clBtnFace", "255",     "$00FF00",    "16777215", "-- currency",
            "1",       "-- sound",  "0",       "-- cutting", "1",        "-- drawing",
            "1",       "-- name 1", "рос руб", "-- name 2",  "укр грн",  "-- theme",
            "2",       "-- banner", "0",       "-- buttons", "0"};
}

// Entries are given in UTF-8 and stored in the ANSI code page with CR LF ends. Line breaks inside
// an entry are written as they are, which is how the split-name test gets its extra lines. The
// file is opened without QIODevice::Text, so the bytes on disk are exactly those built here.
void writeLines(const QString &path, const QList<QByteArray> &lines) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QByteArray &line : lines)
        f.write(toAnsi(QString::fromUtf8(line)) + "\r\n");
}

// The standard file in dir with one line changed; returns its path.
QString writeStandardWith(const QTemporaryDir &dir, int line, const QByteArray &text) {
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[line] = text;
    writeLines(path, lines);
    return path;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus "_data", so the two names must change together.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void loadsEveryOption();
    void roundTripKeepsOtherLinesByteForByte();
    void shortFileLoadsButCannotBeSaved();
    void badValueStopsLoadingThere_data();
    void badValueStopsLoadingThere();
    void missingFile();
    void errorsAreInTheUsersLanguage();
    void colours_data();
    void colours();
    void optionsAfterABadLineKeepTheirBytes();
    void nameWithAControlCharacterIsRefused_data();
    void nameWithAControlCharacterIsRefused();
    void nameSplitByAnEarlierVersionIsJoinedAndRewritten_data();
    void nameSplitByAnEarlierVersionIsJoinedAndRewritten();
    void savedValuesStayOnTheirLines();
};

void TestSettingsFile::loadsEveryOption() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[14] = "доллар сша 12"; // 13 characters: only the first 10 are kept
    writeLines(path, lines);
    const LoadedSettings s = loadSettings(path, Lang::Ru);
    // Checked first because the lines below dereference optionals, which hold a value only for
    // options that were read.
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(*s.caption, QStringLiteral("Ставекс"));
    QCOMPARE(*s.windowColour, QPalette().color(QPalette::Button));
    QCOMPARE(*s.subtractButtonColour, QColor(255, 0, 0)); // red in the low byte
    // $00FF00 has its middle byte set, which is green whichever end red is on; the 255 of the line
    // before is what settles the byte order.
    QCOMPARE(*s.addButtonColour, QColor(0, 255, 0));
    QCOMPARE(*s.currency1, true);
    QCOMPARE(*s.noSound, false);
    QCOMPARE(*s.cutting, true);
    QCOMPARE(fromAnsi(*s.currencyName1), QStringLiteral("доллар сша"));
    QCOMPARE(fromAnsi(*s.currencyName2), QStringLiteral("укр грн"));
    QCOMPARE(*s.themeNumber, 2);
    QCOMPARE(*s.hideBanner, 0);
}

void TestSettingsFile::roundTripKeepsOtherLinesByteForByte() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[6] = "01"; // only an exact "1" ticks the first currency
    // Seven lines past the last option, indexes 23 to 29, which a save must carry over untouched.
    for (int i = 23; i < 30; ++i)
        lines << "extra line " + QByteArray::number(i);
    writeLines(path, lines);
    const QByteArray before = test::fileBytes(path);
    // The "01" loads as false although it is a number equal to 1, because the line is compared as
    // text.
    QCOMPARE(*loadSettings(path, Lang::Ru).currency1, false);

    SettingsToSave s;
    s.currency1 = false;
    s.currency2 = true;
    s.noSound = true;
    s.cutting = false;
    s.drawing = true;
    s.currencyName1 = currencyName(QStringLiteral("evro€ zł")); // "ł" has no code
    s.currencyName2 = toAnsi(QStringLiteral("укр грн"));
    s.themeNumber = 4;
    s.hideBanner = 1;
    s.hideLinkButtons = 0;
    saveSettings(path, s, Lang::Ru);

    // Splitting at LF leaves the CR on each piece, so the expected values below end in "\r" and a
    // changed line end would also show up as a difference.
    const QList<QByteArray> after = test::fileBytes(path).split('\n');
    const QList<QByteArray> old = before.split('\n');
    QCOMPARE(after.size(), old.size());
    const QMap<int, QByteArray> changed = {
        {6, "0\r"},  {8, "1\r"},  {10, "0\r"}, {12, "1\r"}, {14, "evro\x88 z?\r"},
        {18, "4\r"}, {20, "1\r"}, {22, "0\r"}};
    // A line without an entry in the map falls back to its old bytes, so one loop checks both the
    // rewritten lines and the preserved ones.
    for (int i = 0; i < old.size(); ++i)
        QCOMPARE(after[i], changed.value(i, old[i]));
}

void TestSettingsFile::shortFileLoadsButCannotBeSaved() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    writeLines(path, standardLines().mid(0, 22));
    const QByteArray before = test::fileBytes(path);
    const LoadedSettings s = loadSettings(path, Lang::Ru);
    QVERIFY(s.error.isEmpty());
    QVERIFY(!s.hideLinkButtons.has_value());
    QVERIFY_THROWS_EXCEPTION(FileError, saveSettings(path, SettingsToSave{}, Lang::Ru));
    // The refusal has to come before anything is written, so the short file is still byte for byte
    // what it was.
    QCOMPARE(test::fileBytes(path), before);
}

void TestSettingsFile::badValueStopsLoadingThere_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("colour name not known") << 1 << QByteArray("clNoSuchColour");
    QTest::newRow("button colour not a number") << 3 << QByteArray("green");
    QTest::newRow("theme not a number") << 18 << QByteArray("two");
}

void TestSettingsFile::badValueStopsLoadingThere() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = writeStandardWith(dir, line, text);
    const LoadedSettings s = loadSettings(path, Lang::Ru);
    // The message quotes the offending text, so the user can find it in the file.
    QVERIFY(s.error.contains(QString::fromUtf8(text)));
    QVERIFY(s.caption.has_value());          // read before the bad line
    QVERIFY(!s.hideLinkButtons.has_value()); // never reached
}

void TestSettingsFile::missingFile() {
    QTemporaryDir dir;
    QVERIFY(!loadSettings(dir.filePath("stavex.ini"), Lang::Ru).error.isEmpty());
    QVERIFY_THROWS_EXCEPTION(FileError, saveSettings(dir.filePath("stavex.ini"), {}, Lang::Ru));
    // A failed save must not leave a new, partial settings file behind.
    QVERIFY(!QFile::exists(dir.filePath("stavex.ini")));
}

void TestSettingsFile::errorsAreInTheUsersLanguage() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[18] = "two";
    writeLines(path, lines);
    // The number in the message is the index counted from 0, so lines[18] is reported as 18, and
    // the file is named without its folder.
    QCOMPARE(loadSettings(path, Lang::Ru).error,
             QStringLiteral("stavex.ini, строка 18: «two» не подходит как значение"));
    QCOMPARE(loadSettings(path, Lang::Eng).error,
             QStringLiteral("stavex.ini, line 18: \"two\" is not a valid value"));

    writeLines(path, standardLines().mid(0, 22));
    for (const Lang lang : {Lang::Ru, Lang::Eng}) {
        try {
            saveSettings(path, SettingsToSave{}, lang);
            QFAIL("no FileError");
        } catch (const FileError &e) {
            // True for both languages in one check: the Russian phrase must be present for Ru and
            // absent for Eng.
            QCOMPARE(e.message().contains(QStringLiteral("Настройки не сохранены")),
                     lang == Lang::Ru);
            QVERIFY2(e.message().contains(QLatin1String("22")), qPrintable(e.message()));
        }
    }
    const QString missing = dir.filePath("none.ini");
    QVERIFY(loadSettings(missing, Lang::Ru).error.startsWith(QStringLiteral("Не удается открыть")));
    QVERIFY(loadSettings(missing, Lang::Eng).error.startsWith(QStringLiteral("Cannot open")));
}

void TestSettingsFile::colours_data() {
    QTest::addColumn<QString>("text");
    // Tells the parser whether colour names are accepted: true as for the window colour line,
    // false as for the button colour lines.
    QTest::addColumn<bool>("names");
    QTest::addColumn<QColor>("colour");
    const QPalette system;
    QTest::newRow("fixed name") << "clMoneyGreen" << true << QColor(192, 220, 192);
    QTest::newRow("fixed name, other case") << "CLNAVY" << true << QColor(0, 0, 128);
    QTest::newRow("system name") << "clHighlight" << true << system.color(QPalette::Highlight);
    QTest::newRow("system name, window") << "clWindow" << true << system.color(QPalette::Base);
    // As 32 bits, -16777201 is $FF00000F: the high byte FF marks a system colour and the rest is
    // its index, 15 for the button face. The same form is accepted with names off, as the next row
    // shows.
    QTest::newRow("button face by number") << "-16777201" << true << system.color(QPalette::Button);
    QTest::newRow("button face on a button line")
        << "-16777201" << false << system.color(QPalette::Button);
    QTest::newRow("system colour in hex")
        << "$FF000018" << false << system.color(QPalette::ToolTipBase);
    QTest::newRow("blue in the high byte of three") << "$FF0000" << false << QColor(0, 0, 255);
    QTest::newRow("name on a button line") << "clRed" << false << QColor();
    // -16777191 is $FF000019, index 25, which lies within the list but has no colour, while
    // $FF000040 below is index 64, beyond its end. Both give no colour instead of a substitute.
    QTest::newRow("system index without a colour") << "-16777191" << true << QColor();
    QTest::newRow("system index past the list") << "$FF000040" << true << QColor();
    QTest::newRow("other high byte") << "$02000000" << true << QColor();
    QTest::newRow("unknown name") << "clNoSuchColour" << true << QColor();
}

void TestSettingsFile::colours() {
    QFETCH(QString, text);
    QFETCH(bool, names);
    QFETCH(QColor, colour);
    const std::optional<QColor> parsed = parseSettingsColour(text, names);
    // An invalid QColor in a row stands for "must be rejected", so validity is compared before the
    // colour itself.
    QCOMPARE(parsed.has_value(), colour.isValid());
    if (parsed)
        QCOMPARE(*parsed, colour);
}

void TestSettingsFile::optionsAfterABadLineKeepTheirBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[18] = "two";
    writeLines(path, lines);
    const QByteArray before = test::fileBytes(path);
    const LoadedSettings loaded = loadSettings(path, Lang::Ru);
    QCOMPARE(loaded.failedLine, 18);

    SettingsToSave s; // lines 18 to 22 hold start values that were never read
    s.currency1 = false;
    s.currency2 = true;
    s.currencyName1 = "euro";
    // Tells the save where loading stopped. Lines before 18 take the new values; from 18 on, the
    // file's own text stays, so a single bad line does not cost the user the options after it.
    s.firstUnreadLine = loaded.failedLine;
    saveSettings(path, s, Lang::Ru);
    const QList<QByteArray> after = test::fileBytes(path).split('\n');
    const QList<QByteArray> old = before.split('\n');
    QCOMPARE(after.at(6), QByteArray("0\r"));
    QCOMPARE(after.at(14), QByteArray("euro\r"));
    QCOMPARE(after.mid(17), old.mid(17));
}

void TestSettingsFile::nameWithAControlCharacterIsRefused_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("tab in name 1") << 14 << QByteArray("руб\tкоп") << true;
    QTest::newRow("carriage return inside name 2") << 16 << QByteArray("UAH\rUSD") << true;
    // On disk this is "RUB\r\r\n". Only the last CR belongs to the line end; the other counts as
    // part of the name and gets it refused.
    QTest::newRow("carriage return left at the end") << 14 << QByteArray("RUB\r") << true;
    QTest::newRow("control byte 0x01") << 16 << QByteArray("\x01UAH") << true;
    // DEL is 0x7F, above the printable characters, so a check for codes below 0x20 alone would
    // miss it.
    QTest::newRow("DEL") << 14 << QByteArray("RUB\x7f") << true;
    // The tab is the eleventh character. The name is cut to ten before it is checked, so
    // "0123456789" is accepted.
    QTest::newRow("after the tenth character, never taken")
        << 14 << QByteArray("0123456789\tend") << false;
}

// A refused name keeps its start value (empty); the load goes on, so the later
// options are read and written back at exit, which repairs the line.
void TestSettingsFile::nameWithAControlCharacterIsRefused() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = writeStandardWith(dir, line, text);
    const LoadedSettings s = loadSettings(path, Lang::Eng);
    QVERIFY(s.error.isEmpty());
    // The last option in the file has a value, which shows that loading went on past the refused
    // name.
    QCOMPARE(*s.hideLinkButtons, 0);
    const std::optional<QByteArray> &name = line == 14 ? s.currencyName1 : s.currencyName2;
    QCOMPARE(name.has_value(), !refused);
    QCOMPARE(s.refused.size(), refused ? 1 : 0);
    if (!refused)
        return;
    QVERIFY2(s.refused.first().startsWith(QStringLiteral("stavex.ini, line %1: \"").arg(line)),
             qPrintable(s.refused.first()));
    // The message quotes the refused text, and one row has a CR in the middle of it; the message
    // must still stay on one line.
    QVERIFY(!s.refused.first().contains(QLatin1Char('\n')));
    QVERIFY(!s.refused.first().contains(QLatin1Char('\r')));

    SettingsToSave values;
    values.currencyName1 = "RUB";
    values.currencyName2 = "UAH";
    saveSettings(path, values, Lang::Eng);
    const LoadedSettings again = loadSettings(path, Lang::Eng);
    QVERIFY(again.refused.isEmpty());
    QCOMPARE(line == 14 ? *again.currencyName1 : *again.currencyName2,
             line == 14 ? QByteArray("RUB") : QByteArray("UAH"));
}

void TestSettingsFile::nameSplitByAnEarlierVersionIsJoinedAndRewritten_data() {
    QTest::addColumn<QByteArray>("name1");
    QTest::addColumn<QByteArray>("name2");
    QTest::addColumn<int>("extraLines");
    QTest::newRow("name 1 over two lines") << QByteArray("ab\ncd") << QByteArray("UAH") << 0;
    QTest::newRow("name 1 with CR LF") << QByteArray("ab\r\ncd") << QByteArray("UAH") << 0;
    QTest::newRow("name 2 over two lines") << QByteArray("RUB") << QByteArray("xy\nz") << 0;
    // Two breaks move the later lines down by two, so joining has to handle more than one extra
    // part.
    QTest::newRow("name 1 over three lines") << QByteArray("a\nb\nc") << QByteArray("UAH") << 0;
    QTest::newRow("both names") << QByteArray("a\nb") << QByteArray("c\nd") << 0;
    // The trailing lines make the file longer for another reason, so its length alone does not
    // tell how many parts to join.
    QTest::newRow("name 1, lines after line 22") << QByteArray("ab\ncd") << QByteArray("UAH") << 3;
}

// An earlier version wrote a name with a line break as it was: the name's line
// split and every later line moved down, so the theme line held a note. The file
// is read with the parts joined again (the name refused as one with a line
// break), and the exit writes it back with every line in its place.
void TestSettingsFile::nameSplitByAnEarlierVersionIsJoinedAndRewritten() {
    QFETCH(QByteArray, name1);
    QFETCH(QByteArray, name2);
    QFETCH(int, extraLines);
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[14] = name1;
    lines[16] = name2;
    for (int i = 0; i < extraLines; ++i)
        lines << "extra " + QByteArray::number(i);
    writeLines(path, lines);
    const int written = int(test::fileBytes(path).count('\n'));
    // Confirms that the set-up really split a name: one break without extra lines gives 24 line
    // ends against the usual 23.
    QVERIFY(written > kSettingsLineCount + extraLines);

    const LoadedSettings s = loadSettings(path, Lang::Ru);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    // With one break the theme value sits at index 19 and its note at 18, so reading 2 proves the
    // parts were joined before options were looked up.
    QCOMPARE(*s.themeNumber, 2);
    QCOMPARE(*s.hideLinkButtons, 0);
    QCOMPARE(s.currencyName1.has_value(), !name1.contains('\n'));
    QCOMPARE(s.currencyName2.has_value(), !name2.contains('\n'));
    if (s.currencyName1)
        QCOMPARE(*s.currencyName1, name1);
    if (s.currencyName2)
        QCOMPARE(*s.currencyName2, name2);
    QCOMPARE(s.refused.size(), int(name1.contains('\n')) + int(name2.contains('\n')));
    QVERIFY(s.refused.first().contains(QStringLiteral("строка ") +
                                       (name1.contains('\n') ? "14" : "16")));

    SettingsToSave values;
    values.currencyName1 = s.currencyName1.value_or(QByteArray("EUR"));
    values.currencyName2 = s.currencyName2.value_or(QByteArray("PLN"));
    values.themeNumber = 2;
    saveSettings(path, values, Lang::Ru);
    QList<QByteArray> expected = standardLines();
    expected[14] = values.currencyName1;
    expected[16] = values.currencyName2;
    for (int i = 0; i < extraLines; ++i)
        expected << "extra " + QByteArray::number(i);
    // Builds the file the way writeLines does, so the comparison covers line ends, the trailing
    // extra lines and the absence of leftover name parts.
    QByteArray bytes;
    for (const QByteArray &line : expected)
        bytes += toAnsi(QString::fromUtf8(line)) + "\r\n";
    QCOMPARE(test::fileBytes(path), bytes);
    const LoadedSettings again = loadSettings(path, Lang::Ru);
    QVERIFY(again.error.isEmpty());
    QVERIFY(again.refused.isEmpty());
}

// However a control character got into a value, the value stays on its line.
void TestSettingsFile::savedValuesStayOnTheirLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    writeLines(path, standardLines());
    SettingsToSave values;
    // The save drops control characters and keeps the rest: "RU\r\nB" becomes "RUB", and name 2
    // loses its leading tab and trailing DEL.
    values.currencyName1 = "RU\r\nB";
    values.currencyName2 = "\tUAH\x7f";
    saveSettings(path, values, Lang::Ru);
    const QList<QByteArray> after = test::fileBytes(path).split('\n');
    QCOMPARE(after.size(), kSettingsLineCount + 1); // the last line end leaves an empty rest
    QCOMPARE(after.at(14), QByteArray("RUB\r"));
    QCOMPARE(after.at(16), QByteArray("UAH\r"));
    QVERIFY(loadSettings(path, Lang::Ru).refused.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
