/*
 * Builds the room, ceiling, wall and floor input pages and ties their number fields to the shared
 * state. Each page builder makes the sketch and the result button first, lets makePage lay out the
 * frame, then fills the returned grid; number fields go through dimension, which also records them
 * in m_dimensions. That list links the rest: the constructor walks it to wire Enter,
 * fieldNotNumber to find a rejected field, setStartTexts to fill in the start values. Typing runs
 * from textChanged through dimensionValue into the state, while a text that yields no value leaves
 * a notNumber mark instead.
 */
#include "calc/ui/calcpages.h"

#include "base/numericinput.h"
#include "base/ui/widgets.h"
#include "i18n/main_texts.h"
#include "i18n/quote_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace stavex {

namespace {

// No language is passed here, unlike the error text in dimension, which is looked up in the
// current language each time it is needed.
QString t(const char *key) {
    return i18n::mainText(key);
}

// The label starts empty, and the picture is supplied later through sketches(). Scaled contents
// stretch it to the full 84 by 70 without keeping its proportions, so a picture of another shape
// is distorted. The builders pass a null parent because the page does not exist yet; makePage sets
// it.
QLabel *sketch(const QString &name, QWidget *parent) {
    QLabel *label = makeLabel(name, QString(), parent);
    label->setFixedSize(84, 70);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// Page frame: heading on top, a grid of inputs, the sketch on the right and the
// result button at the bottom right.
struct PageFrame {
    QWidget *page;
    QGridLayout *grid;
    QHBoxLayout *bottom; // the row of "Итог", which stands at its right
};

// Takes a picture and a button that are already made and puts them under the new page. The grid
// comes back empty for the builder to fill, and the bottom row comes back so that compareButton
// can add to it. The page itself has no parent here and belongs to nothing until a container
// adopts it.
PageFrame makePage(const QString &heading, const QString &headingName, QLabel *picture,
                   GlowButton *button) {
    // Heading with the sketch beside it, the inputs under them, "Итог" at the bottom right.
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(10, 6, 10, 6);
    outer->setSpacing(4);
    auto *top = new QHBoxLayout;
    // Stretch 1 against the picture's 0 gives the heading all the spare width, which keeps the
    // sketch at the right edge.
    top->addWidget(makeHeading(headingName, heading, page), 1, Qt::AlignTop);
    picture->setParent(page);
    top->addWidget(picture, 0, Qt::AlignTop | Qt::AlignRight);
    outer->addLayout(top);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(4);
    outer->addLayout(grid);
    // Takes the spare height, so the grid rows stay close together at the top and the button row
    // stays at the bottom.
    outer->addStretch(1);
    // The bottom row is not attached to the page until the end of this function, so the button
    // gets its parent explicitly.
    button->setParent(page);
    button->setMinimumWidth(110);
    auto *bottom = new QHBoxLayout;
    // The stretch pushes the result button to the right. It is also the gap that separates it from
    // a button inserted at index 0 by compareButton.
    bottom->addStretch(1);
    bottom->addWidget(button);
    outer->addLayout(bottom);
    return {page, grid, bottom};
}

// An option list of a page. Until a choice is made it shows the text of its
// default, which reads as an ordinary choice rather than a greyed hint.
QComboBox *optionList(QComboBox *&slot, const QString &name, const QStringList &items,
                      const QString &shown, const QString &hint, QWidget *parent) {
    // The shown text need not be one of the items: the frame lists show "Профиль" while their
    // entry reads "Металлический профиль". Code that needs the default therefore cannot find it by
    // searching the items for this text.
    QComboBox *list = makeList(name, items, shown, hint, parent);
    slot = list;
    QPalette palette = list->palette();
    // The colour is copied at this moment; the placeholder does not follow a later change of the
    // button text colour.
    palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::ButtonText));
    list->setPalette(palette);
    return list;
}

// "Сравнить варианты" at the left of the row of "Итог", where nothing else lies.
QPushButton *compareButton(const PageFrame &f, const QString &name) {
    auto *button = new QPushButton(i18n::quoteText("compareButton", i18n::Lang::Ru), f.page);
    button->setObjectName(name);
    // Index 0 is in front of the stretch that makePage added, so this button lands at the left
    // while the result button keeps its place.
    f.bottom->insertWidget(0, button);
    return button;
}

} // namespace

