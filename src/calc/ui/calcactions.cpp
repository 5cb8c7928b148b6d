#include "calc/ui/calcactions.h"

#include "app/form1.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/numericinput.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/listchoices_wallceiling.h"
#include "calc/room.h"
#include "calc/ui/calcpages.h"
#include "calc/wall.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "i18n/main_texts.h"
#include "results/reportfile.h"
#include "results/slotfile.h"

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

bool matches(const QString &text, std::initializer_list<const char *> variants) {
    for (const char *v : variants) {
        if (text == QString::fromUtf8(v))
            return true;
    }
    return false;
}

} // namespace

CalcActions::CalcActions(AppContext &ctx, CalcPages &pages, QWidget *mainWindow)
    : QObject(mainWindow), m_ctx(ctx), m_pages(pages), m_main(mainWindow) {
    const auto guarded = [this](void (CalcActions::*handler)()) {
        return [this, handler] { runGuarded(m_main, [&] { (this->*handler)(); }); };
    };
    QObject::connect(m_pages.roomButton(), &QPushButton::clicked, this,
                     guarded(&CalcActions::AdvGlowButton5Click));
    QObject::connect(m_pages.floorButton(), &QPushButton::clicked, this,
                     guarded(&CalcActions::AdvGlowButton1Click));
    QObject::connect(m_pages.wallButton(), &QPushButton::clicked, this,
                     guarded(&CalcActions::AdvGlowButton8Click));
    QObject::connect(m_pages.ceilingButton(), &QPushButton::clicked, this,
                     guarded(&CalcActions::AdvGlowButton6Click));
    const std::pair<const char *, void (CalcActions::*)()> lists[] = {
        {"ComboBox1", &CalcActions::ComboBox1Select},
        {"ComboBox2", &CalcActions::ComboBox2Select},
        {"ComboBox3", &CalcActions::ComboBox3Select},
        {"ComboBox4", &CalcActions::ComboBox4Select},
        {"ComboBox5", &CalcActions::ComboBox5Select},
        {"ComboBox6", &CalcActions::ComboBox6Select},
        {"ComboBox7", &CalcActions::ComboBox7Select},
        {"ComboBox8", &CalcActions::ComboBox8Select},
        {"ComboBox9", &CalcActions::ComboBox9Select},
        {"ComboBox10", &CalcActions::ComboBox10Select},
        {"ComboBox11", &CalcActions::ComboBox11Select},
    };
    for (const auto &[name, handler] : lists) {
        auto *list = m_main->findChild<QComboBox *>(QLatin1String(name));
        connect(list, QOverload<int>::of(&QComboBox::activated), this, guarded(handler));
    }
}

QString CalcActions::currentText(const char *list) const {
    auto *box = m_main->findChild<QComboBox *>(QLatin1String(list));
    return box ? box->currentText() : QString();
}

void CalcActions::readField(const char *name, double SharedState::*target, bool centimetres) {
    auto *edit = m_main->findChild<QLineEdit *>(QLatin1String(name));
    const QString text = edit->text();
    const std::optional<double> value = dimensionValue(text, centimetres);
    if (!value)
        throw UserError(i18n::mainText("msg.notNumber", langOf(m_ctx)).arg(text));
    m_ctx.state.*target = *value;
}

void CalcActions::writeResults(const std::vector<SlotValue> &values, const QStringList &report) {
    const i18n::Lang lang = langOf(m_ctx);
    auto *memo2 = m_ctx.form1->memo2();
    memo2->clear();
    ResultSlotFile(m_ctx.path(QLatin1String(kLastResultFileName)), lang).writeSlots(values);
    const QString reportPath = m_ctx.path(QLatin1String(kReportFileName));
    writeReportFile(reportPath, report, lang);
    memo2->setPlainText(readReportFile(reportPath, lang).join(QLatin1Char('\n')));
}

