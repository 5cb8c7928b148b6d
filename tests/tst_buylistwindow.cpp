/*
 * Checks the buy list and packs windows through a whole run with real files. A test adds a 5 x 4 x
 * 2.7 room, opens the list from the menu and compares its text, table and cost with known figures.
 * It then follows the data outwards: into CSV and PDF exports, a printed page, the pack file and a
 * saved job. Steps that should raise a message box run under a BoxRecorder, which answers the box
 * and lets the test count it.
 */
#include "app/form1.h"
#include "calc/ui/buylistwindow.h"
#include "calc/ui/packswindow.h"
#include "i18n/buylist_texts.h"
#include "prices/packs.h"
#include "results/jobfile.h"
#include "results/ui/jobactions.h"
#include "testsupport_gui.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace stavex;

namespace {

// Position of the clamp screws among the buy items; the packs window uses the same number as the
// index in its item list.
const int kClampScrews = calc::buyItemOfKey(QStringLiteral("screws9"));

// A run whose buy list window is given nextFile as the name of its files too.
struct Fixture : test::WindowRun {
    // The buy list from the Job menu.
    BuyListWindow *openList() {
        // The window is found only after the command has run. It gets the provider on each
        // opening, so exports take nextFile instead of showing a dialog.
        menuItem("buyList")->trigger();
        BuyListWindow *window = main->findChild<BuyListWindow *>();
        if (window)
            window->setFileNameProvider([this](QWidget *) { return nextFile; });
        return window;
    }
};

// Text of a PDF, taken by the external pdftotext, where "-" sends it to standard output. When the
// tool is absent or takes over 30 seconds the result is empty, and the checks for expected words
// then fail.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One item in two pack sizes, 100 and 1000. The reserve is kept in hundredths of a percent, so
// 1000 here equals the 10 that packsAreEditedAndSaved enters in the reserve box. That test builds
// the same table by hand and compares it with this one, so the two must change together.
calc::PackTable screwPacks() {
    calc::PackTable table;
    table.reserveHundredths = {0, 0, 1000};
    table.items.push_back({kClampScrews, {{100, {4000, 55}}, {1000, {30000, 600}}}});
    return table;
}

} // namespace

class TestBuyListWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so no run has started yet when the settings are moved away from
    // the home folder.
    void initTestCase() { test::isolateUserStore(); }
    void listFollowsTheJobAndTheLanguage();
    void listingWritesNothing();
    void exportsAndPrints();
    void packsAreEditedAndSaved();
    void damagedPackFileIsToldAndKept();
};

// From the menu and from the button beside the estimate; a room added, the
// language and the currency switched: the list follows.
void TestBuyListWindow::listFollowsTheJobAndTheLanguage() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.7"));
    BuyListWindow *window = f.openList();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Что купить"));
    const QString frame = window->frameText()->toPlainText();
    // The figures agree with each other: 26 profiles making 101 m are 3 of 3 m and 23 of 4 m (9 +
    // 92), which is why the first table row below shows 3.
    QVERIFY2(frame.contains(QStringLiteral("Профиль CD60: нужно 99,8 м, куплено 101 м в 26 шт")),
             qPrintable(frame));
    QVERIFY(frame.contains(QStringLiteral("по отчёту ")));
    QVERIFY(window->itemTable()->rowCount() > 5);
    QCOMPARE(window->itemTable()->item(0, 0)->text(), QStringLiteral("Профиль CD60 3 м"));
    QCOMPARE(window->itemTable()->item(0, 1)->text(), QStringLiteral("3"));

    // Closing only hides the window. The button must bring the same object back, so exactly one
    // child is expected after it.
    window->close();
    f.press("BuyListButton");
    QVERIFY(window->isVisible());
    QCOMPARE(f.main->findChildren<BuyListWindow *>().size(), 1);

    f.addRoom(QStringLiteral("3.2"), QStringLiteral("2.9"), QStringLiteral("2.7"));
    QVERIFY(window->frameText()->toPlainText() != frame);

    QComboBox *languages = f.main->languageList();
    languages->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which stands for a choice by the user, so the
    // signal is sent by hand.
    emit languages->activated(1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Buy list"));
    QVERIFY(window->frameText()->toPlainText().startsWith(QStringLiteral("Profile CD60: needed")));
    QCOMPARE(window->packsButton()->text(), QStringLiteral("Packs and reserve..."));

    // Priced in the currency the estimate shows.
    calc::writePackFile(f.folder.file(QLatin1String(calc::kPackFileName)), screwPacks(),
                        i18n::Lang::Eng);
    // The pack file was written behind the window's back; refresh makes the list read it again.
    window->refresh();
    QVERIFY(window->costLabel()->text().startsWith(QStringLiteral("Cost of the packs: ")));
    const QString first = window->costLabel()->text();
    f.main->currency2Button()->click();
    QVERIFY(window->costLabel()->text() != first);
}

// Opening and refreshing the list leaves every file of the folder as it was,
// and the estimate too.
void TestBuyListWindow::listingWritesNothing() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.7"));
    f.press("AdvGlowButton12");
    const QStringList estimate = f.estimate();
    const auto before = f.files();
    // The folder starts without a pack file, so one created by merely opening the list would show
    // up in the comparison below.
    QVERIFY(before.count(QLatin1String(calc::kPackFileName)) == 0);
    BuyListWindow *window = f.openList();
    QVERIFY(window);
    window->refresh();
    window->close();
    // The maps hold names and bytes, so an added, removed or altered file makes them differ.
    QVERIFY(f.files() == before);
    QCOMPARE(f.estimate(), estimate);
}

