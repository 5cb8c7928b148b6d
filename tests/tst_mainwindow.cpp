/*
 * Starts the whole program inside the test process and drives its main window by object name,
 * typing, clicking and changing pages, then compares the shared state, the files on disk and the
 * recorded message boxes with what is expected. The tests that start a run first make a program
 * folder of their own, and destroying the run is the program's exit, so what the exit writes can
 * be read only after that. A box recorder has to exist before the step that may open a box. The
 * last test differs: it starts the built program as a separate process while the instance lock is
 * held.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/numericinput.h"
#include "base/settingsfile.h"
#include "base/userstore.h"
#include "calc/floor.h"
#include "results/ui/totalactions.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QUuid>

using namespace stavex;

namespace {

using test::quietOptions;

// Finds a control anywhere below the main window by its object name and type. A wrong name or type
// ends the whole test program through qFatal with the name printed, so callers use the pointer
// without a check. The control belongs to the window and is gone once the run is destroyed.
template <typename T> T *child(Run &run, const char *name) {
    T *w = run.form1()->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The menu bar above the designed controls, which keep the designed size.
int menuHeight(Run &run) {
    // The bar's height depends on style and font, so it is measured in the running window; the
    // size checks expect 325 plus this value.
    return run.form1()->findChild<QWidget *>(QStringLiteral("MainMenu"))->height();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and feeds a slot from the one of
// the same name ending in _data, once per row. A new test has to be declared here as a private
// slot to be run.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the user store is set apart before a run can touch it.
    void initTestCase() { test::isolateUserStore(); }
    void startsWithWindowsPagesAndEmptyTotals();
    void fieldsShowTheStartValues();
    void typedDimensionsBecomeNumbers_data();
    void typedDimensionsBecomeNumbers();
    void textThatIsNotANumberKeepsTheValue_data();
    void textThatIsNotANumberKeepsTheValue();
    void tabsChooseThePages();
    void helpFollowsTheLanguage();
    void maximizeIsIgnored();
    void exitSavesOptionsAndRemovesTemporaryFiles();
    void closingAsksAboutAnUnsavedTotal();
    void firstRunOnlyOnce();
    void missingSettingsStillOpensTheWindow();
    void badSettingsLineKeepsTheLaterOptions();
    void currencyNameStaysOnOneLine_data();
    void currencyNameStaysOnOneLine();
    void nameSplitByAnEarlierVersionIsRepairedAtExit();
    void pastedPageIsQuotedAsOneShortLine();
    void helpIsReadAgainOnEveryPageChange();
    void secondCopyEndsAtOnce();
};

// Pins the state right after a start with the installed settings: window size, pages, greeting,
// slot files, currency names and language.
void TestMainWindow::startsWithWindowsPagesAndEmptyTotals() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    QVERIFY(run->form1()->isVisible());
    QCOMPARE(run->form1()->size(), QSize(800, 325 + menuHeight(*run)));
    QCOMPARE(run->form1()->objectName(), QStringLiteral("Form1"));
    QVERIFY(run->form7() && !reinterpret_cast<QWidget *>(run->form7())->isVisible());
    QCOMPARE(child<QStackedWidget>(*run, "Notebook")->currentIndex(), 0);
    // The second notebook starts on page 4, not on the page 0 that choosing the first tab gives
    // later; the start page is thus set apart from the tab logic.
    QCOMPARE(child<QStackedWidget>(*run, "Notebook1")->currentIndex(), 4);
    QCOMPARE(child<QPlainTextEdit>(*run, "Memo2")->toPlainText(),
             QStringLiteral("Ввод параметров помещения"));
    QVERIFY(child<QPlainTextEdit>(*run, "Memo1")
                ->toPlainText()
                .startsWith(QStringLiteral("Ставекс pro plus - расчет всех видов вагонки\n")));
    // An empty total is a file of 176 zero bytes, not a missing file. Other tests lean on this
    // difference: a start cut short leaves no such file at all.
    for (const char *name : {"Rez1ob.txt", "Rez1bl.txt"})
        QCOMPARE(test::fileBytes(folder.file(name)), QByteArray(176, '\0'));
    QCOMPARE(child<QLineEdit>(*run, "Edit20")->text(), QStringLiteral("рос руб"));
    // The state holds currency names as ANSI bytes, so they are turned into a QString before
    // comparing; the fields already hold text.
    QCOMPARE(fromAnsi(run->state().CurrencyName2), QStringLiteral("укр грн"));
    QCOMPARE(child<QLineEdit>(*run, "Edit11")->text(), QStringLiteral("2.5"));
    // The field Edit6 shows 10 centimetres for this width and the state holds metres: 10 / 100 =
    // 0.1.
    QCOMPARE(run->state().RoomStripWidth, 0.1);
    QCOMPARE(run->state().LanguageCode, QStringLiteral("ru"));
}

void TestMainWindow::fieldsShowTheStartValues() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // Board widths are typed in centimetres, the screed in millimetres.
    const std::pair<const char *, const char *> starts[] = {
        {"Edit9", "5"},  {"Edit10", "4"},    {"Edit11", "2.5"}, {"Edit15", "2"},
        {"Edit16", "2"}, {"Edit5", "5.95"},  {"Edit6", "10"},   {"Edit1", "5"},
        {"Edit2", "4"},  {"Edit7", "5.95"},  {"Edit8", "10"},   {"Edit3", "2.6"},
        {"Edit4", "4"},  {"Edit17", "5.95"}, {"Edit18", "10"},  {"Edit12", "5"},
        {"Edit13", "4"}, {"Edit14", "4.5"},
    };
    for (const auto &[name, text] : starts)
        QCOMPARE(child<QLineEdit>(*run, name)->text(), QString::fromLatin1(text));
    // Showing the start values also has to leave the numbers behind them right: Edit8 reads 10,
    // which is 0.1 in the state.
    QCOMPARE(run->state().CeilingStripWidth, 0.1);
}

// The rows cover both decimal signs, an emptied field, which counts as 0 and does not keep the old
// number, and the units. Board widths are divided by 100, so 14.7 becomes 0.147, while the screed
// thickness is stored as typed, 7,25 giving 7.25.
void TestMainWindow::typedDimensionsBecomeNumbers_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("height with point") << "Edit11"
                                       << "2.5" << 2.5;
    QTest::newRow("height with comma") << "Edit11"
                                       << "2,5" << 2.5;
    QTest::newRow("empty length") << "Edit9"
                                  << "" << 0.0;
    QTest::newRow("board width in cm") << "Edit6"
                                       << "14.7" << 0.147;
    QTest::newRow("ceiling board width in cm") << "Edit8"
                                               << "10" << 0.1;
    QTest::newRow("wall board width emptied") << "Edit18"
                                              << "" << 0.0;
    QTest::newRow("screed thickness") << "Edit14"
                                      << "7,25" << 7.25;
}

void TestMainWindow::typedDimensionsBecomeNumbers() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, value);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    auto *edit = run->form1()->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    // The field holds its start value, so it is cleared before typing; otherwise the keys would be
    // added to that text. For the rows with empty text this clear is the whole edit, as keyClicks
    // then sends nothing.
    edit->clear();
    QTest::keyClicks(edit, text);
    // Maps a field to the number it feeds, as a pointer to a member of the shared state. A row for
    // a new field needs an entry here too, because value() returns a null member pointer for a key
    // that is not in the map.
    static const QMap<QString, double SharedState::*> targets = {
        {"Edit11", &SharedState::RoomHeight},     {"Edit9", &SharedState::RoomLength},
        {"Edit6", &SharedState::RoomStripWidth},  {"Edit8", &SharedState::CeilingStripWidth},
        {"Edit18", &SharedState::WallStripWidth}, {"Edit14", &SharedState::ScreedThickness}};
    QCOMPARE(run->state().*targets.value(field), value);
}

// Gives the language code and the field's name in that language, as the box of the refused
// calculation has to show it.
void TestMainWindow::textThatIsNotANumberKeepsTheValue_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("Russian") << "ru"
                             << "Длина помещения a";
    QTest::newRow("English") << "eng"
                             << "Room length a";
}

// Follows one field through bad, good and bad text. Bad text marks the field and leaves the number
// alone, good text removes the mark, and the calculation is refused while the mark stands.
void TestMainWindow::textThatIsNotANumberKeepsTheValue() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    // Set straight in the state, without the language list, since only the wording of the messages
    // is under test here.
    run->state().LanguageCode = language;
    test::BoxRecorder boxes;
    auto *edit = child<QLineEdit>(*run, "Edit9");
    // Taken before the first bad text, so that the cleared field can later be compared with it
    // pixel by pixel.
    const QImage unmarked = edit->grab().toImage();
    // A lone minus could be the start of a number, but it is marked at once like other text that
    // is not one.
    edit->setText(QStringLiteral("-"));
    QVERIFY(edit->property("notNumber").toBool());
    // The mark is a red frame around the field.
    const QImage marked = edit->grab().toImage();
    // Sampled halfway down the left edge and halfway along the top, in the second pixel row, so
    // the corners play no part.
    QCOMPARE(QColor(marked.pixel(0, marked.height() / 2)), QColor(0xd0, 0x00, 0x00));
    QCOMPARE(QColor(marked.pixel(marked.width() / 2, 1)), QColor(0xd0, 0x00, 0x00));
    // The minus left the stored length at its start value 5, so this puts the text 5 back. The
    // picture can match the first one only if the text is the same as well as the frame gone.
    edit->setText(QString::number(run->state().RoomLength));
    QVERIFY(!edit->property("notNumber").toBool());
    QVERIFY(edit->toolTip().isEmpty());
    QCOMPARE(edit->grab().toImage(), unmarked); // the field looks as it did before
    // Moves the stored length from 5 to 7 first, so that the check after 7a shows the last good
    // number was kept and not the start value.
    edit->setText(QStringLiteral("7"));
    QVERIFY(!edit->property("notNumber").toBool());
    edit->setText(QStringLiteral("7a"));
    QCOMPARE(run->state().RoomLength, 7.0);
    QVERIFY(boxes.texts().isEmpty()); // typing never opens a box
    QVERIFY(edit->property("notNumber").toBool());
    QVERIFY(edit->toolTip().contains(QStringLiteral("7a")));

    // "Итог" refuses the page with one box naming the field and writes nothing.
    const QByteArray lastResult = test::fileBytes(folder.file("Rez1bl.txt"));
    const QString pane = run->form1()->memo2()->toPlainText();
    child<QPushButton>(*run, "AdvGlowButton5")->click();
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().contains(name), qPrintable(boxes.texts().first()));
    QVERIFY(boxes.texts().first().contains(QStringLiteral("7a")));
    QCOMPARE(boxes.boxes().first().title, run->form1()->windowTitle());
    QCOMPARE(test::fileBytes(folder.file("Rez1bl.txt")), lastResult);
    QVERIFY(!QFile::exists(folder.file("Rez1b.txt")));
    QCOMPARE(run->form1()->memo2()->toPlainText(), pane);
}

// A tab sets both notebooks, but not to the same number: tab 4 gives pages 4 and 1, tab 0 gives
// pages 0 and 0. The buttons then move the second notebook alone.
void TestMainWindow::tabsChooseThePages() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    auto *tabs = child<QTabBar>(*run, "AdvOfficeTabSet");
    auto *notebook = child<QStackedWidget>(*run, "Notebook");
    auto *notebook1 = child<QStackedWidget>(*run, "Notebook1");
    tabs->setCurrentIndex(4);
    QCOMPARE(notebook->currentIndex(), 4);
    QCOMPARE(notebook1->currentIndex(), 1);
    tabs->setCurrentIndex(0);
    QCOMPARE(notebook->currentIndex(), 0);
    QCOMPARE(notebook1->currentIndex(), 0);

    // The result page comes forward when the mouse goes down on "Итог".
    tabs->setCurrentIndex(1);
    // Moves the second notebook away from page 1 first; choosing tab 1 may already have put it
    // there, and the press would then prove nothing.
    notebook1->setCurrentIndex(3);
    // Only a press is sent, with no release, so the button never reports a click. The page
    // therefore has to change on the press itself.
    QTest::mousePress(run->form1()->findChild<QWidget *>("AdvGlowButton5"), Qt::LeftButton);
    QCOMPARE(notebook1->currentIndex(), 1);

    run->form1()->findChild<QPushButton *>("AdvGlowButton3")->click();
    QCOMPARE(notebook1->currentIndex(), 2);
    run->form1()->findChild<QPushButton *>("AdvGlowButton17")->click();
    QCOMPARE(notebook1->currentIndex(), 3);
}

void TestMainWindow::helpFollowsTheLanguage() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    auto *browser = child<QTextBrowser>(*run, "WebBrowser1");
    auto *notebook1 = child<QStackedWidget>(*run, "Notebook1");
    // Page changes are what load the help. The start page is 4, so going to 2 is a real change;
    // setting the current index again would send no signal.
    notebook1->setCurrentIndex(2);
    QCOMPARE(browser->source().fileName(), QStringLiteral("hlp.htm"));
    // Changing the code alone loads nothing; the next page change reads it and picks the other
    // help file.
    run->state().LanguageCode = QStringLiteral("eng");
    notebook1->setCurrentIndex(0);
    QCOMPARE(browser->source().fileName(), QStringLiteral("hlp_eng.htm"));
    QVERIFY(!browser->toPlainText().isEmpty());
}

void TestMainWindow::maximizeIsIgnored() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    run->form1()->showMaximized();
    // Lets waiting window events be handled first, so that a maximize taking effect late would
    // still be seen by the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(run->form1()->size(), QSize(800, 325 + menuHeight(*run)));
    QVERIFY(!(run->form1()->windowState() & Qt::WindowMaximized));
}

// Walks one window through the closing rules in order: empty total, unsaved total with Cancel,
// then Yes, then a total equal to the saved one. Each step relies on the files and the total left
// by the one before.
void TestMainWindow::closingAsksAboutAnUnsavedTotal() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    test::BoxRecorder boxes;
    TForm1 *main = run->form1();
    // An empty total closes unasked; so does one equal to the saved total.
    QVERIFY(main->close());
    QVERIFY(boxes.texts().isEmpty());
    // A successful close hides the window but the run goes on, so it is shown again before the
    // next step.
    main->show();
    // These two clicks calculate and add to the total, which leaves it different from the saved
    // one. Boxes they may have opened are dropped so that later counts start from zero.
    child<QPushButton>(*run, "AdvGlowButton1")->click();
    child<QPushButton>(*run, "AdvGlowButton_1")->click();
    boxes.clear();

    // The bin asks before clearing; "No" keeps the total.
    const QByteArray total = test::fileBytes(folder.file("Rez1ob.txt"));
    // The answer has to be queued before the call, because the box is opened and answered inside
    // it.
    boxes.answerNext(QMessageBox::No);
    QVERIFY(!main->totalActions()->clearTotalAsked());
    // Comparing the full list checks the wording and also that exactly one box was opened.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Очистить общий итог?")});
    QCOMPARE(test::fileBytes(folder.file("Rez1ob.txt")), total);
    boxes.clear();

    // Cancel keeps the window open and writes nothing; the missing rezsave.txt below shows that
    // the question comes before the saving.
    boxes.answerNext(QMessageBox::Cancel);
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Сохранить общий итог?")});
    QCOMPARE(boxes.boxes().first().buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(!QFile::exists(folder.file("rezsave.txt")));

    boxes.answerNext(QMessageBox::Yes);
    QVERIFY(main->close());
    // Saving copies the running total byte for byte, which is why the next close finds the two
    // equal and does not ask.
    QCOMPARE(test::fileBytes(folder.file("rezsave.txt")), total);
    main->show();
    boxes.clear();
    QVERIFY(main->close()); // saved now: nothing to ask
    QVERIFY(boxes.texts().isEmpty());
}

// The inner block is one complete session; leaving it ends the run, and only then are the removed
// files and the written settings checked.
void TestMainWindow::exitSavesOptionsAndRemovesTemporaryFiles() {
    test::ProgramFolder folder;
    {
        auto run = startRun(folder.path(), quietOptions());
        QVERIFY(child<QRadioButton>(*run, "RadioButton3")->isChecked());
        child<QRadioButton>(*run, "RadioButton4")->setChecked(true);
        child<QCheckBox>(*run, "CheckBox2")->setChecked(true);
        // Eleven characters are entered and ten are expected in the file, so the last letter is
        // cut off.
        child<QLineEdit>(*run, "Edit21")->setText(QStringLiteral("гривна укра"));
        // No report was calculated in this session, so one is made by hand to see the exit remove
        // it.
        QFile report(folder.file("Rez1b.txt"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.close();
    }
    for (const char *name : {"Rez1ob.txt", "Rez1bl.txt", "Rez1b.txt"})
        QVERIFY2(!QFile::exists(folder.file(name)), name);
    // Splitting at the line feed leaves the carriage return on each line, hence the \r in the
    // expected values and the chopped(1). Indexes count from 0, so at(6) is the seventh line.
    const QList<QByteArray> lines = test::fileBytes(folder.file("stavex.ini")).split('\n');
    QCOMPARE(lines.at(6), QByteArray("0\r"));
    QCOMPARE(lines.at(8), QByteArray("1\r"));
    QCOMPARE(fromAnsi(lines.at(16).chopped(1)), QStringLiteral("гривна укр"));

    // The next start reads the saved options; the running total starts empty again.
    auto run = startRun(folder.path(), quietOptions());
    QVERIFY(child<QRadioButton>(*run, "RadioButton4")->isChecked());
    QVERIFY(child<QCheckBox>(*run, "CheckBox2")->isChecked());
    QCOMPARE(test::fileBytes(folder.file("Rez1ob.txt")), QByteArray(176, '\0'));
}

// A fresh program folder starts as a first run; a second start in the same folder, after the first
// run has ended, does not.
void TestMainWindow::firstRunOnlyOnce() {
    test::ProgramFolder folder;
    const RunOptions options = quietOptions();
    {
        auto run = startRun(folder.path(), options);
        QCOMPARE(run->state().FirstRun, 1);
    }
    auto run = startRun(folder.path(), options);
    QCOMPARE(run->state().FirstRun, 0);
}

void TestMainWindow::missingSettingsStillOpensTheWindow() {
    test::ProgramFolder folder;
    QVERIFY(QFile::remove(folder.file("stavex.ini")));
    // The box appears inside startRun, so the recorder must be made before it.
    test::BoxRecorder boxes;
    auto run = startRun(folder.path(), quietOptions());
    QVERIFY(run->form1()->isVisible());
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts().first().contains(QStringLiteral("stavex.ini")));
    // The later start-up steps were skipped: no slot files, empty fields.
    QVERIFY(!QFile::exists(folder.file("Rez1ob.txt")));
    QVERIFY(child<QLineEdit>(*run, "Edit9")->text().isEmpty());
    // Empty fields stand for 0: the floor reports nothing.
    const calc::FloorResult floor = calc::calculateFloor(calc::makeFloorInput(run->state()));
    // The comparison also rules out a NaN, which a division by an empty dimension could give and
    // which does not equal 0.
    QCOMPARE(floor.mass, 0.0);
    QCOMPARE(floor.bags, 0.0);
    QCOMPARE(run->state().RoomLength, 0.0);
    QCOMPARE(run->state().CeilingStripWidth, 0.0);
}

// Three lines are spoiled, but the one box names just the first, green. The exit must then leave
// the file alone byte for byte although options were changed, as writing would replace the spoiled
// lines and lose what the user had in them.
void TestMainWindow::badSettingsLineKeepsTheLaterOptions() {
    test::ProgramFolder folder;
    QList<QByteArray> lines = test::fileBytes(folder.file("stavex.ini")).split('\n');
    lines[2] = "green\r";
    lines[14] = "zloty\r";
    lines[18] = "3\r";
    const QByteArray before = lines.join('\n');
    test::writeFile(folder.file("stavex.ini"), before);
    {
        test::BoxRecorder boxes;
        auto run = startRun(folder.path(), quietOptions());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().first().contains(QStringLiteral("green")));
        child<QRadioButton>(*run, "RadioButton4")->setChecked(true);
        child<QCheckBox>(*run, "CheckBox2")->setChecked(true);
        boxes.clear();
        // Ends the run here and not at the end of the block, so the recorder is still alive to
        // show that the exit opened no box.
        run.reset();
        QVERIFY(boxes.texts().isEmpty()); // the exit says nothing about it
    }
    QCOMPARE(test::fileBytes(folder.file("stavex.ini")), before);
}

// The first row splits the name with a line break, the second holds a tab; both are control
// characters, and each goes to a different currency field.
void TestMainWindow::currencyNameStaysOnOneLine_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("two lines pasted into name 1") << "Edit20"
                                                  << "злотый\r\nPLN";
    QTest::newRow("tab pasted into name 2") << "Edit21"
                                            << "PLN\tзл";
}

// A name with a control character marks the field as a dimension that is not a
// number does (no box); the last good name stays and is what the exit writes.
void TestMainWindow::currencyNameStaysOnOneLine() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    test::ProgramFolder folder;
    // Index of the name's line in the settings file, counted from 0: 14 for the first currency, 16
    // for the second.
    const int line = field == QLatin1String("Edit20") ? 14 : 16;
    {
        auto run = startRun(folder.path(), quietOptions());
        test::BoxRecorder boxes;
        // A reference into the state, so the later comparisons see each change; it must not be
        // used after the run has ended.
        QByteArray &name = line == 14 ? run->state().CurrencyName1 : run->state().CurrencyName2;
        auto *edit = child<QLineEdit>(*run, qPrintable(field));
        edit->setText(QStringLiteral("евро"));
        QCOMPARE(fromAnsi(name), QStringLiteral("евро"));
        // Goes through the clipboard as a user would. The field keeps the whole pasted text, line
        // break included, so the refusal concerns the stored name and not what is shown.
        QApplication::clipboard()->setText(pasted);
        edit->selectAll();
        edit->paste();
        QCOMPARE(edit->text(), pasted);
        QCOMPARE(fromAnsi(name), QStringLiteral("евро"));
        QVERIFY(edit->property("notOneLine").toBool());
        QVERIFY(!edit->styleSheet().isEmpty()); // the red frame
        QVERIFY2(edit->toolTip().contains(QStringLiteral("«евро»")), qPrintable(edit->toolTip()));
        QVERIFY(edit->toolTip().contains(QStringLiteral("«%1»").arg(quotedText(pasted))));
        QVERIFY(!edit->toolTip().contains(QLatin1Char('\n')));
        QVERIFY(boxes.texts().isEmpty());

        edit->setText(QStringLiteral("злотый"));
        QVERIFY(!edit->property("notOneLine").toBool());
        QVERIFY(edit->toolTip().isEmpty());
        QVERIFY(edit->styleSheet().isEmpty());
        // The bad text is put back just before the run ends, so the exit meets a marked field and
        // has to write the stored name instead of the visible text.
        edit->setText(pasted);
        QCOMPARE(fromAnsi(name), QStringLiteral("злотый"));
    }
    const QList<QByteArray> lines = test::fileBytes(folder.file("stavex.ini")).split('\n');
    // A line break written with the name would add one more element here, so the count catches a
    // split name even where the line itself looks right.
    QCOMPARE(lines.size(), kSettingsLineCount + 1); // the rest after the last line end
    QCOMPARE(fromAnsi(lines.at(line).chopped(1)), QStringLiteral("злотый"));
}

// An earlier version wrote a pasted name with its line break: 24 lines, the
// theme line holding a note. The start says once which name it refused and goes
// on with every other option; the exit writes the 23 lines back in place.
void TestMainWindow::nameSplitByAnEarlierVersionIsRepairedAtExit() {
    test::ProgramFolder folder;
    const QByteArray installed = test::fileBytes(folder.file("stavex.ini"));
    QList<QByteArray> lines = installed.split('\n');
    lines[14] = "PLN\r";
    // The inserted line pushes all later ones down by one: the second currency name moves from
    // index 16 to 17. A start that read by position alone would put wrong values into the later
    // options.
    lines.insert(15, toAnsi(QStringLiteral("злотый\r")));
    test::writeFile(folder.file("stavex.ini"), lines.join('\n'));
    {
        test::BoxRecorder boxes;
        auto run = startRun(folder.path(), quietOptions());
        QCOMPARE(boxes.texts().size(), 1);
        // The quoted name ends in an ellipsis because it went on in the next line; the line number
        // counts from 0, like the indexes here.
        QVERIFY2(boxes.texts().first().contains(QStringLiteral("строка 14: «PLN…»")),
                 qPrintable(boxes.texts().first()));
        QVERIFY(child<QLineEdit>(*run, "Edit20")->text().isEmpty());
        // Comes from index 17 of the split file, which shows that the start allowed for the extra
        // line.
        QCOMPARE(child<QLineEdit>(*run, "Edit21")->text(), QStringLiteral("укр грн"));
        QCOMPARE(run->state().ThemeNumber, 2);
        QCOMPARE(child<QLineEdit>(*run, "Edit9")->text(), QStringLiteral("5")); // start went on
        // The refused name left the field empty, so a good one has to be entered before the exit
        // can write it.
        child<QLineEdit>(*run, "Edit20")->setText(QStringLiteral("злотый"));
        boxes.clear();
        run.reset();
        QVERIFY(boxes.texts().isEmpty());
    }
    // The expected file is the installed one with just this name changed, so an extra line left
    // behind or a later option moved would fail the comparison.
    QList<QByteArray> expected = installed.split('\n');
    expected[14] = toAnsi(QStringLiteral("злотый\r"));
    QCOMPARE(test::fileBytes(folder.file("stavex.ini")), expected.join('\n'));

    test::BoxRecorder boxes;
    auto run = startRun(folder.path(), quietOptions());
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(child<QLineEdit>(*run, "Edit20")->text(), QStringLiteral("злотый"));
}

// A page of text pasted into a field is quoted by its first line, cut short, in
// the field's tooltip and in the box of "Итог".
void TestMainWindow::pastedPageIsQuotedAsOneShortLine() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    QString page;
    // Adds numbered lines until the text has at least 10000 characters, far more than a tooltip or
    // box should hold.
    for (int line = 0; page.size() < 10000; ++line)
        page += QStringLiteral("строка %1 вставленного текста, не число\r\n").arg(line);
    const QString quoted = QStringLiteral("строка 0 вставленного текста, не число…");
    QApplication::clipboard()->setText(page);
    test::BoxRecorder boxes;
    auto *edit = child<QLineEdit>(*run, "Edit9");
    edit->selectAll();
    edit->paste();
    // The field itself is not shortened; only the quotations of it are.
    QCOMPARE(edit->text().size(), page.size());
    QVERIFY2(edit->toolTip().contains(quoted), qPrintable(edit->toolTip()));
    QVERIFY(!edit->toolTip().contains(QLatin1Char('\n')));
    QVERIFY(edit->toolTip().size() < 200);
    child<QPushButton>(*run, "AdvGlowButton5")->click();
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().contains(quoted), qPrintable(boxes.texts().first()));
    QVERIFY(!boxes.texts().first().contains(QLatin1Char('\n')));
    QVERIFY(boxes.texts().first().size() < 200);
}

void TestMainWindow::helpIsReadAgainOnEveryPageChange() {
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), quietOptions());
    auto *browser = child<QTextBrowser>(*run, "WebBrowser1");
    auto *notebook1 = child<QStackedWidget>(*run, "Notebook1");
    notebook1->setCurrentIndex(2);
    // Nothing watches the file; the new text shows up because the page change that follows reads
    // it again.
    test::writeFile(folder.file("hlp.htm"), "<p>changed help</p>");
    notebook1->setCurrentIndex(3);
    QCOMPARE(browser->toPlainText(), QStringLiteral("changed help"));
    QVERIFY(QFile::remove(folder.file("hlp.htm")));
    // With the file gone, the old text must not stay on view as if it were still current.
    notebook1->setCurrentIndex(2);
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("changed help")));
}

// The lock is held until this test returns, so the started program finds it taken for its whole
// life.
void TestMainWindow::secondCopyEndsAtOnce() {
    // Holding the per-user lock stands for a copy that is already running; a
    // copy the user runs meanwhile holds it as well.
    InstanceLock lock;
    // Either outcome will do, taken here or already held elsewhere, since both block the second
    // copy. Only a lock that cannot be used at all makes the test meaningless.
    QVERIFY(lock.take(instanceLockPath()) != InstanceLock::State::Unavailable);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the second copy start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(STAVEX_PROGRAM_DIR "/stavex-pro"), {});
    // A copy that opened its window would keep running and fail here after 20 seconds. The exit
    // code 0 below means that giving way to the first copy does not count as an error.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
