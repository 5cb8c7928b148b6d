/*
 * Reads, checks and writes the table of pack sizes, prices and reserves, and works out from it
 * which packs to buy. Reading runs from readPackFile through packTableFromJson to
 * packTableFromObject, where a bad value ends in a FileError, so a table that is returned has
 * passed the checks. On the buying side, buyLine adds the reserve of the item's class to the need
 * and lets cheapestPacks cover the sum. Prices and per cents are whole hundredths inside the table
 * and decimals in the file.
 */
#include "prices/packs.h"

#include "base/errors.h"
#include "base/wholefile.h"
#include "i18n/buylist_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace stavex::calc {

namespace {

constexpr char kPacksFormatName[] = "stavex-packs";
// The place of a key is the item's number, which reserveClassOf also relies on. Moving an entry
// would make existing files assign their packs to other items.
const char *const kItemKeys[kBuyItemCount] = {
    "cd60x3",  "cd60x4",  "ud27",   "plastic", "mdf",    "wooden", "battens",   "crabs",
    "hangers", "screws4", "dowels", "screws9", "clamps", "nails",  "floorBags", "cd60Connectors"};
// The order has to agree with the values of ReserveClass, since buyLine uses those as the index
// into the same reserveHundredths.
const char *const kReserveKeys[3] = {"boards", "profiles", "fixings"};
// No shop sells more in one pack, asks more for one or adds more reserve; anything
// beyond is damage.
constexpr double kMaxPackSize = 1e9;
constexpr double kMaxPrice = 1e9;
constexpr double kMaxReservePercent = 1000;
constexpr int kMaxSizesPerItem = 20;
constexpr qint64 kMaxPackFileBytes = 1024 * 1024;
// Quantities up to this are covered exactly; above, whole packs of the best
// price per piece come first.
constexpr long long kExactPieces = 1000000;

// A pack file that cannot be used: what part of it is at fault.
class Damage {
public:
    Damage(const QString &fileName, i18n::Lang lang) : m_fileName(fileName), m_lang(lang) {}

    // Does not return, so the code after a failed check may rely on the value being good.
    [[noreturn]] void raise(const char *partKey) const {
        throw FileError(i18n::buyListText("badPacks", m_lang)
                            .arg(m_fileName, i18n::buyListText(partKey, m_lang)));
    }

    double number(const QJsonValue &value, double low, double high, const char *partKey) const {
        // A missing key reads as an undefined value, which is not a double, so it fails in the
        // same way as a wrong type. Both bounds are allowed values.
        if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < low ||
            value.toDouble() > high)
            raise(partKey);
        return value.toDouble();
    }

    long long whole(const QJsonValue &value, double low, double high, const char *partKey) const {
        const double n = number(value, low, high, partKey);
        // 2.5 is refused, 2.0 passes. The callers' bounds, 1e9 at the most, fit a long long, so
        // the cast loses nothing.
        if (n != std::floor(n))
            raise(partKey);
        return static_cast<long long>(n);
    }

private:
    QString m_fileName;
    i18n::Lang m_lang;
};

// A price or per cent with two decimals as whole hundredths.
long long hundredths(double value) {
    // Rounding is needed: 0.29 * 100.0 comes out just under 29 in binary, and cutting it off would
    // give 28.
    return std::llround(value * 100.0);
}

// Hundredths as a JSON number with at most two decimals.
QJsonValue hundredthsValue(long long value) {
    return QJsonValue(static_cast<double>(value) / 100.0);
}

