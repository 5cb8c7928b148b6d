/*
 * Builds the plan window from labels at fixed coordinates and lets a calculation fill them.
 * Sketches are painted into one lasting bitmap, which reaches the screen only when refreshSketch()
 * copies it into Image1. No layout manages the labels, so a changed text has to resize its label,
 * and changed captions have to be followed by placeValues(). A language switch loads the pictures
 * first, then sets the captions, and finally translates the values left by the last calculation by
 * recognising their texts.
 */
#include "drawing/ui/form3.h"

#include "base/imagefile.h"
#include "base/ui/appcontext.h"
#include "drawing/ui/onscreen.h"
#include "i18n/ceiling_texts.h"
#include "i18n/plan_texts.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace stavex {

namespace {

// Where the cutting indicator Label26 and the two columns of values start.
const int kIndicatorX = 286;
// Captions of this column start at x = 16, so one up to 85 pixels wide leaves the values here; a
// wider one pushes them right.
const int kStripValuesX = 104;   // Label18 to Label20
const int kProfileValuesX = 256; // Label21 to Label24

// Moves values to start at x, or just after the widest of captions if that
// reaches further (a longer language, or a font wider than the design's).
void placeAfter(const std::initializer_list<QLabel *> &captions,
                const std::initializer_list<QLabel *> &values, int x) {
    // One x serves the whole group, so the values stay in line. QRect::right() is the last pixel
    // inside, so adding 4 leaves three free pixels: a caption at 16 that is 100 wide ends at 115
    // and the values start at 119.
    for (const QLabel *caption : captions)
        x = std::max(x, caption->geometry().right() + 4);
    for (QLabel *value : values)
        value->move(x, value->y());
}

// The window's font: "MS Sans Serif", 11 pixels high (8 for Label2 and Label4).
QFont planFont(int pixelSize) {
    // The size is in pixels, not points, because the labels stand at pixel coordinates and points
    // would grow with the screen's font scaling.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

// A text a calculation left in the window, written in lang: a whole text of either
// language (the cutting indicator, the warnings) or a number followed by a unit of
// either language. Any other text stays as it is.
QString inLanguage(const QString &text, i18n::Lang lang) {
    struct Known {
        i18n::TextFn table;
        const char *key;
        bool unit;
    };
    // The units with a length ("шт x3м") come before the length's own unit.
    static const Known known[] = {
        {i18n::planText, "cutOnText", false},
        {i18n::planText, "cutOnHint", false},
        {i18n::planText, "cutOffText", false},
        {i18n::planText, "cutOffHint", false},
        {i18n::planText, "boardShorterThanHeight", false},
        {i18n::ceilingText, "planBoardTooShort", false},
        {i18n::planText, "pcsX3", true},
        {i18n::planText, "pcsX4", true},
        {i18n::planText, "pcs", true},
        {i18n::planText, "cm", true},
        {i18n::planText, "m", true},
    };
    // The first match wins, so where one unit ends with another the longer one has to stand
    // earlier in the table.
    for (const Known &k : known) {
        // Both languages are tried as the source since the window does not record which one a text
        // is in. A text already in lang is replaced by itself.
        for (const i18n::Lang from : {i18n::Lang::Ru, i18n::Lang::Eng}) {
            // For a whole text chopped() leaves nothing and the translation stands alone. For a
            // unit it leaves what comes before the ending, so "2.5" with one language's metre unit
            // keeps "2.5" and gets the other's.
            const QString was = k.table(k.key, from);
            if (k.unit ? text.endsWith(was) : text == was)
                return text.chopped(was.size()) + k.table(k.key, lang);
        }
    }
    return text;
}

} // namespace

// Qt::Window makes this a window of its own even with a parent, which still deletes it. The
// context is kept by reference and must outlive the window.
TForm3::TForm3(AppContext &ctx, QWidget *parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(i18n::planDesignText("caption"));
    setFont(planFont(11));
    setFixedSize(338, 307);
    move(556, 198);
    // Set before refreshSketch() first shows the bitmap; showPlan() corrects it if the window
    // opens on a screen of another density.
    m_sketch.setRatio(devicePixelRatio());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, drawing::kSketchWidth, drawing::kSketchHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    refreshSketch();

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(9, 267, 193, 28);
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(176, 10, 153, 17);
    // The form's stored pictures: missing ones leave the images empty.
    loadPicture(Image2, i18n::planPicture2(i18n::Lang::Ru));
    loadPicture(Image3, i18n::planPicture3(i18n::Lang::Ru));

    Label5 = label("Label5", 68, 12, i18n::planDesignText("Label5"));
    Label1 = label("Label1", 20, 28, i18n::planDesignText("Label1"));
    Label2 = label("Label2", 21, 40, QString());
    // label() measured the text in the 11 pixel font; the size is taken again when setLabelText()
    // brings the first real text.
    Label2->setFont(planFont(8));
    Label3 = label("Label3", 180, 44, i18n::planDesignText("Label3"));
    Label4 = label("Label4", 181, 57, QString());
    Label4->setFont(planFont(8));

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(241, 33, 81, 56);
    // This text wraps inside a fixed box, so it is set directly and not through setLabelText(),
    // whose adjustSize() would change the box.
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label25 = label("Label25", 241, 95, i18n::planDesignText("Label25"));
    Label26 = label("Label26", kIndicatorX, 95, i18n::planText("cutOnText", i18n::Lang::Ru));
    Label6 = label("Label6", 31, 103, i18n::planDesignText("Label6"));
    Label8 = label("Label8", 100, 102, QStringLiteral("Label8"));
    Label9 = label("Label9", 190, 102, QStringLiteral("Label9"));
    Label7 = label("Label7", 260, 136, QStringLiteral("h="));
    Label10 = label("Label10", 72, 176, i18n::planDesignText("Label10"));
    Label11 = label("Label11", 208, 176, i18n::planDesignText("Label11"));
    Label12 = label("Label12", 16, 200, i18n::planDesignText("Label12"));
    Label13 = label("Label13", 16, 224, i18n::planDesignText("Label13"));
    Label14 = label("Label14", 16, 248, i18n::planDesignText("Label14"));
    Label18 = label("Label18", kStripValuesX, 200, QStringLiteral("Label18"));
    Label19 = label("Label19", kStripValuesX, 224, QStringLiteral("Label19"));
    Label20 = label("Label20", kStripValuesX, 248, QStringLiteral("Label20"));
    Label15 = label("Label15", 176, 200, i18n::planDesignText("Label15"));
    Label16 = label("Label16", 176, 224, i18n::planDesignText("Label16"));
    Label17 = label("Label17", 176, 248, i18n::planDesignText("Label17"));
    Label21 = label("Label21", kProfileValuesX, 200, QStringLiteral("Label21"));
    Label22 = label("Label22", kProfileValuesX, 216, QStringLiteral("Label22"));
    // Label24 stands above Label23: the rows at 200, 216, 232 and 248 hold 21, 22, 24 and 23.
    Label24 = label("Label24", kProfileValuesX, 232, QStringLiteral("Label24"));
    Label23 = label("Label23", kProfileValuesX, 248, QStringLiteral("Label23"));
    // Has to follow the creation of the captions and values, since it reads and moves them through
    // their pointers.
    placeValues();

    AdvGlowButton1 = new QPushButton(i18n::planDesignText("AdvGlowButton1"), this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setGeometry(224, 264, 81, 25);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TForm3::AdvGlowButton1Click);
}

// Sizes the label to its text at once, as no layout will. It is called while the window is still
// hidden; a child added to a visible window would need its own show().
QLabel *TForm3::label(const char *name, int x, int y, const QString &text) {
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Starts from the designed positions on each call, not from the current ones, so values pushed
// right by a long language come back with a shorter one. The captions must already have their
// final text, size and place.
void TForm3::placeValues() {
    // A caption wider than its place would run into the value beside it.
    placeAfter({Label25}, {Label26}, kIndicatorX);
    placeAfter({Label12, Label13, Label14}, {Label18, Label19, Label20}, kStripValuesX);
    placeAfter({Label15, Label16, Label17}, {Label21, Label22, Label24, Label23}, kProfileValuesX);
}

void TForm3::setLabelText(QLabel *label, const QString &text) {
    label->setText(text);
    label->adjustSize();
}

// On failure the label keeps the picture it had. The constructor ignores the result, while
// applyLanguage() stops on false.
bool TForm3::loadPicture(QLabel *image, const QString &relative) {
    const QString path = m_ctx.path(relative);
    if (!QFile::exists(path))
        return false;
    const QImage picture = readImageFile(path);
    if (picture.isNull())
        return false;
    image->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// The label holds a copy, so a change to the bitmap stays unseen until this runs.
void TForm3::refreshSketch() {
    Image1->setPixmap(QPixmap::fromImage(m_sketch.image()));
}

void TForm3::followScreenDensity() {
    if (m_sketch.setRatio(devicePixelRatio()))
        refreshSketch();
}

void TForm3::applyPlan(const drawing::PlanUpdate &update, const QRegion &keepClear) {
    if (update.dimensions)
        setDimensionLabels(*update.dimensions);
    // The sketch is not optional like its neighbours; drawSketch() itself skips an empty one.
    drawSketch(update.sketch);
    if (update.cutting)
        setCuttingIndicator(*update.cutting);
    // The calculators show the window before they set the count labels.
    if (update.show)
        showPlan(keepClear);
    if (update.counts)
        setCountLabels(*update.counts);
    if (update.staticText1)
        setStaticText1(*update.staticText1);
}

// Uses just these two parts: the other fields of start are ignored, even show, so a hidden window
// stays hidden.
void TForm3::applyPlanStart(const drawing::PlanUpdate &start) {
    if (start.dimensions)
        setDimensionLabels(*start.dimensions);
    drawSketch(start.sketch);
}

// Label20 shares a column with Label18 and Label19 but arrives with the counts, in
// setCountLabels().
void TForm3::setDimensionLabels(const drawing::PlanDimensionLabels &labels) {
    setLabelText(Label2, labels.Label2);
    setLabelText(Label4, labels.Label4);
    setLabelText(Label7, labels.Label7);
    setLabelText(Label8, labels.Label8);
    setLabelText(Label9, labels.Label9);
    setLabelText(Label18, labels.Label18);
    setLabelText(Label19, labels.Label19);
}

void TForm3::drawSketch(const drawing::Sketch &sketch) {
    if (sketch.empty())
        return;
    // The density is settled before painting so that the new strokes are laid at it. The result
    // can be ignored because refreshSketch() follows anyway.
    m_sketch.setRatio(devicePixelRatio());
    m_sketch.paint(sketch);
    refreshSketch();
}

void TForm3::setCuttingIndicator(const drawing::PlanCuttingIndicator &indicator) {
    setLabelText(Label26, indicator.text);
    Label26->setToolTip(indicator.hint);
}

void TForm3::setCountLabels(const drawing::PlanCountLabels &labels) {
    // Without a new value the text of the previous calculation stays.
    if (labels.Label20)
        setLabelText(Label20, *labels.Label20);
    setLabelText(Label21, labels.Label21);
    setLabelText(Label22, labels.Label22);
    setLabelText(Label24, labels.Label24);
    setLabelText(Label23, labels.Label23);
}

void TForm3::setStaticText1(const QString &text) {
    StaticText1->setText(text);
}

// Only a hidden window is moved, so one already open stays where the user dragged it.
void TForm3::showPlan(const QRegion &keepClear) {
    // On a small screen the window moves in as far as it must to be seen whole.
    if (!isVisible())
        move(onScreen(*this, pos(), keepClear));
    show();
    raise();
    // The sketch is drawn again when the window moves to a screen of another density.
    followScreenDensity();
    // windowHandle() is null until the native window exists, so the connection waits for show().
    // The flag keeps later calls from connecting again, which would run the handler several times
    // for one screen change.
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { followScreenDensity(); });
    }
}

bool TForm3::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    if (lang == i18n::Lang::None)
        return true;
    // Pictures come before the texts so that a failed load returns while the captions and values
    // are still in the old language.
    if (!loadPicture(Image3, i18n::planPicture3(lang)))
        return false;
    if (!loadPicture(Image2, i18n::planPicture2(lang)))
        return false;
    setWindowTitle(i18n::planText("caption", lang));
    const std::pair<const char *, QLabel *> captions[] = {
        {"Label5", Label5},   {"Label1", Label1},   {"Label3", Label3},   {"Label6", Label6},
        {"Label25", Label25}, {"Label10", Label10}, {"Label11", Label11}, {"Label12", Label12},
        {"Label13", Label13}, {"Label14", Label14}, {"Label15", Label15}, {"Label16", Label16},
        {"Label17", Label17}};
    for (const auto &[name, caption] : captions)
        setLabelText(caption, i18n::planText(name, lang));
    // Moved before placeValues(), which measures the caption's right edge. From 225 a caption may
    // be 58 pixels wide before Label26 has to leave 286; from 241 only 42.
    Label25->move(lang == i18n::Lang::Eng ? 225 : 241, Label25->y());
    placeValues();
    // What the last calculation wrote stays, in the new language.
    for (QLabel *value : {Label2, Label4, Label7, Label8, Label9, Label18, Label19, Label20,
                          Label21, Label22, Label23, Label24, Label26})
        setLabelText(value, inLanguage(value->text(), lang));
    // The hint is stored apart from the label's text, so it needs its own translation.
    Label26->setToolTip(inLanguage(Label26->toolTip(), lang));
    StaticText1->setText(inLanguage(StaticText1->text(), lang));
    AdvGlowButton1->setText(i18n::planText("AdvGlowButton1", lang));
    return true;
}

// The signal carries no figures and the window holds them only as label text, so the receiver
// needs the last calculation from elsewhere.
void TForm3::AdvGlowButton1Click() {
    emit addRequested();
}

} // namespace stavex
