/*
 * Tests the news panel of the drawing window TForm4: its texts, pictures, banner, links and
 * language. One test starts the whole program and reaches the panel through a room calculation.
 * The others write their own news file into a temporary work folder, with bitmaps where the case
 * needs them, build a TForm4 on m_ctx and activate it, then compare widget positions, visibility,
 * opened addresses or surface pixels. Files and state are in place before the activation whose
 * result is checked, since that is when the panel appears and the banner is blended into the
 * drawing.
 */
#include "app/form1.h"
#include "app/startup.h"
#include "base/numericinput.h"
#include "base/ui/appcontext.h"
#include "drawing/ui/form4.h"
#include "online/newslinks.h"
#include "online/ui/newspanel.h"
#include "testsupport_gui.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace stavex;

namespace {

// The installed news file with the banner's square at (100, 100), fully
// opaque, and the given lines (counted from 1) changed.
QByteArray newsWith(std::initializer_list<std::pair<int, QString>> changes = {}) {
    // Working from the installed file keeps the untouched lines real, so a test states only what
    // it changes. If the file can't be opened the result is empty, which initTestCase() catches by
    // looking for the date.
    QFile installed(test::programDir() + QStringLiteral("/stavex/sap.ini"));
    if (!installed.open(QIODevice::ReadOnly))
        return QByteArray();
    // The news format is positional: a value is known only by its line number. Splitting and
    // joining on CR LF keeps the numbering, so an altered text must not contain a CR LF of its
    // own.
    QStringList lines = fromAnsi(installed.readAll()).split(QStringLiteral("\r\n"));
    lines[14] = QStringLiteral("255");
    lines[16] = QStringLiteral("100");
    lines[18] = QStringLiteral("100");
    // Applied after the defaults above, so a test can override them too: {15, "128"} replaces the
    // 255. The highest line changed in these tests is 34, so the installed file needs at least
    // that many.
    for (const auto &[number, text] : changes)
        lines[number - 1] = text;
    return toAnsi(lines.join(QStringLiteral("\r\n")));
}

// Differs from white in every channel and from the dark blue of the other pictures, so a pixel of
// this colour can be traced to the banner.
const QColor kBannerColour(10, 200, 240);

// The downloaded pictures: four news pictures and the banner "4.bmp".
void writePictures(const QString &folder) {
    QDir().mkpath(folder + QStringLiteral("/stavex"));
    for (int i = 1; i <= 5; ++i) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(i == 4 ? kBannerColour : QColor(Qt::darkBlue));
        // QVERIFY returns from this helper only; the failure is recorded, but the calling test
        // runs on.
        QVERIFY(picture.save(folder + QStringLiteral("/stavex/%1.bmp").arg(i), "BMP"));
    }
}

void setRoom(SharedState &s) {
    s.DrawingMode = 1;
    s.RoomLength = 4.0;
    s.RoomWidth = 3.0;
    s.RoomHeight = 2.5;
    s.RoomStripLength = 5.95;
    s.RoomStripWidth = 0.1;
}

void setDrawing(SharedState &s, int mode) {
    // setRoom() sets DrawingMode to 1, so it has to run before the mode is assigned; the other way
    // round every case would draw the room.
    setRoom(s);
    s.DrawingMode = mode;
    s.CeilingLength = 4.0;
    s.CeilingWidth = 3.0;
    s.CeilingStripLength = 5.95;
    s.CeilingStripWidth = 0.1;
    s.WallLength = 4.0;
    s.WallHeight = 2.5;
    s.WallStripLength = 5.95;
    s.WallStripWidth = 0.1;
}

// Gives null when no child has both this name and type T, and callers dereference the result at
// once. A renamed widget therefore ends the test in a crash and not in a failed comparison.
template <typename T = QWidget> T *child(QWidget &form, const char *name) {
    return form.findChild<T *>(QLatin1String(name));
}

