#include "drawing/ui/form4.h"

#include "base/errors.h"
#include "base/ui/appcontext.h"
#include "base/ui/guard.h"
#include "drawing/ceilingwalldrawing.h"
#include "drawing/drawingsizes.h"
#include "drawing/roomdrawing.h"
#include "drawing/ui/onscreen.h"
#include "drawing/ui/surfaceview.h"
#include "i18n/drawing_texts.h"
#include "online/newspanellayout.h"
#include "online/ui/newspanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace stavex {

namespace {

// Designed places of the controls.
const QRect kImage1Design(0, 0, 321, 313);
const QRect kImage2Design(0, 312, 321, 89);
const QRect kImage3Design(0, 400, 321, 81);
const QRect kButton2Design(488, 8, 33, 17);
const QSize kWindowDesign(654, 864);

// One wheel notch moves the view this many pixels.
constexpr int kWheelStep = 15;

QSize bounded(const QSize &size) {
    return QSize(std::clamp(size.width(), 0, drawing::kMaxSurfaceSide),
                 std::clamp(size.height(), 0, drawing::kMaxSurfaceSide));
}

// Runs paint with the painter the drawing holds on surface when there is one, else
// with a painter of its own.
template <typename Paint> void paintOn(QImage &surface, Paint paint) {
    QPaintEngine *engine = surface.paintEngine();
    QPainter *active = engine && engine->isActive() ? engine->painter() : nullptr;
    if (active) {
        paint(*active);
    } else {
        QPainter own(&surface);
        paint(own);
    }
}

// Puts the pixels of rect from previous back onto surface.
void carryOver(QImage &surface, const QImage &previous, const QRect &rect) {
    const QRect area = rect & QRect(QPoint(0, 0), previous.deviceIndependentSize().toSize());
    if (area.isEmpty())
        return;
    const qreal ratio = previous.devicePixelRatio();
    paintOn(surface, [&](QPainter &painter) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(1.0);
        painter.resetTransform();
        painter.setClipping(false);
        painter.drawImage(QRectF(area), previous,
                          QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                                 area.height() * ratio));
        painter.restore();
    });
}

} // namespace

TForm4::TForm4(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx),
      m_windowPicture(ctx.path(QStringLiteral("picture/ok.bmp"))),
      m_doorPicture(ctx.path(QStringLiteral("picture/dv.bmp"))) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(i18n::drawingText("caption", i18n::Lang::Ru));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(m_menuBar);
    m_n1 = m_menuBar->addMenu(QString());
    m_n1->setObjectName(QStringLiteral("N1"));
    m_n4 = m_n1->addAction(QString(), this, [this] { N4Click(); });
    m_n4->setObjectName(QStringLiteral("N4"));
    m_n2 = m_menuBar->addMenu(QString());
    m_n2->setObjectName(QStringLiteral("N2"));
    m_n5 = m_n2->addAction(QString(), this, [this] { N5Click(); });
    m_n5->setObjectName(QStringLiteral("N5"));
    m_n121 = m_n2->addAction(QString(), this, [this] { N121Click(); });
    m_n121->setObjectName(QStringLiteral("N121"));
    m_n3 = m_menuBar->addMenu(QString());
    m_n3->setObjectName(QStringLiteral("N3"));
    m_n7 = m_n3->addAction(QString(), this, [this] { N7Click(); });
    m_n7->setObjectName(QStringLiteral("N7"));
    m_n6 = m_menuBar->addAction(QString(), this, [this] { N6Click(); });
    m_n6->setObjectName(QStringLiteral("N6"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("Form4Client"));
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    m_scroll->setPalette(palette);

    // Image2 is never drawn on; it lies under the drawing surfaces.
    m_image2 = new QWidget(m_content);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image1 = new SurfaceView(QStringLiteral("Image1"), true, m_content);
    m_image3 = new SurfaceView(QStringLiteral("Image3"), false, m_content);

    m_popup1 = new QMenu(this);
    m_popup1->setObjectName(QStringLiteral("PopupMenu1"));
    m_n8 = m_popup1->addAction(QString(), this, [this] { N8Click(); });
    m_n8->setObjectName(QStringLiteral("N8"));
    m_image1->setPopupMenu(m_popup1);
    m_popup2 = new QMenu(this);
    m_popup2->setObjectName(QStringLiteral("PopupMenu2"));
    m_n9 = m_popup2->addAction(QString(), this, [this] { N9Click(); });
    m_n9->setObjectName(QStringLiteral("N9"));
    m_image3->setPopupMenu(m_popup2);

    m_button2 = new QPushButton(m_content);
    m_button2->setObjectName(QStringLiteral("Button2"));

    // The news panel, laid over and beside the drawing.
    m_news = new NewsPanel(m_content, m_ctx.options.site);
    connect(m_news, &NewsPanel::clickSoundRequested, this, &TForm4::clickSoundRequested);

    m_scroll->setWidget(m_content);

    // Design texts are the Russian ones; "1/1.15" is the same in every language.
    m_n121->setText(i18n::drawingText("menuShrink", i18n::Lang::Ru));
    setMenuTexts(i18n::Lang::Ru);

    m_saveName = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            i18n::drawingText("saveFilter", i18n::Lang::Eng));
    };

    resetControls();
    resize(kWindowDesign);
}