PackItem itemFrom(const QJsonValue &value, const Damage &damage) {
    if (!value.isObject())
        damage.raise("badPacksItems");
    const QJsonObject o = value.toObject();
    PackItem item;
    // A missing or unknown key gives -1 and counts as damage, so an item this program does not
    // know makes the whole file unusable.
    item.item = buyItemOfKey(o.value(QStringLiteral("item")).toString());
    if (item.item < 0)
        damage.raise("badPacksItems");
    const QJsonValue packs = o.value(QStringLiteral("packs"));
    if (!packs.isArray() || packs.toArray().isEmpty() || packs.toArray().size() > kMaxSizesPerItem)
        damage.raise("badPacksItems");
    for (const QJsonValue &p : packs.toArray()) {
        // toObject() and toArray() give empty results for a wrong type, so both can be read before
        // the check; missing prices then show as a size other than 2.
        const QJsonObject po = p.toObject();
        const QJsonArray prices = po.value(QStringLiteral("prices")).toArray();
        if (!p.isObject() || prices.size() != 2)
            damage.raise("badPacksItems");
        PackSize size;
        size.size =
            damage.whole(po.value(QStringLiteral("size")), 1, kMaxPackSize, "badPacksItems");
        // The first price belongs to Currency::First and the second to the other currency, the
        // same index that cheapestPacks uses.
        for (int c = 0; c < 2; ++c)
            size.priceCents[c] =
                hundredths(damage.number(prices[c], 0, kMaxPrice, "badPacksItems"));
        // Each size may stand only once in an item, so a pack size has one price in each currency.
        for (const PackSize &other : item.sizes)
            if (other.size == size.size)
                damage.raise("badPacksItems");
        item.sizes.push_back(size);
    }
    return item;
}

} // namespace

const char *buyItemKey(int item) {
    return item >= 0 && item < kBuyItemCount ? kItemKeys[item] : "";
}

int buyItemOfKey(const QString &key) {
    for (int i = 0; i < kBuyItemCount; ++i)
        if (key == QLatin1String(kItemKeys[i]))
            return i;
    return -1;
}

ReserveClass reserveClassOf(int item) {
    // Slots count from 1, so item 0, cd60x3, is slot 1. Slot 7, battens, comes after the boards in
    // the list but belongs to the profiles. Slots 15 and 16, floorBags and cd60Connectors, get no
    // reserve.
    const int slot = item + 1;
    if (slot == 1 || slot == 2 || slot == 3 || slot == 7)
        return ReserveClass::Profiles;
    if (slot >= 4 && slot <= 6)
        return ReserveClass::Boards;
    if (slot >= 8 && slot <= 14)
        return ReserveClass::Fixings;
    return ReserveClass::None;
}

// The result points into items and holds only until that vector changes. Null means that the table
// has no packs for the item.
const PackItem *PackTable::find(int item) const {
    for (const PackItem &p : items)
        if (p.item == item)
            return &p;
    return nullptr;
}

// Writes the structure that packTableFromObject reads, so the two have to change together. A
// stored 1250 leaves as 12.5 and comes back as 1250.
QJsonObject packTableObject(const PackTable &table) {
    QJsonObject reserve;
    for (int c = 0; c < 3; ++c)
        reserve.insert(QLatin1String(kReserveKeys[c]), hundredthsValue(table.reserveHundredths[c]));
    QJsonArray items;
    for (const PackItem &item : table.items) {
        QJsonArray packs;
        for (const PackSize &s : item.sizes)
            packs.append(QJsonObject{
                {QStringLiteral("size"), static_cast<double>(s.size)},
                {QStringLiteral("prices"),
                 QJsonArray{hundredthsValue(s.priceCents[0]), hundredthsValue(s.priceCents[1])}}});
        items.append(QJsonObject{{QStringLiteral("item"), QLatin1String(buyItemKey(item.item))},
                                 {QStringLiteral("packs"), packs}});
    }
    return QJsonObject{{QStringLiteral("format"), QLatin1String(kPacksFormatName)},
                       {QStringLiteral("version"), kPackFormatVersion},
                       {QStringLiteral("reserve"), reserve},
                       {QStringLiteral("items"), items}};
}

QByteArray packTableToJson(const PackTable &table) {
    return QJsonDocument(packTableObject(table)).toJson(QJsonDocument::Indented);
}

PackTable packTableFromJson(const QByteArray &bytes, const QString &fileName, i18n::Lang lang) {
    const Damage damage(fileName, lang);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // A pack file cut short still names its format near the start.
        if (bytes.contains(kPacksFormatName))
            damage.raise("badPacksCut");
        throw FileError(i18n::buyListText("notPackFile", lang).arg(fileName));
    }
    return packTableFromObject(doc.object(), fileName, lang);
}

