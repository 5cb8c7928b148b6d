/*
 * Turns the text picked in an option list of the ceiling or wall page into the codes, spacings and
 * board sizes held in SharedState. The material and frame lists of both pages are matched through
 * isAnyItem, which looks only in the ceiling texts, so a wall item must be worded as on the
 * ceiling page to be recognised. The spacing lists go through selectStep with a table and the text
 * function of their own page. A matched material also replaces the shared RoomStripLength and
 * RoomStripWidth, whichever page it was picked on.
 */
#include "calc/listchoices_wallceiling.h"

#include "base/numericinput.h"
#include "base/sharedstate.h"
#include "i18n/ceiling_texts.h"
#include "i18n/wall_texts.h"

namespace stavex::calc {

namespace {

using i18n::Lang;
using i18n::TextFn;

// Both wordings are tried, so the current language is not needed; the comparison is exact, and
// case and blanks count.
bool isItem(const QString &item, TextFn text, const char *key) {
    return item == text(key, Lang::Ru) || item == text(key, Lang::Eng);
}

bool isAnyItem(const QString &item, std::initializer_list<const char *> keys) {
    for (const char *key : keys) {
        if (isItem(item, i18n::ceilingText, key))
            return true;
    }
    return false;
}

// A spacing list: the value and index of the matching item.
struct StepItem {
    const char *key;
    double step;
    double index;
};

// N is deduced from the table, so a row can be added to a list without a count to keep in step.
template <std::size_t N>
void selectStep(const QString &item, TextFn text, const StepItem (&items)[N], double &step,
                double &index) {
    step = 0;
    // The loop runs on after a match, so of two items with the same wording the later would win.
    for (const StepItem &s : items) {
        if (isItem(item, text, s.key)) {
            step = s.step;
            index = s.index;
        }
    }
}

// Material code 0 when the item matched none; a material's usual board goes into
// the page's board size and the shared one that the plan and the drawing read.
std::optional<BoardSizeChoice> selectMaterial(const QString &item, double &code,
                                              double &stripLength, double &stripWidth,
                                              SharedState &state) {
    // The code is stored even when it is 0, but the four sizes change only on a match; after an
    // unmatched text they still hold the previous board.
    code = materialCodeOf(item);
    const std::optional<BoardSizeChoice> board = usualBoard(code);
    if (board) {
        stripLength = board->length;
        stripWidth = board->width;
        state.RoomStripLength = board->length;
        state.RoomStripWidth = board->width;
    }
    return board;
}

} // namespace

double materialCodeOf(const QString &item) {
    if (isAnyItem(item, {"item.plastic", "itemSet.plastic"}))
        return 1;
    if (isAnyItem(item, {"item.mdf", "itemSet.mdf"}))
        return 2;
    if (isAnyItem(item, {"item.wooden", "itemSet.wooden"}))
        return 3;
    return 0;
}

// The stored numbers are derived from the very texts the fields receive, so the two cannot drift
// apart. The width text is in centimetres and its value in metres: 14.7 stands for 0.147.
std::optional<BoardSizeChoice> usualBoard(double materialCode) {
    QString lengthText;
    QString widthText;
    if (materialCode == 1) {
        lengthText = QStringLiteral("5.95");
        widthText = QStringLiteral("10");
    } else if (materialCode == 2) {
        lengthText = QStringLiteral("2.6");
        widthText = QStringLiteral("14.7");
    } else if (materialCode == 3) {
        lengthText = QStringLiteral("2.5");
        widthText = QStringLiteral("8.6");
    } else {
        return std::nullopt;
    }
    // The values the board fields store for these texts.
    return BoardSizeChoice{lengthText, widthText, dimensionValue(lengthText, false).value_or(0),
                           dimensionValue(widthText, true).value_or(0)};
}

double frameCodeOf(const QString &item) {
    if (isAnyItem(item, {"item.metal", "itemSet.metal", "itemSet.metal2"}))
        return 1;
    if (isAnyItem(item, {"item.battens", "itemSet.battens"}))
        return 2;
    return 0;
}

std::optional<BoardSizeChoice> selectCeilingMaterial(const QString &item, SharedState &state) {
    return selectMaterial(item, state.CeilingMaterialCode, state.CeilingStripLength,
                          state.CeilingStripWidth, state);
}

void selectCeilingFrame(const QString &item, SharedState &state) {
    state.CeilingFrameCode = frameCodeOf(item);
}

void selectCeilingBattenStep(const QString &item, SharedState &state) {
    // The index is the item's position counted from 1; position 4 exists only in this table, not
    // in the wall one.
    static const StepItem items[] = {{"item.step05", 0.5, 1},
                                     {"item.step06", 0.6, 2},
                                     {"item.step07", 0.7, 3},
                                     {"item.step10", 1.0, 4}};
    selectStep(item, i18n::ceilingText, items, state.CeilingBattenStep,
               state.CeilingBattenStepIndex);
}

std::optional<BoardSizeChoice> selectWallMaterial(const QString &item, SharedState &state) {
    return selectMaterial(item, state.WallMaterialCode, state.WallStripLength, state.WallStripWidth,
                          state);
}

void selectWallFrame(const QString &item, SharedState &state) {
    state.WallFrameCode = frameCodeOf(item);
}

void selectWallBattenStep(const QString &item, SharedState &state) {
    static const StepItem items[] = {
        {"item.step05", 0.5, 1}, {"item.step06", 0.6, 2}, {"item.step07", 0.7, 3}};
    selectStep(item, i18n::wallText, items, state.WallBattenStep, state.WallBattenStepIndex);
}

void selectWallSupportSpacing(const QString &item, SharedState &state) {
    // The supports have no index: a dummy keeps the shared step rule.
    double unusedIndex = 0;
    static const StepItem items[] = {{"item.support3", 3.0, 1}, {"item.support15", 1.5, 2}};
    selectStep(item, i18n::wallText, items, state.WallSupportSpacing, unusedIndex);
}

} // namespace stavex::calc
