// The four calculations fed any reals a dimension field or a list can hold
// (negative, zero, tiny, huge; never inf or NaN, which the numeric input rule
// refuses): a CalcError is a fine outcome; a crash, a
// sanitizer report or a value that is not finite in a returned slot or in a
// value left for the shared state is a fault.
#include "base/errors.h"
#include "calc/ceiling.h"
#include "calc/floor.h"
#include "calc/room.h"
#include "calc/wall.h"
#include "fuzzinput.h"

#include <initializer_list>

using stavex::fuzz::FuzzInput;
using stavex::fuzz::requireFinite;

namespace {

// Slot values go to requireFinite without a position, all under the same label, whereas checkAll
// passes an index with each value.
void checkSlots(const std::vector<stavex::calc::SlotValue> &values) {
    for (const auto &s : values)
        requireFinite(s.value, "slot value");
}

// The index is the value's place in the braces at the call, counted from zero. In the list of
// wall(), for example, index 4 is WallUd27x3Count, so a value inserted earlier in a list shifts
// the number of all that follow it.
void checkAll(std::initializer_list<double> values, const char *what) {
    int index = 0;
    for (double v : values)
        requireFinite(v, what, index++);
}

// The input is consumed in the order written here: the reals, then three flags, then the language.
// Changing that order changes what an already saved input means.
void room(FuzzInput &in) {
    stavex::calc::RoomInput r;
    // The list holds addresses, so one loop fills the fields in place. Codes and counts get
    // arbitrary reals just as lengths do, not only the values a list would offer. A field left out
    // of the list keeps the default of RoomInput and is not varied.
    for (double *v : {&r.RoomLength, &r.RoomWidth, &r.RoomHeight, &r.WindowArea, &r.DoorArea,
                      &r.RoomStripLength, &r.RoomStripWidth, &r.RoomMaterialCode, &r.RoomFrameCode,
                      &r.RoomSupportSpacing, &r.RoomBattenStep, &r.RoomCeilingStripCount,
                      &r.LongWallStripCount, &r.ShortWallStripCount})
        *v = in.finiteReal();
    r.crabConnectors = in.flag();
    r.cutting = in.flag();
    r.graphics = in.flag();
    r.LanguageCode = in.languageCode();
    // This step comes before calculateRoom on the same input. The ceiling has such a step too; the
    // wall and the floor go straight to their calculation.
    stavex::calc::roomCalculationStart(r);
    const stavex::calc::RoomResult result = stavex::calc::calculateRoom(r);
    checkSlots(result.slotValues);
    const auto &d = result.drawing;
    // Reached only when calculateRoom returned; a CalcError leaves for the catch in
    // LLVMFuzzerTestOneInput. Array members are named element by element, so a new element is
    // checked only once it is added here.
    checkAll({d.CeilingLength,        d.CeilingWidth,         d.RoomCeilingStripCount,
              d.LongWallStripCount,   d.ShortWallStripCount,  d.CeilingUd27x3Count,
              d.CeilingCd60x3Count,   d.CeilingCd60x4Count,   d.CeilingHangerCount[0],
              d.CeilingScrew9Count,   d.WallUd27x3Count,      d.WallCd60x3Count,
              d.WallCd60x4Count,      d.WallHangerCount[0],   d.WallScrew9Count[0],
              d.ShortWallCd60x4Count, d.ShortWallCd60x3Count, d.ShortWallUd27x3Count,
              d.ShortWallHangerCount, d.ShortWallScrew9Count, d.StripQuantities[0],
              d.StripQuantities[1],   d.StripQuantities[2],   d.StripQuantities[3],
              d.ClampQuantities[0],   d.ClampQuantities[1],   d.ClampQuantities[2],
              d.CeilingNailCount,     d.WallNailCount,        d.ShortWallNailCount},
             "room value left for the shared state");
    // The state is fresh for each input and dropped at the end, so nothing carries over to the
    // next one. Applying the result is run only to exercise the copying itself.
    stavex::SharedState state;
    stavex::calc::applyRoomResult(result, state);
}

void wall(FuzzInput &in) {
    stavex::calc::WallInput w;
    // The wall's input also carries measures of the room and the ceiling, and these are varied
    // independently of the wall's own.
    for (double *v :
         {&w.WallHeight, &w.WallLength, &w.WallStripLength, &w.WallStripWidth, &w.WallMaterialCode,
          &w.WallFrameCode, &w.WallSupportSpacing, &w.WallBattenStep, &w.RoomLength, &w.RoomWidth,
          &w.CeilingLength, &w.RoomStripWidth})
        *v = in.finiteReal();
    w.cutting = in.flag();
    w.graphics = in.flag();
    w.LanguageCode = in.languageCode();
    const stavex::calc::WallResult result = stavex::calc::calculateWall(w);
    checkSlots(result.slotValues);
    const auto &d = result.drawing;
    // The wall's result also holds strip and ceiling measures and nail counts named for other
    // surfaces; they are checked here before applyWallResult hands the result to the state.
    checkAll({d.RoomStripLength, d.RoomStripWidth, d.CeilingLength, d.CeilingWidth,
              d.WallUd27x3Count, d.WallCd60x3Count, d.WallCd60x4Count, d.WallHangerCount,
              d.WallScrew9Count, d.StripQuantities[0], d.StripQuantities[1], d.StripQuantities[2],
              d.StripQuantities[3], d.ClampQuantities[0], d.ClampQuantities[1],
              d.ClampQuantities[2], d.CeilingNailCount, d.WallNailCount, d.ShortWallNailCount},
             "wall value left for the shared state");
    stavex::SharedState state;
    stavex::calc::applyWallResult(result, state);
}

void ceiling(FuzzInput &in) {
    stavex::calc::CeilingInput c;
    for (double *v :
         {&c.CeilingLength, &c.CeilingWidth, &c.CeilingStripLength, &c.CeilingStripWidth,
          &c.CeilingMaterialCode, &c.CeilingFrameCode, &c.CeilingBattenStep, &c.RoomHeight})
        *v = in.finiteReal();
    c.cutting = in.flag();
    c.graphics = in.flag();
    c.LanguageCode = in.languageCode();
    // Must stay between filling the input and calculateCeiling, as in room().
    stavex::calc::ceilingCalculationStart(c);
    const stavex::calc::CeilingResult result = stavex::calc::calculateCeiling(c);
    checkSlots(result.slotValues);
    const auto &d = result.drawing;
    checkAll({d.RoomStripLength, d.RoomStripWidth, d.CeilingUd27x3Count, d.CeilingCd60x3Count,
              d.CeilingCd60x4Count, d.CeilingHangerCount[0], d.CeilingScrew9Count,
              d.StripQuantities[0], d.StripQuantities[1], d.StripQuantities[2],
              d.StripQuantities[3], d.ClampQuantities[0], d.ClampQuantities[1],
              d.ClampQuantities[2], d.CeilingNailCount, d.WallNailCount, d.ShortWallNailCount},
             "ceiling value left for the shared state");
    stavex::SharedState state;
    stavex::calc::applyCeilingResult(result, state);
}

// The floor has no slot list and no step that applies it to a shared state, so its three results
// are checked directly: index 0 is the area, 1 the mass and 2 the bags.
void floor(FuzzInput &in) {
    stavex::calc::FloorInput f;
    f.FloorLength = in.finiteReal();
    f.FloorWidth = in.finiteReal();
    f.ScreedThickness = in.finiteReal();
    f.LanguageCode = in.languageCode();
    const stavex::calc::FloorResult result = stavex::calc::calculateFloor(f);
    checkAll({result.area, result.mass, result.bags}, "floor result");
}

} // namespace

// libFuzzer calls this once, before the first input, so the application object is set up a single
// time for the whole process.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    stavex::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    try {
        // The first byte picks the calculation and the bytes after it feed the fields: a first
        // byte of 6 gives 6 % 4 = 2, the ceiling. The default branch is remainder 3, the floor.
        switch (in.byte() % 4) {
        case 0:
            room(in);
            break;
        case 1:
            wall(in);
            break;
        case 2:
            ceiling(in);
            break;
        default:
            floor(in);
            break;
        }
    } catch (const stavex::CalcError &) {
    }
    // A refused input also returns 0, so libFuzzer may keep it in the corpus if it reached new
    // code. Exceptions of other types are not caught and end the process as a crash.
    return 0;
}
