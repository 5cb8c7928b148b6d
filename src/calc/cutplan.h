#pragma once

#include "calc/framemembers.h"

#include <vector>

namespace stavex::calc {

// The cutting plan of a whole job: every frame member of every calculation in
// it is cut into pieces no longer than the longest bar on offer, and all pieces
// of a material together are cut from the bars on offer so that the fewest
// metres are bought, and among those the fewest bars. Lengths are whole
// millimetres throughout; the same job gives the same plan.

// The bars on offer for one material and the saw cut lost between two
// neighbouring pieces of a bar.
struct StockOffer {
    std::vector<int> lengthsMm; // each length once
    int kerfMm = 0;
};

// CD60 in 3 m and 4 m bars, UD27 in 3 m bars, battens in 3 m with a 3 mm saw cut.
StockOffer standardStock(FrameMaterial material);

// A rest shorter than this is not cut: it takes the missing length from the
// piece before it.
constexpr int kShortestRestMm = 300;

// The pieces of a member of lengthMm cut from bars of at most longestMm: whole
// bars and a rest, a rest under 0.30 m made 0.30 m by shortening the piece before
// (8.20 m from 4 m bars is 4.00 + 3.90 + 0.30). The fewest joints; the pieces in
// the order they lie along the member.
std::vector<int> splitMember(int lengthMm, int longestMm);

// One bar of the plan and the pieces cut from it (longest first).
struct CutBar {
    int lengthMm = 0;
    std::vector<int> piecesMm;
    bool operator==(const CutBar &o) const {
        return lengthMm == o.lengthMm && piecesMm == o.piecesMm;
    }
};

// How hard the plan is looked for.
struct CutOptions {
    // Nodes of the branch-and-bound search per material; 0 stops at the
    // heuristics.
    long long nodeBudget = 200000;
};

// The plan of a set of pieces from one offer.
struct BarPlan {
    std::vector<CutBar> bars; // longest bar first, then by their pieces
    long long boughtMm = 0;
    long long lowerBoundMm = 0; // no plan buys less
    bool provedOptimal = false; // meets the bound, or the search finished
    long long nodes = 0;        // search nodes used
};

// Cuts the pieces from the offer (a piece longer than the longest bar is first
// split as a member is). Pieces of a bar take their lengths plus one saw cut
// between each neighbouring two. No pieces, or an offer without bars, give no
// bars.
BarPlan planBars(const std::vector<int> &piecesMm, const StockOffer &offer,
                 const CutOptions &options = {});

// The lower bounds of planBars, each on its own (for the benchmarks and tests):
// the least sum of bar lengths that covers the total length, the bin-packing
// bound that counts the pieces over half a bar, and the rounded-up value of the
// linear relaxation over cutting patterns.
struct BarBounds {
    long long coverMm = 0;
    long long largePiecesMm = 0;
    long long linearMm = 0;
    long long best() const;
};
BarBounds barBounds(const std::vector<int> &piecesMm, const StockOffer &offer);

// The plan of one material over a whole job.
struct MaterialPlan {
    FrameMaterial material = FrameMaterial::Cd60;
    StockOffer offer;
    BarPlan plan;
    long long neededMm = 0; // the members' total length
    int members = 0;
    int pieces = 0;
    int joints() const { return pieces - members; }
};

// The plan of a job: one material plan for each material its members use, in
// the order CD60, UD27, battens. Each entry is the members of one calculation;
// the pieces of all entries are cut together, so an offcut of one wall serves
// another. Raises CalcError for more pieces than can be planned.
struct CutPlan {
    std::vector<MaterialPlan> materials;
    // One extension connector for each joint of CD60.
    int cd60Connectors() const;
    const MaterialPlan *find(FrameMaterial material) const;
};
CutPlan planJob(const std::vector<FrameMembers> &entries, i18n::Lang lang,
                const CutOptions &options = {});

// The count of bars of each length in a plan: pairs (length, count), longest first.
std::vector<std::pair<int, int>> barCounts(const BarPlan &plan);

} // namespace stavex::calc
