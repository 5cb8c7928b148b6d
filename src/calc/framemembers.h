#pragma once

#include "calc/ceiling.h"
#include "calc/room.h"
#include "calc/wall.h"

#include <vector>

namespace stavex::calc {

// The frame of a finished calculation as the pieces of profile or batten it is
// built from: each member is one straight run (a carrying row, a support, an
// edge) with its length in whole millimetres. The members follow the counting
// rules of the calculator they come from, so that their lengths add up to the
// CD60, UD27 and batten counts it reports.

enum class FrameMaterial { Cd60, Ud27, Batten };
constexpr int kFrameMaterialCount = 3;

// "cd60", "ud27", "batten": the names the buy list's files use.
const char *frameMaterialKey(FrameMaterial material);

enum class FrameSurface { Ceiling, LongWalls, ShortWalls, Wall };
enum class MemberRole {
    CarryingRow, // a CD60 row of the ceiling, or a horizontal row of a wall
    Support,     // a vertical support inside a wall
    Edge,        // the UD27 run along one edge of a surface
};

struct FrameMember {
    FrameMaterial material = FrameMaterial::Cd60;
    FrameSurface surface = FrameSurface::Ceiling;
    MemberRole role = MemberRole::CarryingRow;
    int lengthMm = 0;
    int count = 0; // equal members
    bool operator==(const FrameMember &o) const;
};

using FrameMembers = std::vector<FrameMember>;

// A length in metres as whole millimetres (to the nearest one). Raises CalcError
// for a length that is negative, not finite or beyond 10 km.
int lengthInMm(double metres, i18n::Lang lang);

// The members of the room calculation: the ceiling's rows (0.5 m apart across b,
// each a long), its four edges, and on each of the four walls the rows
// (Int(h / s)), the supports inside (by the support spacing, each h long, only
// where the calculator counts wall CD60, h > 1.5 m) and the four edges (where
// h is not 0). Profiles where the material and frame table keeps profiles,
// battens where it keeps battens, both where it clears neither. Nothing when a or
// b is 0. Raises CalcError where the calculation stops for a zero spacing.
FrameMembers roomMembers(const RoomInput &input);

// The ceiling's rows (s apart across b, each a long) and its four edges.
FrameMembers ceilingMembers(const CeilingInput &input);

// One wall's rows (Int(h / s), each l long), its supports (h > 1.5 m) and its
// four edges.
FrameMembers wallMembers(const WallInput &input);

// The sum of the members' lengths of one material, in millimetres.
long long membersLengthMm(const FrameMembers &members, FrameMaterial material);

// The members' lengths of one material, each repeated by its count (longest
// first).
std::vector<int> memberLengths(const FrameMembers &members, FrameMaterial material);

} // namespace stavex::calc
