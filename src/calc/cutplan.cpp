#include "calc/cutplan.h"

#include "base/errors.h"
#include "i18n/buylist_texts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace stavex::calc {

namespace {

// More pieces of one material than this are not planned.
constexpr long long kMaxPieces = 2000000;
// The search looks for the best plan only up to this many pieces; above, the
// heuristics' plan stands with its bound.
constexpr long long kMaxSearchPieces = 3000;
// Completions of one bar tried at a node of the search; more make the search
// incomplete (it then proves nothing by finishing).
constexpr std::size_t kMaxCompletions = 400;
// Steps spent looking for the completions of one node.
constexpr long long kMaxCompletionSteps = 100000;

constexpr long long kInfinity = std::numeric_limits<long long>::max() / 4;

// The pieces and the bars in the search's terms: each piece takes its length
// plus one saw cut and each bar holds its length plus one saw cut, so that the
// saw cut between neighbours is counted and the last piece needs none.
struct Problem {
    std::vector<int> size;   // distinct pieces with their saw cut, longest first
    std::vector<int> length; // the same pieces' own lengths
    std::vector<int> demand; // how many of each
    std::vector<int> cap;    // bars with their saw cut, shortest first
    std::vector<int> cost;   // the same bars' own lengths
    long long mass = 0;      // sum of the pieces with their saw cuts
    long long pieces = 0;
};

Problem problemOf(const std::vector<int> &piecesMm, const StockOffer &offer) {
    Problem p;
    const int longest = offer.lengthsMm.empty()
                            ? 0
                            : *std::max_element(offer.lengthsMm.begin(), offer.lengthsMm.end());
    std::map<int, int, std::greater<int>> counts;
    for (int w : piecesMm) {
        if (w <= 0)
            continue;
        // A piece longer than any bar is cut as a member would be.
        for (int piece : splitMember(w, longest))
            ++counts[piece];
    }
    for (const auto &[w, n] : counts) {
        p.length.push_back(w);
        p.size.push_back(w + offer.kerfMm);
        p.demand.push_back(n);
        p.mass += static_cast<long long>(w + offer.kerfMm) * n;
        p.pieces += n;
    }
    std::vector<int> bars = offer.lengthsMm;
    std::sort(bars.begin(), bars.end());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    for (int c : bars) {
        p.cost.push_back(c);
        p.cap.push_back(c + offer.kerfMm);
    }
    return p;
}

// The least sum of prices of units (any number of each) whose sizes add up to
// at least need.
long long leastCover(long long need, const std::vector<int> &unit, const std::vector<int> &price,
                     std::size_t types) {
    if (need <= 0)
        return 0;
    if (types == 0)
        return kInfinity;
    const std::size_t t = types - 1;
    const long long most = (need + unit[t] - 1) / unit[t];
    if (types == 1)
        return most * price[t];
    if (most > 200000) {
        // Too many to try each count: the cheapest price per size, which is at or
        // below the least cover (it serves only as a bound).
        long double ratio = static_cast<long double>(price[0]) / unit[0];
        for (std::size_t i = 1; i < types; ++i)
            ratio = std::min(ratio, static_cast<long double>(price[i]) / unit[i]);
        return static_cast<long long>(std::floor(ratio * need));
    }
    long long best = kInfinity;
    for (long long x = most; x >= 0; --x) {
        const long long rest = leastCover(need - x * unit[t], unit, price, t);
        if (rest < kInfinity)
            best = std::min(best, x * price[t] + rest);
    }
    return best;
}

long long coverBound(long long mass, const Problem &p) {
    return leastCover(mass, p.cap, p.cost, p.cap.size());
}

// The least sum of bar lengths at or above value.
long long roundUpToBars(long long value, const Problem &p) {
    return leastCover(value, p.cost, p.cost, p.cost.size());
}

// The cheapest bar that holds a piece of size s (index), or -1.
int cheapestFitting(int s, const Problem &p) {
    for (std::size_t t = 0; t < p.cap.size(); ++t)
        if (p.cap[t] >= s)
            return static_cast<int>(t);
    return -1;
}

// Pieces over half the longest bar each need a bar of their own; a bar with a
// piece over (bar - K) takes no piece of K or more; the pieces from K to half a
// bar fill what the bars of the pieces over half leave free, and bars of their
// own beyond that. The bars of the pieces over half may be any bar that holds
// them: every choice is tried (one or two lengths on offer).
long long largePiecesBound(const Problem &p) {
    if (p.size.empty() || p.cap.size() > 2)
        return 0;
    const int capMax = p.cap.back();
    std::vector<int> thresholds{0};
    for (int s : p.size)
        if (2 * s <= capMax)
            thresholds.push_back(s);
    long long best = 0;
    for (int k : thresholds) {
        long long base = 0;
        long long free = 0;
        long long small = 0;
        long long upgradable = 0;
        for (std::size_t i = 0; i < p.size.size(); ++i) {
            const int s = p.size[i];
            const long long d = p.demand[i];
            const int t = cheapestFitting(s, p);
            if (s > capMax - k) {
                base += d * p.cost[t];
            } else if (2 * s > capMax) {
                base += d * p.cost[t];
                free += d * (p.cap[t] - s);
                if (t + 1 < static_cast<int>(p.cap.size()))
                    upgradable += d;
            } else if (s >= k) {
                small += d * s;
            }
        }
        if (upgradable > 2000)
            continue;
        long long least = kInfinity;
        const long long extraCost = p.cap.size() == 2 ? p.cost[1] - p.cost[0] : 0;
        const long long extraCap = p.cap.size() == 2 ? p.cap[1] - p.cap[0] : 0;
        for (long long u = 0; u <= upgradable; ++u)
            least =
                std::min(least, base + u * extraCost + coverBound(small - free - u * extraCap, p));
        best = std::max(best, least);
    }
    return best;
}

// A cutting pattern: which bar, how many of each piece.
struct Pattern {
    int type = 0;
    std::vector<int> count;
};

// The most value a bar of capacity cap holds, each piece i worth value[i], at
// most demand[i] of it, with the pieces that give it. Depth-first, best value
// per millimetre first, cut off by the fractional bound; after kKnapsackSteps
// nodes it stops with the best found, and bound() is then the fractional bound,
// at or above the most value.
constexpr long long kKnapsackSteps = 200000;

class Knapsack {
public:
    Knapsack(const Problem &p, const std::vector<double> &value, int cap)
        : p(p), value(value), cap(cap) {
        for (std::size_t i = 0; i < p.size.size(); ++i)
            if (value[i] > 0 && p.size[i] <= cap && p.demand[i] > 0)
                order.push_back(static_cast<int>(i));
        std::sort(order.begin(), order.end(), [&](int x, int y) {
            const double dx = value[x] / p.size[x];
            const double dy = value[y] / p.size[y];
            return dx != dy ? dx > dy : x < y;
        });
        current.assign(p.size.size(), 0);
        best.assign(p.size.size(), 0);
    }

