/*
 * Takes a news file from its bytes to what is shown: the text is parsed into items by line number,
 * items and pictures go into an input, the layout step decides what is shown and where, and
 * painting blends the banner into the drawing. The helpers build a complete good file in memory
 * and change one line of it, so a test differs from the good case in one point. Files on disk are
 * used where reading itself is under test, and links go to an opener that merely records them.
 */
#include "base/numericinput.h"
#include "online/newslinks.h"
#include "online/newspanellayout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace stavex;

namespace {

// Lines 1 to 34 of a news file as the maker publishes it; tests change single lines.
QStringList sampleLines() {
    QStringList lines(34, QStringLiteral(";"));
    lines[1] = QStringLiteral("25.06.2023");
    lines[3] = QStringLiteral("Спасибо, что выбрали нас!");
    lines[5] = QStringLiteral("http://news.example/1");
    lines[7] = QStringLiteral("http://news.example/2");
    lines[9] = QStringLiteral("http://news.example/3");
    lines[11] = QStringLiteral("http://news.example/message");
    lines[14] = QStringLiteral("180");
    lines[16] = QStringLiteral("760");
    lines[18] = QStringLiteral("20");
    lines[20] = QStringLiteral("http://news.example/banner");
    lines[23] = QStringLiteral("http://news.example/");
    lines[25] = QStringLiteral("http://community.example/");
    lines[31] = QStringLiteral("http://news.example/5");
    lines[33] = QStringLiteral("Новости программы");
    return lines;
}

// Joins with CR LF, ends the last line too, and converts to ANSI, the encoding in which the parser
// takes its bytes.
QByteArray fileText(const QStringList &lines) {
    return toAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The number counts from 1 as in the file, so 15 changes lines[14]; it must lie between 1 and 34.
QByteArray withLine(int number, const QString &text) {
    QStringList lines = sampleLines();
    lines[number - 1] = text;
    return fileText(lines);
}

// A plain 20 by 20 picture. The default format has no alpha channel, so a transparent colour needs
// another format passed in.
QImage filled(const QColor &colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(20, 20, format);
    image.fill(colour);
    return image;
}

// The common starting point: drawing mode 1, Russian, all pictures present, nothing switched off.
// Tests overwrite single members afterwards. The expected positions in this file belong to the
// bottom 1115 and width 640 set here, so changing these numbers means working those out again.
NewsPanelInput roomInput(const QByteArray &text) {
    NewsPanelInput input;
    input.news = parseNewsFile(text);
    for (QImage &picture : input.pictures)
        picture = filled(Qt::blue);
    input.drawingMode = 1;
    input.drawingBottom = 1115;
    input.image1Width = 640;
    input.languageCode = QStringLiteral("ru");
    return input;
}

} // namespace

class TestNewsPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheItemsByLineNumber();
    void shortFileKeepsEarlierItems();
    void updateNotice_data();
    void updateNotice();
    void bannerAndLinkButtons_data();
    void bannerAndLinkButtons();
    void badNumbersLeaveOutTheirParts_data();
    void badNumbersLeaveOutTheirParts();
    void picturesFromTheDownloadedFiles();
    void changedPicturesAreReadAgain();
    void bannerIsBlendedAtItsOpacity();
    void onlyWebLinksAreOpened_data();
    void onlyWebLinksAreOpened();
};

