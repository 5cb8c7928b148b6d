#include "calc/framemembers.h"

#include "base/errors.h"
#include "base/rounding.h"
#include "calc/materialtable.h"
#include "i18n/buylist_texts.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace stavex::calc {

namespace {

using i18n::Lang;

// No surface of a room is longer; a longer size is a typing slip.
constexpr double kMaxMemberMetres = 10000;
// More equal members than this in one run cannot be cut or bought.
constexpr double kMaxMemberCount = 10000000;

// Which frames the material and frame table keeps for the codes: the metal set
// (CD60, UD27) and the battens. Both when it clears neither.
struct KeptFrames {
    bool profiles = false;
    bool battens = false;
};

KeptFrames keptFrames(double materialCode, double frameCode) {
    MaterialQuantities probe;
    probe.cd60x3 = 1;
    probe.battens = 1;
    applyMaterialTable(materialCode, frameCode, probe);
    return {probe.cd60x3 != 0, probe.battens != 0};
}

// Collects the members of one calculation.
class MemberList {
public:
    MemberList(Lang lang, KeptFrames kept) : lang(lang), kept(kept) {}

    // A carrying row or a support: CD60 on metal, a batten on wood.
    void carrying(FrameSurface surface, MemberRole role, double count, double metres) {
        if (kept.profiles)
            add(FrameMaterial::Cd60, surface, role, count, metres);
        if (kept.battens)
            add(FrameMaterial::Batten, surface, role, count, metres);
    }
    // An edge: UD27 on metal, a batten on wood.
    void edge(FrameSurface surface, double count, double metres) {
        if (kept.profiles)
            add(FrameMaterial::Ud27, surface, MemberRole::Edge, count, metres);
        if (kept.battens)
            add(FrameMaterial::Batten, surface, MemberRole::Edge, count, metres);
    }

    FrameMembers take() {
        // Profiles first, then battens; within a material in the order added.
        std::stable_sort(members.begin(), members.end(),
                         [](const FrameMember &x, const FrameMember &y) {
                             return static_cast<int>(x.material) < static_cast<int>(y.material);
                         });
        return std::move(members);
    }

private:
    void add(FrameMaterial material, FrameSurface surface, MemberRole role, double count,
             double metres) {
        if (!(count <= kMaxMemberCount))
            throw CalcError(i18n::buyListText("tooManyMembers", lang));
        const int length = lengthInMm(metres, lang);
        const int n = static_cast<int>(count);
        if (n > 0 && length > 0)
            members.push_back({material, surface, role, length, n});
    }

    Lang lang;
    KeptFrames kept;
    FrameMembers members;
};

// Supports strictly inside a wall: 3 m apart when the spacing is exactly 3 m,
// else 1.5 m.
double supportsInside(double length, double spacing, Lang lang, const QString &spacingName) {
    return gapCount(length, spacing == 3.0 ? 3.0 : 1.5, lang, spacingName);
}

// The rows and supports of one wall surface (count walls alike) and its edges.
// The calculator counts no CD60 on a wall up to 1.5 m high, so such a wall has
// only its edges.
void addWall(MemberList &list, FrameSurface surface, int walls, double length, double height,
             double rows, double supports) {
    if (height > 1.5) {
        list.carrying(surface, MemberRole::CarryingRow, walls * rows, length);
        list.carrying(surface, MemberRole::Support, walls * supports, height);
    }
    if (height != 0) {
        list.edge(surface, 2.0 * walls, length);
        list.edge(surface, 2.0 * walls, height);
    }
}

} // namespace

bool FrameMember::operator==(const FrameMember &o) const {
    return material == o.material && surface == o.surface && role == o.role &&
           lengthMm == o.lengthMm && count == o.count;
}

const char *frameMaterialKey(FrameMaterial material) {
    switch (material) {
    case FrameMaterial::Cd60:
        return "cd60";
    case FrameMaterial::Ud27:
        return "ud27";
    case FrameMaterial::Batten:
        return "batten";
    }
    return "";
}

