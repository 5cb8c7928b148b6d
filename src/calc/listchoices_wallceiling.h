#pragma once

#include <QString>

#include <optional>

namespace stavex {
struct SharedState;
}

namespace stavex::calc {

// The pure part of the option lists of the ceiling page (ComboBox5 to ComboBox7)
// and the wall page (ComboBox8 to ComboBox11). Each one first sets its code to 0
// and then to the value of the item whose Russian or English text is item; a
// text that matches no item leaves 0 (a spacing index stays as it was). The
// Russian texts the language switch writes into the material and frame lists
// ("пластик", "металлич профиль", ...) are recognised as well as the designed ones.

// A material's usual board: the texts for the board fields (length in metres,
// width in centimetres) and the values these fields store.
struct BoardSizeChoice {
    QString lengthText;
    QString widthText;
    double length = 0; // m
    double width = 0;  // m
};

// Material code of a material item: 1 plastic lining, 2 MDF panels, 3 wooden
// lining; 0 for another text.
double materialCodeOf(const QString &item);
// The usual board of a material code 1, 2, 3; nothing for another code.
std::optional<BoardSizeChoice> usualBoard(double materialCode);
// Frame code of a frame item: 1 metal profile, 2 wooden battens; 0 for another text.
double frameCodeOf(const QString &item);

// ComboBox5Select: CeilingMaterialCode; for a material, its board goes into
// CeilingStripLength/CeilingStripWidth and the shared RoomStripLength/RoomStripWidth.
// Returns the texts for Edit7 and Edit8 (nothing when no item matched).
std::optional<BoardSizeChoice> selectCeilingMaterial(const QString &item, SharedState &state);
// ComboBox6Select: CeilingFrameCode.
void selectCeilingFrame(const QString &item, SharedState &state);
// ComboBox7Select: CeilingBattenStep 0.5, 0.6, 0.7, 1.0 and CeilingBattenStepIndex 1 to 4.
void selectCeilingBattenStep(const QString &item, SharedState &state);

// ComboBox8Select: WallMaterialCode; for a material, its board goes into
// WallStripLength/WallStripWidth and RoomStripLength/RoomStripWidth. Returns the
// texts for Edit17 and Edit18.
std::optional<BoardSizeChoice> selectWallMaterial(const QString &item, SharedState &state);
// ComboBox9Select: WallFrameCode.
void selectWallFrame(const QString &item, SharedState &state);
// ComboBox10Select: WallBattenStep 0.5, 0.6, 0.7 and WallBattenStepIndex 1 to 3.
void selectWallBattenStep(const QString &item, SharedState &state);
// ComboBox11Select: WallSupportSpacing 3.0 or 1.5.
void selectWallSupportSpacing(const QString &item, SharedState &state);

} // namespace stavex::calc