void TestNewsPanel::initTestCase() {
    // Dates are read day.month.year whatever the locale says.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The links in the sample all differ, so an item taken from a wrong line cannot pass unnoticed.
void TestNewsPanel::readsTheItemsByLineNumber() {
    const NewsItems items = parseNewsFile(fileText(sampleLines()));
    QVERIFY(items.fileRead);
    QCOMPARE(items.date, QDate(2023, 6, 25));
    QCOMPARE(items.message, QStringLiteral("Спасибо, что выбрали нас!"));
    QCOMPARE(items.picture1Link, QStringLiteral("http://news.example/1"));
    QCOMPARE(items.picture2Link, QStringLiteral("http://news.example/2"));
    QCOMPARE(items.picture3Link, QStringLiteral("http://news.example/3"));
    QCOMPARE(items.messageLink, QStringLiteral("http://news.example/message"));
    // The banner numbers are optional values; comparing with a filled optional also fails if the
    // number was not read at all.
    QCOMPARE(items.bannerOpacity, std::optional<int>(180));
    QCOMPARE(items.bannerLeft, std::optional<int>(760));
    QCOMPARE(items.bannerTop, std::optional<int>(20));
    QCOMPARE(items.bannerLink, QStringLiteral("http://news.example/banner"));
    QCOMPARE(items.homePageLink, QStringLiteral("http://news.example/"));
    QCOMPARE(items.communityLink, QStringLiteral("http://community.example/"));
    QCOMPARE(items.picture5Link, QStringLiteral("http://news.example/5"));
    QCOMPARE(items.picture5Hint, QStringLiteral("Новости программы"));

    // The same file with bare line feeds reads the same.
    QByteArray unixText = fileText(sampleLines());
    unixText.replace("\r\n", "\n");
    const NewsItems fromUnix = parseNewsFile(unixText);
    QCOMPARE(fromUnix.message, items.message);
    QCOMPARE(fromUnix.picture5Hint, items.picture5Hint);
}

// Lines the new file does not reach keep the items of the earlier reading, which the caller passes
// in. This goes through a real file, then through the same file removed.
void TestNewsPanel::shortFileKeepsEarlierItems() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("stavex"));
    const NewsItems first = parseNewsFile(fileText(sampleLines()));

    QFile file(dir.filePath(QStringLiteral("stavex/sap.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Four lines, the last without a line end; the message on it still has to be read.
    file.write(toAnsi(QStringLiteral(";\r\n01.07.2023\r\n;\r\nНовое")));
    file.close();
    const NewsItems second = readNewsItems(dir.path(), first);

    QVERIFY(second.fileRead);
    QCOMPARE(second.date, QDate(2023, 7, 1));
    QCOMPARE(second.message, QStringLiteral("Новое"));
    QCOMPARE(second.picture1Link, first.picture1Link);
    QCOMPARE(second.bannerTop, first.bannerTop);
    QCOMPARE(second.picture5Hint, first.picture5Hint);

    // The file gone: the items stay, but nothing the file decides is shown.
    QVERIFY(QFile::remove(file.fileName()));
    // The items survive, and fileRead alone tells that there is no file now; the layout uses it to
    // leave out the notice, the message and the banner's click area.
    const NewsItems third = readNewsItems(dir.path(), second);
    QVERIFY(!third.fileRead);
    QCOMPARE(third.message, second.message);
}

// The notice appears for a readable date other than 25.06.2023, earlier or later. A second line
// that is there but holds no valid day.month.year date gives no notice, yet a file that ends
// before that line does: compare the row with an empty line to the row with one line only.
void TestNewsPanel::updateNotice_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("noticeShown");
    QTest::newRow("same date") << withLine(2, "25.06.2023") << false;
    QTest::newRow("same date, blanks") << withLine(2, " 25.06.2023 ") << false;
    QTest::newRow("later") << withLine(2, "01.07.2023") << true;
    QTest::newRow("earlier") << withLine(2, "01.01.2020") << true;
    QTest::newRow("short form") << withLine(2, "1.7.2023") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("one line only") << QByteArray("; news\r\n") << true;
    QTest::newRow("not a date") << withLine(2, "soon") << false;
    QTest::newRow("no such day") << withLine(2, "31.02.2023") << false;
    QTest::newRow("month first") << withLine(2, "06.25.2023") << false;
    QTest::newRow("empty line") << withLine(2, "") << false;
}

void TestNewsPanel::updateNotice() {
    QFETCH(QByteArray, text);
    QFETCH(bool, noticeShown);
    const NewsPanelLayout layout = layoutNewsPanel(roomInput(text));
    QCOMPARE(layout.noticeShown, noticeShown);
    if (noticeShown) {
        // With the drawing's bottom at 1115, the label lies 30 below it, the button 15 and the
        // message further down 60.
        QCOMPARE(layout.label1Pos, QPoint(56, 1145));
        QCOMPARE(layout.button3, QRect(456, 1130, 128, 47));
    }
    // The author's message is shown whatever the date says.
    QVERIFY(layout.messageShown);
    QCOMPARE(layout.label2Pos, QPoint(56, 1175));
    // The text is set even in the rows where the notice is not shown, so this check stands outside
    // the condition.
    QCOMPARE(layout.label1Text, QStringLiteral("Внимание! Ваша версия программы не самая новая!"));

    // No file at all: no notice, no message.
    NewsPanelInput missing = roomInput(text);
    // A missing file is stood for by the flag alone; the parsed items stay in place, so the layout
    // must go by the flag and not by empty items.
    missing.news.fileRead = false;
    const NewsPanelLayout without = layoutNewsPanel(missing);
    QVERIFY(!without.noticeShown && !without.messageShown && !without.bannerAreaShown);
}

// Mode 3 puts the banner at 20 - 5 = 15 and has no link buttons even when they are not switched
// off. The two switches act separately: hiding the banner leaves the buttons, and the other way
// round.
void TestNewsPanel::bannerAndLinkButtons_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hideBanner");
    QTest::addColumn<int>("hideLinkButtons");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("blended");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("room") << 1 << 0 << 0 << 20 << true << true;
    QTest::newRow("ceiling") << 2 << 0 << 0 << 20 << true << true;
    QTest::newRow("wall is 5 higher, no buttons") << 3 << 0 << 0 << 15 << true << false;
    QTest::newRow("banner hidden") << 1 << 1 << 0 << 20 << false << true;
    QTest::newRow("buttons hidden") << 2 << 0 << 1 << 20 << true << false;
    QTest::newRow("both hidden, wall") << 3 << 1 << 1 << 15 << false << false;
}