// The extension of the file name picks the format: .csv and .pdf are written, while .txt is
// refused with one box and leaves no file behind.
void TestBuyListWindow::exportsAndPrints() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.7"));
    BuyListWindow *window = f.openList();
    QVERIFY(window);
    QTemporaryDir out;
    f.nextFile = out.filePath(QStringLiteral("list.csv"));
    QVERIFY(window->exportList());
    // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Cyrillic text.
    QVERIFY(test::fileBytes(f.nextFile).startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(test::fileBytes(f.nextFile));
    QVERIFY(csv.contains(QStringLiteral("Профиль CD60;4,00;")));

    f.nextFile = out.filePath(QStringLiteral("list.pdf"));
    QVERIFY(window->exportList());
    QVERIFY(test::fileBytes(f.nextFile).startsWith("%PDF"));
    const QString exported = pdfText(f.nextFile);
    QVERIFY2(exported.contains(QStringLiteral("Что купить")), qPrintable(exported));
    QVERIFY(exported.contains(QStringLiteral("оптимально (доказано)")));

    {
        test::BoxRecorder boxes;
        f.nextFile = out.filePath(QStringLiteral("list.txt"));
        QVERIFY(!window->exportList());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(!QFile::exists(f.nextFile));
    }

    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    // Takes the place of the print dialog: the printer is pointed at a PDF file, and true lets
    // printing go on. The path is captured by value, so the stored function does not depend on the
    // local variable.
    window->printer().setPrintSetup([printed](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    {
        // A printing module that cannot be loaded says so in a box: the box
        // fails the test at once instead of waiting for an answer.
        test::BoxRecorder boxes;
        QVERIFY2(window->printList(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    }
    QVERIFY(pdfText(printed).contains(QStringLiteral("Профиль CD60: нужно 99,8 м")));
}

// The packs window from the list's button: rows and reserve saved into the pack
// file, the list priced by them, and the job keeps them when saved.
void TestBuyListWindow::packsAreEditedAndSaved() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.7"));
    BuyListWindow *list = f.openList();
    QVERIFY(list);
    list->packsButton()->click();
    PacksWindow *packs = f.main->findChild<PacksWindow *>();
    QVERIFY(packs && packs->isVisible());
    QCOMPARE(packs->table()->rowCount(), 0);
    packs->reserveBox(calc::ReserveClass::Fixings)->setValue(10);
    packs->addRow(kClampScrews, {100, {4000, 55}});
    // The add button copies the item of the current row, so a row has to be current before the
    // click.
    packs->table()->setCurrentCell(0, 0);
    packs->addButton()->click();
    QCOMPARE(packs->table()->rowCount(), 2);
    // The added row is another size of the same item; a size given twice is refused.
    QCOMPARE(qobject_cast<QComboBox *>(packs->table()->cellWidget(1, 0))->currentIndex(),
             kClampScrews);
    // Makes both rows size 100, the duplicate that save must refuse without creating the pack
    // file.
    qobject_cast<QSpinBox *>(packs->table()->cellWidget(1, 1))->setValue(100);
    {
        test::BoxRecorder boxes;
        QVERIFY(!packs->save());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(!QFile::exists(f.folder.file(QLatin1String(calc::kPackFileName))));
    }
    // Taking the duplicate out and adding the size 1000 gives the same rows as screwPacks.
    packs->table()->removeRow(1);
    packs->addRow(kClampScrews, {1000, {30000, 600}});
    packs->saveButton()->click();
    const calc::PackTable saved =
        calc::readPackFile(f.folder.file(QLatin1String(calc::kPackFileName)), i18n::Lang::Ru);
    calc::PackTable expected = screwPacks();
    QVERIFY(saved == expected);
    // The list took the new packs at once.
    QVERIFY(list->costLabel()->text().startsWith(QStringLiteral("Стоимость упаковок: ")));

    f.nextFile = f.folder.file(QStringLiteral("job.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    QVERIFY(readJobFile(f.nextFile, i18n::Lang::Ru).packs == expected);
}

void TestBuyListWindow::damagedPackFileIsToldAndKept() {
    Fixture f;
    f.addRoom(QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2.7"));
    const QString path = f.folder.file(QLatin1String(calc::kPackFileName));
    // Each "1000" in the JSON turns into -5, a value the reader rejects, while the text stays
    // well-formed JSON.
    const QByteArray damaged = calc::packTableToJson(screwPacks()).replace("1000", "-5");
    test::writeFile(path, damaged);
    BuyListWindow *list = f.openList();
    QVERIFY(list);
    // Only the part of the message before its first placeholder is compared.
    QVERIFY(list->frameText()->toPlainText().startsWith(
        i18n::buyListText("packFileIgnored", i18n::Lang::Ru).section(QLatin1Char('%'), 0, 0)));
    QVERIFY(list->frameText()->toPlainText().contains(QStringLiteral("не учтены")));
    {
        test::BoxRecorder boxes;
        list->packsButton()->click();
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().constFirst().contains(QLatin1String(calc::kPackFileName)));
    }
    PacksWindow *packs = f.main->findChild<PacksWindow *>();
    QVERIFY(packs && packs->isVisible());
    packs->close();
    // Showing and closing the packs window without saving must leave the damaged bytes for the
    // user to repair.
    QCOMPARE(test::fileBytes(path), damaged);
    // A job saved meanwhile keeps no packs.
    f.nextFile = f.folder.file(QStringLiteral("job.stavexjob"));
    QVERIFY(f.jobs->saveJobAs());
    // An ignored pack file counts as no packs, so the optional field in the job stays empty
    // instead of holding a partly read table.
    QVERIFY(!readJobFile(f.nextFile, i18n::Lang::Ru).packs);
}

QTEST_MAIN(TestBuyListWindow)
#include "tst_buylistwindow.moc"
