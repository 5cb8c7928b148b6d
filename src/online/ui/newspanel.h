#pragma once

#include "i18n/texts.h"
#include "online/newsfile.h"
#include "online/newspanellayout.h"
#include "online/newspictures.h"
#include "online/urlopener.h"

#include <QObject>
#include <QUrl>

#include <vector>

class QImage;
class QLabel;
class QPushButton;
class QWidget;

namespace stavex {

// The news panel of the drawing window: the update notice with "Скачать", the
// author's message, the news pictures, the banner's click area, the link buttons
// and "Задать вопрос автору!", all children of the window's content. It reads
// the news file and pictures downloaded at start; a file that is missing or
// broken only leaves its part out. Every text from the site is shown as plain
// text, never as markup.
class NewsPanel : public QObject {
    Q_OBJECT
public:
    // The controls are made as children of content, hidden; site is the maker's
    // site of the product and download pages.
    NewsPanel(QWidget *content, const QUrl &site);

    // The panel's texts in lang; Lang::None changes nothing.
    void setTexts(i18n::Lang lang);
    // Hides every control of the panel but "Задать вопрос автору!", which goes
    // with the drawing.
    void hide();
    // Every control of the panel but "Задать вопрос автору!".
    std::vector<QWidget *> parts() const;
    // "Задать вопрос автору!", placed by the drawing window.
    QPushButton *askAuthorButton() const { return m_button1; }

    // Reads "stavex/sap.ini" below programFolder over the items of the last
    // reading.
    void readNews(const QString &programFolder);
    // The news items as the last reading left them; they last for the run.
    const NewsItems &items() const { return m_items; }
    // The pictures "stavex/1.bmp" to "stavex/5.bmp" below programFolder, read
    // again only when changed.
    const NewsPictures &pictures(const QString &programFolder);

    // Places the controls as layout says, blends the banner onto surface
    // (through the painter drawing on it, when one is) and raises the panel over
    // the drawing.
    void place(const NewsPanelLayout &layout, QImage &surface);

    // Opens the panel's links; the default (empty) is the user's browser.
    void setUrlOpener(UrlOpener opener);

    // The links; all but Image8Click and Label2Click ask for the click sound
    // first. Only web addresses are opened.
    void Image4Click();  // news picture 1
    void Image5Click();  // news picture 2
    void Image6Click();  // news picture 3
    void Image11Click(); // news picture 5
    void Image8Click();  // the banner's click area
    void Label2Click();  // the author's message
    void Button1Click(); // "Задать вопрос автору!": the maker's product page
    void Button3Click(); // "Скачать": the maker's download page
    void Button6Click(); // "Главная страница"
    void Button7Click(); // "Вконтакте"

signals:
    // A link that plays the click sound was used.
    void clickSoundRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openLink(const QString &link, bool withSound);

    QUrl m_site;
    NewsItems m_items;
    NewsPictureCache m_pictures;
    UrlOpener m_opener;
    QPushButton *m_button1 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_button3 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_image4 = nullptr;
    QLabel *m_image5 = nullptr;
    QLabel *m_image11 = nullptr;
    QLabel *m_image6 = nullptr;
    QWidget *m_image8 = nullptr;
    QPushButton *m_button6 = nullptr;
    QPushButton *m_button7 = nullptr;
};

// text as a hint that shows it literally: a text Qt would take for markup is
// escaped, any other stays as it is.
QString plainHint(const QString &text);

} // namespace stavex
