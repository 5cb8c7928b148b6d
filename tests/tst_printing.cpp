/*
 * Checks the way from a layout text and a report text to printed pages: parsing the layout,
 * wrapping the lines, splitting them into pages and printing them with header and footer. The
 * tests that print replace the print dialog with a step that sends the pages to a PDF file in a
 * temporary folder, then read that file back as text through the external pdftotext program, which
 * must be installed for them to pass. The last tests go one level up, to the actions that print
 * from the panes of a window, and to the loading of modules by interface.
 */
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/ui/appcontext.h"
#include "base/ui/modules.h"
#include "base/ui/sounds.h"
#include "results/reportfile.h"
#include "results/reportlayout.h"
#include "results/totalsession.h"
#include "results/ui/reportprinter.h"
#include "results/ui/totalactions.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace stavex;

namespace {

// The key header comes twice, the second time without a value: repeated keys add lines, and an
// empty value gives a blank line on the page. The small landscape page makes a report of 120 lines
// run over several pages.
const char kLayout[] = "# test layout\r\n"
                       "page = A5\r\n"
                       "orientation = landscape\r\n"
                       "margins = 10 12 10 12\r\n"
                       "font = DejaVu Sans Mono; 11\r\n"
                       "text = MemoText1\r\n"
                       "header = Stavex test\r\n"
                       "header =\r\n"
                       "footer = page {page} of {pages}\r\n";

// The text of a PDF file, pages separated by form feeds.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A program that can't be started, or that needs more than 30 seconds, gives a null string.
    // Callers then count zero pages and find none of the expected text, so the test fails instead
    // of hanging.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString &text) {
    // pdftotext ends each page with a form feed, the last one too, so the count needs no plus one:
    // a file of one page gives 1.
    return text.count(QLatin1Char('\f'));
}

// A print step that writes a PDF file instead of asking.
ReportPrinter::PrintSetup toPdf(const QString &pdf, int copies = 1, bool collate = true) {
    // The values are captured by copy because the printer keeps this step and calls it later, when
    // toPdf has returned and its arguments are gone.
    return [=](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        return true;
    };
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data isn't a test
// itself: it fills the table of rows for the slot of the same name without that ending.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void layoutIsParsed();
    void installedLayoutIsValid();
    void badLayoutLinesAreNamed_data();
    void badLayoutLinesAreNamed();
    void linesAreWrappedAndPaginated();
    void printsEveryLineOnAsManyPagesAsItTakes();
    void copiesAndAnEmptyText();
    void missingLayoutAndCancelledDialog();
    void printingTheEstimateGivesTheResultPaneBack();
    void modulesAreFoundOnlyForTheirInterface();
};

void TestPrinting::layoutIsParsed() {
    const ReportLayout l =
        parseReportLayout(QString::fromLatin1(kLayout), QStringLiteral("x.rav"), i18n::Lang::Ru);
    QCOMPARE(l.pageSize, QPageSize::A5);
    QCOMPARE(l.orientation, QPageLayout::Landscape);
    QCOMPARE(l.marginsMm, QMarginsF(10, 12, 10, 12));
    QCOMPARE(l.fontFamily, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(l.fontPointSize, 11.0);
    QCOMPARE(l.headerLines, (QStringList{"Stavex test", ""}));
    QCOMPARE(l.footerLines, QStringList{"page {page} of {pages}"});
    QCOMPARE(expandLayoutLine(l.footerLines[0], 2, 5, QDate(2024, 1, 2), i18n::Lang::Ru),
             QStringLiteral("page 2 of 5"));
    // The date is written in the short form of the report's language.
    QCOMPARE(expandLayoutLine("{date}", 1, 1, QDate(2024, 3, 7), i18n::Lang::Ru),
             QStringLiteral("07.03.2024"));
    QCOMPARE(expandLayoutLine("{date}", 1, 1, QDate(2024, 3, 7), i18n::Lang::Eng),
             reportDateText(QDate(2024, 3, 7), QStringLiteral("eng")));
    // The program's name too: a Russian page has no Latin header.
    QCOMPARE(expandLayoutLine("{product} {page}", 1, 1, QDate(), i18n::Lang::Ru),
             QStringLiteral("Ставекс Pro plus 1"));
    QCOMPARE(expandLayoutLine("{product}", 1, 1, QDate(), i18n::Lang::Eng),
             QStringLiteral("Stavex Pro plus"));

    // An empty text is no error: what the layout doesn't set gets a default, here A4 and
    // MemoText1.
    const ReportLayout defaults = parseReportLayout(QString(), "x.rav", i18n::Lang::Ru);
    QCOMPARE(defaults.pageSize, QPageSize::A4);
    QCOMPARE(defaults.textParameter, QStringLiteral("MemoText1"));
}

void TestPrinting::installedLayoutIsValid() {
    const QString path = QStringLiteral(STAVEX_SOURCE_DIR "/data/") + kReportLayoutFileName;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that no line ends in a bare line feed. With ten lines of which one lacks
    // its carriage return, the counts would be 10 and 9.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const ReportLayout l = readReportLayout(path, i18n::Lang::Ru);
    QCOMPARE(l.textParameter, QStringLiteral("MemoText1"));
    QCOMPARE(l.pageSize, QPageSize::A4);
}

void TestPrinting::badLayoutLinesAreNamed_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown key") << "colour = red";
    QTest::newRow("no value sign") << "page A4";
    QTest::newRow("page size") << "page = B99";
    QTest::newRow("orientation") << "orientation = sideways";
    QTest::newRow("three margins") << "margins = 1 2 3";
    QTest::newRow("margin not a number") << "margins = 1 2 x 4";
    QTest::newRow("font without size") << "font = Courier New";
    QTest::newRow("font size zero") << "font = Courier New; 0";
    QTest::newRow("empty text parameter") << "text =";
}

