/*
 * Runs the program's main window against a folder of its own and checks what the job commands do
 * to the running total, its list of entries, the estimate, the window title and the files on disk.
 * Tests that need the program build their own Fixture, fill the total with addRoom and addFloor,
 * and set nextFile and answer before a command that needs a path or a reply. They then compare the
 * state with a copy taken before the command. Functions ending in _data supply the rows for the
 * test they are named after. Failing writes are provoked with NoFileWrites, whose limit lasts as
 * long as its scope.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/numbertext.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/comparewindow.h"
#include "drawing/ui/form3.h"
#include "i18n/job_texts.h"
#include "prices/pricefile.h"
#include "results/jobfile.h"
#include "results/recentjobs.h"
#include "results/slotfile.h"
#include "results/totalentries.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"
#include "results/ui/totalentrieswindow.h"
#include "testsupport_gui.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace stavex;

using Fixture = test::WindowRun;

class TestJobWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the user store is set up before
    // any Fixture starts the program.
    void initTestCase() { test::isolateUserStore(); }
    void removingAnEntryFromTheList();
    void jobSavedClearedAndOpened();
    void openingAskedFirstWhenTotalIsUnsaved();
    void damagedJobChangesNothing();
    void savedTotalIsOneEntry();
    void exportTo_data();
    void exportTo();
    void entriesFollowWhatTheTotalHolds_data();
    void entriesFollowWhatTheTotalHolds();
    void closingWithAJobOpenSavesIntoTheJob();
    void savingTheTotalOverAnotherAsksFirst();
    void captionKeepsTheJobAfterALanguageSwitch();
    void menuBarReachesTheJobWithStandardKeys();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void dialogAddsTheSuffixBeforeAsking();
    void reopenedJobKeepsItsPrices();
    void undoAndRedoEveryChange_data();
    void undoAndRedoEveryChange();
    void recentJobsReopen();
    void undoOnAFullDiskMovesNothing();
};

void TestJobWindow::removingAnEntryFromTheList() {
    Fixture f;
    // Entries keep the order in which they were added: the 5 x 4 room is row 0, the 3.2 x 2.9 room
    // row 1 and the floor row 2. The row numbers below rely on it.
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    f.addRoom(QStringLiteral("3.2"), QStringLiteral("2.9"), QStringLiteral("2.7"));
    f.addFloor();
    QMenu *menu = f.jobs->createContextMenu();
    QVERIFY(menu->actions().contains(f.jobs->entriesAction()));
    // The test deletes the menu it asked for. The entries action does not belong to that menu, so
    // it can still be triggered afterwards.
    delete menu;
    f.jobs->entriesAction()->trigger();
    TotalEntriesWindow *window = f.jobs->entriesWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->list()->count(), 3);
    // Sizes are typed with a decimal point but listed with a comma, so 2.5 is expected as 2,5.
    // endsWith leaves the start of the row open.
    QVERIFY(window->list()->item(0)->text().endsWith(
        QStringLiteral("Помещение 5 x 4 x 2,5 м, пластик, профиль")));
    QVERIFY(window->list()->item(2)->text().contains(QStringLiteral("Пол 5 x 4 м")));

    // Taken before the removal, so the comparison further down shows that the estimate is worked
    // out again and not just the list.
    const QStringList before = f.estimate();
    // A row is chosen before each click, so the test does not depend on which row the list makes
    // current after a removal.
    window->list()->setCurrentRow(0);
    window->removeButton()->click();
    QCOMPARE(window->list()->count(), 2);
    QVERIFY(window->list()->item(0)->text().contains(QStringLiteral("Помещение 3,2 x 2,9 x 2,7")));
    QCOMPARE(f.jobs->entries().size(), std::size_t(2));
    QVERIFY(f.estimate() != before);

    // Taking the rest out leaves an empty total and an estimate of nothing.
    window->list()->setCurrentRow(0);
    window->removeButton()->click();
    window->list()->setCurrentRow(0);
    window->removeButton()->click();
    QCOMPARE(window->list()->count(), 0);
    // Adding doubles and taking them out again can leave a rounding residue, so each slot is
    // compared within 1e-9 and not with exact zero.
    for (double v : f.total())
        QVERIFY(std::fabs(v) < 1e-9);
}

void TestJobWindow::jobSavedClearedAndOpened() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    f.addFloor();
    // The second currency is renamed and selected before saving, so the job carries a currency and
    // a name that differ from what the options hold when it is opened again.
    f.main->currencyName2Edit()->setText(QStringLiteral("дол"));
    f.main->currency2Button()->click();
    f.main->totalActions()->showEstimate();
    const SlotValues total = f.total();
    const TotalEntries entries = f.jobs->entries();
    const QStringList estimate = f.estimate();
    QVERIFY(estimate.join(QString()).contains(QStringLiteral("дол")));

    // The name is given without a suffix; the saved file is expected under the same name with
    // .stavexjob added.
    f.nextFile = f.folder.file(QStringLiteral("Квартира"));
    f.menuItem("save")->trigger();
    const QString saved = f.folder.file(QStringLiteral("Квартира.stavexjob"));
    QVERIFY(QFileInfo::exists(saved));
    // [*] is Qt's place for the modified mark. windowTitle() returns it literally, so it is part
    // of the expected text, while isWindowModified() tells whether the mark is shown.
    QVERIFY2(f.main->windowTitle().startsWith(QStringLiteral("Квартира[*] \u2014 Ставекс")),
             qPrintable(f.main->windowTitle()));
    QVERIFY(!f.main->isWindowModified());

    f.main->totalActions()->clearTotal();
    QVERIFY(f.jobs->entries().empty());
    // The options are moved away from the job's currency and name. Without this the checks after
    // opening could not tell the job's settings from the user's.
    f.main->currency1Button()->click();
    f.main->currencyName2Edit()->setText(QStringLiteral("евро"));

    f.nextFile = saved;
    // Clearing the total after the save leaves the window modified, yet opening from an empty
    // total must ask nothing: questions stays at 0.
    QVERIFY(f.main->isWindowModified());
    f.menuItem("open")->trigger();
    QCOMPARE(f.questions, 0);
    QVERIFY(f.total() == total);
    QVERIFY(f.jobs->entries() == entries);
    // The job is priced as it was saved, in its currency and under its names,
    // and the heading says so; the options keep the names the user typed.
    QVERIFY(f.main->currency2Button()->isChecked());
    QCOMPARE(f.main->currencyName2Edit()->text(), QStringLiteral("евро"));
    // With the job's own prices in use, the estimate gets a notice as its first line. The estimate
    // from before the save is therefore compared from the second line on.
    QCOMPARE(f.estimate().mid(1), estimate);
    QCOMPARE(f.estimate().constFirst(),
             i18n::jobText("jobPricesNotice", i18n::Lang::Ru).arg(QStringLiteral("Квартира")));
    QVERIFY(!f.main->isWindowModified());
    // The checked button shows the currency of the open job. The user's own choice, the first
    // currency, is kept apart from it and must survive the opening.
    QVERIFY(!f.jobs->optionsCurrencySecond());
}

void TestJobWindow::openingAskedFirstWhenTotalIsUnsaved() {
    Fixture f;
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("floor.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    // The file on disk holds the floor alone. The added room makes the total differ from it, which
    // is what calls for the question.
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    const SlotValues withRoom = f.total();

    // Cancel has to leave both the sums and the list as they were; checking the total alone would
    // miss a list that was already replaced.
    f.answer = QMessageBox::Cancel;
    QVERIFY(!f.jobs->openJob());
    QCOMPARE(f.questions, 1);
    QVERIFY(f.total() == withRoom);
    QCOMPARE(f.jobs->entries().size(), std::size_t(2));

    // Yes saves the room into the job it came from, then opens the chosen one.
    f.answer = QMessageBox::Yes;
    QVERIFY(f.jobs->openJob());
    // questions counts over the whole test: one from the Cancel above and one from this Yes.
    QCOMPARE(f.questions, 2);
    // The open job and the chosen one are the same file here. Had the room not been saved first,
    // the file would hold one entry and opening it would have dropped the room from the total.
    QCOMPARE(readJobFile(f.nextFile, i18n::Lang::Ru).entries.size(), std::size_t(2));
    QVERIFY(f.total() == withRoom);
    QVERIFY(!f.jobs->totalIsUnsaved());
}

void TestJobWindow::damagedJobChangesNothing() {
    Fixture f;
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("good.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    QByteArray bytes = test::fileBytes(f.nextFile);
    // The extra 1e308 makes the array one number longer and moves the others along by one. If the
    // searched text were not in the file, the copy would be intact, the opening would succeed and
    // the test would fail.
    bytes.replace("\"total\": [", "\"total\": [1e308,");
    f.nextFile = f.folder.file(QStringLiteral("bad.stavexjob"));
    test::writeFile(f.nextFile, bytes);
    // Added after the good job was saved, so that the total differs from the files and a wrongly
    // accepted one would show.
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    const SlotValues total = f.total();
    const QString caption = f.main->windowTitle();

    // The room is unsaved, so the program may ask before opening. No goes on to the damaged file
    // without saving.
    f.answer = QMessageBox::No;
    test::BoxRecorder boxes;
    QVERIFY(!f.jobs->openJob());
    // The event loop runs until the box has been recorded, as that may happen after openJob has
    // returned.
    QTRY_COMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts()[0].contains(QStringLiteral("bad.stavexjob повреждён")),
             qPrintable(boxes.texts()[0]));
    QVERIFY(f.total() == total);
    QCOMPARE(f.jobs->entries().size(), std::size_t(2));
    QCOMPARE(f.main->windowTitle(), caption);
}

// A saved total read back is a single entry with the summed values, however many entries went into
// it.
void TestJobWindow::savedTotalIsOneEntry() {
    Fixture f;
    f.addFloor();
    f.addFloor();
    // AdvGlowButton4 writes the total to kSavedTotalFileName and AdvGlowButton11 reads it back.
    // The file has the fixed size of a slot file, so two floors come back as one entry of the kind
    // SavedTotal.
    f.press("AdvGlowButton4");
    f.press("AdvGlowButton11");
    QCOMPARE(f.jobs->entries().size(), std::size_t(1));
    QCOMPARE(f.jobs->entries()[0].inputs.calculator, Calculator::SavedTotal);
    QCOMPARE(f.jobs->entries()[0].values, f.total());
    QCOMPARE(test::fileBytes(f.folder.file(kSavedTotalFileName)).size(), int(kSlotFileSize));
}

void TestJobWindow::exportTo_data() {
    QTest::addColumn<QString>("name");
    // An empty message means the export must succeed; otherwise it is a part of the text with
    // which the export is refused.
    QTest::addColumn<QString>("message");
    // The upper-case suffix checks that the format is chosen without regard to case.
    QTest::newRow("pdf") << "смета.PDF"
                         << "";
    QTest::newRow("csv") << "смета.csv"
                         << "";
    QTest::newRow("other suffix") << "смета.txt"
                                  << "окончанием .csv или .pdf";
}

void TestJobWindow::exportTo() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    // The memo's last line is the total. Its part before the first space is the sum looked for in
    // the csv, and its first three words are looked for in the pdf.
    const QString totalLine = f.memo().split(QLatin1Char('\n')).last();
    const QString sum = totalLine.section(QLatin1Char(' '), 0, 0);
    f.nextFile = f.folder.file(name);
    test::BoxRecorder boxes;
    const bool exported = f.jobs->exportEstimate();
    if (!message.isEmpty()) {
        QVERIFY(!exported);
        // The refusal may be shown after exportEstimate has returned, so the check waits for it.
        QTRY_COMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts()[0].contains(message));
        // A refused export must not leave an empty file behind under the chosen name.
        QVERIFY(!QFileInfo::exists(f.nextFile));
        return;
    }
    QVERIFY(exported);
    const QByteArray bytes = test::fileBytes(f.nextFile);
    if (name.endsWith(QLatin1String("csv"))) {
        // The csv begins with the UTF-8 byte order mark. Its total row follows a CRLF and has the
        // sum in the fifth field, after the word and three empty fields.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("\r\nИтог;;;;%1;").arg(sum)));
        return;
    }
    // The signature is checked on every machine. The text inside can be read only with pdftotext,
    // so a machine without it skips the rest and does not fail.
    QVERIFY(bytes.startsWith("%PDF"));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is missing");
    QProcess pdftotext;
    // The dash makes pdftotext write the text to standard output, from where it is read below.
    pdftotext.start(QStringLiteral("pdftotext"), {f.nextFile, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(totalLine.section(QLatin1Char(' '), 0, 2)), qPrintable(text));
}

using Steps = std::function<void(Fixture &)>;

// Each row brings the program into a state with before and names the start of the entry that the
// add button should then make.
void TestJobWindow::entriesFollowWhatTheTotalHolds_data() {
    QTest::addColumn<Steps>("before");
    QTest::addColumn<QString>("entry"); // empty: nothing may be added
    QTest::newRow("right after start") << Steps([](Fixture &) {}) << QString();
    // The room calculation is started with 0.5 in Edit10 and does not finish, so the outcome is
    // the same as right after the start: nothing to add.
    QTest::newRow("after a stopped calculation") << Steps([](Fixture &f) {
        f.type("Edit10", QStringLiteral("0.5"));
        f.press("AdvGlowButton5");
    }) << QString();
    // A finished room calculation is followed by a ceiling whose Edit1 holds a word and not a
    // number. The refusal leaves the last result alone, so the room is still what gets added.
    QTest::newRow("after a refused calculation") << Steps([](Fixture &f) {
        f.press("AdvGlowButton5");
        f.type("Edit1", QStringLiteral("три"));
        f.press("AdvGlowButton6");
    }) << QStringLiteral("Помещение 5 x 4 x 2,5 м");
    QTest::newRow("after a finished calculation")
        << Steps([](Fixture &f) { f.press("AdvGlowButton6"); }) << QStringLiteral("Потолок");
}

// " Прибавить" takes what the last calculation's slot file holds: an entry is
// made only for a calculation that finished, under that calculation's inputs,
// and when none did the user is told and the total stays as it was.
void TestJobWindow::entriesFollowWhatTheTotalHolds() {
    QFETCH(Steps, before);
    QFETCH(QString, entry);
    Fixture f;
    test::BoxRecorder boxes;
    before(f);
    // Boxes shown during the preparing steps are dropped, so texts() below holds what the add
    // button itself brought up.
    boxes.clear();
    // Read before the press, so the entry and the total are compared with what the calculation
    // left and not with something the press may have changed.
    const SlotValues last = f.lastResult();
    f.press("AdvGlowButton_1");
    if (entry.isEmpty()) {
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Нечего прибавить: последний расчет не закончен")});
        QVERIFY(f.jobs->entries().empty());
        QVERIFY(f.total() == SlotValues{});
        return;
    }
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('\n')));
    QCOMPARE(f.jobs->entries().size(), std::size_t(1));
    QVERIFY2(describeInputs(f.jobs->entries()[0].inputs, i18n::Lang::Ru).startsWith(entry),
             qPrintable(describeInputs(f.jobs->entries()[0].inputs, i18n::Lang::Ru)));
    QVERIFY(f.jobs->entries()[0].values == last);
    // The total was empty before, so one addition gives exactly the result's values and no
    // tolerance is needed.
    QVERIFY(f.total() == last);
}

// "Да" on closing saves into the open job, not over the saved total.
void TestJobWindow::closingWithAJobOpenSavesIntoTheJob() {
    Fixture f;
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("квартира Иванова.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    // Read once the job is saved and compared at the end: saving into the job on closing must not
    // touch the file of the saved total.
    const QByteArray savedTotal = test::fileBytes(f.folder.file(kSavedTotalFileName));
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));

    // close() returns false when the window refuses to close, which is how Cancel shows. The same
    // window is then closed again with Yes.
    f.answer = QMessageBox::Cancel;
    QVERIFY(!f.main->close());
    QCOMPARE(f.questions, 1);
    f.answer = QMessageBox::Yes;
    QVERIFY(f.main->close());
    QCOMPARE(f.questions, 2);
    const JobData job = readJobFile(f.nextFile, i18n::Lang::Ru);
    QCOMPARE(job.entries.size(), std::size_t(2));
    // The window is closed but the run still exists, so its total can be compared with the one in
    // the file.
    QVERIFY(job.total == f.total());
    QCOMPARE(test::fileBytes(f.folder.file(kSavedTotalFileName)), savedTotal);
}

// "Сохранить общ итог" over a saved total that differs and is not zero asks
// first; No keeps the saved total.
void TestJobWindow::savingTheTotalOverAnotherAsksFirst() {
    Fixture f;
    f.addFloor();
    test::BoxRecorder boxes;
    f.press("AdvGlowButton4");
    QVERIFY(boxes.texts().isEmpty()); // nothing saved before: nothing to lose
    const QByteArray floorSaved = test::fileBytes(f.folder.file(kSavedTotalFileName));
    // The running total now differs from the saved floor, so the next save would lose the floor
    // and has to ask.
    f.main->totalActions()->clearTotal();

    // The reply must be set before the press, because the press is what brings up the question.
    boxes.answerNext(QMessageBox::No);
    f.press("AdvGlowButton4");
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts()[0].contains(QStringLiteral("Заменить")));
    // Comparing the bytes shows that No did not write the file at all, not even with values that
    // read the same.
    QCOMPARE(test::fileBytes(f.folder.file(kSavedTotalFileName)), floorSaved);

    boxes.answerNext(QMessageBox::Yes);
    f.press("AdvGlowButton4");
    // After Yes the cleared total must stand in the file in place of the floor.
    QVERIFY(ResultSlotFile(f.folder.file(kSavedTotalFileName), i18n::Lang::Ru).readAll() ==
            SlotValues{});
}

void TestJobWindow::captionKeepsTheJobAfterALanguageSwitch() {
    Fixture f;
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("дача.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    // The entries window is opened before the switch, to check that a window already on screen
    // changes its language too.
    f.jobs->showEntries();
    QComboBox *languages = f.main->languageList();
    languages->setCurrentIndex(1);
    // setCurrentIndex alone does not send activated, which Qt emits for a choice made by the user,
    // so it is emitted here.
    emit languages->activated(1);
    QCOMPARE(f.main->windowTitle(), QStringLiteral("дача[*] \u2014 Stavex Pro plus"));
    QCOMPARE(f.main->findChild<QToolButton *>(QStringLiteral("MenuJobButton"))->text(),
             QStringLiteral("&Job"));
    QCOMPARE(f.jobs->entriesWindow()->windowTitle(),
             i18n::jobText("entriesCaption", i18n::Lang::Eng));
    QVERIFY(f.jobs->entriesWindow()->list()->item(0)->text().contains(QStringLiteral("Floor")));
}

// The job's commands are in the menu bar with the platform's keys, above the
// designed controls, which keep their size.
void TestJobWindow::menuBarReachesTheJobWithStandardKeys() {
    Fixture f;
    QCOMPARE(f.main->findChild<QToolButton *>(QStringLiteral("MenuJobButton"))->text(),
             QStringLiteral("&Работа"));
    const std::pair<const char *, QKeySequence::StandardKey> keys[] = {
        {"new", QKeySequence::New},   {"open", QKeySequence::Open},
        {"save", QKeySequence::Save}, {"print", QKeySequence::Print},
        {"exit", QKeySequence::Quit}, {"manual", QKeySequence::HelpContents},
        {"undo", QKeySequence::Undo}, {"redo", QKeySequence::Redo},
    };
    for (const auto &[key, standard] : keys) {
        QVERIFY2(f.menuItem(key), key);
        // keyBindings returns the platform's full list for a command, so secondary keys are
        // compared as well as the main one.
        QCOMPARE(f.menuItem(key)->shortcuts(), QKeySequence::keyBindings(standard));
    }
    // Save As has no standard key on some platforms, so a comparison like the one above could
    // expect an empty list. A key of any kind is enough here.
    QVERIFY(!f.menuItem("saveAs")->shortcuts().isEmpty());
    QVERIFY(f.menuItem("entries") && f.menuItem("export") && f.menuItem("about"));
    const QWidget *bar = f.main->findChild<QWidget *>(QStringLiteral("MainMenu"));
    // The window must grow by the height of the bar. If the bar took its space out of the 325
    // pixels, the controls below it would lose room.
    QCOMPARE(f.main->size(), QSize(800, 325 + bar->sizeHint().height()));

    // "Сравнить варианты" where the page shown has the command (room, ceiling,
    // wall), as the page's own button.
    QMenu *job = f.main->findChild<QMenu *>(QStringLiteral("MenuJob"));
    const std::pair<int, bool> tabs[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
    for (const auto &[tab, comparable] : tabs) {
        f.main->AdvOfficeTabSetChange(tab);
        // No menu is opened on screen, so the signal is sent by hand; the compare command takes
        // its enabled state from the current page at this point.
        emit job->aboutToShow();
        QCOMPARE(f.menuItem("compare")->isEnabled(), comparable);
    }
    f.main->AdvOfficeTabSetChange(3);
    emit job->aboutToShow();
    f.menuItem("compare")->trigger();
    QVERIFY(f.main->calcActions()->compareWindow());
    QCOMPARE(f.main->calcActions()->compareWindow()->table()->rowCount(), 6);
    f.main->calcActions()->compareWindow()->close();

    // Save with no job open asks for a name; New after it empties the total and
    // closes the job.
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("новая"));
    f.menuItem("save")->trigger();
    QVERIFY(QFileInfo::exists(f.nextFile + QStringLiteral(".stavexjob")));
    f.menuItem("new")->trigger();
    // The floor was saved just before, so New finds nothing unsaved and no question is counted.
    QCOMPARE(f.questions, 0);
    QVERIFY(f.jobs->jobPath().isEmpty());
    QVERIFY(f.jobs->entries().empty());
    QVERIFY(f.main->windowTitle().startsWith(QStringLiteral("Ставекс")));
}

void TestJobWindow::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytesAllowed");
    // bytesAllowed is the limit handed to NoFileWrites. With 0 the first byte fails; with 1000 or
    // 2000 the writing begins and breaks off part way, which must spare the old file just the
    // same.
    QTest::newRow("job, nothing fits") << "работа.stavexjob" << 0;
    QTest::newRow("job cut short") << "работа.stavexjob" << 1000;
    QTest::newRow("csv") << "смета.csv" << 0;
    QTest::newRow("pdf") << "смета.pdf" << 0;
    QTest::newRow("pdf cut short") << "смета.pdf" << 2000;
}

// Saving a job or exporting over an existing file on a full disk: one box names
// the file and the reason, the old file stays byte for byte, and a job that was
// not saved does not become the open one.
void TestJobWindow::fullDiskKeepsTheOldFile() {
    QFETCH(QString, name);
    QFETCH(int, bytesAllowed);
    Fixture f;
    // The job has to be longer than the 1000 bytes of its cut short row, or the save would succeed
    // and the test fail. Three rooms give it content.
    for (int i = 0; i < 3; ++i)
        f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    f.nextFile = f.folder.file(name);
    test::writeFile(f.nextFile, "the file as it was");
    const QString caption = f.main->windowTitle();

    test::BoxRecorder boxes;
    bool done = true;
    {
        // The limit starts after the rooms and the old file have been written and ends before the
        // checks. If active() were false, the commands could simply succeed, so that is ruled out
        // first.
        test::NoFileWrites full(static_cast<rlim_t>(bytesAllowed));
        QVERIFY(full.active());
        done = name.endsWith(QLatin1String("stavexjob")) ? f.jobs->saveJobAs()
                                                         : f.jobs->exportEstimate();
    }
    QVERIFY(!done);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts()[0].contains(name) &&
                 boxes.texts()[0].contains(QStringLiteral("На диске нет места")),
             qPrintable(boxes.texts()[0]));
    QCOMPARE(test::fileBytes(f.nextFile), QByteArray("the file as it was"));
    QCOMPARE(f.main->windowTitle(), caption);
    QVERIFY(f.jobs->jobPath().isEmpty());
}

// A name typed without a suffix is checked with the suffix of the chosen file
// type: an existing job of that name is asked about before it is replaced, and
// an export takes the suffix of the type chosen in the dialog.
void TestJobWindow::dialogAddsTheSuffixBeforeAsking() {
    QTemporaryDir dir;
    test::writeFile(dir.filePath(QStringLiteral("квартира.stavexjob")), "a job");
    QString question;
    // askFileWithSuffix does not return while its dialog is open. The steps are therefore queued
    // beforehand, and the zero timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [&question] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("квартира"));
        // The accept() below waits in turn while the replace question is open, so the answer is
        // queued before it is called.
        QTimer::singleShot(0, [&question, dialog] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(QMessageBox::No)->click();
            }
            // Closes the dialog whether or not a question came up. Without a question its text
            // stays empty and the check below fails, where otherwise the test would hang.
            dialog->reject();
        });
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString job = askFileWithSuffix(nullptr, QStringLiteral("job"), dir.path(),
                                          i18n::jobText("jobFilter", i18n::Lang::Ru), true);
    QVERIFY(job.isEmpty());
    QVERIFY2(question.contains(QStringLiteral("квартира.stavexjob")), qPrintable(question));

    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // A key press changes the type as a user would, with the signals that go with it. The
        // second type is the pdf, so the bare name is expected back with .pdf.
        QTest::keyClick(types, Qt::Key_Down);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("смета"));
        static_cast<QDialog *>(dialog)->accept();
    });
    // No file of that name exists, so no question comes up and one timer is enough.
    const QString exported = askFileWithSuffix(nullptr, QStringLiteral("export"), dir.path(),
                                               i18n::jobText("exportFilter", i18n::Lang::Ru), true);
    QCOMPARE(exported, dir.filePath(QStringLiteral("смета.pdf")));
}

// A job opened again is priced with the prices it was saved with, whatever the
// price list says now, until "reprice" (undoable); opening it changes neither
// the price file nor the options the exit keeps.
void TestJobWindow::reopenedJobKeepsItsPrices() {
    QByteArray optionsKept;
    const QString priceFile = QLatin1String(kPriceFileName);
    // Both passes change the prices and options alike, but just the second opens the job. The
    // options file left by the first is the yardstick for the second, so false has to come first.
    for (const bool openJob : {false, true}) {
        Fixture f;
        f.addFloor();
        f.nextFile = f.folder.file(QStringLiteral("дача.stavexjob"));
        if (openJob) {
            f.main->currency2Button()->click();
            f.main->totalActions()->showEstimate();
            QVERIFY(f.jobs->saveJobAs());
        }
        const QStringList savedEstimate = f.estimate();
        // The bags' price (record 14) goes up, the options go back to the first
        // currency and get another name.
        const PriceFile prices(f.folder.file(priceFile), i18n::Lang::Ru);
        PriceRecord bags = prices.read(14);
        // The price is raised in both currencies, so the change would show in the estimate
        // whichever currency is selected.
        bags.FirstCurrencyPrice += 999;
        bags.SecondCurrencyPrice += 999;
        prices.write(14, bags);
        // Read after the test's own change; from here on the program must leave the price file
        // alone in both passes.
        const QByteArray pricesNow = test::fileBytes(f.folder.file(priceFile));
        f.main->currency1Button()->click();
        f.main->currencyName2Edit()->setText(QStringLiteral("евро"));
        if (openJob) {
            f.main->totalActions()->clearTotal();
            f.menuItem("open")->trigger();
            QCOMPARE(f.estimate().mid(1), savedEstimate);
            QVERIFY(f.estimate().constFirst().contains(QStringLiteral("дача")));
            // The command is on offer while the job's saved prices are in use. Once taken, the
            // estimate uses the price list and the first currency, and the command is off until
            // undo brings the job's prices back.
            QVERIFY(f.menuItem("reprice")->isEnabled());
            f.menuItem("reprice")->trigger();
            QVERIFY(f.estimate().join('\n').contains(QStringLiteral("рос руб")));
            QVERIFY(f.estimate() != savedEstimate);
            QVERIFY(!f.menuItem("reprice")->isEnabled());
            QVERIFY(f.main->currency1Button()->isChecked());
            f.menuItem("undo")->trigger();
            QCOMPARE(f.estimate().mid(1), savedEstimate);
            QVERIFY(f.main->currency2Button()->isChecked());
        }
        QCOMPARE(test::fileBytes(f.folder.file(priceFile)), pricesNow);
        // The total may be unsaved when the program ends, and No lets it end without saving.
        f.answer = QMessageBox::No;
        // Destroying the run ends the program. The options file is read after that, since it has
        // to show what the exit keeps.
        f.run.reset();
        const QByteArray options = test::fileBytes(f.folder.file(QStringLiteral("stavex.ini")));
        if (!openJob)
            optionsKept = options;
        else
            QCOMPARE(options, optionsKept);
    }
}

void TestJobWindow::undoAndRedoEveryChange_data() {
    QTest::addColumn<Steps>("change");
    const auto row = [](const char *name, Steps change) {
        QTest::newRow(name) << std::move(change);
    };
    row("add", [](Fixture &f) { f.press("AdvGlowButton_1"); });
    row("subtract", [](Fixture &f) { f.press("AdvGlowButton_2"); });
    row("the plan window's add", [](Fixture &f) { f.run->form3()->addRequested(); });
    // Entry 0 is the floor that came with the job; the room added after it stays.
    row("remove an entry", [](Fixture &f) { QVERIFY(f.jobs->removeEntry(0)); });
    row("clear", [](Fixture &f) { QVERIFY(f.main->totalActions()->clearTotal()); });
    row("open the saved total", [](Fixture &f) { f.press("AdvGlowButton11"); });
    row("open a job", [](Fixture &f) {
        f.nextFile = f.folder.file(QStringLiteral("дача.stavexjob"));
        f.menuItem("open")->trigger();
    });
    row("reprice", [](Fixture &f) { f.menuItem("reprice")->trigger(); });
}

// Every change of the total is one step back and forth: the running total's
// file, the list and the job are as they were, byte for byte.
void TestJobWindow::undoAndRedoEveryChange() {
    QFETCH(Steps, change);
    Fixture f;
    // The row that opens a job finds the room unsaved. No goes on without saving, so the file
    // still holds the floor alone and opening it is a real change.
    f.answer = QMessageBox::No;
    f.addFloor();
    f.nextFile = f.folder.file(QStringLiteral("дача.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    // The job is opened again and not just saved, so that the total carries the job's pricing and
    // the reprice row has something to change.
    QVERIFY(f.jobs->openJobFile(f.nextFile));
    f.addRoom(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2.5"));
    // AdvGlowButton4 saves the total, which the row that opens the saved total needs.
    // AdvGlowButton1 calculates a floor, which gives the add and subtract rows a result to use.
    f.press("AdvGlowButton4");
    f.press("AdvGlowButton1");
    const auto state = [&f] {
        // The file is compared by its bytes and not by its sums, so undoing an addition by
        // subtraction would fail on the smallest rounding residue.
        return std::make_tuple(test::fileBytes(f.folder.file(kRunningTotalFileName)),
                               f.jobs->entries(), f.jobs->jobPath(),
                               f.jobs->session().jobPricing().has_value());
    };
    const auto before = state();
    change(f);
    const auto after = state();
    // Without this a change that did nothing would pass the undo and redo checks.
    QVERIFY(after != before);
    f.menuItem("undo")->trigger();
    QVERIFY(state() == before);
    f.menuItem("redo")->trigger();
    QVERIFY(state() == after);
    // Ctrl+Z reaches the same step from the main window.
    f.main->activateWindow();
    // A shortcut is delivered to the active window, so the test waits until the main window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    QTest::keySequence(f.main, QKeySequence::Undo);
    QVERIFY(state() == before);
}

void TestJobWindow::recentJobsReopen() {
    Fixture f;
    f.addFloor();
    QStringList names;
    // One job more than the list holds, so the first one saved has to drop out. prepend keeps
    // names newest first, the order expected in the menu.
    for (int i = 0; i < kRecentJobs + 1; ++i) {
        names.prepend(f.folder.file(QStringLiteral("работа %1.stavexjob").arg(i)));
        f.nextFile = names.constFirst();
        QVERIFY(f.jobs->saveJobAs());
    }
    QMenu *recent = f.main->findChild<QMenu *>(QStringLiteral("MenuRecent"));
    // The menu is filled when it is about to show, so the signal is sent before its actions are
    // counted.
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), kRecentJobs);
    QCOMPARE(recent->actions()[1]->toolTip(), names[1]);
    // With the total cleared, the one entry found below must have come from the reopened job.
    f.main->totalActions()->clearTotal();
    recent->actions()[1]->trigger();
    QCOMPARE(f.jobs->jobPath(), names[1]);
    QCOMPARE(f.jobs->entries().size(), std::size_t(1));
    // The next run lists them as they were left.
    const QByteArray list = test::fileBytes(f.folder.file(QLatin1String(kRecentJobsFileName)));
    // The expected list is made of the kRecentJobs names that stayed, with names[1] recorded once
    // more as the job opened last.
    QCOMPARE(recentJobsFromJson(list, QString(), i18n::Lang::Ru),
             withRecentJob(names.mid(0, kRecentJobs), names[1]));
}

// A step back that cannot write the total is told and moves nothing: the
// total, the list and the step to undo stay, and undo works once it can write.
void TestJobWindow::undoOnAFullDiskMovesNothing() {
    Fixture f;
    f.addFloor();
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.5"));
    const QByteArray total = test::fileBytes(f.folder.file(kRunningTotalFileName));
    const TotalEntries entries = f.jobs->entries();
    const QString undoText = f.menuItem("undo")->text();
    test::BoxRecorder boxes;
    {
        // With 0 bytes allowed the undo cannot write the running total. The limit ends with the
        // scope, so the second undo can write again.
        test::NoFileWrites full(0);
        QVERIFY(full.active());
        QVERIFY(!f.jobs->undo());
    }
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts()[0].contains(QLatin1String(kRunningTotalFileName)));
    QCOMPARE(test::fileBytes(f.folder.file(kRunningTotalFileName)), total);
    QVERIFY(f.jobs->entries() == entries);
    // An unchanged menu text shows that the failed step is still the one waiting to be undone.
    QCOMPARE(f.menuItem("undo")->text(), undoText);
    QVERIFY(f.jobs->undo());
    // Undoing the last addition takes out the room and leaves the floor.
    QCOMPARE(f.jobs->entries().size(), std::size_t(1));
}

// QTEST_MAIN creates the QApplication before the tests run; widgets cannot be made without one.
QTEST_MAIN(TestJobWindow)
#include "tst_jobwindow.moc"
