#pragma once

#include "online/urlopener.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <utility>

class QPainter;

namespace stavex {

// The version date built into the program; the maker's news file announces an
// update by publishing another one.
QDate versionDate();

// A date written day.month.year ("25.06.2023", "1.7.2023"), read the same
// whatever the locale. Nothing for any other text or an impossible date.
std::optional<QDate> parseDayMonthYear(const QString &text);

// What the news file "stavex/sap.ini" told the drawing window. The items live
// for the run: a file shorter than an item's line leaves that item as it was.
struct NewsItems {
    bool fileRead = false;            // the last reading found the file
    QDate date;                       // line 2; invalid until a file gives one
    bool dateUnreadable = false;      // line 2 was there but held no date
    QString message;                  // line 4
    QString picture1Link;             // line 6
    QString picture2Link;             // line 8
    QString picture3Link;             // line 10
    QString messageLink;              // line 12
    std::optional<int> bannerOpacity; // line 15, 0 to 255
    std::optional<int> bannerLeft;    // line 17, pixels
    std::optional<int> bannerTop;     // line 19, pixels
    QString bannerLink;               // line 21
    QString homePageLink;             // line 24
    QString communityLink;            // line 26
    QString picture5Link;             // line 32
    QString picture5Hint;             // line 34
};

// The news file's text (Windows-1251, CR LF) laid over the items of the last
// reading. A line that should hold a number or a date but does not leaves that
// item unknown, so the part of the panel that needs it is left out. Never throws.
NewsItems parseNewsFile(const QByteArray &text, const NewsItems &previous = {});

// Reads "stavex/sap.ini" below programFolder over previous. A missing or
// unreadable file gives previous with fileRead false.
NewsItems readNewsItems(const QString &programFolder, const NewsItems &previous = {});

// The update notice is due when the file names a version date other than the
// built-in one; a file without line 2 counts as naming none, which differs too.
bool updateNoticeDue(const NewsItems &news);

// The downloaded pictures "stavex/1.bmp" to "stavex/5.bmp" (index 0 to 4); a
// missing or broken file gives a null image.
using NewsPictures = std::array<QImage, 5>;

// The pictures as last read and the size and modification time of each file then
// (none for a file that was missing).
struct NewsPictureCache {
    NewsPictures pictures;
    std::array<std::optional<std::pair<qint64, QDateTime>>, 5> stamps;
    bool filled = false;
};
// The pictures, reading again only the files whose size or modification time
// changed since cache was filled (every activation shows them; they change only
// when downloaded). cache is brought up to date.
const NewsPictures &loadNewsPictures(const QString &programFolder, NewsPictureCache &cache);

// What the news panel is laid out around.
struct NewsPanelInput {
    NewsItems news;
    NewsPictures pictures;
    int drawingMode = 0;   // 1 room, 2 ceiling, 3 wall; anything else lays out nothing
    int drawingBottom = 0; // top of Image1 + its height (+ Image3's height for a room)
    int image1Width = 0;
    int hideBanner = 0;      // 1: the banner is not blended
    int hideLinkButtons = 0; // 1: "Главная страница" and "Вконтакте" stay hidden
    QString languageCode;
};

// One picture of the panel with what a click on it opens.
struct NewsPanelPicture {
    QString objectName; // "Image4", "Image5", "Image11", "Image6"
    bool shown = false;
    QRect geometry;
    QImage image;
    QString link;
    QString hint;
};

// Where every part of the news panel goes, in the drawing window's pixels (the
// banner in Image1's pixels, which start at the same corner). A part that is
// not shown keeps its other fields empty. A text left empty leaves the
// control's text as it is (a language without texts).
struct NewsPanelLayout {
    bool noticeShown = false;
    QPoint label1Pos; // the update notice
    QRect button3;    // "Скачать"
    QString label1Text;
    QString button3Text;

    bool messageShown = false;
    QPoint label2Pos;
    QString message;
    QString messageLink;

    std::array<NewsPanelPicture, 4> pictures; // Image4, Image5, Image11, Image6

    bool bannerBlended = false;
    QRect bannerRect;
    int bannerOpacity = 0;
    QImage banner;

    bool bannerAreaShown = false; // Image8, the banner's click area
    QRect image8;
    QString bannerLink;

    bool linkButtonsShown = false;
    QRect button6; // "Главная страница"
    QRect button7; // "Вконтакте"
    QString button6Text;
    QString button7Text;
    QString homePageLink;
    QString communityLink;

    QString button1Text; // "Задать вопрос автору!", placed with the drawing
};

// Lays out the news panel. Pure; never throws.
NewsPanelLayout layoutNewsPanel(const NewsPanelInput &input);

// Blends the banner onto the drawing surface: scaled into its square, source
// over, at its constant opacity and with its own alpha. Each call blends once
// more on top of what the surface holds.
void paintNewsPanel(QPainter &painter, const NewsPanelLayout &layout);

// The maker's product page ("Задать вопрос автору!") and download page
// ("Скачать"), both on the maker's site.
QUrl productPage(const QUrl &site);
QUrl downloadPage(const QUrl &site);

// Links come from the network: only http and https addresses with a host are
// opened.
bool isSafeLink(const QUrl &url);

// Opens link with opener when it is a safe link; anything else does nothing.
// Returns whether the link was handed to the opener and accepted.
bool openNewsLink(const QString &link, const UrlOpener &opener = {});

} // namespace stavex
