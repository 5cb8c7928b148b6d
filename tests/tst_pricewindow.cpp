/*
 * Checks the price window through its own controls, first alone and then inside a started program.
 * The Fixture tests build a TForm2 on a temporary folder with a known price file, click boxes or
 * set texts, then read back the labels, the edits and the records on disk. The last two tests call
 * startRun instead, to see when the price file is read and where the window appears beside the
 * main one. Where message boxes matter, a recorder or hook catches them so that their texts can be
 * compared.
 */
#include "app/form1.h"
#include "app/languageswitch.h"
#include "app/startup.h"
#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "prices/pricefile.h"
#include "prices/ui/form2.h"
#include "results/reportfile.h"
#include "testsupport_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace stavex;

namespace {

// The labels that carry the selected currency's name. repeated builds its lists with the same
// length, 6, so a label added here needs that number changed too.
const char *const kCurrencyUnits[] = {"Label5",  "Label7",  "Label9",
                                      "Label11", "Label13", "Label15"};

// A program folder whose price file has record 1 = 1.5, 2.25, 9 and record n =
// n, n + 0.5, -n for the others (record 0 = 7, 7, 7).
struct Fixture {
    // Members are destroyed in reverse order, so the window goes while the context it refers to
    // and the folder still exist. boxes comes before form because the constructor of TForm2
    // already reads the price file and may report an error.
    QTemporaryDir dir;
    AppContext ctx;
    test::BoxRecorder boxes;
    std::unique_ptr<TForm2> form;

    explicit Fixture(bool withPriceFile = true) {
        ctx.workFolder = dir.path();
        ctx.state.CurrencyName1 = toAnsi(QStringLiteral("рос руб"));
        ctx.state.CurrencyName2 = toAnsi(QStringLiteral("укр грн"));
        if (withPriceFile) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::DoublePrecision);
            out << 7.0 << 7.0 << 7.0 << 1.5 << 2.25 << 9.0;
            // The casts matter: a bare n would be streamed as a 4-byte int and shift the records
            // after it. Record 7 becomes 7, 7.5, -7, three different values, so a mixed-up field
            // shows.
            for (int n = 2; n < 20; ++n)
                out << double(n) << n + 0.5 << double(-n);
            QFile f(priceFile());
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        // Made last, since the file must be complete by now; f was closed at the end of the block
        // above.
        form = std::make_unique<TForm2>(ctx);
    }
    QString priceFile() const { return dir.filePath(QLatin1String(kPriceFileName)); }
    QByteArray priceBytes() const {
        QFile f(priceFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Finds a control by object name, nested ones included. findChild gives null when name or type
    // do not match, and callers use the result directly, so the names must follow the form.
    template <typename T> T *control(const char *name) const {
        return form->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    QCheckBox *box1() const { return control<QCheckBox>("CheckBox1"); }
    QCheckBox *box2() const { return control<QCheckBox>("CheckBox2"); }
    void save() const { control<QPushButton>("AdvGlowButton5")->click(); }
    QStringList unitTexts() const {
        QStringList texts;
        for (const char *name : kCurrencyUnits)
            texts << control<QLabel>(name)->text();
        return texts;
    }
    PriceRecord record(int n) const { return PriceFile(priceFile(), i18n::Lang::Ru).read(n); }
};

QStringList repeated(const QString &text) {
    return QStringList(6, text);
}

// Hidden windows count too: topLevelWidgets lists the top-level widgets that exist, shown or not.
bool priceWindowMade() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("Form2");
    });
}

// The size a window has when its window on the screen is made.
class SizeWhenMade : public QObject {
public:
    // Has to be installed before the window is first shown. Until the event comes, size is a
    // default QSize, -1 by -1, which isValid rejects.
    explicit SizeWhenMade(QWidget *window) { window->installEventFilter(this); }
    QSize size;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Qt sends WinIdChange when the widget gets its native window, before it is visible.
        // Returning false below lets the event go on to the window.
        if (event->type() == QEvent::WinIdChange)
            size = static_cast<QWidget *>(watched)->size();
        return false;
    }
};

} // namespace

class TestPriceWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::isolateUserStore(); }
    void startsWithTheFirstCurrency();
    void secondBoxShowsTheSecondCurrency();
    void saveWritesOnlyTheSelectedCurrency();
    void noBoxTickedLoadsAndSavesNothing();
    void activationShowsRenamedCurrencies();
    void missingPriceFileIsToldOnce();
    void badPriceStopsTheSave();
    void languageSets();
    void priceFileIsReadAtStart_data();
    void priceFileIsReadAtStart();
    void showingsBesideTheMainWindow_data();
    void showingsBesideTheMainWindow();
};

void TestPriceWindow::startsWithTheFirstCurrency() {
    Fixture f;
    QCOMPARE(f.form->objectName(), QStringLiteral("Form2"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Стоимость стройматериалов"));
    QVERIFY(f.box1()->isChecked());
    QVERIFY(!f.box2()->isChecked());
    // The numbers in the edits' names are not record numbers: Edit18 shows record 10, Edit10
    // record 11 and Edit17 record 18. priceEdit(record) does the mapping.
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("2,25"));
    QCOMPARE(f.edit("Edit18")->text(), QStringLiteral("10,50")); // record 10
    QCOMPARE(f.edit("Edit10")->text(), QStringLiteral("11,50")); // record 11
    QCOMPARE(f.edit("Edit19")->text(), QStringLiteral("19,50"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("рос руб")));
    QCOMPARE(f.control<QLabel>("Label17")->text(), QStringLiteral("/100 шт."));
    QCOMPARE(f.control<QLabel>("Label26")->text(), QStringLiteral("      / шт."));
    QCOMPARE(f.control<QLabel>("StaticText4")->text(), QStringLiteral("самовыравн.  пол, мешк. "));
    for (int record = 1; record <= kPriceCount; ++record)
        QVERIFY(f.form->priceEdit(record));
    QVERIFY(f.boxes.texts().isEmpty());
}

void TestPriceWindow::secondBoxShowsTheSecondCurrency() {
    Fixture f;
    // The click alone unticks the other box, puts the other prices in the edits and changes the
    // unit labels.
    f.box2()->click();
    QVERIFY(f.box2()->isChecked());
    QVERIFY(!f.box1()->isChecked());
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("1,50"));
    QCOMPARE(f.edit("Edit7")->text(), QStringLiteral("7,00"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("укр грн")));

    f.box1()->click();
    QVERIFY(!f.box2()->isChecked());
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("2,25"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("рос руб")));
}

void TestPriceWindow::saveWritesOnlyTheSelectedCurrency() {
    Fixture f;
    const QByteArray before = f.priceBytes();
    f.edit("Edit1")->setText(QStringLiteral("3.1"));
    f.edit("Edit17")->setText(QStringLiteral("12,5")); // record 18
    f.edit("Edit2")->setText(QStringLiteral("12.5"));
    f.save();
    QVERIFY(f.boxes.texts().isEmpty());
    const PriceRecord r1 = f.record(1);
    QCOMPARE(r1.SecondCurrencyPrice, 1.5);
    QCOMPARE(r1.FirstCurrencyPrice, 3.1);
    QCOMPARE(r1.SparePrice, 9.0);
    QCOMPARE(f.record(18).FirstCurrencyPrice, 12.5);
    QCOMPARE(f.record(2).FirstCurrencyPrice, 12.5);
    QCOMPARE(f.record(18).SecondCurrencyPrice, 18.0);
    QCOMPARE(f.record(18).SparePrice, -18.0);
    const QByteArray after = f.priceBytes();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(24), before.left(24));                // record 0
    // A reload would have turned it into 3,10.
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("3.1")); // the edits stay as typed
}

void TestPriceWindow::noBoxTickedLoadsAndSavesNothing() {
    Fixture f;
    f.box1()->click(); // unticks the ticked box
    QVERIFY(!f.box1()->isChecked());
    QVERIFY(!f.box2()->isChecked());
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("2,25"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("рос руб")));
    const QByteArray before = f.priceBytes();
    // 77 differs from both prices of record 1, so a save would change the bytes and a reload would
    // replace the text.
    f.edit("Edit1")->setText(QStringLiteral("77"));
    f.save();
    f.form->LoadPrices();
    QCOMPARE(f.priceBytes(), before);
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("77"));
    QVERIFY(f.boxes.texts().isEmpty());
}