// The owner becomes the QObject parent, so this object is destroyed with it. The four builders
// must run before the Enter wiring below, since they create the buttons and fill m_dimensions; the
// order of the calls also fixes the order of that list.
CalcPages::CalcPages(AppContext &ctx, QWidget *owner) : QObject(owner), m_ctx(ctx), m_owner(owner) {
    m_room = buildRoom();
    m_ceiling = buildCeiling();
    m_wall = buildWall();
    m_floor = buildFloor();
    // Enter in a field does what a press of the page's "Итог" does: the press
    // (the result page comes forward), then the click.
    const std::pair<QWidget *, GlowButton *> pages[] = {
        {m_room, m_button5}, {m_ceiling, m_button6}, {m_wall, m_button8}, {m_floor, m_button1}};
    // A Dimension does not record which page it is on, so the page is found by ancestry. This
    // works because the builders create each field with its page as parent; a field placed outside
    // the four pages would get no Enter handling.
    for (const Dimension &d : m_dimensions) {
        for (const auto &[page, button] : pages) {
            if (page->isAncestorOf(d.edit)) {
                // The button is the context object, so the connection ends if the button is
                // destroyed. It is captured with an initialiser because a structured binding
                // cannot be captured directly before C++20.
                connect(d.edit, &QLineEdit::returnPressed, button, [button = button] {
                    // click() does not send mouseDown by itself, so it is emitted by hand, and
                    // first, to keep the order of a real press.
                    emit button->mouseDown();
                    button->click();
                });
            }
        }
    }
}

// Reads the marks left by the change handler in dimension and parses nothing itself. Fields are
// tried in the order they were built, so on the room page a bad length is reported before a bad
// height. A field that was never marked has no such property, which reads as false and so counts
// as a number.
QLineEdit *CalcPages::fieldNotNumber(const QWidget *page) const {
    for (const Dimension &d : m_dimensions) {
        if (page->isAncestorOf(d.edit) && d.edit->property("notNumber").toBool())
            return d.edit;
    }
    return nullptr;
}

// The order follows the image numbers and not the page order: room, floor, ceiling, wall. A caller
// that pairs pictures with this list by index has to use the same order.
QList<QLabel *> CalcPages::sketches() const {
    return {m_image1, m_image2, m_image3, m_image4};
}

// Creates one number field, stores it in slot (the matching member of m_controls) and connects it
// to one double of the shared state. The pointer to member lets a single handler serve every
// field: for &SharedState::RoomWidth the handler writes m_ctx.state.RoomWidth. The handler is
// connected before any start text is set, which is what allows setStartTexts to fill the state
// just by setting texts.
QLineEdit *CalcPages::dimension(QLineEdit *&slot, const QString &name, double SharedState::*target,
                                bool centimetres, QWidget *parent) {
    QLineEdit *edit = makeEdit(name, parent);
    slot = edit;
    // The record repeats target and centimetres because setStartTexts needs them for the way back,
    // from the stored value to the text.
    m_dimensions.push_back({edit, target, centimetres});
    // A text that is not a number marks the field (red frame, the reason in its
    // tooltip) and leaves the stored value as it was; "Итог" then refuses the page.
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit, target, centimetres](const QString &text) {
                const std::optional<double> value = dimensionValue(text, centimetres);
                if (value)
                    m_ctx.state.*target = *value;
                // Runs on every change, with an empty reason when the text is a number, so that
                // correcting the text also withdraws an earlier mark. The message is built in the
                // language current at the time of the change and quotes the rejected text.
                markField(
                    edit, "notNumber",
                    value ? QString()
                          : i18n::mainText("msg.notNumber", i18n::langOf(m_ctx.state.LanguageCode))
                                .arg(quotedText(text)));
            });
    return edit;
}

