/*
 * Reduces a full set of counted quantities to those one cladding and frame use, zeroing the rest
 * in place, so q must be filled before the call.
 */
#include "calc/materialtable.h"

namespace stavex::calc {

namespace {

void clearMetalSet(MaterialQuantities &q) {
    q.cd60x3 = 0;
    q.cd60x4 = 0;
    q.ud27 = 0;
    q.hangers = 0;
    q.crabConnectors = 0;
    q.frameScrews = 0;
}

} // namespace

void applyMaterialTable(double materialCode, double frameCode, MaterialQuantities &q) {
    const bool metal = frameCode == 1.0;
    const bool battens = frameCode == 2.0;
    // A frame code of 0, as an unmatched item leaves it, returns here with q unchanged.
    if (!metal && !battens)
        return;
    if (materialCode == 1.0) {
        q.mdfBoards = 0;
        q.woodenBoards = 0;
        q.clamps = 0;
        q.nails = 0;
        if (metal)
            q.battens = 0;
        else
            clearMetalSet(q);
    } else if (materialCode == 2.0) {
        q.plasticBoards = 0;
        q.woodenBoards = 0;
        q.nails = 0;
        if (metal)
            q.battens = 0;
        else
            clearMetalSet(q);
    } else if (materialCode == 3.0) {
        // Wooden lining is never built on metal: both frames keep the battens.
        q.plasticBoards = 0;
        q.mdfBoards = 0;
        clearMetalSet(q);
        // Clamp screws and nails exclude each other here, while the clamps stay on either frame.
        if (metal)
            q.nails = 0;
        else
            q.clampScrews = 0;
    }
}

} // namespace stavex::calc