void CalcActions::AdvGlowButton5Click() {
    SharedState &s = m_ctx.state;
    const i18n::Lang lang = langOf(m_ctx);
    s.CeilingNailCount = 0;
    s.WallNailCount = 0;
    s.ShortWallNailCount = 0;
    readField("Edit5", &SharedState::RoomStripLength, false);
    readField("Edit6", &SharedState::RoomStripWidth, true);

    const bool crab = m_pages.crabBox()->isChecked();
    const bool cutting = m_ctx.form1->cuttingBox()->isChecked();
    const bool graphics = m_ctx.form1->drawingBox()->isChecked();
    const auto input = [&] {
        return calc::makeRoomInput(s, crab, cutting, graphics, dateText(), timeText());
    };

    // The plan's fixed sketch and dimension labels come first, so they are there
    // even when the calculation stops on a zero divisor.
    const calc::RoomStart start = calc::roomCalculationStart(input());
    if (m_ctx.form3) {
        if (start.plan.dimensions)
            m_ctx.form3->setDimensionLabels(*start.plan.dimensions);
        m_ctx.form3->drawSketch(start.plan.sketch);
    }
    m_ctx.form1->click();
    ClearLastResult(m_ctx.workFolder, lang);
    if (start.lengthBelowWidthMessage)
        showInfo(m_main, *start.lengthBelowWidthMessage);

    readField("Edit11", &SharedState::RoomHeight, false);
    readField("Edit10", &SharedState::RoomWidth, false);
    const calc::RoomResult result = calc::calculateRoom(input());
    calc::applyRoomResult(result, s);
    if (m_ctx.form3)
        m_ctx.form3->applyPlan(result.plan);
    if (result.showDrawing)
        showDrawing(QSize(int(result.drawingClientWidth), int(result.drawingClientHeight)));

    writeResults(result.slotValues, result.report);
}

QString CalcActions::dateText() const {
    return reportDateText(QDate::currentDate());
}

QString CalcActions::timeText() const {
    return reportTimeText(QTime::currentTime());
}

void CalcActions::setFieldText(const char *name, const QString &text) {
    m_main->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}

void CalcActions::showDrawing(const std::optional<QSize> &clientSize) {
    if (!m_ctx.form4)
        return;
    const QRect main = m_main->geometry();
    m_ctx.form4->recreateAndShow(QPoint(main.left() + 408, main.top() - 40), clientSize);
}

void CalcActions::AdvGlowButton8Click() {
    SharedState &s = m_ctx.state;
    m_ctx.form1->click();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    const calc::WallResult result = calc::calculateWall(
        calc::makeWallInput(s, m_ctx.form1->cuttingBox()->isChecked(),
                            m_ctx.form1->drawingBox()->isChecked(), dateText(), timeText()));
    calc::applyWallResult(result, s);
    if (m_ctx.form3)
        m_ctx.form3->applyPlan(result.plan);
    if (result.showDrawing)
        showDrawing(std::nullopt); // the wall drawing sizes its own window
    writeResults(result.slotValues, result.report);
}

void CalcActions::AdvGlowButton6Click() {
    SharedState &s = m_ctx.state;
    s.CeilingNailCount = 0;
    s.WallNailCount = 0;
    s.ShortWallNailCount = 0;
    readField("Edit1", &SharedState::CeilingLength, false);
    readField("Edit2", &SharedState::CeilingWidth, false);
    const calc::CeilingInput input =
        calc::makeCeilingInput(s, m_ctx.form1->cuttingBox()->isChecked(),
                               m_ctx.form1->drawingBox()->isChecked(), dateText(), timeText());
    m_ctx.form1->click();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    const calc::CeilingStart start = calc::ceilingCalculationStart(input);
    if (m_ctx.form3) {
        if (start.plan.dimensions)
            m_ctx.form3->setDimensionLabels(*start.plan.dimensions);
        m_ctx.form3->drawSketch(start.plan.sketch);
    }
    if (start.lengthBelowWidthMessage)
        showInfo(m_main, *start.lengthBelowWidthMessage);
    const calc::CeilingResult result = calc::calculateCeiling(input);
    calc::applyCeilingResult(result, s);
    if (m_ctx.form3)
        m_ctx.form3->applyPlan(result.plan);
    if (result.showDrawing)
        showDrawing(QSize(int(result.drawingClientWidth), int(result.drawingClientHeight)));
    writeResults(result.slotValues, result.report);
}