    double solve() {
        rootBound = fractional(0, cap);
        search(0, cap, 0.0);
        return bestValue;
    }
    // The most value for certain: the best found when the search finished,
    // else the fractional bound.
    double bound() const { return steps > kKnapsackSteps ? rootBound : bestValue; }
    const std::vector<int> &counts() const { return best; }

private:
    // Whole pieces in order from at while they fit, then a part of the next.
    double fractional(std::size_t at, int room) const {
        double total = 0;
        for (; at < order.size(); ++at) {
            const int i = order[at];
            const int whole = std::min(p.demand[i], room / p.size[i]);
            total += whole * value[i];
            room -= whole * p.size[i];
            if (whole < p.demand[i]) {
                total += value[i] * room / p.size[i];
                break;
            }
        }
        return total;
    }

    void search(std::size_t at, int room, double gained) {
        if (++steps > kKnapsackSteps)
            return;
        if (gained > bestValue + 1e-12) {
            bestValue = gained;
            best = current;
        }
        if (at == order.size() || gained + fractional(at, room) <= bestValue + 1e-12)
            return;
        const int i = order[at];
        const int most = std::min(p.demand[i], room / p.size[i]);
        for (int c = most; c >= 0; --c) {
            current[i] = c;
            search(at + 1, room - c * p.size[i], gained + c * value[i]);
        }
        current[i] = 0;
    }