// Grid columns 0 to 5 hold the letters, fields and units, and column 6 takes the spare width.
// Several labels share one text, such as the metre unit, but each has its own object name, so they
// can still be told apart.
QWidget *CalcPages::buildRoom() {
    // The picture and the button come before the frame because makePage takes both as arguments.
    m_image1 = sketch(QStringLiteral("Image1"), nullptr);
    m_button5 = new GlowButton(QStringLiteral("AdvGlowButton5"), t("result"));
    PageFrame f = makePage(t("Label50"), QStringLiteral("Label50"), m_image1, m_button5);
    m_compareRoom = compareButton(f, QStringLiteral("CompareButtonRoom"));
    QWidget *p = f.page;
    QGridLayout *g = f.grid;
    g->addWidget(makeLabel(QStringLiteral("LabelRoomA"), QStringLiteral("a"), p), 0, 0);
    g->addWidget(dimension(m_controls.roomLength, QStringLiteral("Edit9"), &SharedState::RoomLength,
                           false, p),
                 0, 1);
    g->addWidget(makeLabel(QStringLiteral("Label53"), t("unit.m"), p), 0, 2);
    g->addWidget(makeLabel(QStringLiteral("LabelRoomB"), QStringLiteral("b"), p), 0, 3,
                 Qt::AlignRight);
    g->addWidget(dimension(m_controls.roomWidth, QStringLiteral("Edit10"), &SharedState::RoomWidth,
                           false, p),
                 0, 4);
    g->addWidget(makeLabel(QStringLiteral("Label54"), t("unit.m"), p), 0, 5);
    g->addWidget(makeLabel(QStringLiteral("Label55"), t("Label55"), p), 1, 0, 1, 4);
    g->addWidget(dimension(m_controls.roomHeight, QStringLiteral("Edit11"),
                           &SharedState::RoomHeight, false, p),
                 1, 4);
    g->addWidget(makeLabel(QStringLiteral("Label56"), t("unit.m"), p), 1, 5);
    g->addWidget(makeLabel(QStringLiteral("Label15"), t("Label15"), p), 2, 0, 1, 3);
    // It has the page as parent but is in no layout, so if it were visible it would stand over the
    // page's top left corner.
    QLabel *wallWord = makeLabel(QStringLiteral("Label32"), t("Label32"), p);
    wallWord->hide(); // kept for the language tables; the page has no room for it
    // Kept in a member because windowsLabel() hands it out; the other labels are reached only by
    // object name.
    m_windowsLabel = makeLabel(QStringLiteral("Label16"), t("Label16"), p);
    g->addWidget(m_windowsLabel, 3, 0);
    g->addWidget(dimension(m_controls.windowArea, QStringLiteral("Edit15"),
                           &SharedState::WindowArea, false, p),
                 3, 1);
    g->addWidget(makeLabel(QStringLiteral("Label22"), t("unit.m2"), p), 3, 2);
    g->addWidget(makeLabel(QStringLiteral("Label17"), t("Label17"), p), 3, 3, Qt::AlignRight);
    g->addWidget(
        dimension(m_controls.doorArea, QStringLiteral("Edit16"), &SharedState::DoorArea, false, p),
        3, 4);
    g->addWidget(makeLabel(QStringLiteral("Label23"), t("unit.m2"), p), 3, 5);
    g->addWidget(makeLabel(QStringLiteral("Label31"), t("Label31"), p), 4, 0, 1, 5);
    g->addWidget(dimension(m_controls.roomStripLength, QStringLiteral("Edit5"),
                           &SharedState::RoomStripLength, false, p),
                 5, 1);
    g->addWidget(makeLabel(QStringLiteral("Label34"), t("unit.m"), p), 5, 2);
    // The flag true marks a centimetre field: 25 typed here corresponds to 0.25 in the state. The
    // strip length beside it is in metres and passes false, so the flag has to agree with the unit
    // label in the next column.
    g->addWidget(dimension(m_controls.roomStripWidth, QStringLiteral("Edit6"),
                           &SharedState::RoomStripWidth, true, p),
                 5, 4);
    g->addWidget(makeLabel(QStringLiteral("Label35"), t("unit.cm"), p), 5, 5);
    g->addWidget(makeLabel(QStringLiteral("Label33"), t("Label33"), p), 6, 0);
    // The item texts are written out in Russian here, while the hint comes from the text table
    // through t().
    g->addWidget(optionList(m_controls.roomMaterial, QStringLiteral("ComboBox1"),
                            {QStringLiteral("Пластик"), QStringLiteral("Панели мдф"),
                             QStringLiteral("Деревянная вагонка")},
                            QStringLiteral("Пластик"), t("hint.material"), p),
                 6, 1, 1, 3);
    g->addWidget(
        optionList(m_controls.roomFrame, QStringLiteral("ComboBox2"),
                   {QStringLiteral("Металлический профиль"), QStringLiteral("Деревянные рейки")},
                   QStringLiteral("Профиль"), t("hint.frame"), p),
        6, 4, 1, 3);
    g->addWidget(optionList(m_controls.roomSupports, QStringLiteral("ComboBox3"),
                            {QStringLiteral("3м"), QStringLiteral("1.5м")}, QStringLiteral("3м"),
                            t("hint.supports"), p),
                 7, 1, 1, 2);
    g->addWidget(
        optionList(m_controls.roomStep, QStringLiteral("ComboBox4"),
                   {QStringLiteral("0.5м"), QStringLiteral("0.6м"), QStringLiteral("0.7м")},
                   QStringLiteral("0.7м"), t("hint.step"), p),
        7, 3, 1, 2);
    // The only page with a check box; its state is not written to the shared state here but is
    // read through crabBox().
    m_checkBox1 = makeCheck(QStringLiteral("CheckBox1"), t("CheckBox1"), p);
    g->addWidget(m_checkBox1, 7, 5, 1, 2);
    // Without a stretching column the spare width would be shared among the input columns and pull
    // the units away from their fields.
    g->setColumnStretch(6, 1);
    return p;
}