PackTable packTableFromObject(const QJsonObject &root, const QString &fileName, i18n::Lang lang) {
    const Damage damage(fileName, lang);
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kPacksFormatName))
        throw FileError(i18n::buyListText("notPackFile", lang).arg(fileName));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Comes before the range check, so that a file of a later format gets its own message and is
    // not reported as damaged.
    if (version.isDouble() && version.toDouble() > kPackFormatVersion)
        throw FileError(
            i18n::buyListText("newerPacks", lang).arg(fileName).arg(version.toDouble()));
    // Called for its check alone; the number is not needed afterwards.
    damage.whole(version, 1, kPackFormatVersion, "badPacksVersion");

    PackTable table;
    const QJsonValue reserve = root.value(QStringLiteral("reserve"));
    if (!reserve.isObject())
        damage.raise("badPacksReserve");
    // All three reserves have to be present. 12.5 per cent is kept as 1250, and the highest
    // allowed value, 1000, becomes 100000, which fits an int.
    for (int c = 0; c < 3; ++c)
        table.reserveHundredths[c] = static_cast<int>(
            hundredths(damage.number(reserve.toObject().value(QLatin1String(kReserveKeys[c])), 0,
                                     kMaxReservePercent, "badPacksReserve")));
    const QJsonValue items = root.value(QStringLiteral("items"));
    // Fewer items than kBuyItemCount are accepted; buyLine marks an item that was left out as not
    // priced.
    if (!items.isArray() || items.toArray().size() > kBuyItemCount)
        damage.raise("badPacksItems");
    for (const QJsonValue &v : items.toArray()) {
        PackItem item = itemFrom(v, damage);
        // find() returns the first match, so a second entry for the same item would never be used;
        // it is refused instead.
        if (table.find(item.item))
            damage.raise("badPacksItems");
        table.items.push_back(std::move(item));
    }
    return table;
}

PackTable readPackFile(const QString &path, i18n::Lang lang) {
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(i18n::buyListText("packFileOpen", lang).arg(fileName, file.errorString()));
    // Tested before readAll(), so that a large file picked by mistake is not loaded into memory.
    if (file.size() > kMaxPackFileBytes)
        throw FileError(i18n::buyListText("packFileTooLarge", lang).arg(fileName));
    return packTableFromJson(file.readAll(), fileName, lang);
}

std::optional<PackTable> packTableToKeep(const QString &path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        // The language shapes only the error message, which is dropped here. A missing file and an
        // unusable one give the same empty result; exceptions other than FileError pass through.
        return readPackFile(path, i18n::Lang::Eng);
    } catch (const FileError &) {
        return std::nullopt;
    }
}

void writePackFile(const QString &path, const PackTable &table, i18n::Lang lang) {
    writeFileWhole(path, packTableToJson(table), lang);
}

long long reserveFor(long long need, int reserveHundredths) {
    if (need <= 0 || reserveHundredths <= 0)
        return 0;
    const long long scaled = need * reserveHundredths;
    // The reserve is a per cent times 100, hence the divisor 100 * 100. Adding 9999 rounds up: 101
    // pieces at 10 per cent give 101 * 1000 = 101000, then 110999 / 10000 = 11.
    return (scaled + 9999) / 10000;
}