    const Problem &p;
    const std::vector<double> &value;
    int cap;
    std::vector<int> order;
    std::vector<int> current;
    std::vector<int> best;
    double bestValue = 0;
    double rootBound = 0;
    long long steps = 0;
};

// The linear relaxation over all cutting patterns (each bar length, each way to
// fill it), solved by the revised simplex method with the patterns priced by
// the knapsack above as they are needed. Gives a lower bound from the duals that
// holds however far it got, and the patterns of its solution with their
// (fractional) counts.
struct LinearResult {
    double bound = 0;
    std::vector<std::pair<Pattern, double>> solution;
};

LinearResult solveLinear(const Problem &p) {
    const int n = static_cast<int>(p.size.size());
    LinearResult result;
    if (n == 0)
        return result;
    // A column: a pattern (type >= 0) or a surplus of row k (type -1 - k).
    struct Column {
        int type = 0;
        std::vector<double> a;
        double cost = 0;
    };
    std::vector<Column> basis;
    std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
    for (int k = 0; k < n; ++k) {
        const int t = static_cast<int>(p.cap.size()) - 1;
        Column c{t, std::vector<double>(n, 0.0), static_cast<double>(p.cost[t])};
        const int copies = std::max(1, std::min(p.demand[k], p.cap[t] / p.size[k]));
        c.a[k] = copies;
        inv[k][k] = 1.0 / copies;
        basis.push_back(c);
    }
    std::vector<double> x(n), dual(n);
    auto update = [&] {
        for (int i = 0; i < n; ++i) {
            x[i] = 0;
            for (int j = 0; j < n; ++j)
                x[i] += inv[i][j] * p.demand[j];
        }
        for (int j = 0; j < n; ++j) {
            dual[j] = 0;
            for (int i = 0; i < n; ++i)
                dual[j] += basis[i].cost * inv[i][j];
        }
    };
    update();
    for (int iteration = 0; iteration < 2000; ++iteration) {
        // The entering column: the most negative reduced cost.
        Column enter;
        double bestReduced = -1e-9;
        bool found = false;
        for (int k = 0; k < n; ++k)
            if (dual[k] < bestReduced) {
                bestReduced = dual[k];
                enter = Column{-1 - k, std::vector<double>(n, 0.0), 0.0};
                enter.a[k] = -1;
                found = true;
            }
        for (std::size_t t = 0; t < p.cap.size(); ++t) {
            Knapsack knapsack(p, dual, p.cap[t]);
            const double value = knapsack.solve();
            const double reduced = p.cost[t] - value;
            if (reduced < bestReduced && reduced < -1e-9 * p.cost[t]) {
                bestReduced = reduced;
                enter = Column{static_cast<int>(t), std::vector<double>(n, 0.0),
                               static_cast<double>(p.cost[t])};
                for (int k = 0; k < n; ++k)
                    enter.a[k] = knapsack.counts()[k];
                found = true;
            }
        }
        if (!found)
            break;
        std::vector<double> u(n, 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                u[i] += inv[i][j] * enter.a[j];
        int leave = -1;
        double ratio = 0;
        for (int i = 0; i < n; ++i)
            if (u[i] > 1e-9) {
                const double r = std::max(0.0, x[i]) / u[i];
                if (leave < 0 || r < ratio - 1e-12) {
                    leave = i;
                    ratio = r;
                }
            }
        if (leave < 0)
            break;
        const double pivot = u[leave];
        for (int j = 0; j < n; ++j)
            inv[leave][j] /= pivot;
        for (int i = 0; i < n; ++i)
            if (i != leave && u[i] != 0)
                for (int j = 0; j < n; ++j)
                    inv[i][j] -= u[i] * inv[leave][j];
        basis[leave] = enter;
        update();
    }
    // Any non-negative duals, scaled down until no pattern is worth more than its
    // bar, bound the relaxation from below.
    std::vector<double> y(n);
    double total = 0;
    for (int k = 0; k < n; ++k) {
        y[k] = std::max(0.0, dual[k]);
        total += y[k] * p.demand[k];
    }
    double worst = 0;
    for (std::size_t t = 0; t < p.cap.size(); ++t) {
        Knapsack knapsack(p, y, p.cap[t]);
        knapsack.solve();
        worst = std::max(worst, knapsack.bound() / p.cost[t]);
    }
    result.bound = worst > 0 ? total / worst : 0;
    for (int i = 0; i < n; ++i)
        if (basis[i].type >= 0 && x[i] > 1e-9) {
            Pattern pattern{basis[i].type, std::vector<int>(n, 0)};
            for (int k = 0; k < n; ++k)
                pattern.count[k] = static_cast<int>(std::lround(basis[i].a[k]));
            result.solution.emplace_back(pattern, x[i]);
        }
    return result;
}

long long linearBound(const LinearResult &linear, const Problem &p) {
    // Below the computed value by more than any rounding of the arithmetic.
    const double safe = linear.bound * (1 - 1e-9) - 1e-3;
    if (safe <= 0)
        return 0;
    return roundUpToBars(static_cast<long long>(std::ceil(safe)), p);
}

// A plan in the search's terms: bars by type and counts of each piece.
struct Packing {
    std::vector<Pattern> bars;
    long long cost = kInfinity;
    long long count = kInfinity;
};

bool better(long long cost, long long count, const Packing &than) {
    return cost < than.cost || (cost == than.cost && count < than.count);
}

void finish(Packing &packing, const Problem &p) {
    packing.cost = 0;
    for (Pattern &bar : packing.bars) {
        // The cheapest bar that holds the pieces.
        long long content = 0;
        for (std::size_t i = 0; i < bar.count.size(); ++i)
            content += static_cast<long long>(bar.count[i]) * p.size[i];
        bar.type = cheapestFitting(static_cast<int>(content), p);
        packing.cost += p.cost[bar.type];
    }
    packing.count = static_cast<long long>(packing.bars.size());
}

// First fit (a tree of the bars' free room finds the first bar with room) or
// best fit (the bar left with the least room) of the pieces longest first, into
// bars of type preferred where the piece fits, else the cheapest that holds it.
Packing fitDecreasing(const Problem &p, const std::vector<int> &demand, bool bestFit, int preferred,
                      Packing start = {}) {
    const int n = static_cast<int>(p.size.size());
    std::vector<long long> room;
    for (const Pattern &bar : start.bars) {
        long long used = 0;
        for (int i = 0; i < n; ++i)
            used += static_cast<long long>(bar.count[i]) * p.size[i];
        room.push_back(p.cap[bar.type] - used);
    }
    std::vector<Pattern> bars = start.bars;
    // First fit: a segment tree over the bars' room.
    std::size_t leaves = 1;
    while (leaves < static_cast<std::size_t>(p.pieces) + bars.size() + 1)
        leaves *= 2;
    std::vector<long long> tree;
    std::multiset<std::pair<long long, std::size_t>> byRoom;
    if (!bestFit) {
        tree.assign(2 * leaves, -1);
        for (std::size_t b = 0; b < room.size(); ++b)
            tree[leaves + b] = room[b];
        for (std::size_t i = leaves - 1; i >= 1; --i)
            tree[i] = std::max(tree[2 * i], tree[2 * i + 1]);
    } else {
        for (std::size_t b = 0; b < room.size(); ++b)
            byRoom.insert({room[b], b});
    }
    auto setRoom = [&](std::size_t b, long long r) {
        if (bestFit) {
            byRoom.erase(byRoom.find({room[b], b}));
            byRoom.insert({r, b});
        } else {
            std::size_t i = leaves + b;
            tree[i] = r;
            for (i /= 2; i >= 1; i /= 2)
                tree[i] = std::max(tree[2 * i], tree[2 * i + 1]);
        }
        room[b] = r;
    };
    auto addBar = [&](int type) {
        bars.push_back({type, std::vector<int>(n, 0)});
        room.push_back(p.cap[type]);
        const std::size_t b = bars.size() - 1;
        if (bestFit) {
            byRoom.insert({room[b], b});
        } else {
            std::size_t i = leaves + b;
            tree[i] = room[b];
            for (i /= 2; i >= 1; i /= 2)
                tree[i] = std::max(tree[2 * i], tree[2 * i + 1]);
        }
        return b;
    };
    for (int i = 0; i < n; ++i) {
        const int s = p.size[i];
        for (int c = 0; c < demand[i]; ++c) {
            std::size_t b = bars.size();
            if (bestFit) {
                auto it = byRoom.lower_bound({s, 0});
                if (it != byRoom.end())
                    b = it->second;
            } else if (tree[1] >= s) {
                std::size_t at = 1;
                while (at < leaves)
                    at = tree[2 * at] >= s ? 2 * at : 2 * at + 1;
                b = at - leaves;
            }
            if (b == bars.size()) {
                const int type = p.cap[preferred] >= s ? preferred : cheapestFitting(s, p);
                b = addBar(type);
            }
            ++bars[b].count[i];
            setRoom(b, room[b] - s);
        }
    }
    Packing packing;
    packing.bars = std::move(bars);
    finish(packing, p);
    return packing;
}

// The linear relaxation's patterns, each as many whole times as it is used and
// the pieces still wanted, then first fit for the rest.
Packing roundLinear(const Problem &p, const LinearResult &linear) {
    std::vector<int> left = p.demand;
    Packing start;
    for (const auto &[pattern, times] : linear.solution) {
        for (int copy = 0; copy < static_cast<int>(std::floor(times + 1e-9)); ++copy) {
            Pattern bar{pattern.type, std::vector<int>(left.size(), 0)};
            bool any = false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                bar.count[i] = std::min(left[i], pattern.count[i]);
                left[i] -= bar.count[i];
                any = any || bar.count[i] > 0;
            }
            if (any)
                start.bars.push_back(bar);
        }
    }
    return fitDecreasing(p, left, false, static_cast<int>(p.cap.size()) - 1, start);
}

// The pieces still wanted as a problem of their own: index maps its pieces to
// those of p.
Problem remainderOf(const Problem &p, const std::vector<int> &left, std::vector<int> &index) {
    Problem r;
    r.cap = p.cap;
    r.cost = p.cost;
    index.clear();
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i] > 0) {
            index.push_back(static_cast<int>(i));
            r.size.push_back(p.size[i]);
            r.length.push_back(p.length[i]);
            r.demand.push_back(left[i]);
            r.mass += static_cast<long long>(p.size[i]) * left[i];
            r.pieces += left[i];
        }
    return r;
}