// Same scheme as the room page with one row per dimension. There is no list for the supports, and
// the step list has a fourth entry, 1.0 м, that the room and wall lists lack.
QWidget *CalcPages::buildCeiling() {
    m_image3 = sketch(QStringLiteral("Image3"), nullptr);
    m_button6 = new GlowButton(QStringLiteral("AdvGlowButton6"), t("result"));
    PageFrame f = makePage(t("Label5"), QStringLiteral("Label5"), m_image3, m_button6);
    m_compareCeiling = compareButton(f, QStringLiteral("CompareButtonCeiling"));
    QWidget *p = f.page;
    QGridLayout *g = f.grid;
    g->addWidget(makeLabel(QStringLiteral("Label6"), t("Label6"), p), 0, 0, 1, 4);
    g->addWidget(makeLabel(QStringLiteral("LabelCeilingA"), QStringLiteral("a"), p), 1, 0);
    g->addWidget(dimension(m_controls.ceilingLength, QStringLiteral("Edit1"),
                           &SharedState::CeilingLength, false, p),
                 1, 1);
    g->addWidget(makeLabel(QStringLiteral("Label9"), t("Label9"), p), 1, 2);
    g->addWidget(makeLabel(QStringLiteral("LabelCeilingB"), QStringLiteral("b"), p), 2, 0);
    g->addWidget(dimension(m_controls.ceilingWidth, QStringLiteral("Edit2"),
                           &SharedState::CeilingWidth, false, p),
                 2, 1);
    g->addWidget(makeLabel(QStringLiteral("Label47"), t("Label47"), p), 2, 2);
    g->addWidget(makeLabel(QStringLiteral("Label37"), t("Label37"), p), 3, 0);
    g->addWidget(makeLabel(QStringLiteral("Label40"), t("Label40"), p), 3, 1, 1, 3);
    g->addWidget(dimension(m_controls.ceilingStripLength, QStringLiteral("Edit7"),
                           &SharedState::CeilingStripLength, false, p),
                 4, 1);
    g->addWidget(makeLabel(QStringLiteral("Label38"), t("unit.m"), p), 4, 2);
    g->addWidget(dimension(m_controls.ceilingStripWidth, QStringLiteral("Edit8"),
                           &SharedState::CeilingStripWidth, true, p),
                 4, 3);
    g->addWidget(makeLabel(QStringLiteral("Label39"), t("unit.cm"), p), 4, 4);
    g->addWidget(makeLabel(QStringLiteral("Label36"), t("Label36"), p), 5, 0);
    g->addWidget(optionList(m_controls.ceilingMaterial, QStringLiteral("ComboBox5"),
                            {QStringLiteral("Пластик"), QStringLiteral("Панели мдф"),
                             QStringLiteral("Деревянная вагонка")},
                            QStringLiteral("Пластик"), t("hint.material"), p),
                 5, 1, 1, 2);
    g->addWidget(
        optionList(m_controls.ceilingFrame, QStringLiteral("ComboBox6"),
                   {QStringLiteral("Металлический профиль"), QStringLiteral("Деревянные рейки")},
                   QStringLiteral("Профиль"), t("hint.frame2"), p),
        5, 3, 1, 2);
    g->addWidget(optionList(m_controls.ceilingStep, QStringLiteral("ComboBox7"),
                            {QStringLiteral("0.5 м"), QStringLiteral("0.6 м"),
                             QStringLiteral("0.7 м"), QStringLiteral("1.0 м")},
                            QStringLiteral("0.7м"), t("hint.step"), p),
                 6, 1, 1, 2);
    // Column 5 is the first one past the widgets, which end at column 4, so it absorbs the spare
    // width.
    g->setColumnStretch(5, 1);
    return p;
}

