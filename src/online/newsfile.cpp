/*
 * Turns the news file into items, each found by its fixed line number. readNewsItems fetches a
 * bounded part of the file, parseNewsFile lays its lines over the previous items, and
 * updateNoticeDue judges the result. Nothing is remembered here: the caller carries items from one
 * reading to the next by passing them as previous.
 */
#include "online/newsfile.h"

#include "base/numericinput.h"
#include "online/newsdate.h"
#include "online/newsfolder.h"

#include <QDir>
#include <QStringList>

namespace stavex {

namespace {

// The last line of the news file that carries an item.
constexpr int kLastNewsLine = 34;
// The items sit in the first lines; a longer file is read only this far.
constexpr qint64 kNewsReadBytes = 64 * 1024;
// The banner's place lies on a drawing; a number far beyond any drawing is
// taken as no place at all, so the window's geometry cannot overflow.
constexpr int kMaxBannerOffset = 1000000;

// The whole trimmed text must be a decimal int: "12px", an empty line or a number too large for
// int gives nothing.
std::optional<int> parseWholeNumber(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Both limits are included: 1000000 is kept, 1000001 gives nothing.
std::optional<int> parseBannerOffset(const QString &text) {
    const auto value = parseWholeNumber(text);
    if (value && (*value < -kMaxBannerOffset || *value > kMaxBannerOffset))
        return std::nullopt;
    return value;
}

// The news file's lines 1 to kLastNewsLine, without their line ends.
QStringList newsLines(const QByteArray &text) {
    QStringList lines;
    qsizetype start = 0;
    // Empty lines are kept, since dropping one would shift the number of each later item. A final
    // line end adds no line: "a\nb\n" gives two.
    while (start < text.size() && lines.size() < kLastNewsLine) {
        qsizetype end = text.indexOf('\n', start);
        // The last line may lack a line end and then runs to the end of the text.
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

NewsItems parseNewsFile(const QByteArray &text, const NewsItems &previous) {
    // Starting from the copy is what keeps items beyond a short file's end: with 10 lines,
    // messageLink and all later items stay as they were.
    NewsItems items = previous;
    items.fileRead = true;
    const QStringList lines = newsLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The cases count lines from 1, as the comments in NewsItems do.
        switch (i + 1) {
        case 2:
            if (const auto date = parseDayMonthYear(line)) {
                items.date = *date;
                items.dateUnreadable = false;
            } else {
                items.date = QDate();
                items.dateUnreadable = true;
            }
            break;
        case 4:
            // An empty line that is present replaces the old text with an empty one; only a
            // missing line keeps it.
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
            // 0 and 255 are kept; 256 parses as a number but is reset to unknown.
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
    const auto text = readRegularFile(
        QDir(newsFolder(programFolder)).filePath(QStringLiteral("sap.ini")), kNewsReadBytes);
    if (!text) {
        NewsItems items = previous;
        items.fileRead = false;
        return items;
    }
    return parseNewsFile(*text, previous);
}

bool updateNoticeDue(const NewsItems &news) {
    // Any difference counts, an earlier date too. An unreadable date gives no notice, while a date
    // never given is invalid, differs from the built-in one and does.
    return news.fileRead && !news.dateUnreadable && news.date != versionDate();
}

} // namespace stavex
