#include "base/sharedstate.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/room.h"
#include "calc/wall.h"
#include "i18n/main_texts.h"

#include <QtTest>

using namespace stavex;
using namespace stavex::calc;

namespace {

const QString kDate = QStringLiteral("07.03.2024");
const QString kTime = QStringLiteral("10:20:30");

// The report of one calculator with the start values, the frame and the language.
QStringList reportOf(const QString &calculator, double frame, const QString &language) {
    SharedState s;
    s.LanguageCode = language;
    s.RoomFrameCode = frame;
    s.CeilingFrameCode = frame;
    s.WallFrameCode = frame;
    if (calculator == QLatin1String("room"))
        return calculateRoom(makeRoomInput(s, true, true, false, kDate, kTime)).report;
    if (calculator == QLatin1String("ceiling"))
        return calculateCeiling(makeCeilingInput(s, true, false, kDate, kTime)).report;
    if (calculator == QLatin1String("wall"))
        return calculateWall(makeWallInput(s, true, false, kDate, kTime)).report;
    return calculateFloor(makeFloorInput(s)).reportLines;
}

QStringList blanks(int count) {
    return QStringList(count, QStringLiteral(" "));
}

const QString kSigns = QStringLiteral("\u00A9 \u00AE");

} // namespace

class TestLanguageNeutral : public QObject {
    Q_OBJECT
private slots:
    void reportsHoldOnlyNeutralLines_data();
    void reportsHoldOnlyNeutralLines();
    void messagesFallBackToEnglish();
};

void TestLanguageNeutral::reportsHoldOnlyNeutralLines_data() {
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<double>("frame");
    QTest::addColumn<QStringList>("lines");
    const double metal = 1;
    const double wood = 2;
    // Blank lines of sections both languages write with their counts stay; the
    // ceiling's frame-screw blank (Russian always, English with the count) and
    // the wall's screw blanks (Russian only) go, as do the empty lines in front of
    // the recommendations, which belong to their language's text.
    QTest::newRow("room, metal") << "room" << metal << (blanks(9) << kSigns);
    QTest::newRow("room, wood") << "room" << wood << (blanks(6) << kSigns);
    QTest::newRow("ceiling, metal") << "ceiling" << metal << (blanks(7) << kSigns);
    QTest::newRow("ceiling, wood") << "ceiling" << wood << (blanks(7) << kSigns);
    QTest::newRow("wall, metal") << "wall" << metal << (blanks(6) << kSigns);
    QTest::newRow("wall, wood") << "wall" << wood << (blanks(6) << kSigns);
    // The bag line reads differently in each language as a whole.
    QTest::newRow("floor") << "floor" << metal << QStringList{QStringLiteral("  108.0 кг")};
}

void TestLanguageNeutral::reportsHoldOnlyNeutralLines() {
    QFETCH(QString, calculator);
    QFETCH(double, frame);
    QFETCH(QStringList, lines);
    const QStringList de = reportOf(calculator, frame, QStringLiteral("de"));
    QCOMPARE(de, lines);
}

void TestLanguageNeutral::messagesFallBackToEnglish() {
    const QString shown = i18n::mainText("msg.notNumber", i18n::Lang::None);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, i18n::mainText("msg.notNumber", i18n::Lang::Eng));
    // Texts that are not messages stay empty.
    QCOMPARE(i18n::mainText("Label16", i18n::Lang::None), QString());
}

QTEST_GUILESS_MAIN(TestLanguageNeutral)
#include "tst_languageneutral.moc"
