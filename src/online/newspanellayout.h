#pragma once

#include "online/newsfile.h"
#include "online/newspictures.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

namespace stavex {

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

} // namespace stavex