void CalcActions::ComboBox5Select() {
    if (const auto board = calc::selectCeilingMaterial(currentText("ComboBox5"), m_ctx.state)) {
        setFieldText("Edit7", board->lengthText);
        setFieldText("Edit8", board->widthText);
    }
}

void CalcActions::ComboBox6Select() {
    calc::selectCeilingFrame(currentText("ComboBox6"), m_ctx.state);
}

void CalcActions::ComboBox7Select() {
    calc::selectCeilingBattenStep(currentText("ComboBox7"), m_ctx.state);
}

void CalcActions::ComboBox8Select() {
    if (const auto board = calc::selectWallMaterial(currentText("ComboBox8"), m_ctx.state)) {
        setFieldText("Edit17", board->lengthText);
        setFieldText("Edit18", board->widthText);
    }
}

void CalcActions::ComboBox9Select() {
    calc::selectWallFrame(currentText("ComboBox9"), m_ctx.state);
}

void CalcActions::ComboBox10Select() {
    calc::selectWallBattenStep(currentText("ComboBox10"), m_ctx.state);
}

void CalcActions::ComboBox11Select() {
    calc::selectWallSupportSpacing(currentText("ComboBox11"), m_ctx.state);
}

void CalcActions::AdvGlowButton1Click() {
    m_ctx.form1->click();
    ClearLastResult(m_ctx.workFolder, langOf(m_ctx));
    const calc::FloorResult result = calc::calculateFloor(calc::makeFloorInput(m_ctx.state));
    writeResults({{calc::FloorResult::kBagSlot, result.bags}}, result.reportLines);
}

void CalcActions::ComboBox1Select() {
    // Choosing a material also puts its usual board size into the fields.
    SharedState &s = m_ctx.state;
    const QString text = currentText("ComboBox1");
    s.RoomMaterialCode = 0;
    struct Choice {
        std::initializer_list<const char *> texts;
        double code;
        const char *length;
        const char *width;
    };
    const Choice choices[] = {
        {{"Пластик", "plastic", "пластик"}, 1, "5.95", "10"},
        {{"Панели мдф", "mdf panels", "панели мдф"}, 2, "2.6", "14.7"},
        {{"Деревянная вагонка", "wood wall paneling", "дерев вагонка"}, 3, "2.5", "8.6"},
    };
    for (const Choice &c : choices) {
        if (matches(text, c.texts)) {
            s.RoomMaterialCode = c.code;
            m_main->findChild<QLineEdit *>(QStringLiteral("Edit5"))
                ->setText(QLatin1String(c.length));
            m_main->findChild<QLineEdit *>(QStringLiteral("Edit6"))
                ->setText(QLatin1String(c.width));
        }
    }
}

void CalcActions::ComboBox2Select() {
    const QString text = currentText("ComboBox2");
    SharedState &s = m_ctx.state;
    s.RoomFrameCode = 0;
    if (matches(text, {"Металлический профиль", "metal profile", "металл профиль"}))
        s.RoomFrameCode = 1;
    if (matches(text, {"Деревянные рейки", "laths", "дерев рейки"}))
        s.RoomFrameCode = 2;
}

void CalcActions::ComboBox3Select() {
    const QString text = currentText("ComboBox3");
    SharedState &s = m_ctx.state;
    s.RoomSupportSpacing = 0;
    if (matches(text, {"3м", "3m"}))
        s.RoomSupportSpacing = 3.0;
    if (matches(text, {"1.5м", "1.5m"}))
        s.RoomSupportSpacing = 1.5;
}

void CalcActions::ComboBox4Select() {
    const QString text = currentText("ComboBox4");
    SharedState &s = m_ctx.state;
    s.RoomBattenStep = 0;
    const std::tuple<const char *, const char *, double, double> steps[] = {
        {"0.5м", "0.5m", 0.5, 1}, {"0.6м", "0.6m", 0.6, 2}, {"0.7м", "0.7m", 0.7, 3}};
    for (const auto &[ru, en, step, index] : steps) {
        if (matches(text, {ru, en})) {
            s.RoomBattenStep = step;
            s.RoomBattenStepIndex = index;
        }
    }
}

} // namespace stavex