// A pattern of a remainder as one bar of p, taking no more pieces than are left.
Pattern takeBar(const Pattern &pattern, const std::vector<int> &index, std::vector<int> &left) {
    Pattern bar{pattern.type, std::vector<int>(left.size(), 0)};
    for (std::size_t k = 0; k < index.size(); ++k) {
        const auto i = static_cast<std::size_t>(index[k]);
        bar.count[i] = std::min(left[i], pattern.count[k]);
        left[i] -= bar.count[i];
    }
    return bar;
}

Packing searchRemainder(const Problem &p, std::vector<int> left, long long budget);

// Diving on the linear relaxation: solve it for the pieces left, cut the patterns
// it uses whole times (or, when it uses none a whole time, the one it uses most
// once), and again, until few pieces are left; those are searched exactly.
Packing dive(const Problem &p, long long budget) {
    constexpr long long kTail = 24;
    std::vector<int> left = p.demand;
    Packing packing;
    long long pieces = p.pieces;
    std::vector<int> index;
    while (pieces > kTail) {
        const Problem rest = remainderOf(p, left, index);
        const LinearResult linear = solveLinear(rest);
        if (linear.solution.empty())
            break;
        bool whole = false;
        std::size_t most = 0;
        for (std::size_t j = 0; j < linear.solution.size(); ++j) {
            const auto &[pattern, times] = linear.solution[j];
            if (times > linear.solution[most].second)
                most = j;
            for (int copy = 0; copy < static_cast<int>(std::floor(times + 1e-9)); ++copy) {
                packing.bars.push_back(takeBar(pattern, index, left));
                whole = true;
            }
        }
        if (!whole)
            packing.bars.push_back(takeBar(linear.solution[most].first, index, left));
        pieces = 0;
        for (int n : left)
            pieces += n;
        // Bars that came out empty (their pieces were taken before) are dropped.
        packing.bars.erase(std::remove_if(packing.bars.begin(), packing.bars.end(),
                                          [](const Pattern &bar) {
                                              return std::all_of(bar.count.begin(), bar.count.end(),
                                                                 [](int c) { return c == 0; });
                                          }),
                           packing.bars.end());
    }
    const Packing tail = searchRemainder(p, left, budget);
    packing.bars.insert(packing.bars.end(), tail.bars.begin(), tail.bars.end());
    finish(packing, p);
    return packing;
}