// The first row, from the top of the square, where the banner's colour shows.
int firstBannerRow(const QImage &surface, int x) {
    // The match is exact, so this finds the banner only when it is painted fully opaque; at
    // opacity 128 the blended pixels have other colours and the result is -1.
    for (int y = 0; y < surface.height(); ++y) {
        if (surface.pixel(x, y) == kBannerColour.rgb())
            return y;
    }
    return -1;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. init()
// runs before every such row, so no row sees files or state left by another.
class TestNewsPanelWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void installedNewsAfterRoomCalculation();
    void updateNoticeOnAnotherDate_data();
    void updateNoticeOnAnotherDate();
    void brokenNewsLeavesTheDrawingWhole_data();
    void brokenNewsLeavesTheDrawingWhole();
    void bannerAndLinkButtons_data();
    void bannerAndLinkButtons();
    void bannerBlendsAgainOnEachActivation();
    void showingAnewBlendsTheBannerOnce();
    void linksOpenOnlyOnTheWeb();
    void languageTexts();
    void markupFromTheSiteIsShownLiterally_data();
    void markupFromTheSiteIsShownLiterally();

private:
    // Owns the work folder of the current row; replacing the pointer deletes the previous folder
    // with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    AppContext m_ctx;
};

void TestNewsPanelWindow::initTestCase() {
    test::isolateUserStore();
    // A failure here stops the whole class, so the later tests can rely on newsWith() returning a
    // real news file carrying the built-in date.
    QVERIFY(newsWith().contains("25.06.2023"));
}

void TestNewsPanelWindow::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // A fresh context drops the language, site and hide flags that an earlier test set. The work
    // folder and room must be assigned after this, or they would be lost.
    m_ctx = AppContext();
    m_ctx.workFolder = m_dir->path();
    setRoom(m_ctx.state);
}

void TestNewsPanelWindow::installedNewsAfterRoomCalculation() {
    test::ProgramFolder folder;
    writePictures(folder.path());
    auto run = startRun(folder.path(), test::quietOptions());
    test::BoxRecorder boxes;
    TForm4 &form = *run->form4();
    QList<QUrl> opened;
    // Collects the addresses and reports success, so no browser starts during the test.
    form.setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    // Goes the user's way: the button on the first form runs the calculation, and the drawing
    // window with its panel must follow without a message box.
    run->form1()->findChild<QPushButton *>(QStringLiteral("AdvGlowButton5"))->click();
    QVERIFY(boxes.texts().isEmpty());

    // The default room, 5 x 4 x 2.5 m: the drawing ends at 790 + 425.
    const int bottom = 1215;
    // The installed file carries the built-in date, so the update notice and its button stay
    // hidden.
    QVERIFY(!child(form, "Label1")->isVisible());
    QVERIFY(!child(form, "Button3")->isVisible());
    auto *message = child<QLabel>(form, "Label2");
    QVERIFY(message->isVisible());
    QCOMPARE(message->pos(), QPoint(56, bottom + 60));
    QVERIFY(message->text().startsWith(QStringLiteral("Спасибо")));

    QCOMPARE(child(form, "Image4")->geometry(), QRect(750, 20, 250, 250));
    QCOMPARE(child(form, "Image5")->geometry(), QRect(750, 290, 250, 250));
    QCOMPARE(child(form, "Image11")->geometry(), QRect(750, 560, 250, 140));
    QCOMPARE(child(form, "Image6")->geometry(), QRect(750, 860, 250, 250));
    QCOMPARE(child(form, "Image11")->toolTip(), form.newsItems().picture5Hint);
    QVERIFY(!form.newsItems().picture5Hint.isEmpty());
    for (const char *name : {"Image4", "Image5", "Image11", "Image6", "Image8"})
        QVERIFY2(child(form, name)->isVisible(), name);

    // The banner's area and the two link buttons beside it.
    const QRect area = child(form, "Image8")->geometry();
    QCOMPARE(area.size(), QSize(250, 250));
    // 265 is the area's width of 250 plus a gap of 15. Button7 below starts at 55, which is the 45
    // of this button's height plus a gap of 10.
    QCOMPARE(child(form, "Button6")->geometry(), QRect(area.left() + 265, area.top(), 180, 45));
    QCOMPARE(child(form, "Button7")->geometry(),
             QRect(area.left() + 265, area.top() + 55, 180, 43));
    QVERIFY(child(form, "Button6")->isVisible());

    // "Главная страница" opens the address of the installed news file.
    child<QPushButton>(form, "Button6")->click();
    QCOMPARE(opened, QList<QUrl>{QUrl(form.newsItems().homePageLink)});

    // Closing hides the panel until the next activation.
    form.close();
    // After close() the form itself is hidden, so isVisible() would be false for any child.
    // isVisibleTo(&form) ignores the form's own state and shows that the panel hid these widgets
    // itself.
    for (const char *name : {"Label2", "Image4", "Image8", "Button6"})
        QVERIFY2(!child(form, name)->isVisibleTo(&form), name);
}