void TestPrinting::badLayoutLinesAreNamed() {
    QFETCH(QString, line);
    try {
        // The two lines put in front, a comment and an empty one, make the bad line the third. The
        // number in the message is right only if skipped lines are counted as well.
        parseReportLayout(QStringLiteral("# comment\r\n\r\n") + line, "projectgvs.rav",
                          i18n::Lang::Eng);
        QFAIL("no FileError");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QLatin1String("projectgvs.rav")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("line 3")), qPrintable(e.message()));
    }
}

void TestPrinting::linesAreWrappedAndPaginated() {
    const auto fits = [](const QString &s) { return s.size() <= 10; };
    QCOMPARE(wrapLine(QStringLiteral("short"), fits), QStringList{"short"});
    // A line breaks after a space, and the space stays at the end of the first piece: 8
    // characters, then 10. Joined, the pieces give back the original text.
    QCOMPARE(wrapLine(QStringLiteral("one two three four"), fits),
             (QStringList{"one two ", "three four"}));
    QCOMPARE(wrapLine(QStringLiteral("abcdefghijklmnopqrstuvwxy"), fits),
             (QStringList{"abcdefghij", "klmnopqrst", "uvwxy"}));
    QCOMPARE(wrapLine(QString(), fits), QStringList{QString()});
    const auto nothingFits = [](const QString &) { return false; };
    // Even if not a single character fits, a piece takes one, so wrapping still comes to an end
    // when the page is too narrow.
    QCOMPARE(wrapLine(QStringLiteral("ab"), nothingFits), (QStringList{"a", "b"}));

    const QStringList lines{"1", "2", "3", "4", "5"};
    QCOMPARE(paginate(lines, 2), (QList<QStringList>{{"1", "2"}, {"3", "4"}, {"5"}}));
    QCOMPARE(paginate(lines, 5).size(), 1);
    QCOMPARE(paginate(lines, 0).size(), 5);
    // No lines still give one page, an empty one, so there is a sheet to carry the header and
    // footer.
    QCOMPARE(paginate({}, 10), QList<QStringList>{QStringList()});
}