// Branch and bound by whole bars: each node fills one bar around the longest
// piece left, with every set of pieces that leaves no room for another piece
// left, on each bar length that is needed for it; a node whose cost so far and
// the cover of what is left cannot beat the best plan is cut off.
class BarSearch {
public:
    BarSearch(const Problem &p, Packing &best, long long bound, long long barBound,
              long long budget)
        : p(p), best(best), bound(bound), barBound(barBound), budget(budget), left(p.demand) {}

    // True when the search went through every node.
    bool run() {
        search(0, 0, p.mass);
        return !stopped && !incomplete;
    }
    long long nodes = 0;

private:
    bool done() const { return best.cost <= bound && best.count <= barBound; }

    void search(long long cost, long long count, long long mass) {
        if (stopped || done())
            return;
        if (++nodes > budget) {
            stopped = true;
            return;
        }
        if (mass == 0) {
            if (better(cost, count, best)) {
                best.bars = path;
                best.cost = cost;
                best.count = count;
                // With the metres at the bound only the count of bars is left to
                // improve: a tenth of the budget for that.
                if (cost <= bound)
                    budget = std::min(budget, nodes + std::max(1LL, budget / 10));
            }
            return;
        }
        const long long lowCost = cost + coverBound(mass, p);
        const long long lowCount = count + (mass + p.cap.back() - 1) / p.cap.back();
        if (!better(lowCost, lowCount, best))
            return;
        std::size_t first = 0;
        while (left[first] == 0)
            ++first;
        std::vector<std::pair<long long, Pattern>> options;
        steps = 0;
        for (std::size_t t = 0; t < p.cap.size(); ++t) {
            if (p.cap[t] < p.size[first])
                continue;
            Pattern bar{static_cast<int>(t), std::vector<int>(left.size(), 0)};
            bar.count[first] = 1;
            completions(first, t, bar, p.cap[t] - p.size[first], options);
        }
        std::stable_sort(options.begin(), options.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        if (options.size() > kMaxCompletions) {
            options.resize(kMaxCompletions);
            incomplete = true;
        }
        for (const auto &[waste, bar] : options) {
            long long taken = 0;
            for (std::size_t i = 0; i < left.size(); ++i) {
                left[i] -= bar.count[i];
                taken += static_cast<long long>(bar.count[i]) * p.size[i];
            }
            path.push_back(bar);
            search(cost + p.cost[bar.type], count + 1, mass - taken);
            path.pop_back();
            for (std::size_t i = 0; i < left.size(); ++i)
                left[i] += bar.count[i];
            if (stopped || done())
                return;
        }
    }

    // The sets of pieces that fill bar type t beside the longest piece so far
    // that no piece left fits beside them, and that no shorter bar would hold.
    void completions(std::size_t from, std::size_t t, Pattern &bar, long long room,
                     std::vector<std::pair<long long, Pattern>> &out) {
        if (out.size() > 4 * kMaxCompletions || ++steps > kMaxCompletionSteps) {
            incomplete = true;
            return;
        }
        if (from == left.size()) {
            for (std::size_t i = 0; i < left.size(); ++i)
                if (left[i] > bar.count[i] && p.size[i] <= room)
                    return;
            const long long used = p.cap[t] - room;
            if (t > 0 && used <= p.cap[t - 1])
                return;
            out.emplace_back(room, bar);
            return;
        }
        const int extra = bar.count[from];
        const int most = std::min<long long>(left[from] - extra, room / p.size[from]);
        for (int c = most; c >= 0; --c) {
            bar.count[from] = extra + c;
            completions(from + 1, t, bar, room - static_cast<long long>(c) * p.size[from], out);
        }
        bar.count[from] = extra;
    }

    const Problem &p;
    Packing &best;
    long long bound;
    long long barBound;
    long long budget;
    std::vector<int> left;
    std::vector<Pattern> path;
    long long steps = 0; // of the completions of one node
    bool stopped = false;
    bool incomplete = false;
};

// The best plan the search finds for the pieces left, as bars of p.
Packing searchRemainder(const Problem &p, std::vector<int> left, long long budget) {
    std::vector<int> index;
    const Problem rest = remainderOf(p, left, index);
    Packing best;
    if (rest.pieces == 0)
        return best;
    for (std::size_t t = 0; t < rest.cap.size(); ++t) {
        Packing candidate = fitDecreasing(rest, rest.demand, false, static_cast<int>(t));
        if (better(candidate.cost, candidate.count, best))
            best = std::move(candidate);
    }
    const long long bound = std::max(coverBound(rest.mass, rest), largePiecesBound(rest));
    BarSearch search(rest, best, bound, (rest.mass + rest.cap.back() - 1) / rest.cap.back(),
                     budget);
    search.run();
    Packing mapped;
    for (const Pattern &bar : best.bars)
        mapped.bars.push_back(takeBar(bar, index, left));
    return mapped;
}

std::vector<CutBar> barsOf(const Packing &packing, const Problem &p) {
    std::vector<CutBar> bars;
    for (const Pattern &bar : packing.bars) {
        CutBar cut{p.cost[bar.type], {}};
        for (std::size_t i = 0; i < bar.count.size(); ++i)
            cut.piecesMm.insert(cut.piecesMm.end(), static_cast<std::size_t>(bar.count[i]),
                                p.length[i]);
        bars.push_back(std::move(cut));
    }
    std::sort(bars.begin(), bars.end(), [](const CutBar &x, const CutBar &y) {
        if (x.lengthMm != y.lengthMm)
            return x.lengthMm > y.lengthMm;
        return std::lexicographical_compare(y.piecesMm.begin(), y.piecesMm.end(),
                                            x.piecesMm.begin(), x.piecesMm.end());
    });
    return bars;
}

} // namespace

