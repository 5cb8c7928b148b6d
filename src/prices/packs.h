#pragma once

#include "i18n/texts.h"
#include "prices/pricefile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace stavex::calc {

// Packs and reserve: what a shop sells each item in and how much more than the
// need is bought. The pack file is a file of our own (versioned JSON); without
// one every item comes in packs of one and no reserve is added.

// The items of the buy list, by the names the pack file and the buy list's
// files use: "cd60x3", "cd60x4", "ud27", "plastic", "mdf", "wooden", "battens",
// "crabs", "hangers", "screws4", "dowels", "screws9", "clamps", "nails",
// "floorBags" (slots 1 to 15 of a result) and "cd60Connectors".
constexpr int kBuyItemCount = 16;
const char *buyItemKey(int item);     // item 0 .. 15; item n < 15 is slot n + 1
int buyItemOfKey(const QString &key); // -1 for an unknown key

// What a reserve is set for: boards, profiles (and battens), fixings. Floor bags
// and the connectors belong to no class and get no reserve.
enum class ReserveClass { Boards, Profiles, Fixings, None };
ReserveClass reserveClassOf(int item);

// One pack size of an item: how many pieces it holds and its price in each of
// the two currencies, in hundredths.
struct PackSize {
    long long size = 1;
    std::array<long long, 2> priceCents{}; // [0] first currency, [1] second
    bool operator==(const PackSize &o) const {
        return size == o.size && priceCents == o.priceCents;
    }
};

struct PackItem {
    int item = 0;
    std::vector<PackSize> sizes;
    bool operator==(const PackItem &o) const { return item == o.item && sizes == o.sizes; }
};

struct PackTable {
    // The reserve of boards, profiles and fixings in hundredths of a per cent
    // (1000 is 10 %).
    std::array<int, 3> reserveHundredths{};
    std::vector<PackItem> items; // one per item at most
    const PackItem *find(int item) const;
    bool operator==(const PackTable &o) const {
        return reserveHundredths == o.reserveHundredths && items == o.items;
    }
};

inline constexpr char kPackFileName[] = "packs.json";
constexpr int kPackFormatVersion = 1;

// The table as UTF-8 JSON: an object with "format": "stavex-packs", "version",
// "reserve" ({"boards", "profiles", "fixings"} in per cent) and "items" (a list
// of {"item": key, "packs": [{"size", "prices": [first, second]}]}).
QByteArray packTableToJson(const PackTable &table);
// The same object, for a file that keeps a pack table inside (a job).
QJsonObject packTableObject(const PackTable &table);

// The table in bytes; fileName names the file in errors. Anything that is not a
// pack file of this or an older version, is cut short, or holds absurd values (an
// unknown or repeated item, a pack size below 1, a price or reserve that is
// negative or too large) raises FileError and nothing is returned.
PackTable packTableFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang);
// The same for the object of a pack table kept inside another file.
PackTable packTableFromObject(const QJsonObject &object, const QString &fileName, i18n::Lang lang);

// Reads and checks the pack file at path. Raises FileError.
PackTable readPackFile(const QString &path, i18n::Lang lang);
// The table of the pack file at path to keep with a job: none when there is no
// file or it cannot be read (the buy list tells why; a job is saved all the same).
std::optional<PackTable> packTableToKeep(const QString &path);
// Writes the table to path as a whole new file. Raises FileError.
void writePackFile(const QString &path, const PackTable &table, i18n::Lang lang);

// The reserve on a need: need x per cent, rounded up to whole pieces.
long long reserveFor(long long need, int reserveHundredths);

struct PackCount {
    long long size = 0;
    long long count = 0;
    bool operator==(const PackCount &o) const { return size == o.size && count == o.count; }
};

// The cheapest packs that hold at least quantity pieces in currency (a covering
// knapsack); among equally cheap, the fewest pieces over, then the fewest
// packs. Largest pack first. Without sizes: packs of one at no price.
struct PackChoice {
    std::vector<PackCount> packs;
    long long pieces = 0;
    long long costCents = 0;
};
PackChoice cheapestPacks(long long quantity, const std::vector<PackSize> &sizes, Currency currency);

// One line of the buy list: the need, its reserve, the packs bought, what they
// hold beyond the need and the reserve, and their cost (priced: the item has
// packs in the table).
struct BuyLine {
    int item = 0;
    long long need = 0;
    long long reserve = 0;
    long long buy = 0;
    long long leftOver = 0; // buy - need
    std::vector<PackCount> packs;
    long long costCents = 0;
    bool priced = false;
};
BuyLine buyLine(int item, long long need, const PackTable &table, Currency currency);

} // namespace stavex::calc