void TestNewsPanelWindow::updateNoticeOnAnotherDate_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("notice");
    QTest::newRow("built-in date") << "25.06.2023" << false;
    QTest::newRow("later") << "01.07.2023" << true;
    // An older date gives the notice as well: the panel looks for a different date, not for a
    // newer one.
    QTest::newRow("earlier") << "01.01.2020" << true;
}

void TestNewsPanelWindow::updateNoticeOnAnotherDate() {
    QFETCH(QString, date);
    QFETCH(bool, notice);
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")), newsWith({{2, date}}));
    TForm4 form(m_ctx);
    form.show();
    form.activate();
    // The room 4 x 3 x 2.5 m ends at 690 + 425.
    const int bottom = 1115;
    auto *label1 = child<QLabel>(form, "Label1");
    QCOMPARE(label1->isVisible(), notice);
    QCOMPARE(child(form, "Button3")->isVisible(), notice);
    if (notice) {
        // With bottom at 1115 the label lies at y 1145 and the button spans 1130 to 1176, just
        // above the author's message at 1175 but far to its right.
        QCOMPARE(label1->pos(), QPoint(56, bottom + 30));
        QCOMPARE(label1->text(), QStringLiteral("Внимание! Ваша версия программы не самая новая!"));
        QCOMPARE(child(form, "Button3")->geometry(), QRect(456, bottom + 15, 128, 47));
        QCOMPARE(child<QPushButton>(form, "Button3")->text(), QStringLiteral("Скачать"));
    }
    // Checked in every row, because the message keeps its place whether or not the notice above it
    // is shown.
    QCOMPARE(child(form, "Label2")->pos(), QPoint(56, bottom + 60));
}

void TestNewsPanelWindow::brokenNewsLeavesTheDrawingWhole_data() {
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QByteArray>("news");
    QTest::addColumn<QByteArray>("banner");
    QTest::addColumn<bool>("areaShown");

    QByteArray garbage(4096, '\0');
    // The fixed seed gives the same 4096 bytes in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char &c : garbage)
        c = static_cast<char>(random.bounded(256));
    // Starts with the two signature letters of a BMP file, so it fails only once the header behind
    // them is read.
    QByteArray notABitmap("BM this is not a picture");
    QTest::newRow("missing file") << false << QByteArray() << QByteArray() << false;
    // hasFile tells this row from the one before: both have empty news, but here a file of zero
    // length exists.
    QTest::newRow("empty file") << true << QByteArray() << QByteArray() << false;
    QTest::newRow("garbage") << true << garbage << QByteArray() << false;
    QTest::newRow("bad date and numbers")
        << true << newsWith({{2, "soon"}, {15, "half"}, {17, ""}, {19, "1e3"}}) << QByteArray()
        << false;
    QTest::newRow("banner far beyond any drawing")
        << true << newsWith({{17, "2147483647"}, {19, "-2147483648"}}) << QByteArray() << false;
    // The position is still valid, so the clickable area is shown although the opacity is above
    // 255. An empty banner column means 4.bmp is absent, hence there is nothing to blend and the
    // drawing stays equal.
    QTest::newRow("opacity out of range")
        << true << newsWith({{15, "300"}}) << QByteArray() << true;
    QTest::newRow("banner not a picture") << true << newsWith() << notABitmap << true;
}

