#pragma once

#include "base/sharedstate.h"
#include "drawing/roomdrawing.h"

#include <QImage>

namespace stavex::drawing {

// The ceiling drawing (DrawingMode 2) on image1: joints, battens by
// CeilingBattenStepIndex, splices, dimensions, board-width label, quantity column,
// the orientation hint and then newsPanel (the last three only for a ceiling of
// non-zero size). Writes back StripQuantities[0] rounded to hundredths. On a
// panel too narrow for the hint to pass under the column, it starts under it.
// A zero CeilingStripWidth or CeilingStripLength throws CalcError before drawing.
DrawnTexts drawCeiling(SharedState &state, QImage &image1, const NewsPanelHook &newsPanel = {});

// The single-wall drawing (DrawingMode 3) on image1: joints, splices, supports with
// their fixing marks, battens by WallBattenStepIndex, dimensions, quantity column,
// the splice note and then newsPanel (the last four only for a wall of non-zero
// size). Writes back StripQuantities[0] rounded to hundredths. The splice note
// starts under the column where it would run into it.
// A zero WallStripWidth or WallStripLength throws CalcError before drawing.
DrawnTexts drawWall(SharedState &state, QImage &image1, const NewsPanelHook &newsPanel = {});

} // namespace stavex::drawing
