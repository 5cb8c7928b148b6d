/*
 * Makes the news controls as children of a content widget, fills and places them from a ready
 * layout, and turns clicks into opened links. readNews stores the links that the click handlers
 * look up later, while place takes its texts, pictures and rectangles from the layout alone.
 * Buttons report through their clicked signal, the labels and the banner area through eventFilter;
 * both ways end in openLink. m_button1 is kept out of parts(), so hide() does not touch it.
 */
#include "online/ui/newspanel.h"

#include "i18n/online_texts.h"
#include "online/newslinks.h"
#include "online/ui/linkbutton.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>

#include <utility>

namespace stavex {

namespace {

const QSize kButton1Size(124, 90);
const QSize kButton3Size(128, 47);

// A label of the news panel: "Times New Roman", bold, characters 16 pixels high,
// its text shown literally.
QLabel *newsLabel(const char *name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A news picture: shown at its own size from the top-left corner, cut at the
// control's edges, with the hand cursor of a link.
QLabel *newsPicture(const char *name, QWidget *parent) {
    auto *picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setCursor(Qt::PointingHandCursor);
    return picture;
}

} // namespace

QString plainHint(const QString &text) {
    // Qt guesses by itself whether a tool tip is markup, so a text such as "<b>Sale</b>" has to be
    // escaped to appear as written. The pre style keeps line breaks and runs of blanks, which rich
    // text would otherwise fold.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// content is the Qt parent of this object and of the controls and deletes them with itself, so the
// pointers kept here own nothing.
NewsPanel::NewsPanel(QWidget *content, const QUrl &site) : QObject(content), m_site(site) {
    m_button1 = new LinkButton(QStringLiteral("Button1"), content);
    m_button1->resize(kButton1Size);
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPixelSize(24);
    buttonFont.setBold(true);
    m_button1->setFont(buttonFont);
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    m_label1 = newsLabel("Label1", content);
    m_button3 = new LinkButton(QStringLiteral("Button3"), content);
    m_button3->resize(kButton3Size);
    connect(m_button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    m_label2 = newsLabel("Label2", content);
    m_label2->setCursor(Qt::PointingHandCursor);
    m_image4 = newsPicture("Image4", content);
    m_image5 = newsPicture("Image5", content);
    m_image11 = newsPicture("Image11", content);
    m_image6 = newsPicture("Image6", content);
    m_image8 = new QWidget(content);
    m_image8->setObjectName(QStringLiteral("Image8"));
    m_image8->setCursor(Qt::PointingHandCursor);
    m_button6 = new LinkButton(QStringLiteral("Button6"), content);
    connect(m_button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    m_button7 = new LinkButton(QStringLiteral("Button7"), content);
    connect(m_button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    // These controls have no clicked signal. Their events pass through eventFilter, which has an
    // entry for each of them; a new clickable control needs both the entry and the filter.
    for (QWidget *clickable : {static_cast<QWidget *>(m_label2), static_cast<QWidget *>(m_image4),
                               static_cast<QWidget *>(m_image5), static_cast<QWidget *>(m_image11),
                               static_cast<QWidget *>(m_image6), m_image8})
        clickable->installEventFilter(this);

    // Qt shows children together with their parent unless they were hidden explicitly, so this
    // call keeps the panel away until place() shows its parts.
    hide();
    // m_label2 is hidden at this point and so gets its first text here too.
    setTexts(i18n::Lang::Ru);
}

void NewsPanel::setTexts(i18n::Lang lang) {
    if (lang == i18n::Lang::None)
        return;
    m_label1->setText(i18n::onlineText("news.Label1", lang));
    // The label's size has to follow its text, since place() moves it without giving it a size
    // from the layout.
    m_label1->adjustSize();
    // A shown message is the site's text and stays; a hidden one waits in the language.
    if (m_label2->isHidden())
        m_label2->setText(i18n::onlineText("news.Label2", lang));
    m_button3->setText(i18n::onlineText("news.Button3", lang));
    m_button1->setText(i18n::onlineText("news.Button1", lang));
    m_button6->setText(i18n::onlineText("news.Button6", lang));
    m_button7->setText(i18n::onlineText("news.Button7", lang));
}

std::vector<QWidget *> NewsPanel::parts() const {
    // The order counts in place(), which raises the parts one after another: where two overlap,
    // the later one lies on top.
    return {m_label1,  m_button3, m_label2, m_image4,  m_image5,
            m_image11, m_image6,  m_image8, m_button6, m_button7};
}

void NewsPanel::hide() {
    for (QWidget *part : parts())
        part->hide();
}

void NewsPanel::readNews(const QString &programFolder) {
    // The handlers read m_items at the moment of the click, so a new reading changes where the
    // links lead without another place().
    m_items = readNewsItems(programFolder, m_items);
}

const NewsPictures &NewsPanel::pictures(const QString &programFolder) {
    return loadNewsPictures(programFolder, m_pictures);
}

void NewsPanel::place(const NewsPanelLayout &layout, QImage &surface) {
    // The banner goes onto the drawing now, under whatever the drawing adds after
    // it. The drawing holds its own painter on the surface meanwhile; the banner
    // is blended through that painter.
    if (layout.bannerBlended && !surface.isNull()) {
        QPaintEngine *engine = surface.paintEngine();
        // A QImage takes one active painter at a time, so a second one could not begin while the
        // drawing's is open. The image's paint engine leads to the painter at work; when there is
        // none, a local painter does the job and ends with its block.
        QPainter *drawingPainter = engine && engine->isActive() ? engine->painter() : nullptr;
        if (drawingPainter) {
            paintNewsPanel(*drawingPainter, layout);
        } else {
            QPainter painter(&surface);
            paintNewsPanel(painter, layout);
        }
    }

    // An empty text is a language without texts: the control keeps its own.
    const auto setText = [](auto *control, const QString &text) {
        if (!text.isEmpty())
            control->setText(text);
    };
    setText(m_label1, layout.label1Text);
    setText(m_button3, layout.button3Text);
    setText(m_button1, layout.button1Text);
    setText(m_button6, layout.button6Text);
    setText(m_button7, layout.button7Text);

    m_label1->setVisible(layout.noticeShown);
    m_button3->setVisible(layout.noticeShown);
    if (layout.noticeShown) {
        // The text may have changed just above, so the size is taken again before the label is
        // moved.
        m_label1->adjustSize();
        m_label1->move(layout.label1Pos);
        m_button3->setGeometry(layout.button3);
    }

    m_label2->setVisible(layout.messageShown);
    if (layout.messageShown) {
        // Unlike the texts above, the message is set without a test for emptiness. Once the label
        // is shown, setTexts leaves it alone, so a change of language does not overwrite the
        // message.
        m_label2->setText(layout.message);
        m_label2->adjustSize();
        m_label2->move(layout.label2Pos);
    }

    // The order has to match layout.pictures: index 2 belongs to m_image11 and index 3 to
    // m_image6. The layout may hold four pictures at most, one for each control here.
    QLabel *const pictures[4] = {m_image4, m_image5, m_image11, m_image6};
    for (std::size_t i = 0; i < layout.pictures.size(); ++i) {
        const NewsPanelPicture &picture = layout.pictures[i];
        QLabel *control = pictures[i];
        control->setVisible(picture.shown);
        // A picture left out keeps its old place and pixmap unseen; both are set anew when a
        // layout shows it again.
        if (!picture.shown)
            continue;
        control->setGeometry(picture.geometry);
        control->setPixmap(QPixmap::fromImage(picture.image));
        // Only this control shows a hint; the hint of another picture is ignored.
        if (control == m_image11)
            control->setToolTip(plainHint(picture.hint));
    }

    m_image8->setVisible(layout.bannerAreaShown);
    if (layout.bannerAreaShown)
        m_image8->setGeometry(layout.image8);

    m_button6->setVisible(layout.linkButtonsShown);
    m_button7->setVisible(layout.linkButtonsShown);
    if (layout.linkButtonsShown) {
        m_button6->setGeometry(layout.button6);
        m_button7->setGeometry(layout.button7);
    }

    // The panel lies over the drawing surfaces.
    m_button1->raise();
    // m_button1 was raised first, so the other parts lie above it where they meet.
    for (QWidget *part : parts())
        part->raise();
}

void NewsPanel::setUrlOpener(UrlOpener opener) {
    m_opener = std::move(opener);
}

// Every link of the panel ends here. The signal goes out before the link is opened, so a directly
// connected receiver has run by the time the opener is called.
void NewsPanel::openLink(const QString &link, bool withSound) {
    if (withSound)
        emit clickSoundRequested();
    openNewsLink(link, m_opener);
}

void NewsPanel::Image4Click() {
    openLink(m_items.picture1Link, true);
}

void NewsPanel::Image5Click() {
    openLink(m_items.picture2Link, true);
}

void NewsPanel::Image6Click() {
    openLink(m_items.picture3Link, true);
}

void NewsPanel::Image11Click() {
    openLink(m_items.picture5Link, true);
}

void NewsPanel::Image8Click() {
    openLink(m_items.bannerLink, false);
}

void NewsPanel::Label2Click() {
    openLink(m_items.messageLink, false);
}

void NewsPanel::Button1Click() {
    // This address and the download page are built from m_site, not from the news items, so they
    // do not depend on readNews.
    openLink(productPage(m_site).toString(), true);
}

void NewsPanel::Button3Click() {
    openLink(downloadPage(m_site).toString(), true);
}

void NewsPanel::Button6Click() {
    openLink(m_items.homePageLink, true);
}

void NewsPanel::Button7Click() {
    openLink(m_items.communityLink, true);
}

// Runs before the control sees the event. Qt sends the release to the control that took the press
// even when the mouse has moved away, so the test against rect() drops a press that was dragged
// off the control before letting go.
bool NewsPanel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click on a link of the news panel: the button let go over the control.
        const std::pair<QWidget *, void (NewsPanel::*)()> links[] = {
            {m_label2, &NewsPanel::Label2Click}, {m_image4, &NewsPanel::Image4Click},
            {m_image5, &NewsPanel::Image5Click}, {m_image11, &NewsPanel::Image11Click},
            {m_image6, &NewsPanel::Image6Click}, {m_image8, &NewsPanel::Image8Click},
        };
        // The type tested above makes this cast valid.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (const auto &[control, handler] : links) {
            if (watched == control && mouse->button() == Qt::LeftButton &&
                control->rect().contains(mouse->position().toPoint())) {
                (this->*handler)();
                // Ends the event here. Other buttons, a release outside the control and other
                // kinds of event go on to the control as usual.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace stavex