void TestNewsPanel::bannerAndLinkButtons() {
    QFETCH(int, mode);
    QFETCH(int, hideBanner);
    QFETCH(int, hideLinkButtons);
    QFETCH(int, top);
    QFETCH(bool, blended);
    QFETCH(bool, buttons);
    NewsPanelInput input = roomInput(fileText(sampleLines()));
    input.drawingMode = mode;
    input.hideBanner = hideBanner;
    input.hideLinkButtons = hideLinkButtons;
    input.languageCode = QStringLiteral("eng");
    const NewsPanelLayout layout = layoutNewsPanel(input);

    const QRect square(760, top, 250, 250);
    QCOMPARE(layout.bannerBlended, blended);
    if (blended) {
        QCOMPARE(layout.bannerRect, square);
        QCOMPARE(layout.bannerOpacity, 180);
    }
    // The click area is there even when the banner is not blended.
    QVERIFY(layout.bannerAreaShown);
    QCOMPARE(layout.image8, square);
    QCOMPARE(layout.bannerLink, QStringLiteral("http://news.example/banner"));
    QCOMPARE(layout.linkButtonsShown, buttons);
    if (buttons) {
        // The buttons stand 15 to the right of the square, 760 + 250 + 15 = 1025. The second
        // begins 55 below the first, which is 45 high, leaving a gap of 10.
        QCOMPARE(layout.button6, QRect(1025, top, 180, 45));
        QCOMPARE(layout.button7, QRect(1025, top + 55, 180, 43));
        QCOMPARE(layout.homePageLink, QStringLiteral("http://news.example/"));
        QCOMPARE(layout.communityLink, QStringLiteral("http://community.example/"));
    }
    // The captions follow the language even when the buttons are not shown.
    QCOMPARE(layout.button6Text, QStringLiteral("Home page"));
    QCOMPARE(layout.button7Text, QStringLiteral("Community"));
    // The rest of the panel does not depend on the switches.
    QVERIFY(layout.messageShown);
    for (const NewsPanelPicture &picture : layout.pictures)
        QVERIFY(picture.shown);
}

void TestNewsPanel::badNumbersLeaveOutTheirParts_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("area");
    QTest::newRow("opacity not a number") << 15 << "half" << true;
    QTest::newRow("opacity empty") << 15 << "" << true;
    QTest::newRow("opacity above 255") << 15 << "300" << true;
    QTest::newRow("opacity below 0") << 15 << "-1" << true;
    QTest::newRow("left not a number") << 17 << "7x" << false;
    QTest::newRow("top a fraction") << 19 << "12.5" << false;
    QTest::newRow("top empty") << 19 << "" << false;
}