TForm4::~TForm4() = default;

void TForm4::resetControls() {
    m_image1->resetSurface();
    m_image3->resetSurface();
    m_image1->setGeometry(kImage1Design);
    m_image2->setGeometry(kImage2Design);
    m_image3->setGeometry(kImage3Design);
    m_image2->lower();
    m_button2->setGeometry(kButton2Design);
    m_button2->show();
    m_news->hide();
    m_wheelRemainder = 0;
    m_activationFailed = false;
    m_activationLayout.reset();
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
    updateContentSize();
}

void TForm4::recreateAndShow(const QPoint &topLeft, const std::optional<QSize> &clientSize,
                             const QList<QRegion> &keepClear) {
    hide();
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resetControls();
    // This showing places the window; later activations only size it where it is.
    m_placeAt = topLeft;
    m_keepClear = keepClear;
    move(topLeft);
    if (clientSize)
        setOuterSize(*clientSize + frameExtra());
    show();
    raise();
    activateWindow();
    // A window shown anew is activated, and activation draws. The activation the
    // window system reports for this showing comes later and is the same one: it
    // does not draw again (the banner would be blended twice).
    m_shownActivationPending = true;
    m_drawn.reset();
    runGuarded(this, [this] { drawActivation(); });
    m_placeAt.reset();
    // Later activations draw this calculation again, whatever is typed meanwhile;
    // the copy is taken after the drawing so that the counts it rounded stay rounded.
    m_drawn = m_ctx.state;
}

QSize TForm4::frameExtra() const {
    return frameExtraOf(*this);
}

void TForm4::setOuterSize(const QSize &outer) {
    // The sizes are of the whole window, frame included. The window stays on the
    // free area of its screen (a larger drawing scrolls inside it, and "окно"
    // maximises it); the surfaces keep the drawing's full size. Placed by a
    // calculation, it also keeps clear of the calculator's fields and buttons and,
    // where the screen has room for a useful window beside it, of the plan window.
    const QSize frame = frameExtra();
    const QPoint at = m_placeAt.value_or(frameGeometry().topLeft());
    QSize size = bounded(outer);
    QPoint pos = at;
    const QScreen *where = QGuiApplication::screenAt(at);
    if (!where)
        where = screen();
    if (where) {
        const QRect placed = drawing::placeWindow(where->availableGeometry(), at, size,
                                                  m_placeAt ? m_keepClear : QList<QRegion>(),
                                                  drawing::kUsefulDrawingClient + frame);
        size = placed.size();
        pos = placed.topLeft();
    }
    if (m_placeAt || pos != at)
        move(pos);
    resize((size - frame).expandedTo(QSize(1, 1)));
}

void TForm4::updateContentSize() {
    QRect area = m_image1->geometry();
    if (m_image3->isVisibleTo(m_content))
        area |= m_image3->geometry();
    if (m_image2->height() > 0)
        area |= m_image2->geometry();
    if (m_news->askAuthorButton()->isVisibleTo(m_content))
        area |= m_news->askAuthorButton()->geometry();
    for (QWidget *part : m_news->parts()) {
        if (part->isVisibleTo(m_content))
            area |= part->geometry();
    }
    m_content->resize(area.right() + 1, area.bottom() + 1);
}

