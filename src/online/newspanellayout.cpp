/*
 * Turns news items and pictures into a plain description of the panel, then paints the one part
 * that is blended rather than placed. layoutNewsPanel settles the texts, notice, message and four
 * pictures first, each under its own condition, and takes the banner last because an unknown
 * banner place ends the layout early. paintNewsPanel works from that result alone, so the layout
 * has to be made first.
 */
#include "online/newspanellayout.h"

#include "i18n/online_texts.h"

#include <QPainter>

namespace stavex {

namespace {

// The update notice and the author's message start this far from the left.
constexpr int kNewsLabelLeft = 56;
constexpr int kBannerSize = 250;

} // namespace

NewsPanelLayout layoutNewsPanel(const NewsPanelInput &input) {
    NewsPanelLayout layout;
    const int mode = input.drawingMode;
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
        layout.label1Pos = QPoint(kNewsLabelLeft, bottom + 30);
        layout.button3 = QRect(456, bottom + 15, 128, 47);
    }
    if (news.fileRead) {
        layout.messageShown = true;
        layout.label2Pos = QPoint(kNewsLabelLeft, bottom + 60);
        layout.message = news.message;
        layout.messageLink = news.messageLink;
    }

    struct Slot {
        const char *name;
        int picture; // index into NewsPictures
        int top;
        QString link;
        QString hint;
    };
    // The order is the one on screen, top to bottom, not that of the files: picture index 4 comes
    // third, and index 3 is absent because it holds the banner.
    const Slot places[4] = {
        {"Image4", 0, 20, news.picture1Link, QString()},
        {"Image5", 1, 290, news.picture2Link, QString()},
        {"Image11", 4, 560, news.picture5Link, news.picture5Hint},
        {"Image6", 2, 860, news.picture3Link, QString()},
    };
    const int picturesLeft = input.image1Width + 10;
    for (int i = 0; i < 4; ++i) {
        NewsPanelPicture &picture = layout.pictures[i];
        picture.objectName = QLatin1String(places[i].name);
        const QImage &image = input.pictures[places[i].picture];
        // An empty slot still has its object name, so the control can be found and hidden.
        if (image.isNull())
            continue;
        picture.shown = true;
        picture.geometry =
            QRect(QPoint(picturesLeft, places[i].top), newsPicturePlace(places[i].picture));
        picture.image = image;
        picture.link = places[i].link;
        picture.hint = places[i].hint;
    }

    if (!news.fileRead || !news.bannerLeft || !news.bannerTop)
        return layout;
    // The wall drawing has no room for the banner's full height at that top.
    const int top = *news.bannerTop - (wall ? 5 : 0);
    const QRect square(*news.bannerLeft, top, kBannerSize, kBannerSize);
    const QImage &banner = input.pictures[3];
    // Opacity and image matter only for the blending. Without them the click area and the link
    // buttons below are still laid out.
    if (input.hideBanner != 1 && news.bannerOpacity && !banner.isNull()) {
        layout.bannerBlended = true;
        layout.bannerRect = square;
        layout.bannerOpacity = *news.bannerOpacity;
        layout.banner = banner;
    }
    layout.bannerAreaShown = true;
    layout.image8 = square;
    layout.bannerLink = news.bannerLink;

    if (!wall && input.hideLinkButtons != 1) {
        layout.linkButtonsShown = true;
        // The buttons follow the banner, 15 pixels right of its 250 pixel square: a banner at left
        // 40 puts them at 305. The second starts 55 lower, 10 below the first one's end.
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
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The layout carries opacity as 0 to 255 while the painter expects 0 to 1, so 51 becomes 0.2.
    painter.setOpacity(layout.bannerOpacity / 255.0);
    painter.drawImage(layout.bannerRect,
                      layout.banner.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    painter.restore();
}

} // namespace stavex
