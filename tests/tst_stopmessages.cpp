#include "base/errors.h"
#include "calc/ceiling.h"
#include "calc/room.h"
#include "calc/wall.h"

#include <QtTest>

using namespace stavex;
using namespace stavex::calc;

namespace {

// The calculation that stops, by a case name of the table below.
void calculate(const QString &kase, const QString &languageCode) {
    if (kase.startsWith(QLatin1String("room"))) {
        RoomInput in;
        in.LanguageCode = languageCode;
        if (kase == QLatin1String("room 3 x 0.4")) {
            in.RoomLength = 3;
            in.RoomWidth = 0.4;
        } else if (kase == QLatin1String("room, board 10 km wide")) {
            in.RoomStripWidth = 10000;
        } else if (kase == QLatin1String("room, height out of range")) {
            in.RoomHeight = 1e308;
        }
        calculateRoom(in);
    } else if (kase.startsWith(QLatin1String("ceiling"))) {
        CeilingInput in;
        in.LanguageCode = languageCode;
        if (kase == QLatin1String("ceiling narrower than the step")) {
            in.CeilingWidth = 0.6;
        } else if (kase == QLatin1String("ceiling, board too long")) {
            in.CeilingStripLength = 1e10;
        }
        calculateCeiling(in);
    } else {
        WallInput in;
        in.LanguageCode = languageCode;
        if (kase == QLatin1String("wall, height out of range"))
            in.WallHeight = 1e308;
        calculateWall(in);
    }
}

} // namespace

// Every stop names the input that causes it by its label in the user's language,
// never by a control name, and a list choice is never the one blamed for a value
// that is too large.
class TestStopMessages : public QObject {
    Q_OBJECT

private slots:
    void stopNamesTheCause_data();
    void stopNamesTheCause();
};

void TestStopMessages::stopNamesTheCause_data() {
    QTest::addColumn<QString>("kase");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("notNamed");

    const auto row = [](const char *kase, const char *code, QStringList named,
                        QStringList notNamed) {
        QTest::addRow("%s, %s", kase, code)
            << QString::fromUtf8(kase) << QString::fromLatin1(code) << named << notNamed;
    };
    // The width is below the 0.5 m between the rows: no row on the plan.
    row("room 3 x 0.4", "ru", {"ширина помещения b (0,4 м)", "(0,5 м)", "Увеличьте"}, {"равно 0"});
    row("room 3 x 0.4", "eng", {"room width b (0.4 m)", "(0.5 m)", "larger"}, {"is 0"});
    // A board 10 km wide (1000000 cm typed), wider than the room: the board is
    // named first, as what to change.
    row("room, board 10 km wide", "ru", {"ширина полосы (10000 м) должна быть меньше", "Уменьшите"},
        {});
    row("room, board 10 km wide", "eng", {"strip width (10000 m) must be less", "smaller"}, {});
    row("ceiling narrower than the step", "ru",
        {"ширина потолка b (0,6 м)", "шаг обрешетки потолка (0,7 м)"}, {});
    row("ceiling narrower than the step", "eng",
        {"ceiling width b (0.6 m)", "ceiling firring step (0.7 m)"}, {});
    // So many clamps that the count leaves the range: the long board is the cause.
    row("ceiling, board too long", "ru", {"длина полосы потолка"}, {"длина потолка a"});
    row("ceiling, board too long", "eng", {"ceiling strip length"}, {"ceiling length a"});
    // Too large a value from the height, not from the firring step chosen in a list.
    row("room, height out of range", "ru", {"слишком большое", "высота помещения"},
        {"шаг обрешетки"});
    row("room, height out of range", "eng", {"too large", "room height"}, {"firring step"});
    row("wall, height out of range", "ru", {"слишком большое", "высота стены"},
        {"шаг обрешетки", "опоры"});
    row("wall, height out of range", "eng", {"too large", "wall height"},
        {"firring step", "support"});
}

void TestStopMessages::stopNamesTheCause() {
    QFETCH(QString, kase);
    QFETCH(QString, languageCode);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    try {
        calculate(kase, languageCode);
        QFAIL("the calculation did not stop");
    } catch (const CalcError &e) {
        const QString &message = e.message();
        for (const QString &text : named)
            QVERIFY2(message.contains(text), qPrintable(message));
        for (const QString &text : notNamed)
            QVERIFY2(!message.contains(text), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("Edit")) &&
                     !message.contains(QLatin1String("ComboBox")),
                 qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestStopMessages)
#include "tst_stopmessages.moc"