StockOffer standardStock(FrameMaterial material) {
    switch (material) {
    case FrameMaterial::Cd60:
        return {{3000, 4000}, 0};
    case FrameMaterial::Ud27:
        return {{3000}, 0};
    case FrameMaterial::Batten:
        return {{3000}, 3};
    }
    return {};
}

std::vector<int> splitMember(int lengthMm, int longestMm) {
    if (lengthMm <= longestMm || longestMm <= 0)
        return {lengthMm};
    std::vector<int> pieces(static_cast<std::size_t>(lengthMm / longestMm), longestMm);
    const int rest = lengthMm % longestMm;
    if (rest == 0)
        return pieces;
    if (rest < kShortestRestMm && longestMm >= 2 * kShortestRestMm) {
        pieces.back() -= kShortestRestMm - rest;
        pieces.push_back(kShortestRestMm);
    } else {
        pieces.push_back(rest);
    }
    return pieces;
}

long long BarBounds::best() const {
    return std::max({coverMm, largePiecesMm, linearMm});
}

BarBounds barBounds(const std::vector<int> &piecesMm, const StockOffer &offer) {
    const Problem p = problemOf(piecesMm, offer);
    BarBounds b;
    if (p.pieces == 0 || p.cap.empty())
        return b;
    b.coverMm = coverBound(p.mass, p);
    b.largePiecesMm = largePiecesBound(p);
    b.linearMm = linearBound(solveLinear(p), p);
    return b;
}

