#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace stavex {

// What the news file "stavex/sap.ini" told the drawing window. The items live
// for the run: a file shorter than an item's line leaves that item as it was.
// Every text is plain text as the site wrote it; nothing in it is markup.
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
// unreadable file, or anything there that is not a regular file, gives previous
// with fileRead false.
NewsItems readNewsItems(const QString &programFolder, const NewsItems &previous = {});

// The update notice is due when the file names a version date other than the
// built-in one; a file without line 2 counts as naming none, which differs too.
bool updateNoticeDue(const NewsItems &news);

} // namespace stavex