void TestPriceWindow::activationShowsRenamedCurrencies() {
    Fixture f;
    f.ctx.state.CurrencyName1 = QByteArray("EUR");
    f.ctx.state.CurrencyName2 = toAnsi(QStringLiteral("грн"));
    f.edit("Edit1")->setText(QStringLiteral("5"));
    // The window refers to the context rather than to a copy, so names changed after it was built
    // show at the next activation. The 5 is unsaved; a reload would replace it with 2,25.
    f.form->FormActivate();
    QCOMPARE(f.box1()->text(), QStringLiteral("EUR"));
    QCOMPARE(f.box2()->text(), QStringLiteral("грн"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("EUR")));
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("5")); // not reloaded
}

void TestPriceWindow::missingPriceFileIsToldOnce() {
    // The one box comes from the constructor, whose load fails. The window is made all the same,
    // with box 1 ticked and Edit1 empty.
    Fixture f(false);
    QCOMPARE(f.boxes.texts().size(), 1);
    QVERIFY2(f.boxes.texts()[0].contains(QLatin1String(kPriceFileName)),
             qPrintable(f.boxes.texts()[0]));
    QVERIFY(f.edit("Edit1")->text().isEmpty());
    QVERIFY(f.box1()->isChecked());
    f.save();
    QCOMPARE(f.boxes.texts().size(), 2);
    QVERIFY(!QFile::exists(f.priceFile()));
}

void TestPriceWindow::badPriceStopsTheSave() {
    Fixture f;
    for (int record = 1; record <= kPriceCount; ++record)
        f.form->priceEdit(record)->setText(QStringLiteral("100"));
    // An empty edit is an error, not a price of 0. Records 1 to 4 are already on disk with 100
    // when record 5 stops the save; 5 and 6 keep n + 0.5, that is 5.5 and 6.5.
    f.form->priceEdit(5)->setText(QString());
    f.save();
    QCOMPARE(f.boxes.texts().size(), 1);
    QCOMPARE(f.record(4).FirstCurrencyPrice, 100.0);
    QCOMPARE(f.record(5).FirstCurrencyPrice, 5.5);
    QCOMPARE(f.record(6).FirstCurrencyPrice, 6.5);
}

