/*
 * Copies plain values between the shared state and a calculation: readCalcOptions fills the
 * options before it runs, and applyBoardAndNailResults puts its board, clamp and nail counts back
 * afterwards.
 */
#include "calc/calcresult.h"

namespace stavex::calc {

void readCalcOptions(CalcOptions &options, const SharedState &state, bool cutting, bool graphics,
                     const QString &dateText, const QString &timeText) {
    options.cutting = cutting;
    options.graphics = graphics;
    options.LanguageCode = state.LanguageCode;
    options.dateText = dateText;
    options.timeText = timeText;
}

void applyBoardAndNailResults(const BoardAndNailResults &results, SharedState &state) {
    state.StripQuantities = results.StripQuantities;
    // Only the leading elements are written; whatever the shared array holds beyond them stays as
    // it was.
    for (std::size_t i = 0; i < results.ClampQuantities.size(); ++i)
        state.ClampQuantities[i] = results.ClampQuantities[i];
    state.CeilingNailCount = results.CeilingNailCount;
    state.WallNailCount = results.WallNailCount;
    state.ShortWallNailCount = results.ShortWallNailCount;
    if (results.DrawingMode)
        state.DrawingMode = *results.DrawingMode;
}

} // namespace stavex::calc
