/*
 * Turns clicks and list choices on the calculator pages into calculations, and their results into
 * files and signals. A calculation checks the page, takes its input from the shared state, empties
 * the last result, calculates, applies the result to the state, writes the slot file and the
 * report, and announces itself as finished last. List handlers put each choice into that shared
 * state beforehand, which is why a calculation can start from it. Comparing variants reuses the
 * same checks and inputs but writes no result files, and a chosen variant returns through the list
 * handlers. Errors travel as exceptions up to the guard around each connected handler, so a throw
 * skips all the steps after it.
 */
#include "calc/ui/calcactions.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/numericinput.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/listchoices_room.h"
#include "calc/listchoices_wallceiling.h"
#include "calc/room.h"
#include "calc/ui/calcpages.h"
#include "calc/ui/comparewindow.h"
#include "calc/wall.h"
#include "i18n/calc_texts.h"
#include "i18n/main_texts.h"
#include "results/reportfile.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTime>

namespace stavex {

namespace {

i18n::Lang langOf(const AppContext &ctx) {
    return i18n::langOf(ctx.state.LanguageCode);
}

// Runs calculate, which writes the plan as its steps run; when a step stops the
// calculation, what it wrote before the stop goes into the plan window.
template <typename Calculate> auto writingPlan(CalcActions &actions, Calculate calculate) {
    // Lives outside the try block so that the steps already written survive the exception. On
    // success nothing is sent from here; the caller sends the plan held in the result.
    drawing::PlanUpdate plan;
    try {
        return calculate(plan);
    } catch (...) {
        // Sent before the rethrow, so directly connected receivers have the partial plan before
        // the error reaches the guard.
        emit actions.planReady(plan);
        throw;
    }
}

} // namespace

CalcActions::CalcActions(AppContext &ctx, CalcPages &pages, QWidget *mainWindow)
    : QObject(mainWindow), m_ctx(ctx), m_pages(pages), m_main(mainWindow) {
    // Wraps a member handler so that its exceptions end in runGuarded and do not escape into Qt's
    // event loop, which does not support them.
    const auto guarded = [this](void (CalcActions::*handler)()) {
        return [this, handler] { runGuarded(m_main, [&] { (this->*handler)(); }); };
    };
    // A calculation that stops leaves the result pane saying so and why, not
    // showing the report of an earlier calculation.
    const auto calculation = [this](void (CalcActions::*handler)()) {
        return [this, handler] {
            runGuarded(m_main, [&] {
                // This inner catch only updates the result pane. The rethrow is needed so that the
                // guard still gets the error; exceptions of other kinds pass by and leave the pane
                // as it is.
                try {
                    (this->*handler)();
                } catch (const CalcError &stop) {
                    emit reportReady(i18n::mainText("msg.calculationStopped", langOf(m_ctx))
                                         .arg(stop.message()));
                    throw;
                }
            });
        };
    };
    QObject::connect(m_pages.roomButton(), &QPushButton::clicked, this,
                     calculation(&CalcActions::AdvGlowButton5Click));
    QObject::connect(m_pages.floorButton(), &QPushButton::clicked, this,
                     calculation(&CalcActions::AdvGlowButton1Click));
    QObject::connect(m_pages.wallButton(), &QPushButton::clicked, this,
                     calculation(&CalcActions::AdvGlowButton8Click));
    QObject::connect(m_pages.ceilingButton(), &QPushButton::clicked, this,
                     calculation(&CalcActions::AdvGlowButton6Click));
    const CalcPages::Controls &c = m_pages.controls();
    const std::pair<QComboBox *, void (CalcActions::*)()> lists[] = {
        {c.roomMaterial, &CalcActions::ComboBox1Select},
        {c.roomFrame, &CalcActions::ComboBox2Select},
        {c.roomSupports, &CalcActions::ComboBox3Select},
        {c.roomStep, &CalcActions::ComboBox4Select},
        {c.ceilingMaterial, &CalcActions::ComboBox5Select},
        {c.ceilingFrame, &CalcActions::ComboBox6Select},
        {c.ceilingStep, &CalcActions::ComboBox7Select},
        {c.wallMaterial, &CalcActions::ComboBox8Select},
        {c.wallFrame, &CalcActions::ComboBox9Select},
        {c.wallStep, &CalcActions::ComboBox10Select},
        {c.wallSupports, &CalcActions::ComboBox11Select},
    };
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that sets a list must therefore call its handler itself, as useVariant does.
    for (const auto &[list, handler] : lists)
        connect(list, QOverload<int>::of(&QComboBox::activated), this, guarded(handler));
    const std::pair<QPushButton *, Calculator> compares[] = {
        {m_pages.roomCompareButton(), Calculator::Room},
        {m_pages.ceilingCompareButton(), Calculator::Ceiling},
        {m_pages.wallCompareButton(), Calculator::Wall},
    };
    // The calculator is copied into the lambda by name because a structured binding cannot be
    // captured plainly in C++17.
    for (const auto &[button, calculator] : compares)
        connect(button, &QPushButton::clicked, this, [this, calculator = calculator] {
            runGuarded(m_main, [&] { compareVariants(calculator); });
        });
}

// The pointer is a QPointer, so it turns null again if the window is destroyed, and the next
// comparison then makes a new one.
CompareWindow *CalcActions::compareWindow() const {
    return m_compare;
}

void CalcActions::compareVariants(Calculator calculator) {
    const CalcPages::Controls &c = m_pages.controls();
    SharedState &s = m_ctx.state;
    switch (calculator) {
    case Calculator::Room:
        refuseFieldNotNumber(m_pages.roomPage());
        break;
    case Calculator::Ceiling:
        refuseFieldNotNumber(m_pages.ceilingPage());
        // Length and width go into the shared state first, because inputsOf takes the ceiling's
        // sizes from there.
        readField(c.ceilingLength, &SharedState::CeilingLength, false);
        readField(c.ceilingWidth, &SharedState::CeilingWidth, false);
        break;
    case Calculator::Wall:
        refuseFieldNotNumber(m_pages.wallPage());
        break;
    default:
        // A calculator without variants, such as the floor, ends here with no window opened.
        return;
    }
    // The box belongs to the room page, so its state must not leak into a ceiling or wall
    // comparison.
    const bool crab = calculator == Calculator::Room && m_pages.crabBox()->isChecked();
    const CalculationInputs base = inputsOf(calculator, s, cutting(), crab);
    const calc::ComparePricing pricing =
        m_comparePricing ? m_comparePricing() : calc::ComparePricing{};
    // Everything is calculated before the window is touched; if this throws, an earlier comparison
    // stays on screen with its own calculator still remembered.
    const std::vector<calc::Variant> variants = calc::compareVariants(base, s, pricing);
    // Window and connection are made once and reused. The connected lambda reads the remembered
    // calculator when a variant is chosen, not when it is connected, so one connection serves all
    // pages.
    if (!m_compare) {
        m_compare = new CompareWindow(m_main);
        connect(m_compare, &CompareWindow::variantChosen, this, [this](double m, double f) {
            runGuarded(m_main, [&] { useVariant(m_compared, m, f); });
        });
    }
    // Has to change together with the shown variants: it decides which page a choice is applied
    // to. If it lagged behind, a wall variant could land on the room page.
    m_compared = calculator;
    const bool second = pricing.currency == Currency::Second;
    m_compare->showVariants(variants, second ? pricing.currencyName2 : pricing.currencyName1,
                            langOf(m_ctx));
}

void CalcActions::useVariant(Calculator calculator, double material, double frame) {
    // As if the user chose both items: the lists' own handlers follow, so the
    // board fields take the material's usual board.
    const CalcPages::Controls &c = m_pages.controls();
    using Handler = void (CalcActions::*)();
    struct PageLists {
        Calculator calculator;
        QComboBox *material;
        Handler materialChosen;
        QComboBox *frame;
        Handler frameChosen;
    };
    const PageLists pages[] = {
        {Calculator::Room, c.roomMaterial, &CalcActions::ComboBox1Select, c.roomFrame,
         &CalcActions::ComboBox2Select},
        {Calculator::Ceiling, c.ceilingMaterial, &CalcActions::ComboBox5Select, c.ceilingFrame,
         &CalcActions::ComboBox6Select},
        {Calculator::Wall, c.wallMaterial, &CalcActions::ComboBox8Select, c.wallFrame,
         &CalcActions::ComboBox9Select},
    };
    // A calculator that is not in the table changes nothing.
    for (const PageLists &page : pages) {
        if (page.calculator != calculator)
            continue;
        // Variants count from 1 and list rows from 0, so material 3 selects row 2. The row is set
        // before the handler runs because the handler reads the list's current text.
        page.material->setCurrentIndex(static_cast<int>(material) - 1);
        (this->*page.materialChosen)();
        page.frame->setCurrentIndex(static_cast<int>(frame) - 1);
        (this->*page.frameChosen)();
    }
}

// The boxes are only watched, not owned, and are read at each calculation, so a change of an
// option counts from the next click.
void CalcActions::setOptionBoxes(const QCheckBox *cutting, const QCheckBox *drawing) {
    m_cuttingBox = cutting;
    m_drawingBox = drawing;
}

bool CalcActions::cutting() const {
    return m_cuttingBox && m_cuttingBox->isChecked();
}

bool CalcActions::graphics() const {
    return m_drawingBox && m_drawingBox->isChecked();
}

// The target is a pointer to a member, so one function serves every size in the state. It is
// written only after the text has parsed; a bad text throws and leaves the old value.
void CalcActions::readField(const QLineEdit *edit, double SharedState::*target, bool centimetres) {
    const QString text = edit->text();
    const std::optional<double> value = dimensionValue(text, centimetres);
    if (!value)
        throw UserError(i18n::mainText("msg.notNumber", langOf(m_ctx)).arg(quotedText(text)));
    m_ctx.state.*target = *value;
}

void CalcActions::refuseFieldNotNumber(const QWidget *page) const {
    // A marked field stops "Итог" before anything is cleared or written.
    if (const QLineEdit *edit = m_pages.fieldNotNumber(page)) {
        const i18n::Lang lang = langOf(m_ctx);
        // The name is looked up by the field's object name, so renaming a field in the page also
        // means changing its key in the texts.
        QString name = i18n::fieldNames(lang, edit->objectName());
        name[0] = name[0].toUpper();
        throw UserError(
            i18n::mainText("msg.fieldNotNumber", lang).arg(name, quotedText(edit->text())));
    }
}

// The order matters: the pane is emptied first, so if a write fails it does not go on showing the
// previous report. Callers emit calculated only after this returns, so its receivers can count on
// both files being there.
void CalcActions::writeResults(const std::vector<SlotValue> &values, const QStringList &report) {
    const i18n::Lang lang = langOf(m_ctx);
    emit reportStarted();
    ResultSlotFile(m_ctx.path(QLatin1String(kLastResultFileName)), lang).writeSlots(values);
    const QString reportPath = m_ctx.path(QLatin1String(kReportFileName));
    writeReportFile(reportPath, report, lang);
    // Read back from the file and not taken from the lines in memory, so the pane shows what was
    // really stored.
    emit reportReady(readReportFile(reportPath, lang).join(QLatin1Char('\n')));
}

void CalcActions::AdvGlowButton5Click() {
    // Comes before the counters, the state and the files are touched, so a bad field leaves the
    // last result as it was.
    refuseFieldNotNumber(m_pages.roomPage());
    SharedState &s = m_ctx.state;
    const i18n::Lang lang = langOf(m_ctx);
    // The nail counts sit in the shared state, so they are zeroed before the input is built from
    // it.
    s.CeilingNailCount = 0;
    s.WallNailCount = 0;
    s.ShortWallNailCount = 0;
    readField(m_pages.controls().roomStripLength, &SharedState::RoomStripLength, false);
    readField(m_pages.controls().roomStripWidth, &SharedState::RoomStripWidth, true);

    const bool crab = m_pages.crabBox()->isChecked();
    const bool cuttingOn = cutting();
    const bool graphicsOn = graphics();
    // Builds a new input from the state at each call. It is called for the start and again for the
    // calculation, after height and width were read; one stored input would miss those later
    // values.
    const auto input = [&] {
        return calc::makeRoomInput(s, crab, cuttingOn, graphicsOn, dateText(), timeText());
    };

    // The plan's fixed sketch and dimension labels come first, so they are there
    // even when the calculation stops on a zero divisor.
    const calc::RoomStart start = calc::roomCalculationStart(input());
    emit planStarted(start.plan);
    emit clickWanted();
    // From here on the previous result is gone, even if the calculation stops. The signal follows
    // the clearing, so receivers that look at the file find it emptied.
    ClearLastResult(m_ctx.workFolder, lang);
    emit lastResultCleared();
    // Only a notice: the calculation goes on once it has been shown.
    if (start.lengthBelowWidthMessage)
        showInfo(m_main, *start.lengthBelowWidthMessage);

    readField(m_pages.controls().roomHeight, &SharedState::RoomHeight, false);
    readField(m_pages.controls().roomWidth, &SharedState::RoomWidth, false);
    // Taken before the calculation, because applyRoomResult changes the state below; the final
    // signal has to tell what was asked and not what came out.
    const CalculationInputs asked = inputsOf(Calculator::Room, s, cuttingOn, crab);
    const calc::RoomResult result = writingPlan(
        *this, [&](drawing::PlanUpdate &plan) { return calc::calculateRoom(input(), plan); });
    // Reached only when no step threw, so a stopped calculation does not put partial results into
    // the state.
    calc::applyRoomResult(result, s);
    emit planReady(result.plan);
    if (result.showDrawing)
        showDrawing(QSize(int(result.drawingClientWidth), int(result.drawingClientHeight)));

    writeResults(result.slotValues, result.report);
    // Last on purpose: an error while writing skips it, so no one is told of a result that is not
    // on disk.
    emit calculated(asked);
}

QString CalcActions::dateText() const {
    return reportDateText(QDate::currentDate(), m_ctx.state.LanguageCode);
}

QString CalcActions::timeText() const {
    return reportTimeText(QTime::currentTime());
}

void CalcActions::showDrawing(const std::optional<QSize> &clientSize) {
    // The place follows the main window: with its corner at 100, 200 the drawing is requested at
    // 508, 160.
    const QRect main = m_main->geometry();
    emit drawingRequested(QPoint(main.left() + 408, main.top() - 40), clientSize);
}

// Unlike room and ceiling there is no start step, so no early sketch and no length notice; the
// plan goes out once, complete or as far as it got.
void CalcActions::AdvGlowButton8Click() {
    refuseFieldNotNumber(m_pages.wallPage());
    SharedState &s = m_ctx.state;
    emit clickWanted();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    emit lastResultCleared();
    // The sizes come from the shared state alone, with no field read here. The input is a separate
    // object, so the calculation does not depend on later changes to the state.
    const calc::WallInput input =
        calc::makeWallInput(s, cutting(), graphics(), dateText(), timeText());
    // The last argument is the room page's crab option, which does not apply to a wall.
    const CalculationInputs asked = inputsOf(Calculator::Wall, s, cutting(), false);
    const calc::WallResult result = writingPlan(
        *this, [&](drawing::PlanUpdate &plan) { return calc::calculateWall(input, plan); });
    calc::applyWallResult(result, s);
    emit planReady(result.plan);
    if (result.showDrawing)
        showDrawing(std::nullopt); // the wall drawing sizes its own window
    writeResults(result.slotValues, result.report);
    emit calculated(asked);
}

void CalcActions::AdvGlowButton6Click() {
    refuseFieldNotNumber(m_pages.ceilingPage());
    SharedState &s = m_ctx.state;
    s.CeilingNailCount = 0;
    s.WallNailCount = 0;
    s.ShortWallNailCount = 0;
    // Both fields are read before the last result is cleared, so a text that is not a number costs
    // the user nothing.
    readField(m_pages.controls().ceilingLength, &SharedState::CeilingLength, false);
    readField(m_pages.controls().ceilingWidth, &SharedState::CeilingWidth, false);
    // Built once and used for both the start and the calculation, which works because all fields
    // have been read by now; the room has to build its input twice.
    const calc::CeilingInput input =
        calc::makeCeilingInput(s, cutting(), graphics(), dateText(), timeText());
    const CalculationInputs asked = inputsOf(Calculator::Ceiling, s, cutting(), false);
    emit clickWanted();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    emit lastResultCleared();
    const calc::CeilingStart start = calc::ceilingCalculationStart(input);
    // Sent before the calculation, so the sketch is on its way even if a later step stops.
    emit planStarted(start.plan);
    if (start.lengthBelowWidthMessage)
        showInfo(m_main, *start.lengthBelowWidthMessage);
    const calc::CeilingResult result = writingPlan(
        *this, [&](drawing::PlanUpdate &plan) { return calc::calculateCeiling(input, plan); });
    calc::applyCeilingResult(result, s);
    emit planReady(result.plan);
    if (result.showDrawing)
        showDrawing(QSize(int(result.drawingClientWidth), int(result.drawingClientHeight)));
    writeResults(result.slotValues, result.report);
    emit calculated(asked);
}

// The list's text, not its row, tells which material was chosen, so the texts in the list and
// those the selection functions know must stay in step. The same holds for the other list
// handlers.
void CalcActions::ComboBox5Select() {
    // Without a board for the material the two fields keep what the user typed.
    if (const auto board = calc::selectCeilingMaterial(
            m_pages.controls().ceilingMaterial->currentText(), m_ctx.state)) {
        m_pages.controls().ceilingStripLength->setText(board->lengthText);
        m_pages.controls().ceilingStripWidth->setText(board->widthText);
    }
}

void CalcActions::ComboBox6Select() {
    calc::selectCeilingFrame(m_pages.controls().ceilingFrame->currentText(), m_ctx.state);
}

void CalcActions::ComboBox7Select() {
    calc::selectCeilingBattenStep(m_pages.controls().ceilingStep->currentText(), m_ctx.state);
}

// Works as the ceiling's material list does: a known board overwrites both wall board fields, also
// when the choice comes from a compared variant.
void CalcActions::ComboBox8Select() {
    if (const auto board =
            calc::selectWallMaterial(m_pages.controls().wallMaterial->currentText(), m_ctx.state)) {
        m_pages.controls().wallStripLength->setText(board->lengthText);
        m_pages.controls().wallStripWidth->setText(board->widthText);
    }
}

void CalcActions::ComboBox9Select() {
    calc::selectWallFrame(m_pages.controls().wallFrame->currentText(), m_ctx.state);
}

void CalcActions::ComboBox10Select() {
    calc::selectWallBattenStep(m_pages.controls().wallStep->currentText(), m_ctx.state);
}

void CalcActions::ComboBox11Select() {
    calc::selectWallSupportSpacing(m_pages.controls().wallSupports->currentText(), m_ctx.state);
}

// The shortest path: no plan, no drawing and no options, so cutting and crab are passed as off.
// The number of bags is the one slot written.
void CalcActions::AdvGlowButton1Click() {
    refuseFieldNotNumber(m_pages.floorPage());
    emit clickWanted();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    emit lastResultCleared();
    // Taken before the calculation, as on the other pages, so the final signal carries the
    // question and not the answer.
    const CalculationInputs asked = inputsOf(Calculator::Floor, m_ctx.state, false, false);
    const calc::FloorResult result = calc::calculateFloor(calc::makeFloorInput(m_ctx.state));
    writeResults({{calc::FloorResult::kBagSlot, result.bags}}, result.reportLines);
    emit calculated(asked);
}

void CalcActions::ComboBox1Select() {
    // Choosing a material also puts its usual board size into the fields.
    const CalcPages::Controls &c = m_pages.controls();
    // A board size typed earlier is replaced when the material has a usual board. The new text
    // reaches the state at the latest when the room button reads both fields.
    if (const auto board = calc::selectRoomMaterial(c.roomMaterial->currentText(), m_ctx.state)) {
        c.roomStripLength->setText(QLatin1String(board->length));
        c.roomStripWidth->setText(QLatin1String(board->width));
    }
}

void CalcActions::ComboBox2Select() {
    calc::selectRoomFrame(m_pages.controls().roomFrame->currentText(), m_ctx.state);
}

void CalcActions::ComboBox3Select() {
    calc::selectRoomSupportSpacing(m_pages.controls().roomSupports->currentText(), m_ctx.state);
}

void CalcActions::ComboBox4Select() {
    calc::selectRoomBattenStep(m_pages.controls().roomStep->currentText(), m_ctx.state);
}

} // namespace stavex
