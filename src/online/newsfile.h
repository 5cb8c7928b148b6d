#pragma once

#include <QDate>
#include <QString>

namespace stavex {

// What the news file "stavex/sap.ini" of the program folder holds for the news
// panel of the drawing window. An item the file does not have stays empty.
struct NewsFile {
    bool found = false; // the file existed and was read
    QDate date;         // the latest version date published
    QString message;
    QString messageLink;
    QString picture1Link;
    QString picture2Link;
    QString picture3Link;
    QString picture5Link;
    QString picture5Hint;
    int bannerOpacity = 0;
    int bannerLeft = 0;
    int bannerTop = 0;
    QString bannerLink;
    QString homePageLink;
    QString communityLink;
};

// Reads the news file below programFolder. Never throws: a missing or unreadable
// file gives an empty NewsFile, so the drawing is never stopped by the news panel.
NewsFile readNewsFile(const QString &programFolder);

} // namespace stavex