BarPlan planBars(const std::vector<int> &piecesMm, const StockOffer &offer,
                 const CutOptions &options) {
    const Problem p = problemOf(piecesMm, offer);
    BarPlan plan;
    if (p.pieces == 0 || p.cap.empty()) {
        plan.provedOptimal = true;
        return plan;
    }
    const long long cover = coverBound(p.mass, p);
    const long long large = largePiecesBound(p);
    const LinearResult linear = solveLinear(p);
    plan.lowerBoundMm = std::max({cover, large, linearBound(linear, p)});
    // No plan has fewer bars than the pieces fill when every bar is the longest,
    // nor than the bound's metres in the longest bars.
    const long long barBound = std::max((p.mass + p.cap.back() - 1) / p.cap.back(),
                                        (plan.lowerBoundMm + p.cost.back() - 1) / p.cost.back());

    Packing best;
    auto consider = [&](Packing candidate) {
        if (better(candidate.cost, candidate.count, best))
            best = std::move(candidate);
    };
    for (std::size_t t = 0; t < p.cap.size(); ++t) {
        consider(fitDecreasing(p, p.demand, false, static_cast<int>(t)));
        consider(fitDecreasing(p, p.demand, true, static_cast<int>(t)));
    }
    consider(roundLinear(p, linear));
    if (best.cost > plan.lowerBoundMm && options.nodeBudget > 0)
        consider(dive(p, std::max(1LL, options.nodeBudget / 10)));

    bool finished = false;
    if (best.cost > plan.lowerBoundMm || best.count > barBound) {
        if (p.pieces <= kMaxSearchPieces && options.nodeBudget > 0) {
            // With the metres at the bound only the count of bars is left to
            // improve: a tenth of the budget for that.
            const long long budget = best.cost <= plan.lowerBoundMm
                                         ? std::max(1LL, options.nodeBudget / 10)
                                         : options.nodeBudget;
            BarSearch search(p, best, plan.lowerBoundMm, barBound, budget);
            finished = search.run();
            plan.nodes = search.nodes;
        }
    }
    plan.bars = barsOf(best, p);
    plan.boughtMm = best.cost;
    // A finished search found the least; it is then the bound as well.
    if (finished)
        plan.lowerBoundMm = std::max(plan.lowerBoundMm, best.cost);
    plan.provedOptimal = best.cost <= plan.lowerBoundMm;
    return plan;
}