// Laid out like the ceiling page, with a supports list added beside the step. The first field, a,
// is the wall's height and the second, b, its length, so the letters do not follow the length and
// width order of the other pages.
QWidget *CalcPages::buildWall() {
    m_image4 = sketch(QStringLiteral("Image4"), nullptr);
    m_button8 = new GlowButton(QStringLiteral("AdvGlowButton8"), t("result"));
    PageFrame f = makePage(t("Label3"), QStringLiteral("Label3"), m_image4, m_button8);
    m_compareWall = compareButton(f, QStringLiteral("CompareButtonWall"));
    QWidget *p = f.page;
    QGridLayout *g = f.grid;
    g->addWidget(makeLabel(QStringLiteral("Label26"), t("Label26"), p), 0, 0, 1, 4);
    g->addWidget(makeLabel(QStringLiteral("LabelWallA"), QStringLiteral("a"), p), 1, 0);
    g->addWidget(dimension(m_controls.wallHeight, QStringLiteral("Edit3"), &SharedState::WallHeight,
                           false, p),
                 1, 1);
    g->addWidget(makeLabel(QStringLiteral("Label13"), t("Label13"), p), 1, 2);
    g->addWidget(makeLabel(QStringLiteral("LabelWallB"), QStringLiteral("b"), p), 2, 0);
    g->addWidget(dimension(m_controls.wallLength, QStringLiteral("Edit4"), &SharedState::WallLength,
                           false, p),
                 2, 1);
    g->addWidget(makeLabel(QStringLiteral("Label14"), t("Label14"), p), 2, 2);
    g->addWidget(makeLabel(QStringLiteral("Label41"), t("Label41"), p), 3, 0);
    g->addWidget(makeLabel(QStringLiteral("Label43"), t("Label43"), p), 3, 1, 1, 3);
    g->addWidget(dimension(m_controls.wallStripLength, QStringLiteral("Edit17"),
                           &SharedState::WallStripLength, false, p),
                 4, 1);
    g->addWidget(makeLabel(QStringLiteral("Label44"), t("unit.m"), p), 4, 2);
    g->addWidget(dimension(m_controls.wallStripWidth, QStringLiteral("Edit18"),
                           &SharedState::WallStripWidth, true, p),
                 4, 3);
    g->addWidget(makeLabel(QStringLiteral("Label45"), t("unit.cm"), p), 4, 4);
    g->addWidget(makeLabel(QStringLiteral("Label42"), t("Label42"), p), 5, 0);
    g->addWidget(optionList(m_controls.wallMaterial, QStringLiteral("ComboBox8"),
                            {QStringLiteral("Пластик"), QStringLiteral("Панели мдф"),
                             QStringLiteral("Деревянная вагонка")},
                            QStringLiteral("Пластик"), t("hint.material"), p),
                 5, 1, 1, 2);
    g->addWidget(
        optionList(m_controls.wallFrame, QStringLiteral("ComboBox9"),
                   {QStringLiteral("Металлический профиль"), QStringLiteral("Деревянные рейки")},
                   QStringLiteral("Профиль"), t("hint.frame2"), p),
        5, 3, 1, 2);
    g->addWidget(optionList(m_controls.wallSupports, QStringLiteral("ComboBox11"),
                            {QStringLiteral("3м"), QStringLiteral("1.5м")}, QStringLiteral("3м"),
                            t("hint.supports"), p),
                 6, 1, 1, 2);
    g->addWidget(
        optionList(m_controls.wallStep, QStringLiteral("ComboBox10"),
                   {QStringLiteral("0.5м"), QStringLiteral("0.6м"), QStringLiteral("0.7м")},
                   QStringLiteral("0.7м"), t("hint.step"), p),
        6, 3, 1, 2);
    g->setColumnStretch(5, 1);
    return p;
}

