#pragma once

#include "base/imagefile.h"
#include "base/sharedstate.h"
#include "drawing/canvas.h"
#include "drawing/roomdrawing.h"
#include "i18n/texts.h"
#include "online/newsfile.h"
#include "online/newspanellayout.h"
#include "online/urlopener.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace stavex {

struct AppContext;
class NewsPanel;
class SurfaceView;

// The layout drawing window: the last cladding calculation drawn to scale on
// Image1 (and, for a room, its short wall on Image3), with menus to save a
// surface, change the scale, maximise the window and show the about line.
// A calculation that shows its drawing calls recreateAndShow(), which keeps a copy
// of the drawing's values; every later activation sizes the window and draws
// from that copy on cleared surfaces, so the window keeps showing that
// calculation whatever is typed meanwhile. Around the drawing lies the news
// panel (NewsPanel), laid out by the drawing.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(AppContext &ctx, QWidget *parent = nullptr);
    ~TForm4() override;

    // A fresh drawing window after a calculation: empty surfaces, controls back
    // where they were designed, then placed at topLeft (screen coordinates), with
    // the client size when the calculator gives one, shown and drawn. The values
    // of the shared state now are the ones the window draws until the next call.
    // The window stays on the screen's free area; where at topLeft it would cover
    // keepClear (screen coordinates, most important first: the calculator's fields
    // and buttons, then the plan window), it stands beside or under it instead,
    // sized to the room there (it scrolls). It gives up keeping clear of the less
    // important areas where that would leave it less than kUsefulDrawingClient.
    void recreateAndShow(const QPoint &topLeft,
                         const std::optional<QSize> &clientSize = std::nullopt,
                         const QList<QRegion> &keepClear = {});

    // The activation sequence: set the news panel's texts, size the window for
    // DrawingMode, read the news file and draw on cleared surfaces (the news panel
    // inside the drawing), from the values kept by recreateAndShow() or, before
    // its first call, from the shared state. Throws
    // UserError (a surface too large, a zero board size); the window's own activation shows such an
    // error once and stops.
    void activate();

    // Handlers, callable as the menus and the wheel call them.
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void N4Click(); // "сохранить чертеж как": Image1, ".bmp" unless named otherwise
    void N5Click(); // "Исходный масштаб": the sizes of the last activation
    void N6Click(); // "окно": maximise
    void N7Click(); // "о программе": the about line in a message box
    void N8Click(); // Image1's pop-up "Сохранить как": Image1, ".jpg" unless named otherwise
    void N9Click(); // Image3's pop-up "Сохранить как": Image3, ".jpg" unless named otherwise
    void N121Click(); // "1/1.15"

    // Language switch: the caption and the menu texts for languageCode ("ru" or
    // "eng"); any other code changes nothing.
    void applyLanguage(const QString &languageCode);

    // Draws the room of the values in force once, on surfaces of its own that
    // are thrown away, so that the fonts, their glyphs, the texts' measures and
    // the pictures the drawings use are ready before the first calculation.
    // Shows nothing, changes neither the window nor the shared state, and gives
    // up silently.
    void warmUp();

    // Turns the canvas font to the angle in degrees (escapement in tenths).
    static void CanvasSetAngle(Canvas &canvas, float degrees);

    const QImage &image1Surface() const;
    const QImage &image3Surface() const;
    // The news panel around the drawing, with its links.
    NewsPanel &newsPanel() const { return *m_news; }
    // The news items as the last activation read them; they last for the run.
    const NewsItems &newsItems() const;

    // Opens the news panel's links; the default (empty) is the user's browser.
    void setUrlOpener(UrlOpener opener);

    // Asks for the name to save a surface under; an empty name cancels. The
    // default is the save dialog with the "*.jpg" filter.
    using SaveNameProvider = std::function<QString(QWidget *parent)>;
    void setSaveNameProvider(SaveNameProvider provider);

signals:
    // A link of the news panel that plays the click sound was used.
    void clickSoundRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the window and its surfaces stood after an activation.
    struct Geometry {
        QSize client;
        QRect image1;
        QRect image2;
        QRect image3;
    };

    void FormShow();
    void resetControls();
    void setMenuTexts(i18n::Lang lang);
    SharedState &drawingState();
    Geometry currentLayout() const;
    void placeNewsPanel(int drawingMode, const QImage &previous);
    void setOuterSize(const QSize &outer);
    QSize frameExtra() const;
    void updateContentSize();
    void ensureSurface(SurfaceView *view);
    drawing::DrawnTexts drawOn(SharedState &state, QImage &image1, QImage &image3,
                               const drawing::NewsPanelHook &newsPanel);
    drawing::DrawnTexts textsOf(const SharedState &state);
    QImage designSurface(SurfaceView *view);
    NewsPanelInput newsInput(int drawingMode);
    void saveSurface(SurfaceView *view, const QString &suffix);
    void drawActivation();

    AppContext &m_ctx;
    // The window and door pictures of the room drawing, read once.
    KeptImageFile m_windowPicture;
    KeptImageFile m_doorPicture;
    QMenuBar *m_menuBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    SurfaceView *m_image1 = nullptr;
    QWidget *m_image2 = nullptr;
    SurfaceView *m_image3 = nullptr;
    QPushButton *m_button2 = nullptr;
    NewsPanel *m_news = nullptr;
    QMenu *m_n1 = nullptr;
    QMenu *m_n2 = nullptr;
    QMenu *m_n3 = nullptr;
    QAction *m_n4 = nullptr;
    QAction *m_n5 = nullptr;
    QAction *m_n6 = nullptr;
    QAction *m_n7 = nullptr;
    QAction *m_n121 = nullptr;
    QMenu *m_popup1 = nullptr;
    QMenu *m_popup2 = nullptr;
    QAction *m_n8 = nullptr;
    QAction *m_n9 = nullptr;
    SaveNameProvider m_saveName;
    int m_wheelRemainder = 0;
    bool m_inActivation = false;
    // Set when an activation failed: the message was shown once; the window does
    // not draw again until it is re-created (a message box re-activates it).
    bool m_activationFailed = false;
    // Set by recreateAndShow(), which draws itself: the activation the window system
    // reports next clears it without drawing again.
    bool m_shownActivationPending = false;
    // The drawing's values as the last calculation that showed it left them.
    std::optional<SharedState> m_drawn;
    // The language of the drawing on the surfaces.
    QString m_drawnLanguage;
    std::optional<Geometry> m_activationLayout;
    // Where the showing under way places the window, and what it keeps clear of.
    std::optional<QPoint> m_placeAt;
    QList<QRegion> m_keepClear;
};

} // namespace stavex
