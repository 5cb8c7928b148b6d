/*
 * Drives the program through its main window: a room is added, rates are typed into the quote
 * window and applied, and the effect is read from the estimate pane, the exported CSV and the
 * saved job. The rates in force are held by the job session, and undo, redo, a new job and an
 * opened job change them there, so tests compare the session with what is shown. The later tests
 * take the variants of the comparison window and repeat each as an ordinary calculation, which
 * must give the same slots and the same bars to buy.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "calc/buylist.h"
#include "calc/ui/buylistwindow.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/comparewindow.h"
#include "prices/packs.h"
#include "results/estimate.h"
#include "results/estimateexport.h"
#include "results/quote.h"
#include "results/slotfile.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"
#include "results/ui/quotewindow.h"
#include "results/ui/totalactions.h"
#include "testsupport_gui.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace stavex;

namespace {

// A run whose question whether to save the changes is answered No.
struct Fixture : test::WindowRun {
    Fixture() { answer = QMessageBox::No; }
    QuoteWindow *openQuote() {
        menuItem("quote")->trigger();
        return jobs->quoteWindow();
    }
    // Types the rates into the window and applies them.
    void applyRates(double ceiling, double walls, double vat) {
        QuoteWindow *w = openQuote();
        // Both currencies get the same rates, so the sums in labour don't depend on the one in
        // use. Fields not named here keep the text they had.
        for (bool second : {false, true}) {
            w->rateField(LabourKind::Ceiling, second)->setText(QString::number(ceiling));
            w->rateField(LabourKind::Walls, second)->setText(QString::number(walls));
        }
        w->vatField()->setText(QString::number(vat));
        w->applyButton()->click();
    }
    // The estimate pane without the line of the total, which holds the time.
    QStringList estimateWithoutTime() const {
        QStringList lines = memo().split(QLatin1Char('\n'));
        // The total is the second line after the rule of dashes. The pane must already hold an
        // estimate, because without the rule indexOf gives -1 and the line at index 1 would go
        // instead.
        lines.removeAt(lines.indexOf(QStringLiteral("---------------------")) + 2);
        return lines;
    }
    // The frame's bars the buy list window lists to buy, (item, count).
    std::vector<std::pair<int, long long>> boughtBars() {
        menuItem("buyList")->trigger();
        const QTableWidget *items = main->findChild<BuyListWindow *>()->itemTable();
        std::vector<std::pair<int, long long>> bars;
        for (int row = 0; row < items->rowCount(); ++row)
            for (const char *key : {"cd60x3", "cd60x4", "ud27", "battens"}) {
                // Rows are recognised by their Russian item text, so the run must be in Russian.
                // Rows that match none of the four keys, such as sheets, are passed over. The
                // pairs come in the order of the table, which matters to callers that compare the
                // whole vector.
                const int item = calc::buyItemOfKey(QLatin1String(key));
                if (items->item(row, 0)->text() == calc::itemText(item, i18n::Lang::Ru))
                    bars.emplace_back(item, items->item(row, 3)->text().toLongLong());
            }
        return bars;
    }
};

} // namespace

class TestQuoteWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the other slots, so the isolation is in place before
    // a fixture starts the program.
    void initTestCase() { test::isolateUserStore(); }
    void ratesFollowTheEstimateAndUndo();
    void zeroRatesLeaveEveryOutputAsItWas_data();
    void zeroRatesLeaveEveryOutputAsItWas();
    void jobKeepsItsRatesAndCsvItsRows();
    void defaultsSavedAndDamagedOnesRefused();
    void variantsAreSingleCalculations_data();
    void variantsAreSingleCalculations();
    void comparisonWritesNumbersInItsLanguage_data();
    void comparisonWritesNumbersInItsLanguage();
};

void TestQuoteWindow::ratesFollowTheEstimateAndUndo() {
    Fixture f;
    f.addRoom();
    const QStringList before = f.estimateWithoutTime();
    f.applyRates(5, 4, 20);
    QVERIFY2(f.memo().contains(QStringLiteral("работы итого = 264,00 ")), qPrintable(f.memo()));
    QVERIFY(f.memo().contains(QStringLiteral("НДС 20 % = ")));
    QVERIFY(f.memo().contains(QStringLiteral("итого с НДС = ")));
    QCOMPARE(f.jobs->session().undoText(), QStringLiteral("работы и налоги"));
    QVERIFY(f.jobs->undo());
    QCOMPARE(f.jobs->session().quote(), QuoteRates{});
    QCOMPARE(f.estimateWithoutTime(), before);
    // The window is still open and must follow the undo: its field goes back to 0 without being
    // opened again.
    QCOMPARE(f.jobs->quoteWindow()->rateField(LabourKind::Ceiling, false)->text(),
             QStringLiteral("0"));
    QVERIFY(f.jobs->redo());
    QVERIFY(f.memo().contains(QStringLiteral("работы итого = 264,00 ")));
    // A field that is no number changes nothing.
    test::BoxRecorder boxes;
    f.jobs->quoteWindow()->vatField()->setText(QStringLiteral("двадцать"));
    f.jobs->quoteWindow()->applyButton()->click();
    QCOMPARE(boxes.texts().size(), 1);
    // 20 is what the redo put back, so the refused text has left the rates of the session as they
    // were.
    QCOMPARE(f.jobs->session().quote().vat, 20.0);
}

void TestQuoteWindow::zeroRatesLeaveEveryOutputAsItWas_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("secondCurrency");
    QTest::newRow("ru, first currency") << false << false;
    QTest::newRow("ru, second currency") << false << true;
    QTest::newRow("eng, first currency") << true << false;
    QTest::newRow("eng, second currency") << true << true;
}

void TestQuoteWindow::zeroRatesLeaveEveryOutputAsItWas() {
    QFETCH(bool, english);
    QFETCH(bool, secondCurrency);
    Fixture f;
    if (english) {
        f.main->languageList()->setCurrentIndex(1);
        // QComboBox emits activated when a user picks an entry, not when setCurrentIndex is
        // called, so the signal is sent by hand to make the program switch language.
        emit f.main->languageList()->activated(1);
    }
    if (secondCurrency)
        f.main->currency2Button()->click();
    f.addRoom();
    const auto check = [&f] {
        // The pane and the print show the estimate alone, the CSV is its table alone.
        const EstimateInput input = f.main->totalActions()->estimateInput();
        const EstimateResult estimate = buildEstimate(input);
        QStringList expected = estimate.lines;
        // The last line is dropped here because estimate() gives the pane without it.
        expected.removeLast();
        QCOMPARE(f.estimate(), expected);
        f.nextFile = f.folder.file(QStringLiteral("смета.csv"));
        QVERIFY(f.jobs->exportEstimate());
        const QString currency =
            input.currency == Currency::Second ? input.currencyName2 : input.currencyName1;
        QCOMPARE(test::fileBytes(f.nextFile),
                 estimateCsv(estimate, currency, i18n::langOf(input.languageCode)));
    };
    check();
    f.applyRates(5, 4, 20);
    // Makes sure the rates did reach the pane. Otherwise the second check, after they are set to
    // zero, would prove nothing.
    QVERIFY(f.memo().contains(english ? QStringLiteral("total incl. VAT = ")
                                      : QStringLiteral("итого с НДС = ")));
    f.applyRates(0, 0, 0);
    QCOMPARE(f.jobs->session().quote(), QuoteRates{});
    check();
}

void TestQuoteWindow::jobKeepsItsRatesAndCsvItsRows() {
    Fixture f;
    f.addRoom();
    f.applyRates(5, 4, 20);
    const QuoteRates rates = f.jobs->session().quote();
    const QString job = f.folder.file(QStringLiteral("квартира.stavexjob"));
    f.nextFile = job;
    QVERIFY(f.jobs->saveJobAs());
    QVERIFY(test::fileBytes(job).contains("\"quote\""));
    QVERIFY(f.jobs->newJob());
    QCOMPARE(f.jobs->session().quote(), QuoteRates{});
    QVERIFY(!f.memo().contains(QStringLiteral("НДС")));
    QVERIFY(f.jobs->openJobFile(job, false));
    QCOMPARE(f.jobs->session().quote(), rates);
    QVERIFY(!f.jobs->session().jobModified());
    QVERIFY(f.memo().contains(QStringLiteral("работы итого = 264,00 ")));
    // A change of the rates is a change of the job, and undoing it is not.
    f.applyRates(6, 4, 20);
    QVERIFY(f.jobs->session().jobModified());
    QVERIFY(f.jobs->undo());
    QVERIFY(!f.jobs->session().jobModified());

    // The undo above has brought the ceiling rate back from 6 to 5, so the rows below expect 5,00
    // and 100,00.
    f.nextFile = f.folder.file(QStringLiteral("смета.csv"));
    QVERIFY(f.jobs->exportEstimate());
    const QString csv = QString::fromUtf8(test::fileBytes(f.nextFile));
    // The rows for VAT and for the total stop before their amounts, which depend on material
    // prices and not on the labour rates alone.
    for (const QString &row :
         {QStringLiteral("\r\nработы: обшивка потолка;20,00;м²;5,00;100,00;"),
          QStringLiteral("\r\nработы: обшивка стен;41,00;м²;4,00;164,00;"),
          QStringLiteral("\r\nработы итого;;;;264,00;"), QStringLiteral("\r\nНДС 20 %;;;;"),
          QStringLiteral("\r\nитого с НДС;;;;")})
        QVERIFY2(csv.contains(row), qPrintable(csv));
}

void TestQuoteWindow::defaultsSavedAndDamagedOnesRefused() {
    {
        // The first run has a block of its own, so it has ended before the second one is started
        // below with another folder.
        Fixture f;
        QuoteWindow *w = f.openQuote();
        w->rateField(LabourKind::Fixed, false)->setText(QStringLiteral("1500"));
        // Saving the defaults does two things, both checked below: it applies the rates to the
        // current job, without the apply button, and writes them to the file in the program's
        // folder.
        w->saveDefaultsButton()->click();
        QCOMPARE(f.jobs->session().quote().rate(LabourKind::Fixed).first, 1500.0);
        QCOMPARE(readQuoteDefaults(f.folder.path(), i18n::Lang::Ru).rate(LabourKind::Fixed).first,
                 1500.0);
        // A new job starts with the defaults.
        f.applyRates(5, 4, 0);
        QVERIFY(f.jobs->newJob());
        QCOMPARE(f.jobs->session().quote().rate(LabourKind::Fixed).first, 1500.0);
        // Applying 5 and 4 changed that job alone and not the saved defaults, so the new job has
        // no ceiling rate.
        QCOMPARE(f.jobs->session().quote().rate(LabourKind::Ceiling).first, 0.0);
    }
    test::ProgramFolder folder;
    const QByteArray damaged = "{\"format\": \"stavex-quote\", \"version\": 1, \"vat\": -5}";
    test::writeFile(folder.file(QLatin1String(kQuoteDefaultsFileName)), damaged);
    // The recorder must exist before the run starts, because the message about the damaged file
    // appears during the start.
    test::BoxRecorder boxes;
    const std::unique_ptr<Run> run = startRun(folder.path(), test::quietOptions());
    // A damaged file doesn't stop the program: the user gets one message that names it, the file
    // stays as it is, and the job starts without rates.
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts()[0].contains(QLatin1String(kQuoteDefaultsFileName)));
    QCOMPARE(test::fileBytes(folder.file(QLatin1String(kQuoteDefaultsFileName))), damaged);
    QCOMPARE(run->form1()->findChild<JobActions *>()->session().quote(), QuoteRates{});
}

void TestQuoteWindow::variantsAreSingleCalculations_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields"); // name=text
    // The frame column of plastic on profiles and on battens; empty: not looked at.
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("default room") << "Room" << QStringList{}
                                  << QStringList{"CD60 3 м × 3, CD60 4 м × 23, UD27 3 м × 26",
                                                 "рейки 3 м × 68"};
    QTest::newRow("square room") << "Room" << QStringList{"Edit9=3", "Edit10=3", "Edit11=2.7"}
                                 << QStringList{};
    QTest::newRow("long high room")
        << "Room" << QStringList{"Edit9=6.5", "Edit10=2.2", "Edit11=3.1", "Edit16=1.8"}
        << QStringList{};
    QTest::newRow("room without openings")
        << "Room" << QStringList{"Edit9=4.2", "Edit10=3.6", "Edit11=2.5", "Edit15=0", "Edit16=0"}
        << QStringList{};
    QTest::newRow("ceiling") << "Ceiling" << QStringList{"Edit1=4.4", "Edit2=3.3"} << QStringList{};
    QTest::newRow("wall") << "Wall" << QStringList{"Edit3=2.7", "Edit4=5.1"}
                          << QStringList{"CD60 3 м × 1, CD60 4 м × 4, UD27 3 м × 6",
                                         "рейки 3 м × 13"};
}

void TestQuoteWindow::variantsAreSingleCalculations() {
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, frames);
    Fixture f;
    // A field such as Edit9=3 is split at the equals sign into the name Edit9 and the text 3 to
    // type.
    for (const QString &field : fields)
        f.type(field.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
               field.section(QLatin1Char('='), 1));
    const Calculator calculator = page == QLatin1String("Room")      ? Calculator::Room
                                  : page == QLatin1String("Ceiling") ? Calculator::Ceiling
                                                                     : Calculator::Wall;
    // Wall is what remains when the page is neither Room nor Ceiling, so a new page in the data
    // needs a case of its own here.
    const char *result = page == QLatin1String("Room")      ? "AdvGlowButton5"
                         : page == QLatin1String("Ceiling") ? "AdvGlowButton6"
                                                            : "AdvGlowButton8";
    const QMap<QString, QByteArray> before = f.files();
    f.press(QStringLiteral("CompareButton%1").arg(page).toLatin1().constData());
    CompareWindow *window = f.main->calcActions()->compareWindow();
    QVERIFY(window);
    // Comparing writes nothing.
    QCOMPARE(f.files(), before);
    const std::vector<calc::Variant> variants = window->variants();
    QCOMPARE(variants.size(), std::size_t(6));
    QCOMPARE(window->table()->rowCount(), 6);
    // The frame texts belong to the first rows of the table, in order. A row of data with an empty
    // list skips this check.
    for (int row = 0; row < frames.size(); ++row)
        QCOMPARE(window->table()->item(row, 2)->text(), frames[row]);
    test::BoxRecorder boxes; // "length smaller than width", where it is
    for (int i = 0; i < 6; ++i) {
        // Use carries the selected variant over to the calculator page, and the page's own result
        // button then calculates it. The slots must equal those the comparison worked out, so both
        // ways of calculating have to be kept in step when one of them changes.
        window->table()->selectRow(i);
        window->useButton()->click();
        f.press(result);
        QCOMPARE(f.lastResult(), variants[i].totalSlots);
        QCOMPARE(variants[i].countedOnBattens, variants[i].material == 3 && variants[i].frame == 1);
        // Its bars are those the buy list buys for a job holding it alone.
        f.jobs->session().clear();
        // The session was cleared just before, so the job now holds this result alone. Without
        // that the buy list would add up the bars of the earlier rounds.
        f.press("AdvGlowButton_1");
        // Vectors are compared element by element, so a variant must list its bars in the same
        // order as the buy list table, not just with the same counts.
        QCOMPARE(f.boughtBars(), variants[i].bars);
    }
    const int cheapest = calc::cheapestVariant(variants);
    // Equal totals are allowed, so when two variants cost the same either may be marked as the
    // cheapest.
    for (const calc::Variant &v : variants)
        QVERIFY(variants[cheapest].total <= v.total);
    QVERIFY(window->table()->item(cheapest, 0)->text().contains(QStringLiteral("самый дешёвый")));
}

void TestQuoteWindow::comparisonWritesNumbersInItsLanguage_data() {
    QTest::addColumn<int>("lang");
    QTest::addColumn<QStringList>("cells"); // frame, fixings, materials, labour, total
    QTest::newRow("Russian") << int(i18n::Lang::Ru)
                             << QStringList{"рейки 3 м × 68", "12,50", "1234,50 р", "264,00 р",
                                            "1498,50 р"};
    QTest::newRow("English") << int(i18n::Lang::Eng)
                             << QStringList{"laths 3 m × 68", "12.50", "1234.50 р", "264.00 р",
                                            "1498.50 р"};
}

// The comparison is a window of the program's own: a decimal point in English.
void TestQuoteWindow::comparisonWritesNumbersInItsLanguage() {
    QFETCH(int, lang);
    QFETCH(QStringList, cells);
    calc::Variant v;
    v.material = 1;
    v.frame = 2;
    v.bars = {{calc::buyItemOfKey(QStringLiteral("battens")), 68}};
    v.fixings = 12.5;
    v.materials = 1234.5;
    v.labour = 26400;
    // Labour and total are in cents, while materials and fixings are plain numbers: 1234.50 +
    // 264.00 = 1498.50 is stored as 149850. The variant is filled in by hand, so the test depends
    // on no prices or calculation.
    v.total = 149850;
    CompareWindow window(nullptr);
    window.showVariants({v}, QStringLiteral("р"), static_cast<i18n::Lang>(lang));
    // Columns 2 to 6 of the table are compared with cells 0 to 4 of the data row, hence the shift
    // by 2.
    for (int col = 2; col < 7; ++col)
        QCOMPARE(window.table()->item(0, col)->text(), cells[col - 2]);
}

QTEST_MAIN(TestQuoteWindow)
#include "tst_quotewindow.moc"