void TestNewsPanel::badNumbersLeaveOutTheirParts() {
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(bool, area);
    // An earlier good file must not lend its numbers to a bad one.
    NewsPanelInput input = roomInput(QByteArray());
    // The good items are passed as the earlier reading. A line that is missing would keep their
    // number, but a line that is there and unreadable has to clear it.
    input.news = parseNewsFile(withLine(line, text), parseNewsFile(fileText(sampleLines())));
    const NewsPanelLayout layout = layoutNewsPanel(input);
    QVERIFY(!layout.bannerBlended);
    QCOMPARE(layout.bannerAreaShown, area);
    QCOMPARE(layout.linkButtonsShown, area);
    QVERIFY(layout.messageShown);
    QVERIFY(layout.pictures[0].shown);
}

// Saves real picture files, one of them unreadable and one missing, and follows them through
// loading and layout. Loaded pictures are in file order, index 0 for 1.bmp, while the layout lists
// files 1, 2, 5 and 3 and keeps the banner, 4.bmp, apart.
void TestNewsPanel::picturesFromTheDownloadedFiles() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("stavex"));
    const auto path = [&](const char *name) {
        return dir.filePath(QStringLiteral("stavex/") + QLatin1String(name));
    };
    QVERIFY(filled(Qt::red).save(path("1.bmp"), "BMP"));
    QVERIFY(filled(Qt::green).save(path("2.bmp"), "BMP"));
    QFile broken(path("3.bmp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // An error page stored under a picture's name: it cannot be decoded, so its place stays empty
    // just as for a missing file.
    broken.write("<html>404</html>");
    broken.close();
    QVERIFY(filled(Qt::yellow).save(path("5.bmp"), "BMP"));

    NewsPanelInput input = roomInput(fileText(sampleLines()));
    NewsPictureCache cache;
    input.pictures = loadNewsPictures(dir.path(), cache);
    QVERIFY(input.pictures[3].isNull()); // 4.bmp, the banner, is missing
    const NewsPanelLayout layout = layoutNewsPanel(input);

    struct Expected {
        const char *name;
        bool shown;
        QRect geometry;
        const char *link;
    };
    // The pictures start 10 to the right of the drawing's width of 640 and lie 20 apart: 20 + 250
    // + 20 = 290, then 290 + 250 + 20 = 560. The last entry belongs to the unreadable 3.bmp and
    // has neither place nor link.
    const Expected expected[4] = {
        {"Image4", true, QRect(650, 20, 250, 250), "http://news.example/1"},
        {"Image5", true, QRect(650, 290, 250, 250), "http://news.example/2"},
        {"Image11", true, QRect(650, 560, 250, 140), "http://news.example/5"},
        {"Image6", false, QRect(), ""},
    };
    for (int i = 0; i < 4; ++i) {
        const NewsPanelPicture &picture = layout.pictures[i];
        QCOMPARE(picture.objectName, QLatin1String(expected[i].name));
        QCOMPARE(picture.shown, expected[i].shown);
        QCOMPARE(picture.geometry, expected[i].geometry);
        QCOMPARE(picture.link, QLatin1String(expected[i].link));
    }
    QCOMPARE(layout.pictures[0].image.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(layout.pictures[2].hint, QStringLiteral("Новости программы"));
    // Without a banner picture nothing is blended, but its click area stays.
    QVERIFY(!layout.bannerBlended);
    QVERIFY(layout.bannerAreaShown);
}

// Each activation asks for the pictures; a file that was replaced, removed or
// added since gives its new picture, the others stay as read.
void TestNewsPanel::changedPicturesAreReadAgain() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("stavex"));
    const auto path = [&](int n) { return dir.filePath(QStringLiteral("stavex/%1.bmp").arg(n)); };
    QVERIFY(filled(Qt::red).save(path(1), "BMP"));
    QVERIFY(filled(Qt::green).save(path(2), "BMP"));
    NewsPictureCache cache;
    QCOMPARE(loadNewsPictures(dir.path(), cache)[0].pixelColor(5, 5), QColor(Qt::red));

    // Sets the file's modification time. It is opened for reading and writing because opening for
    // writing alone would empty the picture.
    const auto touch = [&](int n, const QDateTime &when) {
        QFile file(path(n));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    QVERIFY(filled(Qt::blue).save(path(1), "BMP"));
    // The blue picture has the same size and format as the red one, so the time is what tells them
    // apart. Moving it 60 seconds ahead makes the difference clear even where file times are
    // coarse.
    touch(1, QDateTime::currentDateTime().addSecs(60));
    QVERIFY(QFile::remove(path(2)));
    QVERIFY(filled(Qt::yellow).save(path(3), "BMP"));
    const NewsPictures &again = loadNewsPictures(dir.path(), cache);
    QCOMPARE(again[0].pixelColor(5, 5), QColor(Qt::blue));
    QVERIFY(again[1].isNull());
    QCOMPARE(again[2].pixelColor(5, 5), QColor(Qt::yellow));
    NewsPictureCache fresh;
    // Reading everything anew with an empty cache must give the same pictures as the cache that
    // was brought up to date.
    QCOMPARE(again, loadNewsPictures(dir.path(), fresh));
}

void TestNewsPanel::bannerIsBlendedAtItsOpacity() {
    // Red at 128 of 255 over white leaves red at 255 and brings green to 255 * (255 - 128) / 255 =
    // 127; the check below allows 2 either way for rounding.
    NewsPanelInput input = roomInput(withLine(15, "128"));
    input.pictures[3] = filled(Qt::red);
    const NewsPanelLayout layout = layoutNewsPanel(input);
    QImage surface(1100, 400, QImage::Format_RGB32);
    surface.fill(Qt::white);

    // The painter lives only inside the call, so painting has ended before the pixels are read or
    // a second painter is opened on the same surface.
    const auto paintOnce = [&] {
        QPainter painter(&surface);
        paintNewsPanel(painter, layout);
    };
    paintOnce();
    // The centre of the square: 760 + 125 and 20 + 125. The 20 by 20 picture reaches this point
    // only because it is stretched over the whole square.
    const QColor once = surface.pixelColor(885, 145);
    QCOMPARE(once.red(), 255);
    QVERIFY2(qAbs(once.green() - 127) <= 2, qPrintable(QString::number(once.green())));
    QCOMPARE(surface.pixelColor(755, 145), QColor(Qt::white)); // left of the square
    QCOMPARE(surface.pixelColor(885, 275), QColor(Qt::white)); // below it

    // Every activation blends once more: the banner grows denser.
    paintOnce();
    // Blending again over green 127 gives about 63, a fall of some 64, well past the 40 asked for.
    QVERIFY(surface.pixelColor(885, 145).green() < once.green() - 40);

    // A transparent banner leaves the drawing as it is.
    NewsPanelInput clear = input;
    // The picture's own transparency has to count as well as the file's opacity, and this needs a
    // format with an alpha channel.
    clear.pictures[3] = filled(Qt::transparent, QImage::Format_ARGB32);
    QImage untouched(1100, 400, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    {
        QPainter painter(&untouched);
        paintNewsPanel(painter, layoutNewsPanel(clear));
    }
    QCOMPARE(untouched.pixelColor(885, 145), QColor(Qt::white));
}

// Accepted links have the scheme http or https and name a host; blanks around them and capitals in
// the scheme do not matter. The row with three slashes has the right scheme but no host and is
// refused.
void TestNewsPanel::onlyWebLinksAreOpened_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://news.example/1" << true;
    QTest::newRow("https, blanks") << "  https://news.example/a?b=1  " << true;
    QTest::newRow("upper-case scheme") << "HTTP://news.example/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("program") << "C:\\Windows\\System32\\calc.exe" << false;
    QTest::newRow("mailto") << "mailto:someone@news.example" << false;
    QTest::newRow("no host") << "http:///etc/passwd" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNewsPanel::onlyWebLinksAreOpened() {
    QFETCH(QString, link);
    QFETCH(bool, opened);
    QList<QUrl> asked;
    // Stands in for the browser: it notes the address and reports success, so running the test
    // opens nothing.
    const UrlOpener opener = [&](const QUrl &url) {
        asked << url;
        return true;
    };
    QCOMPARE(openNewsLink(link, opener), opened);
    // A refused link must not reach the opener at all; returning false after asking it would not
    // be enough.
    QCOMPARE(asked.size(), opened ? 1 : 0);
    if (opened)
        QVERIFY(isSafeLink(asked.first()));
}

QTEST_MAIN(TestNewsPanel)
#include "tst_newspanel.moc"