// Finds the packs of the lowest total price that hold at least quantity pieces; equal prices go to
// fewer pieces, then to fewer packs. It fills a table for each count up to rest from the smaller
// counts, then walks back through it to collect the packs. Every size has to be 1 or more, as
// packTableFromObject ensures, or the walk would not end.
PackChoice cheapestPacks(long long quantity, const std::vector<PackSize> &sizes,
                         Currency currency) {
    PackChoice choice;
    if (quantity <= 0)
        return choice;
    if (sizes.empty()) {
        // Without known sizes the pieces are listed singly, as packs of one, and the cost stays 0.
        choice.packs.push_back({1, quantity});
        choice.pieces = quantity;
        return choice;
    }
    const int c = currency == Currency::First ? 0 : 1;
    std::vector<long long> taken(sizes.size(), 0);
    long long rest = quantity;
    // A very large need: whole packs of the lowest price per piece first.
    if (rest > kExactPieces) {
        std::size_t bestSize = 0;
        // Compares prices per piece by cross-multiplying, which avoids fractions: 900 for 200
        // pieces beats 500 for 100, since 900 * 100 is less than 500 * 200. On a tie the earlier
        // size stays.
        for (std::size_t j = 1; j < sizes.size(); ++j)
            if (sizes[j].priceCents[c] * sizes[bestSize].size <
                sizes[bestSize].priceCents[c] * sizes[j].size)
                bestSize = j;
        // For 2000000 pieces in packs of 300, (2000000 - 1000000) / 300 gives 3333 packs, and
        // 1000100 pieces are left for the exact part. A size above kExactPieces is rounded up
        // instead and may overshoot, so the rest is held at 0.
        const long long size = sizes[bestSize].size;
        // Packs larger than the exact range are all taken this way.
        const long long packs =
            size > kExactPieces ? (rest + size - 1) / size : (rest - kExactPieces) / size;
        taken[bestSize] += packs;
        rest = std::max(0LL, rest - packs * size);
    }
    // cover[v]: the cheapest packs holding at least v pieces, as (cost, pieces,
    // packs) and the pack added last.
    struct Cell {
        long long cost = 0;
        long long pieces = 0;
        long long packs = 0;
        int last = -1;
    };
    // Cell 0 is the empty purchase on which every other cell finally rests. The table has one cell
    // per piece, so the step above also limits its memory.
    std::vector<Cell> cover(static_cast<std::size_t>(rest) + 1);
    for (long long v = 1; v <= rest; ++v) {
        Cell best;
        bool any = false;
        for (std::size_t j = 0; j < sizes.size(); ++j) {
            // A pack larger than v builds on cell 0, so buying more than needed is allowed and the
            // surplus shows in pieces.
            const Cell &from = cover[static_cast<std::size_t>(std::max(0LL, v - sizes[j].size))];
            const Cell cell{from.cost + sizes[j].priceCents[c], from.pieces + sizes[j].size,
                            from.packs + 1, static_cast<int>(j)};
            // Cost decides first, then pieces, then packs. For 5 pieces, two packs of 3 at 100
            // each and one pack of 5 at 200 cost the same; the single pack wins with 5 pieces
            // against 6.
            if (!any || std::tie(cell.cost, cell.pieces, cell.packs) <
                            std::tie(best.cost, best.pieces, best.packs)) {
                best = cell;
                any = true;
            }
        }
        cover[static_cast<std::size_t>(v)] = best;
    }
    // last names the pack that completed the cell, and taking off its size leads to the cell it
    // was built on, down to 0.
    for (long long v = rest; v > 0;) {
        const int j = cover[static_cast<std::size_t>(v)].last;
        ++taken[static_cast<std::size_t>(j)];
        v = std::max(0LL, v - sizes[static_cast<std::size_t>(j)].size);
    }
    // The totals are summed from taken, not read from the last cell, because taken also holds the
    // packs of the large-need step.
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        if (taken[j] == 0)
            continue;
        choice.packs.push_back({sizes[j].size, taken[j]});
        choice.pieces += sizes[j].size * taken[j];
        choice.costCents += sizes[j].priceCents[c] * taken[j];
    }
    std::sort(choice.packs.begin(), choice.packs.end(),
              [](const PackCount &x, const PackCount &y) { return x.size > y.size; });
    return choice;
}

BuyLine buyLine(int item, long long need, const PackTable &table, Currency currency) {
    BuyLine line;
    line.item = item;
    line.need = std::max(0LL, need);
    const ReserveClass cls = reserveClassOf(item);
    if (cls != ReserveClass::None)
        line.reserve = reserveFor(line.need, table.reserveHundredths[static_cast<int>(cls)]);
    const PackItem *packs = table.find(item);
    const PackChoice choice = cheapestPacks(
        line.need + line.reserve, packs ? packs->sizes : std::vector<PackSize>{}, currency);
    line.packs = choice.packs;
    line.buy = choice.pieces;
    // Measured against the bare need, so the reserve is part of it: need 100, reserve 10 and packs
    // of 50 give buy 150 and leftOver 50.
    line.leftOver = line.buy - line.need;
    line.costCents = choice.costCents;
    // Tells a cost of 0 for want of known packs from packs whose price is 0.
    line.priced = packs != nullptr;
    return line;
}

} // namespace stavex::calc
