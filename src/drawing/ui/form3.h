#pragma once

#include "drawing/plansketch.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace stavex {

struct AppContext;

// The room plan window (unit Unit3): a sketch of a room with the
// figures of the last cladding calculation. The calculators fill it through the
// public methods; "Прибавить" only emits addRequested(), which the running total
// wires to its add operation (the running total).
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(AppContext &ctx, QWidget *parent = nullptr);

    // Everything a calculation writes, in order: dimension labels, sketch,
    // cutting indicator, count labels, StaticText1; then shows the window when
    // update.show is set (see showPlan for keepClear). Absent parts leave the
    // window as it was.
    void applyPlan(const drawing::PlanUpdate &update, const QRegion &keepClear = QRegion());
    // What comes before a calculation's first division: the dimension labels,
    // when there are any, and the sketch.
    void applyPlanStart(const drawing::PlanUpdate &start);

    void setDimensionLabels(const drawing::PlanDimensionLabels &labels);
    // Draws over the persistent sketch bitmap of Image1; nothing clears it. The
    // bitmap has the density of the window's screen.
    void drawSketch(const drawing::Sketch &sketch);
    void setCuttingIndicator(const drawing::PlanCuttingIndicator &indicator);
    void setCountLabels(const drawing::PlanCountLabels &labels);
    void setStaticText1(const QString &text);
    // Shows the window and brings it to the front. A window not shown yet opens
    // where it was last (at first its designed place) when it covers nothing of
    // keepClear there (screen coordinates: the calculator's fields and buttons),
    // else beside or under keepClear; on the screen in either case.
    void showPlan(const QRegion &keepClear = QRegion());

    // Language switch: loads the two pictures for languageCode ("ru" or "eng") from the
    // program folder and then sets the captions. A picture that cannot be read
    // returns false at once (the captions stay); the caller reports it. Any other
    // code changes nothing and returns true.
    bool applyLanguage(const QString &languageCode);

    // The persistent bitmap of the sketch: 321 x 289 units at the screen's
    // device pixel ratio.
    const QImage &sketchImage() const { return m_sketch.image(); }

signals:
    // "Прибавить" was pressed: add the last calculation to the running total.
    void addRequested();

private slots:
    void AdvGlowButton1Click();

private:
    QLabel *label(const char *name, int x, int y, const QString &text);
    void setLabelText(QLabel *label, const QString &text);
    void placeValues();
    bool loadPicture(QLabel *image, const QString &relative);
    void refreshSketch();
    void followScreenDensity();

    AppContext &m_ctx;
    drawing::SketchBitmap m_sketch;
    bool m_watchingScreen = false;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *Label24 = nullptr;
    QLabel *Label25 = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *StaticText1 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr;
};

} // namespace stavex