TForm4::Geometry TForm4::currentLayout() const {
    return Geometry{size(), m_image1->geometry(), m_image2->geometry(), m_image3->geometry()};
}

void TForm4::ensureSurface(SurfaceView *view) {
    // Drawn at the density of the screen the window is on, so that its lines and
    // texts are as sharp as the menus.
    if (view->surface().isNull())
        view->setSurface(drawing::makeSurface(view->size(), i18n::langOf(m_ctx.state.LanguageCode),
                                              devicePixelRatio()));
}

void TForm4::warmUp() {
    SharedState state = m_ctx.state;
    state.DrawingMode = 1; // the room: a ceiling and two walls, every kind of text
    const auto layout = drawing::activationLayout(state);
    if (!layout || !layout->image3)
        return;
    try {
        const i18n::Lang lang = i18n::langOf(state.LanguageCode);
        QImage upper = drawing::makeSurface(layout->image1, lang);
        QImage lower = drawing::makeSurface(*layout->image3, lang);
        drawing::RoomPictures pictures;
        pictures.window = m_windowPicture.image();
        pictures.door = m_doorPicture.image();
        drawing::drawRoom(state, upper, lower, pictures);
    } catch (const std::exception &) {
        // Sizes the drawing refuses are met again, and reported, by the calculation.
    }
}

void TForm4::drawActivation() {
    if (m_inActivation)
        return;
    m_inActivation = true;
    try {
        activate();
    } catch (...) {
        m_inActivation = false;
        m_activationFailed = true;
        throw;
    }
    m_inActivation = false;
}

SharedState &TForm4::drawingState() {
    if (!m_drawn)
        return m_ctx.state;
    // The language and the extras of the drawing window are the ones chosen now.
    m_drawn->LanguageCode = m_ctx.state.LanguageCode;
    m_drawn->HideBanner = m_ctx.state.HideBanner;
    m_drawn->HideLinkButtons = m_ctx.state.HideLinkButtons;
    return *m_drawn;
}

drawing::DrawnTexts TForm4::drawOn(SharedState &state, QImage &image1, QImage &image3,
                                   const drawing::NewsPanelHook &newsPanel) {
    const auto kind = drawing::drawingKind(state.DrawingMode);
    if (!kind)
        return {};
    switch (*kind) {
    case drawing::DrawingKind::Room: {
        drawing::RoomPictures pictures;
        if (state.WindowArea != 0)
            pictures.window = m_windowPicture.image();
        if (state.DoorArea != 0)
            pictures.door = m_doorPicture.image();
        return drawing::drawRoom(state, image1, image3, pictures, newsPanel);
    }
    case drawing::DrawingKind::Ceiling:
        return drawing::drawCeiling(state, image1, newsPanel);
    case drawing::DrawingKind::Wall:
        return drawing::drawWall(state, image1, newsPanel);
    }
    return {};
}

drawing::DrawnTexts TForm4::textsOf(const SharedState &state) {
    // The drawing made on null surfaces only measures its texts.
    SharedState copy = state;
    QImage none1;
    QImage none3;
    try {
        return drawOn(copy, none1, none3, {});
    } catch (const std::exception &) {
        // The drawing itself reports what it refuses.
        return {};
    }
}

