/*
 * Translates the text picked in a room list into the codes and numbers kept in SharedState. Each
 * function first sets its main field to 0 and then compares the text with the Russian and English
 * variants, so an unknown text leaves 0 there. The functions do not depend on each other and can
 * be called in any order.
 */
#include "calc/listchoices_room.h"

#include "base/sharedstate.h"

#include <initializer_list>
#include <tuple>

namespace stavex::calc {

namespace {

// The comparison is exact, including case and blanks, so a changed list text must be changed here
// too. fromUtf8 is needed for the Cyrillic variants.
bool matches(const QString &text, std::initializer_list<const char *> variants) {
    for (const char *v : variants) {
        if (text == QString::fromUtf8(v))
            return true;
    }
    return false;
}

} // namespace

std::optional<RoomBoardTexts> selectRoomMaterial(const QString &item, SharedState &state) {
    struct Choice {
        std::initializer_list<const char *> texts;
        double code;
        RoomBoardTexts board;
    };
    const Choice choices[] = {
        {{"Пластик", "plastic", "пластик"}, 1, {"5.95", "10"}},
        {{"Панели мдф", "mdf panels", "панели мдф"}, 2, {"2.6", "14.7"}},
        {{"Деревянная вагонка", "wood wall paneling", "дерев вагонка"}, 3, {"2.5", "8.6"}},
    };
    // An unknown text ends with code 0 and no board texts, so the caller can tell that nothing was
    // chosen.
    state.RoomMaterialCode = 0;
    std::optional<RoomBoardTexts> board;
    for (const Choice &c : choices) {
        if (matches(item, c.texts)) {
            state.RoomMaterialCode = c.code;
            board = c.board;
        }
    }
    return board;
}

void selectRoomFrame(const QString &item, SharedState &state) {
    state.RoomFrameCode = 0;
    if (matches(item, {"Металлический профиль", "metal profile", "металл профиль"}))
        state.RoomFrameCode = 1;
    if (matches(item, {"Деревянные рейки", "laths", "дерев рейки"}))
        state.RoomFrameCode = 2;
}

void selectRoomSupportSpacing(const QString &item, SharedState &state) {
    state.RoomSupportSpacing = 0;
    if (matches(item, {"3м", "3m"}))
        state.RoomSupportSpacing = 3.0;
    if (matches(item, {"1.5м", "1.5m"}))
        state.RoomSupportSpacing = 1.5;
}

void selectRoomBattenStep(const QString &item, SharedState &state) {
    state.RoomBattenStep = 0;
    const std::tuple<const char *, const char *, double, double> steps[] = {
        {"0.5м", "0.5m", 0.5, 1}, {"0.6м", "0.6m", 0.6, 2}, {"0.7м", "0.7m", 0.7, 3}};
    // One match sets both the step and its index, which must stay in line: "0.6m" gives 0.6 and 2.
    for (const auto &[ru, en, step, index] : steps) {
        if (matches(item, {ru, en})) {
            state.RoomBattenStep = step;
            state.RoomBattenStepIndex = index;
        }
    }
}

} // namespace stavex::calc