void TestPrinting::printsEveryLineOnAsManyPagesAsItTakes() {
    QTemporaryDir dir;
    const QString layout = dir.filePath(kReportLayoutFileName);
    test::writeFile(layout, kLayout);
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("строка %1 профиль").arg(i);
    // The words w1 to w40 with their spaces make 151 characters, more than fit across the page, so
    // this line has to be wrapped. Finding its first and its last word shows that neither end was
    // cut off.
    QString longLine;
    for (int i = 1; i <= 40; ++i)
        longLine += QStringLiteral("w%1 ").arg(i);
    lines << longLine;

    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ReportPrinter printer;
    printer.setPrintSetup(toPdf(pdf));
    QVERIFY(printer.print(layout, lines.join(QLatin1String("\r\n")), nullptr, i18n::Lang::Ru));

    const QString text = pdfText(pdf);
    const int pages = pageCount(text);
    QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    for (int i = 1; i <= 120; ++i)
        QVERIFY2(text.contains(QStringLiteral("строка %1 профиль").arg(i)),
                 qPrintable(QString::number(i)));
    QVERIFY(text.contains(QLatin1String("w1 ")));
    QVERIFY(text.contains(QLatin1String("w40")));
    QCOMPARE(text.count(QLatin1String("Stavex test")), pages);
    QVERIFY(text.contains(QStringLiteral("page 1 of %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("page %1 of %1").arg(pages)));
    // Line by line, in order.
    QVERIFY(text.indexOf(QStringLiteral("строка 9 ")) < text.indexOf(QStringLiteral("строка 10 ")));
    QVERIFY(text.indexOf(QStringLiteral("строка 119 ")) < text.indexOf(QStringLiteral("w40")));
}

void TestPrinting::copiesAndAnEmptyText() {
    QTemporaryDir dir;
    const QString layout = dir.filePath(kReportLayoutFileName);
    test::writeFile(layout, kLayout);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    const QString text = lines.join(QLatin1String("\r\n"));

    ReportPrinter printer;
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    printer.setPrintSetup(toPdf(one));
    QVERIFY(printer.print(layout, text, nullptr, i18n::Lang::Ru));
    const int pages = pageCount(pdfText(one));

    const QString collated = dir.filePath(QStringLiteral("collated.pdf"));
    printer.setPrintSetup(toPdf(collated, 2, true));
    QVERIFY(printer.print(layout, text, nullptr, i18n::Lang::Ru));
    const QString twice = pdfText(collated);
    QCOMPARE(pageCount(twice), 2 * pages);
    QCOMPARE(twice.count(QLatin1String("line 40")), 2);
    QVERIFY(twice.lastIndexOf(QLatin1String("line 1\n")) > twice.indexOf(QLatin1String("line 40")));

    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    printer.setPrintSetup(toPdf(empty));
    QVERIFY(printer.print(layout, QString(), nullptr, i18n::Lang::Ru));
    const QString emptyText = pdfText(empty);
    QCOMPARE(pageCount(emptyText), 1);
    QVERIFY(emptyText.contains(QLatin1String("Stavex test")));
    QVERIFY(emptyText.contains(QLatin1String("page 1 of 1")));
}

void TestPrinting::missingLayoutAndCancelledDialog() {
    QTemporaryDir dir;
    const QString layout = dir.filePath(kReportLayoutFileName);
    ReportPrinter printer;
    bool asked = false;
    printer.setPrintSetup([&asked](QPrinter &, QWidget *) {
        asked = true;
        return false;
    });
    // The layout is read before the user is asked, so a missing file throws and no dialog opens
    // for a print that can't happen.
    QVERIFY_THROWS_EXCEPTION(FileError,
                             printer.print(layout, QStringLiteral("x"), nullptr, i18n::Lang::Ru));
    QVERIFY(!asked);

    test::writeFile(layout, kLayout);
    QVERIFY(!printer.print(layout, QStringLiteral("x"), nullptr, i18n::Lang::Ru));
    QVERIFY(asked);
}

void TestPrinting::printingTheEstimateGivesTheResultPaneBack() {
    QTemporaryDir dir;
    test::writeFile(dir.filePath(kReportLayoutFileName), kLayout);
    AppContext ctx;
    ctx.workFolder = dir.path();
    QWidget window;
    // The widgets belong to window. It is declared ahead of session and actions and therefore
    // destroyed after them, so the pointers passed to TotalActions stay valid for its whole life.
    auto *memo1 = new QPlainTextEdit(&window);
    auto *memo2 = new QPlainTextEdit(&window);
    auto *notebook1 = new QStackedWidget(&window);
    auto *radio3 = new QRadioButton(&window);
    auto *radio4 = new QRadioButton(&window);
    auto *check2 = new QCheckBox(&window);
    radio3->setChecked(true);
    TotalSession session(ctx.workFolder, [] { return i18n::Lang::Ru; });
    TotalActions actions(ctx, session, memo1, memo2, notebook1, radio3, radio4, check2);
    const QString pdf = dir.filePath(QStringLiteral("estimate.pdf"));
    actions.printer().setPrintSetup(toPdf(pdf));

    memo1->setPlainText(QStringLiteral("Общий итог /смета/\nитог \n1800,00 укр грн"));
    memo2->setPlainText(QStringLiteral("Ввод параметров помещения"));
    test::BoxRecorder boxes;
    QVERIFY(actions.printEstimate()); // no calculation yet: no report file
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(memo2->toPlainText(), QStringLiteral("Ввод параметров помещения"));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("1800,00 укр грн")));

    // With a report file in the work folder, printing the estimate also puts that file's lines
    // into memo2, joined with line feeds.
    writeReportFile(dir.filePath(kReportFileName), {"Пол", "мешков 3"}, i18n::Lang::Ru);
    QVERIFY(actions.printEstimate());
    QCOMPARE(memo2->toPlainText(), QStringLiteral("Пол\nмешков 3"));

    QVERIFY(actions.printLastResult());
    QVERIFY(pdfText(pdf).contains(QStringLiteral("мешков 3")));

    QFile::remove(dir.filePath(kReportLayoutFileName));
    // The actions turn the error that ReportPrinter::print throws into a return value of false and
    // one message box that names the missing layout.
    QVERIFY(!actions.printLastResult());
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts()[0].contains(QLatin1String(kReportLayoutFileName)));
}

// The printing and sound modules are found beside the program; a module never
// passes for another's interface, and a missing one says why.
void TestPrinting::modulesAreFoundOnlyForTheirInterface() {
    QVERIFY(loadModule<PrintModule>(QStringLiteral("stavex-printing")));
    QVERIFY(loadModule<SoundModule>(QStringLiteral("stavex-sound")));
    QVERIFY(!loadModule<PrintModule>(QStringLiteral("stavex-sound")));
    QString error;
    QVERIFY(!loadModule<PrintModule>(QStringLiteral("stavex-no-such-module"), &error));
    QVERIFY(error.contains(QLatin1String("stavex-no-such-module")));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