void TestNewsPanelWindow::brokenNewsLeavesTheDrawingWhole() {
    QFETCH(bool, hasFile);
    QFETCH(QByteArray, news);
    QFETCH(QByteArray, banner);
    QFETCH(bool, areaShown);

    // The drawing without any news at all.
    TForm4 plain(m_ctx);
    // Must come before writePictures(): both forms use the same work folder, and only now is it
    // empty.
    plain.activate();
    const QImage image1 = plain.image1Surface().copy();
    const QImage image3 = plain.image3Surface().copy();

    writePictures(m_dir->path());
    // writePictures() has just made a good 4.bmp, which would change the drawing in the rows with
    // a valid position, so it is either overwritten or removed.
    if (!banner.isEmpty())
        test::writeFile(m_dir->filePath(QStringLiteral("stavex/4.bmp")), banner);
    else
        QFile::remove(m_dir->filePath(QStringLiteral("stavex/4.bmp")));
    if (hasFile)
        test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")), news);

    test::BoxRecorder boxes;
    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(20, 20));
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(form.image1Surface(), image1);
    QCOMPARE(form.image3Surface(), image3);
    QCOMPARE(child(form, "Image8")->isVisible(), areaShown);
    // The pictures that could be read are still shown.
    QVERIFY(child(form, "Image4")->isVisible());
}

void TestNewsPanelWindow::bannerAndLinkButtons_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hideBanner");
    QTest::addColumn<int>("hideLinkButtons");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("room") << 1 << 0 << 0 << 100 << true;
    QTest::newRow("ceiling") << 2 << 0 << 0 << 100 << true;
    // In wall mode the area moves from 100 to 95 and the link buttons stay hidden even though
    // HideLinkButtons is 0.
    QTest::newRow("wall: 5 px higher, no buttons") << 3 << 0 << 0 << 95 << false;
    QTest::newRow("room, banner hidden") << 1 << 1 << 0 << 100 << true;
    QTest::newRow("ceiling, buttons hidden") << 2 << 0 << 1 << 100 << false;
    QTest::newRow("wall, both hidden") << 3 << 1 << 1 << 95 << false;
}

void TestNewsPanelWindow::bannerAndLinkButtons() {
    QFETCH(int, mode);
    QFETCH(int, hideBanner);
    QFETCH(int, hideLinkButtons);
    QFETCH(int, top);
    QFETCH(bool, buttons);
    writePictures(m_dir->path());
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")), newsWith());
    setDrawing(m_ctx.state, mode);
    m_ctx.state.HideBanner = hideBanner;
    m_ctx.state.HideLinkButtons = hideLinkButtons;
    TForm4 form(m_ctx);
    form.show();
    form.activate();

    QVERIFY(child(form, "Image8")->isVisible());
    // Compared in every row, also with HideBanner set: that flag stops the painting, while the
    // clickable area keeps its place.
    QCOMPARE(child(form, "Image8")->geometry(), QRect(100, top, 250, 250));
    // The area covers x 100 to 349. The picture is only 40 pixels wide and would end at 139
    // unstretched, so finding its colour at x 300 also proves that it is scaled to the square.
    QCOMPARE(firstBannerRow(form.image1Surface(), 300), hideBanner ? -1 : top);
    QCOMPARE(child(form, "Button6")->isVisible(), buttons);
    QCOMPARE(child(form, "Button7")->isVisible(), buttons);
    QVERIFY(child(form, "Label2")->isVisible());
}

