#include "base/errors.h"
#include "base/numericinput.h"
#include "base/settingsfile.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace stavex;
using i18n::Lang;

namespace {

QList<QByteArray> standardLines() {
    return {"Ставекс", "clBtnFace", "255",     "$00FF00",    "16777215", "-- currency",
            "1",       "-- sound",  "0",       "-- cutting", "1",        "-- drawing",
            "1",       "-- name 1", "рос руб", "-- name 2",  "укр грн",  "-- theme",
            "2",       "-- banner", "0",       "-- buttons", "0"};
}

void writeLines(const QString &path, const QList<QByteArray> &lines) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QByteArray &line : lines)
        f.write(toAnsi(QString::fromUtf8(line)) + "\r\n");
}

} // namespace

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
};

void TestSettingsFile::loadsEveryOption() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[14] = "доллар сша 12"; // 13 characters: only the first 10 are kept
    writeLines(path, lines);
    const LoadedSettings s = loadSettings(path, Lang::Ru);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(*s.caption, QStringLiteral("Ставекс"));
    QCOMPARE(*s.windowColour, QColor(240, 240, 240));
    QCOMPARE(*s.subtractButtonColour, QColor(255, 0, 0)); // red in the low byte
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
    for (int i = 23; i < 30; ++i)
        lines << "extra line " + QByteArray::number(i);
    writeLines(path, lines);
    const QByteArray before = test::fileBytes(path);
    QCOMPARE(*loadSettings(path, Lang::Ru).currency1, false);

    SettingsToSave s;
    s.currency1 = false;
    s.currency2 = true;
    s.noSound = true;
    s.cutting = false;
    s.drawing = true;
    s.currencyName1 = toAnsi(QStringLiteral("евро"));
    s.currencyName2 = toAnsi(QStringLiteral("укр грн"));
    s.themeNumber = 4;
    s.hideBanner = 1;
    s.hideLinkButtons = 0;
    saveSettings(path, s, Lang::Ru);

    const QList<QByteArray> after = test::fileBytes(path).split('\n');
    const QList<QByteArray> old = before.split('\n');
    QCOMPARE(after.size(), old.size());
    const QMap<int, QByteArray> changed = {{6, "0\r"},
                                           {8, "1\r"},
                                           {10, "0\r"},
                                           {12, "1\r"},
                                           {14, toAnsi(QStringLiteral("евро")) + "\r"},
                                           {18, "4\r"},
                                           {20, "1\r"},
                                           {22, "0\r"}};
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
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[line] = text;
    writeLines(path, lines);
    const LoadedSettings s = loadSettings(path, Lang::Ru);
    QVERIFY(s.error.contains(QString::fromUtf8(text)));
    QVERIFY(s.caption.has_value());          // read before the bad line
    QVERIFY(!s.hideLinkButtons.has_value()); // never reached
}

void TestSettingsFile::missingFile() {
    QTemporaryDir dir;
    QVERIFY(!loadSettings(dir.filePath("stavex.ini"), Lang::Ru).error.isEmpty());
    QVERIFY_THROWS_EXCEPTION(FileError, saveSettings(dir.filePath("stavex.ini"), {}, Lang::Ru));
    QVERIFY(!QFile::exists(dir.filePath("stavex.ini")));
}

void TestSettingsFile::errorsAreInTheUsersLanguage() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stavex.ini");
    QList<QByteArray> lines = standardLines();
    lines[18] = "two";
    writeLines(path, lines);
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
            QCOMPARE(e.message().contains(QStringLiteral("Настройки не сохранены")),
                     lang == Lang::Ru);
            QVERIFY2(e.message().contains(QLatin1String("22")), qPrintable(e.message()));
        }
    }
    const QString missing = dir.filePath("none.ini");
    QVERIFY(loadSettings(missing, Lang::Ru).error.startsWith(QStringLiteral("Не удается открыть")));
    QVERIFY(loadSettings(missing, Lang::Eng).error.startsWith(QStringLiteral("Cannot open")));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
