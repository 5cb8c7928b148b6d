/*
 * Turns a cutting plan and the other counts of a job into a shopping list and writes that list as
 * JSON, CSV or lines of text. makeBuyList() comes first: it merges the needs by item number and
 * passes each total to buyLine(), whose result holds the packs and the cost. The writers only read
 * the finished BuyList and compute no needs of their own. JSON keeps fixed keys and a decimal
 * point, while CSV and text take their words and decimal sign from lang. Lengths stay in whole
 * millimetres and costs in whole hundredths until metresText() and hundredthsText() format them.
 */
#include "calc/buylist.h"

#include "i18n/buylist_texts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace stavex::calc {

namespace {

using i18n::Lang;

// Written as the version field of the JSON; the CSV carries no version.
constexpr int kBuyListFormatVersion = 1;
// Items of the frame: CD60 3 m and 4 m, UD27, battens, CD60 connectors.
constexpr int kItemCd60x3 = 0;
// CD60 has one item for each bar length, and frameNeeds() picks between them; UD27 and battens
// have a single item whatever the length.
constexpr int kItemCd60x4 = 1;
constexpr int kItemUd27 = 2;
constexpr int kItemBattens = 6;
constexpr int kItemConnectors = 15;

QString t(const char *key, Lang lang) {
    return i18n::buyListText(key, lang);
}

// The text key is "item." followed by the same item key that the JSON writes, so an item needs
// both a key and a text under it.
QString itemLabel(int item, Lang lang) {
    const QByteArray key = QByteArray("item.") + buyItemKey(item);
    return t(key.constData(), lang);
}

// Hundredths as "420.00" (JSON and English) or "420,00".
QString hundredthsText(long long value, QChar point) {
    // The sign is taken off first because division drops it for small amounts: -5 gives 0 and 5,
    // hence "-0.05". The remainder is padded to two digits, so 42005 gives "420.05".
    const bool negative = value < 0;
    const long long v = negative ? -value : value;
    QString text = QString::number(v / 100) + point +
                   QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QChar decimalPoint(Lang lang) {
    return lang == Lang::Ru ? QLatin1Char(',') : QLatin1Char('.');
}

// Millimetres as metres with a point and as few decimals as needed (JSON).
QString jsonMetres(long long mm) {
    return metresText(mm, -1, Lang::Eng);
}

QString jsonString(const QString &text) {
    QString out = QStringLiteral("\"");
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\') + ch;
        else if (ch.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out + QLatin1Char('"');
}

// The bars of a plan grouped by length (longest first), each length's bars in
// the plan's order.
std::map<int, std::vector<const CutBar *>, std::greater<int>> barsByLength(const BarPlan &plan) {
    // The groups point into plan.bars, so the plan must outlive them and its bars must not be
    // moved meanwhile.
    std::map<int, std::vector<const CutBar *>, std::greater<int>> groups;
    for (const CutBar &bar : plan.bars)
        groups[bar.lengthMm].push_back(&bar);
    return groups;
}

// Equal bars together: (bar, how many), in the plan's order.
std::vector<std::pair<const CutBar *, int>> equalBars(const BarPlan &plan) {
    std::vector<std::pair<const CutBar *, int>> runs;
    for (const CutBar &bar : plan.bars) {
        // Only the last run is compared, so the plan's order is kept: bars A, A, B, A give (A, 2),
        // (B, 1), (A, 1). The pointers stay valid only as long as the plan's bars.
        if (!runs.empty() && *runs.back().first == bar)
            ++runs.back().second;
        else
            runs.emplace_back(&bar, 1);
    }
    return runs;
}

QString cutsText(const CutBar &bar, Lang lang, const QString &separator) {
    QStringList pieces;
    for (int piece : bar.piecesMm)
        pieces << metresText(piece, 2, lang);
    return pieces.join(separator);
}

// Without a proof of optimality the text gives the gap to the lower bound and the bound itself:
// 12000 mm bought against a bound of 11500 mm shows 0.5 and 11.5.
QString boundText(const MaterialPlan &m, Lang lang) {
    if (m.plan.provedOptimal)
        return t("provedOptimal", lang);
    return t("aboveBound", lang)
        .arg(metresText(m.plan.boughtMm - m.plan.lowerBoundMm, -1, lang),
             metresText(m.plan.lowerBoundMm, -1, lang));
}

} // namespace

// Negative decimals mean as many as needed: 2500 gives "2.5" and 3000 gives "3" with no decimal
// sign. Otherwise the count is fixed, with at most three decimals.
QString metresText(long long mm, int decimals, Lang lang) {
    const bool negative = mm < 0;
    long long v = negative ? -mm : mm;
    QString fraction;
    if (decimals < 0) {
        fraction = QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    } else {
        // Millimetres beyond the decimals shown are rounded half up.
        const int shown = std::min(decimals, 3);
        // unit is the number of millimetres in the last decimal shown. With two decimals it is 10,
        // so 1235 becomes (1235 + 5) / 10 * 10 = 1240 and reads "1.24"; with none it is 1000, and
        // 1500 reads "2".
        long long unit = 1;
        for (int i = shown; i < 3; ++i)
            unit *= 10;
        v = (v + unit / 2) / unit * unit;
        fraction = QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0')).left(shown);
    }
    QString text = QString::number(v / 1000);
    if (!fraction.isEmpty())
        text += decimalPoint(lang) + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

// Counts the bars of each material by item. The map adds up lengths that share an item and returns
// the pairs in rising item order; for example, UD27 bars of two lengths with counts 4 and 3 give
// one need of 7.
std::vector<std::pair<int, long long>> frameNeeds(const CutPlan &plan) {
    std::map<int, long long> needs;
    for (const MaterialPlan &m : plan.materials)
        for (const auto &[length, count] : barCounts(m.plan)) {
            if (m.material == FrameMaterial::Cd60)
                needs[length == 4000 ? kItemCd60x4 : kItemCd60x3] += count;
            else
                needs[m.material == FrameMaterial::Ud27 ? kItemUd27 : kItemBattens] += count;
        }
    // A plan without connectors gets no entry at all, so no line with a need of 0 appears.
    if (plan.cd60Connectors() > 0)
        needs[kItemConnectors] = plan.cd60Connectors();
    return {needs.begin(), needs.end()};
}

std::vector<std::pair<int, long long>> needsOfSlots(const SlotValues &values) {
    std::vector<std::pair<int, long long>> needs;
    // The item number is also the slot index, so both counts limit the loop; the last buy item is
    // not read from the slots.
    for (int item = 0; item < kBuyItemCount - 1 && item < kSlotCount; ++item) {
        const double v = values[static_cast<std::size_t>(item)];
        // A count beyond any job is not a need (a damaged total).
        if (std::isfinite(v) && v > 0 && v < 1e12)
            needs.emplace_back(item, static_cast<long long>(std::ceil(v)));
    }
    return needs;
}

// The order of the steps decides the totals. The other needs are summed, their frame items
// dropped, the plan's counts set, and unplannedFrame added last, since the erase would otherwise
// discard it. With 9 of item 2 in otherNeeds, 7 in the plan and 2 unplanned, the result is 7 + 2 =
// 9.
BuyList makeBuyList(const CutPlan &plan, const std::vector<std::pair<int, long long>> &otherNeeds,
                    const PackTable &table, Currency currency,
                    const std::vector<std::pair<int, long long>> &unplannedFrame) {
    BuyList list;
    list.plan = plan;
    list.currency = currency;
    std::map<int, long long> needs;
    // Item numbers out of range and counts of 0 or less are skipped; repeated items add up.
    for (const auto &[item, count] : otherNeeds)
        if (item >= 0 && item < kBuyItemCount && count > 0)
            needs[item] += count;
    // The plan decides the frame's bars and connectors.
    for (int item : {kItemCd60x3, kItemCd60x4, kItemUd27, kItemBattens, kItemConnectors})
        needs.erase(item);
    for (const auto &[item, count] : frameNeeds(plan))
        needs[item] = count;
    for (const auto &[item, count] : unplannedFrame)
        if (item >= 0 && item < kBuyItemCount && count > 0)
            needs[item] += count;
    // The map is sorted by item number, so the lines come out in that order whatever the order of
    // the input.
    for (const auto &[item, count] : needs)
        list.lines.push_back(buyLine(item, count, table, currency));
    return list;
}

// Builds the document line by line, so each list has to place its own commas: an entry gets one
// only when another follows. Lengths are in metres, and the bars are grouped by length, longest
// first.
QByteArray buyListJson(const BuyList &list) {
    QStringList out;
    out << QStringLiteral("{");
    out << QStringLiteral("  \"format\": \"stavex-buylist\",");
    out << QStringLiteral("  \"version\": %1,").arg(kBuyListFormatVersion);
    out << QStringLiteral("  \"currency\": %1,").arg(list.currency == Currency::First ? 1 : 2);
    out << QStringLiteral("  \"materials\": {");
    for (std::size_t i = 0; i < list.plan.materials.size(); ++i) {
        const MaterialPlan &m = list.plan.materials[i];
        out << QStringLiteral("    \"%1\": {").arg(QLatin1String(frameMaterialKey(m.material)));
        out << QStringLiteral("      \"bars\": [");
        const auto groups = barsByLength(m.plan);
        std::size_t g = 0;
        for (const auto &[length, bars] : groups) {
            QStringList cuts;
            for (const CutBar *bar : bars) {
                QStringList pieces;
                for (int piece : bar->piecesMm)
                    pieces << jsonMetres(piece);
                cuts << QLatin1Char('[') + pieces.join(QStringLiteral(", ")) + QLatin1Char(']');
            }
            // count is the number of bars in the group, and cuts holds one inner list for each of
            // them, equal bars included: two 4 m bars cut alike give two equal lists.
            out << QStringLiteral("        {\"length\": %1, \"count\": %2, \"cuts\": [%3]}%4")
                       .arg(jsonMetres(length))
                       .arg(bars.size())
                       .arg(cuts.join(QStringLiteral(", ")),
                            ++g < groups.size() ? QStringLiteral(",") : QString());
        }
        out << QStringLiteral("      ],");
        out << QStringLiteral("      \"needed_m\": %1,").arg(jsonMetres(m.neededMm));
        out << QStringLiteral("      \"bought_m\": %1,").arg(jsonMetres(m.plan.boughtMm));
        out << QStringLiteral("      \"lower_bound_m\": %1,").arg(jsonMetres(m.plan.lowerBoundMm));
        out << QStringLiteral("      \"proved_optimal\": %1,")
                   .arg(m.plan.provedOptimal ? QStringLiteral("true") : QStringLiteral("false"));
        out << QStringLiteral("      \"joints\": %1").arg(m.joints());
        out << (i + 1 < list.plan.materials.size() ? QStringLiteral("    },")
                                                   : QStringLiteral("    }"));
    }
    out << QStringLiteral("  },");
    out << QStringLiteral("  \"items\": [");
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const BuyLine &line = list.lines[i];
        QStringList packs;
        for (const PackCount &p : line.packs)
            packs << QStringLiteral("{\"size\": %1, \"count\": %2}").arg(p.size).arg(p.count);
        // The cost is written even for an item without a price, so a reader has to look at priced
        // before using it.
        out << QStringLiteral("    {\"item\": %1, \"need\": %2, \"reserve\": %3, \"buy\": %4, "
                              "\"left_over\": %5, \"packs\": [%6], \"cost\": %7, \"priced\": %8}%9")
                   .arg(jsonString(QLatin1String(buyItemKey(line.item))))
                   .arg(line.need)
                   .arg(line.reserve)
                   .arg(line.buy)
                   .arg(line.leftOver)
                   .arg(packs.join(QStringLiteral(", ")),
                        hundredthsText(line.costCents, QLatin1Char('.')),
                        line.priced ? QStringLiteral("true") : QStringLiteral("false"),
                        i + 1 < list.lines.size() ? QStringLiteral(",") : QString());
    }
    out << QStringLiteral("  ]");
    out << QStringLiteral("}");
    return (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Writes two tables in one file, the bars with four columns and the items with seven, parted by an
// empty row. Fields are split by semicolons, so a Russian decimal comma needs no quoting.
QByteArray buyListCsv(const BuyList &list, Lang lang) {
    QStringList rows;
    const auto row = [&rows](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << csvField(f);
        rows << quoted.join(QLatin1Char(';'));
    };
    row({t("columnMaterial", lang), t("columnBar", lang), t("columnCount", lang),
         t("columnCuts", lang)});
    for (const MaterialPlan &m : list.plan.materials)
        for (const auto &[bar, count] : equalBars(m.plan))
            row({t(frameMaterialKey(m.material), lang), metresText(bar->lengthMm, 2, lang),
                 QString::number(count), cutsText(*bar, lang, QStringLiteral(" + "))});
    rows << QString();
    row({t("columnItem", lang), t("columnNeed", lang), t("columnReserve", lang),
         t("columnBuy", lang), t("columnLeft", lang), t("columnPacks", lang),
         t("columnCost", lang)});
    // An item without a price gets an empty cost field, which keeps it apart from a cost of zero.
    for (const BuyLine &line : list.lines)
        row({itemLabel(line.item, lang), QString::number(line.need), QString::number(line.reserve),
             QString::number(line.buy), QString::number(line.leftOver), packsText(line),
             line.priced ? costText(line, lang) : QString()});
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    return QByteArray("\xEF\xBB\xBF") +
           (rows.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

QString csvField(const QString &text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: a;"b" becomes "a;""b""".
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// What is left of a bar after its pieces and the saw cuts between them. A 4000 mm bar with pieces
// of 2500 and 1200 and a 3 mm kerf leaves 4000 - 3703 = 297.
int barOffcutMm(const CutBar &bar, int kerfMm) {
    long long used = 0;
    for (int piece : bar.piecesMm)
        used += piece;
    // n pieces have n - 1 cuts between them. The test also keeps the unsigned size() - 1 from
    // wrapping around on a bar without pieces.
    if (bar.piecesMm.size() > 1)
        used += static_cast<long long>(kerfMm) * static_cast<long long>(bar.piecesMm.size() - 1);
    return static_cast<int>(std::max(0LL, bar.lengthMm - used));
}

// Gives the summary, the optimality note, one line for each run of equal bars, and the joints. The
// offcut shown is that of a single bar, not of the whole run.
QStringList materialLines(const MaterialPlan &plan, Lang lang) {
    QStringList lines;
    const QString m = t("metres", lang);
    lines << t("planSummary", lang)
                 .arg(t(frameMaterialKey(plan.material), lang), metresText(plan.neededMm, -1, lang),
                      metresText(plan.plan.boughtMm, -1, lang))
                 .arg(plan.plan.bars.size());
    lines << boundText(plan, lang);
    for (const auto &[bar, count] : equalBars(plan.plan)) {
        QString line = metresText(bar->lengthMm, -1, lang) + QLatin1Char(' ') + m +
                       QStringLiteral(": ") + cutsText(*bar, lang, QStringLiteral(" + "));
        if (const int offcut = barOffcutMm(*bar, plan.offer.kerfMm); offcut > 0)
            line += QStringLiteral("; ") + t("offcut", lang).arg(metresText(offcut, 2, lang));
        if (count > 1)
            line += QStringLiteral(" (× %1)").arg(count);
        lines << line;
    }
    lines << t("joints", lang).arg(plan.joints());
    // Only CD60 gets a connector line, with one connector for each joint.
    if (plan.material == FrameMaterial::Cd60)
        lines << t("connectors", lang).arg(plan.joints());
    return lines;
}

QStringList itemLines(const BuyList &list, Lang lang) {
    QStringList lines;
    for (const BuyLine &line : list.lines) {
        QString text = t("buyLine", lang)
                           .arg(itemLabel(line.item, lang))
                           .arg(line.need)
                           .arg(line.reserve)
                           .arg(line.buy)
                           .arg(line.leftOver);
        // Packs and cost are shown together or not at all, depending on whether the item has a
        // price.
        if (line.priced)
            text += QStringLiteral("; ") +
                    t("buyCost", lang).arg(costText(line, lang), packsText(line));
        lines << text;
    }
    return lines;
}

QString itemText(int item, Lang lang) {
    return itemLabel(item, lang);
}

// The number of packs comes before the pack size: two packs of 100 and one of 50 give "2 x 100 + 1
// x 50".
QString packsText(const BuyLine &line) {
    QStringList packs;
    for (const PackCount &p : line.packs)
        packs << QStringLiteral("%1 x %2").arg(p.count).arg(p.size);
    return packs.join(QStringLiteral(" + "));
}

QString costText(long long cents, Lang lang) {
    return hundredthsText(cents, decimalPoint(lang));
}

QString costText(const BuyLine &line, Lang lang) {
    return costText(line.costCents, lang);
}

QStringList buyListLines(const BuyList &list, Lang lang) {
    QStringList lines;
    for (const MaterialPlan &plan : list.plan.materials)
        lines << materialLines(plan, lang);
    return lines << itemLines(list, lang);
}

// Sets the bars counted in the report against the length the plan buys. Four bars of 3000 and two
// of 4000 add up to 20000 mm, shown as 20 beside the plan's figure.
QString reportComparisonLine(const std::vector<std::pair<int, int>> &reportBars,
                             const MaterialPlan &plan, Lang lang) {
    const QString m = t("metres", lang);
    QStringList parts;
    long long total = 0;
    for (const auto &[length, count] : reportBars) {
        if (count <= 0)
            continue;
        parts << QStringLiteral("%1 × %2 %3").arg(count).arg(metresText(length, -1, lang), m);
        // Widened before multiplying, so the product is not computed in int.
        total += static_cast<long long>(length) * count;
    }
    return t("reportCount", lang)
        .arg(parts.join(QStringLiteral(" + ")), metresText(total, -1, lang),
             metresText(plan.plan.boughtMm, -1, lang));
}

} // namespace stavex::calc