// The one page without a compare button and without option lists, so it adds three number fields
// and nothing else to m_controls.
QWidget *CalcPages::buildFloor() {
    m_image2 = sketch(QStringLiteral("Image2"), nullptr);
    m_button1 = new GlowButton(QStringLiteral("AdvGlowButton1"), t("result"));
    PageFrame f = makePage(t("Label25"), QStringLiteral("Label25"), m_image2, m_button1);
    QWidget *p = f.page;
    QGridLayout *g = f.grid;
    g->addWidget(makeLabel(QStringLiteral("Label46"), t("Label46"), p), 0, 0, 1, 4);
    g->addWidget(makeLabel(QStringLiteral("Label19"), QStringLiteral("а"), p), 1, 0);
    g->addWidget(dimension(m_controls.floorLength, QStringLiteral("Edit12"),
                           &SharedState::FloorLength, false, p),
                 1, 1);
    g->addWidget(makeLabel(QStringLiteral("Label21"), t("unit.m"), p), 1, 2);
    g->addWidget(makeLabel(QStringLiteral("Label20"), QStringLiteral("b"), p), 2, 0);
    g->addWidget(dimension(m_controls.floorWidth, QStringLiteral("Edit13"),
                           &SharedState::FloorWidth, false, p),
                 2, 1);
    g->addWidget(makeLabel(QStringLiteral("Label57"), t("unit.m"), p), 2, 2);
    g->addWidget(makeLabel(QStringLiteral("Label18"), t("Label18"), p), 3, 0, 1, 3);
    // The unit is millimetres, yet the flag is false: only centimetre fields are scaled, so
    // setStartTexts shows the stored thickness unchanged. Code that uses ScreedThickness must not
    // treat it as metres.
    g->addWidget(dimension(m_controls.screedThickness, QStringLiteral("Edit14"),
                           &SharedState::ScreedThickness, false, p),
                 4, 1);
    g->addWidget(makeLabel(QStringLiteral("Label58"), t("unit.mm"), p), 4, 2);
    g->setColumnStretch(3, 1);
    return p;
}

// Writes only to the fields; the state follows through the handlers connected in dimension.
// QLineEdit signals textChanged only when the text differs, so a field that already shows its
// start text stores nothing again.
void CalcPages::setStartTexts() {
    // Each field shows its start value as typed: metres, or centimetres for the
    // board widths, which are kept in metres.
    const SharedState start;
    for (const Dimension &d : m_dimensions) {
        const double shown = d.centimetres ? start.*d.target * 100 : start.*d.target;
        // Twelve significant digits hide the rounding noise of the multiplication: 0.07 * 100
        // gives 7.000000000000001 in binary floating point but is shown as 7. The format also
        // drops trailing zeros, so 2.5 stays 2.5.
        d.edit->setText(QString::number(shown, 'g', 12));
    }
}

} // namespace stavex