int CutPlan::cd60Connectors() const {
    const MaterialPlan *cd60 = find(FrameMaterial::Cd60);
    return cd60 ? cd60->joints() : 0;
}

const MaterialPlan *CutPlan::find(FrameMaterial material) const {
    for (const MaterialPlan &m : materials)
        if (m.material == material)
            return &m;
    return nullptr;
}

CutPlan planJob(const std::vector<FrameMembers> &entries, i18n::Lang lang,
                const CutOptions &options) {
    CutPlan job;
    for (int m = 0; m < kFrameMaterialCount; ++m) {
        const auto material = static_cast<FrameMaterial>(m);
        MaterialPlan plan;
        plan.material = material;
        plan.offer = standardStock(material);
        const int longest =
            *std::max_element(plan.offer.lengthsMm.begin(), plan.offer.lengthsMm.end());
        std::vector<int> pieces;
        long long pieceCount = 0;
        long long memberCount = 0;
        for (const FrameMembers &entry : entries)
            for (const FrameMember &member : entry) {
                if (member.material != material)
                    continue;
                const std::vector<int> split = splitMember(member.lengthMm, longest);
                memberCount += member.count;
                pieceCount += static_cast<long long>(member.count) * split.size();
                if (pieceCount > kMaxPieces)
                    throw CalcError(i18n::buyListText("tooManyMembers", lang));
                plan.neededMm += static_cast<long long>(member.lengthMm) * member.count;
                for (int c = 0; c < member.count; ++c)
                    pieces.insert(pieces.end(), split.begin(), split.end());
            }
        if (memberCount == 0)
            continue;
        plan.members = static_cast<int>(memberCount);
        plan.pieces = static_cast<int>(pieceCount);
        plan.plan = planBars(pieces, plan.offer, options);
        job.materials.push_back(std::move(plan));
    }
    return job;
}

std::vector<std::pair<int, int>> barCounts(const BarPlan &plan) {
    std::map<int, int, std::greater<int>> counts;
    for (const CutBar &bar : plan.bars)
        ++counts[bar.lengthMm];
    return {counts.begin(), counts.end()};
}

} // namespace stavex::calc