void TestPriceWindow::languageSets() {
    Fixture f;
    f.form->applyLanguage(QStringLiteral("eng"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Cost of building materials"));
    QCOMPARE(f.control<QLabel>("Label1")->text(), QStringLiteral("Cost of building materials"));
    QCOMPARE(f.control<QLabel>("Label2")->text(), QStringLiteral("cd60 (3m)"));
    QCOMPARE(f.control<QLabel>("StaticText3")->text(), QStringLiteral("Rawpl anch 6x60 mm"));
    QCOMPARE(f.control<QLabel>("Label17")->text(), QStringLiteral("/100 pcs"));
    QCOMPARE(f.control<QLabel>("Label26")->text(), QStringLiteral("      / pcs"));
    QCOMPARE(f.control<QPushButton>("AdvGlowButton5")->text(), QStringLiteral("Save"));
    QCOMPARE(f.box1()->text(), QStringLiteral("рос руб"));
    QCOMPARE(f.unitTexts(), repeated(QStringLiteral("рос руб")));

    f.form->applyLanguage(QStringLiteral("ru"));
    // The м here is the Cyrillic letter, unlike the Latin m in the English text. The comparison is
    // exact, so the two must not be swapped.
    QCOMPARE(f.control<QLabel>("Label2")->text(), QStringLiteral("cd60 (3м)"));
    QCOMPARE(f.control<QLabel>("StaticText3")->text(), QStringLiteral("дюб.-шур. 6x60 мм"));
    QCOMPARE(f.control<QLabel>("Label3")->text(), QStringLiteral("вагонка"));
    QCOMPARE(f.control<QLabel>("Label25")->text(), QStringLiteral("/100 шт."));

    f.form->applyLanguage(QStringLiteral("de"));
    QCOMPARE(f.control<QLabel>("Label2")->text(), QStringLiteral("cd60 (3м)"));
}

void TestPriceWindow::priceFileIsReadAtStart_data() {
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing price file") << true;
    QTest::newRow("price file, gone later") << false;
}

void TestPriceWindow::priceFileIsReadAtStart() {
    // The price file is read at start, after the main window's start-up and
    // before it is on the screen, without making the price window; the window
    // made later shows what was read then and tells nothing again.
    QFETCH(bool, missing);
    test::ProgramFolder folder;
    const QString file = folder.file(kPriceFileName);
    const PriceRecord record1 = PriceFile(file, i18n::Lang::Ru).read(1);
    QString fileMessage;
    if (missing) {
        QVERIFY(QFile::remove(file));
        try {
            // Provokes the same error directly, so that the start can be held to the exact text
            // without repeating it here.
            loadPrices(file, Currency::First, i18n::Lang::Ru, [](int, const QString &) {});
        } catch (const FileError &error) {
            fileMessage = error.message();
        }
        QVERIFY(!fileMessage.isEmpty());
    }
    QStringList texts;
    bool seenOnScreen = false;
    // The hook runs while start-up waits at a box, the moment to see that no window is visible and
    // no price window exists. It answers OK by itself. It holds references to locals of this test,
    // so the previous hook goes back once startRun returns.
    const BoxHook previous = setBoxHook([&](const BoxRequest &box) {
        texts << box.text;
        for (QWidget *window : QApplication::topLevelWidgets())
            seenOnScreen = seenOnScreen || window->isVisible() ||
                           window->objectName() == QLatin1String("Form2");
        return QMessageBox::Ok;
    });
    auto run = startRun(folder.path(), test::quietOptions());
    setBoxHook(previous);
    QCOMPARE(texts, missing ? QStringList{fileMessage} : QStringList());
    QVERIFY(!seenOnScreen);
    QVERIFY(!priceWindowMade());

    // In the first row the file is gone already and this does nothing. In the second it takes the
    // file away, so the price shown below can only come from the reading at start.
    QFile::remove(file);
    test::BoxRecorder boxes;
    run->form1()->Image6MouseDown();
    QVERIFY(boxes.texts().isEmpty());
    TForm2 *prices = run->form2();
    QVERIFY(prices->isVisible());
    QVERIFY(prices->findChild<QCheckBox *>("CheckBox1")->isChecked());
    QCOMPARE(prices->priceEdit(1)->text(),
             missing ? QString() : formatPrice(record1.FirstCurrencyPrice));
}

void TestPriceWindow::showingsBesideTheMainWindow_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Russian") << false;
    QTest::newRow("English first") << true;
}

void TestPriceWindow::showingsBesideTheMainWindow() {
    // Every showing puts the window's frame 140 px right of the main window's
    // and 10 px above it. Window managers place a window by its frame only when
    // its size is settled before it is on the screen: it is made at the size it
    // shows, whatever the language of its texts.
    QFETCH(bool, english);
    test::ProgramFolder folder;
    auto run = startRun(folder.path(), test::quietOptions());
    TForm1 *main = run->form1();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    if (english)
        main->languageSwitch()->applySet(i18n::Lang::Eng);
    TForm2 *prices = run->form2();
    const SizeWhenMade made(prices);
    // Computed anew at each call, so it follows the main window: a frame at (100, 100) gives (240,
    // 90).
    const auto place = [main] { return main->frameGeometry().topLeft() + QPoint(140, -10); };

    main->Image6MouseDown();
    QVERIFY(QTest::qWaitForWindowExposed(prices));
    QCOMPARE(prices->frameGeometry().topLeft(), place());
    QVERIFY(made.size.isValid());
    QCOMPARE(prices->size(), made.size);

    main->Image6MouseDown(); // pressed again: the same window at the same place
    QCOMPARE(prices->frameGeometry().topLeft(), place());

    prices->close();
    // Moved while the price window is closed, so the new place must come from the showing itself.
    // The window object outlives close and is used again.
    main->move(300, 260);
    main->Image6MouseDown();
    QVERIFY(QTest::qWaitForWindowExposed(prices));
    QCOMPARE(prices->frameGeometry().topLeft(), place());
}

QTEST_MAIN(TestPriceWindow)
#include "tst_pricewindow.moc"
