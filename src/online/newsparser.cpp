/*
 * Reads the news file and its pictures from the program folder, works out where each part of the
 * news panel goes, and opens links. readNewsItems passes the file's bytes to parseNewsFile, which
 * lays numbered lines over the previous items, so the caller has to keep each result and pass it
 * back in. loadNewsPictures likewise keeps its state in the caller's cache. Both results meet in
 * layoutNewsPanel, and paintNewsPanel draws the banner from the layout it returns.
 */
#include "online/newsparser.h"

#include "base/numericinput.h"
#include "i18n/online_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace stavex {

namespace {

// The last line of the news file that carries an item.
constexpr int kLastNewsLine = 34;
constexpr int kPictureSize = 250;
constexpr int kPicture5Height = 140;
constexpr int kBannerSize = 250;
// The banner's place lies on a drawing; a number far beyond any drawing is
// taken as no place at all, so the window's geometry cannot overflow.
constexpr int kMaxBannerOffset = 1000000;

// The whole trimmed text has to be a decimal int: " 12 " gives 12, while "12px", an empty line or
// a number too large for int gives nothing.
std::optional<int> parseWholeNumber(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Both limits are themselves allowed, and negative offsets are valid. A value outside is dropped
// rather than clamped.
std::optional<int> parseBannerOffset(const QString &text) {
    const auto value = parseWholeNumber(text);
    if (value && (*value < -kMaxBannerOffset || *value > kMaxBannerOffset))
        return std::nullopt;
    return value;
}

// Accepts ASCII digits only. toInt alone would also take a sign, so "+1" could pass as a day.
bool allDigits(const QString &text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The news file's lines 1 to kLastNewsLine, without their line ends.
QStringList newsLines(const QByteArray &text) {
    QStringList lines;
    qsizetype start = 0;
    // Empty lines are kept, since the items are found by line number. A line end at the very end
    // of the text adds no further line: "a\r\nb\r\n" gives two. The last line may lack its line
    // end.
    while (start < text.size() && lines.size() < kLastNewsLine) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray line = text.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << fromAnsi(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

QDate versionDate() {
    return QDate(2023, 6, 25);
}

std::optional<QDate> parseDayMonthYear(const QString &text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // The sizes are checked before any conversion, so a two-digit year is refused and toInt cannot
    // overflow.
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    for (const QString &part : parts) {
        if (!allDigits(part))
            return std::nullopt;
    }
    // Digits in the right places can still name no real day: 31.2.2023 passes the checks above and
    // is refused here.
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

NewsItems parseNewsFile(const QByteArray &text, const NewsItems &previous) {
    NewsItems items = previous;
    items.fileRead = true;
    const QStringList lines = newsLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The list counts from 0 and the file's lines from 1, so lines[1] is handled by case 2.
        // Numbers without a case are ignored.
        switch (i + 1) {
        case 2:
            if (const auto date = parseDayMonthYear(line)) {
                items.date = *date;
                items.dateUnreadable = false;
            } else {
                // The earlier date is cleared as well, so a stale one cannot be taken for this
                // file's.
                items.date = QDate();
                items.dateUnreadable = true;
            }
            break;
        case 4:
            // A line that is present but empty overwrites the item with an empty text; only a line
            // beyond the end of the file keeps the old one.
            items.message = line;
            break;
        case 6:
            items.picture1Link = line;
            break;
        case 8:
            items.picture2Link = line;
            break;
        case 10:
            items.picture3Link = line;
            break;
        case 12:
            items.messageLink = line;
            break;
        case 15:
            items.bannerOpacity = parseWholeNumber(line);
            // Out of range counts as unknown: 300 gives no opacity, and the banner is then not
            // blended, though its click area can still be shown.
            if (items.bannerOpacity && (*items.bannerOpacity < 0 || *items.bannerOpacity > 255))
                items.bannerOpacity.reset();
            break;
        case 17:
            items.bannerLeft = parseBannerOffset(line);
            break;
        case 19:
            items.bannerTop = parseBannerOffset(line);
            break;
        case 21:
            items.bannerLink = line;
            break;
        case 24:
            items.homePageLink = line;
            break;
        case 26:
            items.communityLink = line;
            break;
        case 32:
            items.picture5Link = line;
            break;
        case 34:
            items.picture5Hint = line;
            break;
        default:
            break;
        }
    }
    return items;
}

NewsItems readNewsItems(const QString &programFolder, const NewsItems &previous) {
    QFile file(QDir(programFolder).filePath(QStringLiteral("stavex/sap.ini")));
    if (!file.open(QIODevice::ReadOnly)) {
        NewsItems items = previous;
        items.fileRead = false;
        return items;
    }
    // The items sit in the first lines; a longer file is read only that far.
    const QByteArray text = file.read(64 * 1024);
    // A read that fails partway is treated like a missing file, so a partial text never replaces
    // the previous items.
    if (file.error() != QFileDevice::NoError) {
        NewsItems items = previous;
        items.fileRead = false;
        return items;
    }
    return parseNewsFile(text, previous);
}

bool updateNoticeDue(const NewsItems &news) {
    // The dates are compared for inequality, so an earlier date than the built-in one makes the
    // notice due too.
    return news.fileRead && !news.dateUnreadable && news.date != versionDate();
}

const NewsPictures &loadNewsPictures(const QString &programFolder, NewsPictureCache &cache) {
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("stavex")));
    for (int i = 0; i < 5; ++i) {
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(i + 1));
        const QFileInfo file(path);
        std::optional<std::pair<qint64, QDateTime>> stamp;
        if (file.exists())
            stamp = std::make_pair(file.size(), file.lastModified());
        // A file still missing has an empty stamp both times and is skipped like an unchanged one.
        // The filled flag keeps a new cache, whose stamps are all empty, from being taken as up to
        // date. Stamps hold no path, so a cache belongs to one programFolder.
        if (cache.filled && stamp == cache.stamps[i])
            continue;
        QImageReader reader(path);
        // A downloaded file could claim any size; a news picture is small.
        reader.setAllocationLimit(64);
        cache.pictures[i] = reader.read();
        // The stamp is stored even when reading failed, so a broken file is not tried again until
        // its size or time changes.
        cache.stamps[i] = stamp;
    }
    cache.filled = true;
    return cache.pictures;
}

NewsPanelLayout layoutNewsPanel(const NewsPanelInput &input) {
    NewsPanelLayout layout;
    const int mode = input.drawingMode;
    // Any other mode returns before the texts are set, so those stay empty too.
    if (mode < 1 || mode > 3)
        return layout;
    const bool wall = mode == 3;
    const i18n::Lang lang = i18n::langOf(input.languageCode);
    const NewsItems &news = input.news;
    const int bottom = input.drawingBottom;

    layout.label1Text = i18n::onlineText("news.Label1", lang);
    layout.button3Text = i18n::onlineText("news.Button3", lang);
    layout.button1Text = i18n::onlineText("news.Button1", lang);
    layout.button6Text = i18n::onlineText("news.Button6", lang);
    layout.button7Text = i18n::onlineText("news.Button7", lang);

    if (updateNoticeDue(news)) {
        layout.noticeShown = true;
        layout.label1Pos = QPoint(56, bottom + 30);
        layout.button3 = QRect(456, bottom + 15, 128, 47);
    }
    // Messages from an earlier reading survive in the items, so it is fileRead that decides
    // whether one is shown.
    if (news.fileRead) {
        layout.messageShown = true;
        layout.label2Pos = QPoint(56, bottom + 60);
        layout.message = news.message;
        layout.messageLink = news.messageLink;
    }

    struct Slot {
        const char *name;
        int picture; // index into NewsPictures
        int top;
        int height;
        QString link;
        QString hint;
    };
    // Each row joins a control to its picture, place and link. Picture 5 is the low one, 140 high:
    // it spans 560 to 700, and Image6 starts at 860.
    const Slot places[4] = {
        {"Image4", 0, 20, kPictureSize, news.picture1Link, QString()},
        {"Image5", 1, 290, kPictureSize, news.picture2Link, QString()},
        {"Image11", 4, 560, kPicture5Height, news.picture5Link, news.picture5Hint},
        {"Image6", 2, 860, kPictureSize, news.picture3Link, QString()},
    };
    const int picturesLeft = input.image1Width + 10;
    for (int i = 0; i < 4; ++i) {
        NewsPanelPicture &picture = layout.pictures[i];
        picture.objectName = QLatin1String(places[i].name);
        const QImage &image = input.pictures[places[i].picture];
        if (image.isNull())
            continue;
        picture.shown = true;
        picture.geometry = QRect(picturesLeft, places[i].top, kPictureSize, places[i].height);
        picture.image = image;
        picture.link = places[i].link;
        picture.hint = places[i].hint;
    }

    // Both coordinates are needed, and they may be left over from an earlier reading, hence the
    // fileRead check. Returning here also leaves out the link buttons, which are placed relative
    // to the banner.
    if (!news.fileRead || !news.bannerLeft || !news.bannerTop)
        return layout;
    // The wall drawing has no room for the banner's full height at that top.
    const int top = *news.bannerTop - (wall ? 5 : 0);
    // On a wall drawing a bannerTop of 100 gives a square from 95 to 345. The click area uses this
    // same square, so it matches the blended picture.
    const QRect square(*news.bannerLeft, top, kBannerSize, kBannerSize);
    const QImage &banner = input.pictures[3];
    if (input.hideBanner != 1 && news.bannerOpacity && !banner.isNull()) {
        layout.bannerBlended = true;
        layout.bannerRect = square;
        layout.bannerOpacity = *news.bannerOpacity;
        layout.banner = banner;
    }
    layout.bannerAreaShown = true;
    layout.image8 = square;
    layout.bannerLink = news.bannerLink;

    // Hiding the banner does not hide these buttons; they have their own switch and are left out
    // for a wall.
    if (!wall && input.hideLinkButtons != 1) {
        layout.linkButtonsShown = true;
        layout.button6 = QRect(square.left() + 265, square.top(), 180, 45);
        layout.button7 = QRect(square.left() + 265, square.top() + 55, 180, 43);
        layout.homePageLink = news.homePageLink;
        layout.communityLink = news.communityLink;
    }
    return layout;
}

void paintNewsPanel(QPainter &painter, const NewsPanelLayout &layout) {
    if (!layout.bannerBlended || layout.banner.isNull())
        return;
    // Composition mode, hint and opacity are changed below; save and restore hand the painter back
    // as the caller had it.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(layout.bannerOpacity / 255.0);
    painter.drawImage(layout.bannerRect,
                      layout.banner.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    painter.restore();
}

// The relative path replaces whatever follows the last slash of site: a path of "/a/" gives
// "/a/stavex/", but "/a" gives "/stavex/".
QUrl productPage(const QUrl &site) {
    return site.resolved(QUrl(QStringLiteral("stavex/")));
}

QUrl downloadPage(const QUrl &site) {
    return site.resolved(QUrl(QStringLiteral("stavex/download/")));
}

// QUrl stores the scheme in lower case, so "HTTPS" matches as well. A file or mail address fails
// on its scheme.
bool isSafeLink(const QUrl &url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool openNewsLink(const QString &link, const UrlOpener &opener) {
    // Lines of the news file keep their outer spaces, so they are trimmed here. Strict parsing
    // makes a malformed link invalid instead of repairing it.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isSafeLink(url))
        return false;
    return openWith(opener, url);
}

} // namespace stavex
