// Benchmarks (not tests): a calculation from "Итог" to the report in the pane and
// the files written, pressed on a whole run, and each drawing rendered onto the
// surfaces the drawing window makes for it; for the start values, a 30 x 20 m
// room and a 32 x 25 m room (about the largest whose drawing is made).
#include "app/form1.h"
#include "app/startup.h"
#include "drawing/ceilingwalldrawing.h"
#include "drawing/drawingsizes.h"
#include "drawing/roomdrawing.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

using namespace stavex;

namespace {

// A copy of the program folder, so the run writes its files there.
void copyProgramFolder(const QString &to) {
    const QDir from(QStringLiteral(STAVEX_PROGRAM_DIR));
    QDirIterator it(from.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isExecutable())
            continue;
        const QString rel = from.relativeFilePath(path);
        QDir(to).mkpath(QFileInfo(rel).path());
        QFile::copy(path, QDir(to).filePath(rel));
    }
}

RunOptions benchOptions() {
    RunOptions o;
    o.sounds = false;
    o.downloads = false;
    o.usageReport = false;
    o.userStoreApplication =
        QStringLiteral("stavex-bench-") + QUuid::createUuid().toString(QUuid::Id128);
    return o;
}

} // namespace

class BenchStavex : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void calculation_data();
    void calculation();
    void drawing_data();
    void drawing();
};

void BenchStavex::calculation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("lengthEdit");
    QTest::addColumn<QString>("widthEdit");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    struct Page {
        const char *name, *button, *lengthEdit, *widthEdit;
    };
    for (const Page &p : {Page{"room", "AdvGlowButton5", "Edit9", "Edit10"},
                          Page{"ceiling", "AdvGlowButton6", "Edit1", "Edit2"},
                          Page{"wall", "AdvGlowButton8", "Edit4", "Edit3"},
                          Page{"floor", "AdvGlowButton1", "Edit12", "Edit13"}}) {
        QTest::addRow("%s defaults", p.name) << p.button << p.lengthEdit << p.widthEdit << ""
                                             << "";
        QTest::addRow("%s 30x20", p.name) << p.button << p.lengthEdit << p.widthEdit << "30"
                                          << "20";
        QTest::addRow("%s 32x25", p.name) << p.button << p.lengthEdit << p.widthEdit << "32"
                                          << "25";
    }
}

// From the click on "Итог" until the report stands in Memo2, the slot and report
// files are written and (with "графика") the plan and drawing windows are drawn.
void BenchStavex::calculation() {
    QFETCH(QString, button);
    QFETCH(QString, lengthEdit);
    QFETCH(QString, widthEdit);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QTemporaryDir folder;
    copyProgramFolder(folder.path());
    auto run = startRun(folder.path(), benchOptions());
    if (!length.isEmpty()) {
        run->form1()->findChild<QLineEdit *>(lengthEdit)->setText(length);
        run->form1()->findChild<QLineEdit *>(widthEdit)->setText(width);
    }
    auto *press = run->form1()->findChild<QPushButton *>(button);
    QVERIFY(press);
    // The button is pressed in a window that is already on the screen, a moment
    // after it came (a person's first click comes later still): the work the
    // run leaves for its first idle moment is done by then.
    QVERIFY(QTest::qWaitForWindowExposed(run->form1()));
    QTest::qWait(100);
    QBENCHMARK {
        press->click();
        QCoreApplication::processEvents();
    }
    QVERIFY(!run->form1()->memo2()->toPlainText().isEmpty());
}

void BenchStavex::drawing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    for (int mode = 1; mode <= 3; ++mode) {
        const char *name = mode == 1 ? "room" : mode == 2 ? "ceiling" : "wall";
        QTest::addRow("%s defaults", name) << mode << 0.0 << 0.0;
        QTest::addRow("%s 30x20", name) << mode << 30.0 << 20.0;
        QTest::addRow("%s 32x25", name) << mode << 32.0 << 25.0;
    }
}

// The surfaces made as the window makes them and the drawing rendered on them.
void BenchStavex::drawing() {
    QFETCH(int, mode);
    QFETCH(double, length);
    QFETCH(double, width);
    SharedState s;
    s.DrawingMode = mode;
    if (length > 0) {
        s.RoomLength = s.CeilingLength = s.WallLength = length;
        s.RoomWidth = s.CeilingWidth = s.WallHeight = width;
    }
    const i18n::Lang lang = i18n::langOf(s.LanguageCode);
    QBENCHMARK {
        SharedState state = s;
        const auto layout = drawing::activationLayout(state);
        QImage image1 = drawing::makeSurface(layout->image1, lang);
        QImage image3 = drawing::makeSurface(layout->image3.value_or(QSize()), lang);
        if (mode == 1)
            drawing::drawRoom(state, image1, image3, {});
        else if (mode == 2)
            drawing::drawCeiling(state, image1);
        else
            drawing::drawWall(state, image1);
    }
}

QTEST_MAIN(BenchStavex)
#include "bench_stavex.moc"