void TestNewsPanelWindow::bannerBlendsAgainOnEachActivation() {
    writePictures(m_dir->path());
    // A partial opacity is essential: at 255 the first blend would already reach the banner's
    // colour and a second could not bring it nearer.
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")), newsWith({{15, "128"}}));
    TForm4 form(m_ctx);
    form.activate();
    // copy() gives this image pixels of its own, so the second activation can't alter it.
    const QImage first = form.image1Surface().copy();
    form.activate();
    const QImage second = form.image1Surface();

    // A white spot of the ceiling under the banner gets nearer its colour.
    const auto distance = [](QRgb pixel) {
        // Sum of the channel differences. White starts at 245 + 55 + 15 = 315; a blend at about
        // half strength leaves roughly 157, the next roughly 79.
        return std::abs(qRed(pixel) - kBannerColour.red()) +
               std::abs(qGreen(pixel) - kBannerColour.green()) +
               std::abs(qBlue(pixel) - kBannerColour.blue());
    };
    const QPoint spot(305, 225);
    QVERIFY(first.pixel(spot) != qRgb(255, 255, 255));
    QVERIFY(distance(second.pixel(spot)) < distance(first.pixel(spot)));
    // Outside the banner's square the drawing is the same.
    QCOMPARE(second.copy(0, 360, 640, 330), first.copy(0, 360, 640, 330));
}

void TestNewsPanelWindow::showingAnewBlendsTheBannerOnce() {
    writePictures(m_dir->path());
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")), newsWith({{15, "128"}}));
    // Activated exactly once and never shown, this form is the reference for a single blend.
    TForm4 once(m_ctx);
    once.activate();

    TForm4 form(m_ctx);
    form.recreateAndShow(QPoint(20, 20));
    // The window system reports its own activation after the window is shown. Waiting for it and
    // handling the queued events lets a wrong second blend happen before the comparison.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    QCOMPARE(form.image1Surface(), once.image1Surface());

    // A later activation is a new one and blends again.
    QVERIFY(test::activateAfterAnotherWindow(form));
    QVERIFY(form.image1Surface() != once.image1Surface());
}

void TestNewsPanelWindow::linksOpenOnlyOnTheWeb() {
    writePictures(m_dir->path());
    // Each changed line is the link of one widget: 6 of Image4, 8 of Image5, 12 of Label2, 21 of
    // the banner's area and 26 of Button7.
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")),
                    newsWith({{6, "javascript:alert(1)"},
                              {8, "https://news.example/2"},
                              {12, "file:///etc/passwd"},
                              {21, "https://news.example/banner"},
                              {26, "vk:community"}}));
    m_ctx.options.site = QUrl(QStringLiteral("http://maker.example/"));
    TForm4 form(m_ctx);
    QList<QUrl> opened;
    form.setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    form.show();
    form.activate();
    // Created after the activation, so it counts signals from the clicks below only.
    QSignalSpy sounds(&form, &TForm4::clickSoundRequested);

    QTest::mouseClick(child(form, "Image4"), Qt::LeftButton); // javascript:
    QTest::mouseClick(child(form, "Label2"), Qt::LeftButton); // file:
    child<QPushButton>(form, "Button7")->click();             // no web address
    QVERIFY(opened.isEmpty());

    QTest::mouseClick(child(form, "Image5"), Qt::LeftButton);
    QTest::mouseClick(child(form, "Image8"), Qt::LeftButton);
    // Must open nothing: the expected list holds the banner's address once, from the left click
    // before.
    QTest::mouseClick(child(form, "Image8"), Qt::RightButton);
    child<QPushButton>(form, "Button1")->click();
    // The news date is unchanged, so Button3 is hidden here and its handler is called directly.
    form.newsPanel().Button3Click();
    const QList<QUrl> expected = {QUrl(QStringLiteral("https://news.example/2")),
                                  QUrl(QStringLiteral("https://news.example/banner")),
                                  productPage(m_ctx.options.site),
                                  downloadPage(m_ctx.options.site)};
    // Order counts too. The last two addresses come from options.site and not from the news file.
    QCOMPARE(opened, expected);
    QVERIFY(expected[2].toString().startsWith(QStringLiteral("http://maker.example/")));
    // The banner's area and the author's message open their links silently.
    QCOMPARE(sounds.count(), 5);
}

