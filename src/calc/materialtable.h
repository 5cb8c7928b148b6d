#pragma once

namespace stavex::calc {

// The quantities of one cladding calculation that the material and frame table
// keeps or clears (shared by the room, wall and ceiling calculations).
struct MaterialQuantities {
    double cd60x3 = 0;         // CD60 3 m, slot 1
    double cd60x4 = 0;         // CD60 4 m, slot 2
    double ud27 = 0;           // UD27 3 m, slot 3
    double plasticBoards = 0;  // StripQuantities[0], slot 4
    double mdfBoards = 0;      // StripQuantities[1], slot 5
    double woodenBoards = 0;   // StripQuantities[2], slot 6
    double battens = 0;        // StripQuantities[3], slot 7
    double crabConnectors = 0; // slot 8
    double hangers = 0;        // slot 9
    double frameScrews = 0;    // slot 10
    double dowelScrews = 0;    // slot 11, always kept
    double clampScrews = 0;    // K0 = ClampQuantities[0], slot 12
    double clamps = 0;         // K1 = ClampQuantities[1], slot 13
    double nails = 0;          // K2 = ClampQuantities[2], slot 14
};

// Keeps the quantities that belong to the material code (1 plastic, 2 MDF,
// 3 wooden lining) on the frame code (1 metal profile, 2 wooden battens) and sets
// the others to 0. The metal set is CD60 3 m, CD60 4 m, UD27, hangers, crab
// connectors and frame screws. A pair of codes outside these six combinations
// clears nothing. Wooden lining on metal is counted on battens.
void applyMaterialTable(double materialCode, double frameCode, MaterialQuantities &q);

} // namespace stavex::calc
