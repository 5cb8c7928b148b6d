#pragma once

#include <QString>

#include <optional>

namespace stavex {
struct SharedState;
}

namespace stavex::calc {

// The option lists of the room page (ComboBox1 to ComboBox4). Each one first
// sets its value to 0 and then to that of the item whose text is item, in the
// designed Russian, the English or the short Russian wording the language
// switch writes; a text that matches no item leaves 0.

// A room material's usual board as the board fields show it.
struct RoomBoardTexts {
    const char *length; // m
    const char *width;  // cm
};

// RoomMaterialCode 1 plastic, 2 MDF panels, 3 wooden lining; returns the
// material's usual board for the fields (nothing when no item matched).
std::optional<RoomBoardTexts> selectRoomMaterial(const QString &item, SharedState &state);
// RoomFrameCode 1 metal profile, 2 laths.
void selectRoomFrame(const QString &item, SharedState &state);
// RoomSupportSpacing 3.0 or 1.5.
void selectRoomSupportSpacing(const QString &item, SharedState &state);
// RoomBattenStep 0.5, 0.6, 0.7 and RoomBattenStepIndex 1 to 3 (the index stays
// as it was when no item matched).
void selectRoomBattenStep(const QString &item, SharedState &state);

} // namespace stavex::calc