int lengthInMm(double metres, Lang lang) {
    if (!(metres >= 0 && metres <= kMaxMemberMetres))
        throw CalcError(
            i18n::buyListText("memberTooLong", lang).arg(QString::number(metres, 'g', 6)));
    return static_cast<int>(std::llround(metres * 1000.0));
}

FrameMembers roomMembers(const RoomInput &in) {
    const Lang lang = i18n::langOf(in.LanguageCode);
    const double a = in.RoomLength;
    const double b = in.RoomWidth;
    const double h = in.RoomHeight;
    MemberList list(lang, keptFrames(in.RoomMaterialCode, in.RoomFrameCode));
    if (a == 0 || b == 0)
        return list.take();
    // The ceiling's rows run along a, 0.5 m apart across b, whichever side is longer.
    const double n = gapCount(b, 0.5, lang, QStringLiteral("Edit10"));
    list.carrying(FrameSurface::Ceiling, MemberRole::CarryingRow, n, a);
    list.edge(FrameSurface::Ceiling, 2, a);
    list.edge(FrameSurface::Ceiling, 2, b);
    // Both wall pairs have the same rows, s apart up the height.
    const double rows = static_cast<double>(
        intPart(checkedDiv(h, in.RoomBattenStep, lang, QStringLiteral("ComboBox4"))));
    const QString spacingName = QStringLiteral("ComboBox3");
    addWall(list, FrameSurface::LongWalls, 2, a, h, rows,
            supportsInside(a, in.RoomSupportSpacing, lang, spacingName));
    addWall(list, FrameSurface::ShortWalls, 2, b, h, rows,
            supportsInside(b, in.RoomSupportSpacing, lang, spacingName));
    return list.take();
}

FrameMembers ceilingMembers(const CeilingInput &in) {
    const Lang lang = i18n::langOf(in.LanguageCode);
    const double a = in.CeilingLength;
    const double b = in.CeilingWidth;
    MemberList list(lang, keptFrames(in.CeilingMaterialCode, in.CeilingFrameCode));
    if (a == 0 || b == 0)
        return list.take();
    const double n = gapCount(b, in.CeilingBattenStep, lang, QStringLiteral("ComboBox7"));
    list.carrying(FrameSurface::Ceiling, MemberRole::CarryingRow, n, a);
    list.edge(FrameSurface::Ceiling, 2, a);
    list.edge(FrameSurface::Ceiling, 2, b);
    return list.take();
}

FrameMembers wallMembers(const WallInput &in) {
    const Lang lang = i18n::langOf(in.LanguageCode);
    const double h = in.WallHeight;
    const double l = in.WallLength;
    MemberList list(lang, keptFrames(in.WallMaterialCode, in.WallFrameCode));
    if (h == 0 || l == 0)
        return list.take();
    const double rows = static_cast<double>(
        intPart(checkedDiv(h, in.WallBattenStep, lang, QStringLiteral("ComboBox10"))));
    addWall(list, FrameSurface::Wall, 1, l, h, rows,
            supportsInside(l, in.WallSupportSpacing, lang, QStringLiteral("ComboBox11")));
    return list.take();
}

long long membersLengthMm(const FrameMembers &members, FrameMaterial material) {
    long long total = 0;
    for (const FrameMember &m : members)
        if (m.material == material)
            total += static_cast<long long>(m.lengthMm) * m.count;
    return total;
}

std::vector<int> memberLengths(const FrameMembers &members, FrameMaterial material) {
    std::vector<int> lengths;
    for (const FrameMember &m : members)
        if (m.material == material)
            lengths.insert(lengths.end(), static_cast<std::size_t>(m.count), m.lengthMm);
    std::sort(lengths.begin(), lengths.end(), std::greater<int>());
    return lengths;
}

} // namespace stavex::calc