void TForm4::activate() {
    SharedState &state = drawingState();
    const i18n::Lang lang = i18n::langOf(state.LanguageCode);

    // 1. Texts of the news panel.
    m_news->setTexts(lang);

    // 2. Size the window and its surfaces; refuse surfaces that cannot be made. The
    // surfaces hold every text of the drawing, and the link button stands where it
    // covers none of them.
    if (const auto layout = drawing::activationLayout(state)) {
        drawing::checkSurfaceSize(layout->image1, lang);
        if (layout->image3)
            drawing::checkSurfaceSize(*layout->image3, lang);
        QPushButton *askAuthor = m_news->askAuthorButton();
        const drawing::FittedLayout fitted =
            drawing::fitToTexts(*layout, textsOf(state), askAuthor->size());
        const drawing::WindowLayout &sizes = fitted.layout;
        drawing::checkSurfaceSize(sizes.image1, lang);
        setOuterSize(sizes.window);
        m_image1->setGeometry(QRect(QPoint(0, 0), bounded(sizes.image1)));
        SurfaceView *lowest = m_image1;
        if (sizes.image3) {
            drawing::checkSurfaceSize(*sizes.image3, lang);
            m_image3->setGeometry(QRect(QPoint(0, m_image1->height()), bounded(*sizes.image3)));
            lowest = m_image3;
        }
        if (sizes.collapseLower) {
            m_image2->setGeometry(m_image2->x(), m_image2->y(), m_image2->width(), 0);
            m_image3->setGeometry(m_image3->x(), 0, m_image3->width(), 0);
        }
        askAuthor->move(lowest->pos() + fitted.button);
        m_button2->move(m_button2->x(), 0);
        m_button2->setFocus();
        m_button2->hide();
        updateContentSize();
        m_activationLayout = currentLayout();
    }

    // 3. The news for the panel around the drawing; a missing file keeps the items.
    m_news->readNews(m_ctx.workFolder);

    // 4. The drawing of DrawingMode on cleared surfaces, with the news panel where
    // the drawing lays it out. The banner square of the same drawing in the same
    // language carries over, so the banner is blended on top of its last pass.
    if (drawing::drawingKind(state.DrawingMode)) {
        QImage previous = m_image1->surface();
        m_image1->resetSurface();
        m_image3->resetSurface();
        ensureSurface(m_image1);
        if (previous.size() != m_image1->surface().size() ||
            previous.devicePixelRatio() != m_image1->surface().devicePixelRatio() ||
            m_drawnLanguage != state.LanguageCode)
            previous = QImage();
        m_drawnLanguage = state.LanguageCode;
        const int mode = static_cast<int>(state.DrawingMode);
        const drawing::NewsPanelHook newsPanel = [this, mode, &previous] {
            placeNewsPanel(mode, previous);
        };
        if (state.DrawingMode == 1)
            ensureSurface(m_image3);
        drawOn(state, m_image1->surface(), m_image3->surface(), newsPanel);
    }

    // 5. Show the result at once.
    updateContentSize();
    m_image1->update();
    m_image3->update();
}

NewsPanelInput TForm4::newsInput(int drawingMode) {
    const SharedState &state = drawingState();
    NewsPanelInput input;
    input.news = m_news->items();
    input.pictures = m_news->pictures(m_ctx.workFolder);
    input.drawingMode = drawingMode;
    input.drawingBottom =
        m_image1->y() + m_image1->height() + (drawingMode == 1 ? m_image3->height() : 0);
    input.image1Width = m_image1->width();
    input.hideBanner = state.HideBanner;
    input.hideLinkButtons = state.HideLinkButtons;
    input.languageCode = state.LanguageCode;
    return input;
}

void TForm4::placeNewsPanel(int drawingMode, const QImage &previous) {
    const NewsPanelLayout layout = layoutNewsPanel(newsInput(drawingMode));
    if (layout.bannerBlended && !previous.isNull())
        carryOver(m_image1->surface(), previous, layout.bannerRect);
    m_news->place(layout, m_image1->surface());
    updateContentSize();
}

const NewsItems &TForm4::newsItems() const {
    return m_news->items();
}

void TForm4::setUrlOpener(UrlOpener opener) {
    m_news->setUrlOpener(std::move(opener));
}

void TForm4::setMenuTexts(i18n::Lang lang) {
    m_n1->setTitle(i18n::drawingText("menuFile", lang));
    m_n4->setText(i18n::drawingText("menuSaveDrawing", lang));
    m_n2->setTitle(i18n::drawingText("menuImage", lang));
    m_n5->setText(i18n::drawingText("menuOriginalScale", lang));
    m_n3->setTitle(i18n::drawingText("menuAbout", lang));
    m_n7->setText(i18n::drawingText("menuAbout", lang));
    m_n6->setText(i18n::drawingText("menuWindow", lang));
    m_n8->setText(i18n::drawingText("menuSaveAs", lang));
    m_n9->setText(i18n::drawingText("menuSaveAs", lang));
}

void TForm4::FormShow() {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    if (lang == i18n::Lang::None)
        return;
    setWindowTitle(i18n::drawingText("caption", lang));
    setMenuTexts(lang);
}