void TestNewsPanelWindow::languageTexts() {
    // The other date makes the notice appear, so that Label1 and Button3 have texts to check.
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")),
                    newsWith({{2, "01.07.2023"}, {4, "News"}}));
    m_ctx.state.LanguageCode = QStringLiteral("eng");
    TForm4 form(m_ctx);
    form.show();
    form.activate();
    QCOMPARE(child<QLabel>(form, "Label1")->text(),
             QStringLiteral("Attention! Your version of the program is not up-to-date!"));
    QCOMPARE(child<QPushButton>(form, "Button3")->text(), QStringLiteral("Download"));
    QCOMPARE(child<QPushButton>(form, "Button1")->text(), QStringLiteral("Ask the author!"));
    QCOMPARE(child<QPushButton>(form, "Button6")->text(), QStringLiteral("Home page"));
    QCOMPARE(child<QPushButton>(form, "Button7")->text(), QStringLiteral("Community"));
    QCOMPARE(child<QLabel>(form, "Label2")->text(), QStringLiteral("News"));

    // The language switch sets the caption and the menus.
    form.applyLanguage(QStringLiteral("ru"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ставекс pro + (чертеж)"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N4"))->text(),
             QStringLiteral("сохранить чертеж как"));
    form.applyLanguage(QStringLiteral("eng"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Stavex  pro + (drawing)"));
    QCOMPARE(form.findChild<QMenu *>(QStringLiteral("N2"))->title(), QStringLiteral("Image"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N7"))->text(),
             QStringLiteral("about this app"));
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("N8"))->text(), QStringLiteral("Save as"));
    // A code with no texts of its own leaves the English caption.
    form.applyLanguage(QStringLiteral("de"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Stavex  pro + (drawing)"));
}

void TestNewsPanelWindow::markupFromTheSiteIsShownLiterally_data() {
    QTest::addColumn<QString>("text");
    // Laid out as rich text, 2000 nested tables would take far too long, which the time limit
    // below would reveal.
    QTest::newRow("deeply nested tables")
        << QStringLiteral("<table><tr><td>").repeated(2000) + QStringLiteral("deep");
    // This device never ends, so loading it as an image would hang the window.
    QTest::newRow("device as a picture") << QStringLiteral("<img src=\"/dev/zero\">");
    QTest::newRow("local picture")
        << QStringLiteral("<b>see</b><img src=\"%1/picture/ok.bmp\">").arg(test::programDir());
}

// The author's message and the hint of picture 5 are shown as the site wrote
// them, markup and all; the drawing comes at once and hovering shows the hint.
void TestNewsPanelWindow::markupFromTheSiteIsShownLiterally() {
    QFETCH(QString, text);
    writePictures(m_dir->path());
    test::writeFile(m_dir->filePath(QStringLiteral("stavex/sap.ini")),
                    newsWith({{4, text}, {34, text}}));
    TForm4 form(m_ctx);
    QElapsedTimer clock;
    clock.start();
    form.recreateAndShow(QPoint(20, 20));
    // Forces layout and painting inside the timed span; otherwise the costly work could fall after
    // the clock is read.
    form.grab();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    auto *message = child<QLabel>(form, "Label2");
    QVERIFY(message->isVisible());
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(message->text(), text);
    QWidget *picture5 = child(form, "Image11");
    const QString tip = picture5->toolTip();
    QTextDocument shown;
    // A tooltip has no format setting: Qt guesses from the text whether it is rich. The same guess
    // is made here, so a hint with live tags would lose them in toPlainText() and differ from the
    // original.
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    QCOMPARE(shown.toPlainText(), text);

    // Sent directly, so the tooltip is up when sendEvent() returns, with no hover delay to wait
    // for.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), picture5->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(picture5, &hover);
    QVERIFY(QToolTip::isVisible());
    // Tooltips are global to the application; one left open could make the next row's check pass.
    QToolTip::hideText();
}

// Creates a QApplication, which widgets need. The .moc is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestNewsPanelWindow)
#include "tst_newspanelwindow.moc"