void TForm4::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    if (lang == i18n::Lang::None)
        return;
    setWindowTitle(i18n::drawingText("captionLanguageSwitch", lang));
    setMenuTexts(lang);
    m_news->setTexts(lang);
}

void TForm4::showEvent(QShowEvent *event) {
    FormShow();
    QWidget::showEvent(event);
}

void TForm4::closeEvent(QCloseEvent *event) {
    // The window is hidden, not destroyed; the drawing stays until it is re-created.
    // The news panel waits hidden for the next activation.
    event->accept();
    m_news->hide();
    hide();
}

void TForm4::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (std::exchange(m_shownActivationPending, false))
        return;
    if (!m_inActivation && !m_activationFailed)
        runGuarded(this, [this] { drawActivation(); });
}

bool TForm4::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        m_wheelRemainder += wheel->angleDelta().y();
        while (m_wheelRemainder <= -120) {
            FormMouseWheelDown();
            m_wheelRemainder += 120;
        }
        while (m_wheelRemainder >= 120) {
            FormMouseWheelUp();
            m_wheelRemainder -= 120;
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm4::FormMouseWheelDown() {
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->value() + kWheelStep);
}

void TForm4::FormMouseWheelUp() {
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->value() - kWheelStep);
}

void TForm4::N5Click() {
    // Back to the sizes of the last activation, however often "1/1.15" was used.
    if (!m_activationLayout)
        return;
    if (isMaximized())
        showNormal();
    resize(m_activationLayout->client);
    m_image1->setGeometry(m_activationLayout->image1);
    m_image2->setGeometry(m_activationLayout->image2);
    m_image3->setGeometry(m_activationLayout->image3);
    updateContentSize();
}

void TForm4::N121Click() {
    setOuterSize(drawing::shrunk(size() + frameExtra()));
    m_image1->resize(drawing::shrunk(m_image1->size()));
    updateContentSize();
}

void TForm4::N6Click() {
    showMaximized();
}

void TForm4::N7Click() {
    // The drawing is left as it is: the line is shown in a box of its own (in
    // English for a language without texts).
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    showInfo(this,
             i18n::drawingMessage("aboutLine", lang) + i18n::drawingMessage("aboutNote", lang));
}

void TForm4::saveSurface(SurfaceView *view, const QString &suffix) {
    runGuarded(this, [&] {
        const QString name = m_saveName ? m_saveName(this) : QString();
        if (name.isEmpty())
            return;
        ensureSurface(view);
        drawing::saveSurface(designSurface(view), drawing::pictureFileName(name, suffix),
                             i18n::langOf(m_ctx.state.LanguageCode));
    });
}

QImage TForm4::designSurface(SurfaceView *view) {
    const QImage &shown = view->surface();
    if (shown.devicePixelRatio() == 1.0)
        return shown;
    // A picture keeps the drawing's own size on every screen: the drawing is made
    // again at one pixel a unit, with the banner blended once.
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    SharedState state = drawingState();
    QImage image1 =
        drawing::makeSurface(m_image1->surface().deviceIndependentSize().toSize(), lang);
    QImage image3 =
        drawing::makeSurface(m_image3->surface().deviceIndependentSize().toSize(), lang);
    const int mode = static_cast<int>(state.DrawingMode);
    drawOn(state, image1, image3, [&] {
        const NewsPanelLayout news = layoutNewsPanel(newsInput(mode));
        paintOn(image1, [&](QPainter &painter) { paintNewsPanel(painter, news); });
    });
    return view == m_image1 ? image1 : image3;
}

void TForm4::N4Click() {
    saveSurface(m_image1, QStringLiteral(".bmp"));
}

void TForm4::N8Click() {
    saveSurface(m_image1, QStringLiteral(".jpg"));
}

void TForm4::N9Click() {
    saveSurface(m_image3, QStringLiteral(".jpg"));
}

void TForm4::CanvasSetAngle(Canvas &canvas, float degrees) {
    stavex::CanvasSetAngle(canvas, degrees);
}

const QImage &TForm4::image1Surface() const {
    return m_image1->surface();
}

const QImage &TForm4::image3Surface() const {
    return m_image3->surface();
}

void TForm4::setSaveNameProvider(SaveNameProvider provider) {
    m_saveName = std::move(provider);
}

} // namespace stavex
