/*
 * Holds the steps shared by calculations of board cladding: size checks that stop with a message,
 * board and fastener counts, and the report with its slots. A caller sets the frame quantities,
 * gets the boards from surfaceBoards and passes them to addBoardTotals, then applies the material
 * table; plan counts and report are to be made from the quantities after that. Counts pass through
 * checkedCount, so one that is too large stops the calculation with the name of an input.
 */
#include "calc/cladding.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "calc/room.h"
#include "i18n/calc_texts.h"
#include "i18n/room_texts.h"

#include <cmath>

namespace stavex::calc {

namespace {

using i18n::Lang;

// Appends to the caller's report and slot list. Without a language, the texts that depend on it
// are skipped, but slots are still recorded.
class ReportWriter {
public:
    ReportWriter(const CladdingReportLayout &layout, Lang lang, QStringList &out,
                 std::vector<SlotValue> &slotList)
        : layout(layout), lang(lang), texts(lang != Lang::None), out(out), slotList(slotList) {}

    QStringList lines(const char *key) const { return layout.lines(key, lang); }
    QString text(const char *key) const { return lines(key).join(QString()); }
    // A blank line is one space, not an empty string.
    void blank() { out << QStringLiteral(" "); }
    void slot(int n, double v) { slotList.push_back({n, v}); }

    // A section of text lines, the last one ending in the count.
    void countSection(const char *key, double count, int slotNumber,
                      SectionBlank rule = SectionBlank::WithSection) {
        const bool russian = lang == Lang::Ru;
        // Written even when the count is 0. The condition below leaves Russian out for this rule,
        // so a count other than 0 does not get a second blank.
        if (rule == SectionBlank::RussianAlways && russian)
            blank();
        if (count != 0) {
            // A blank written only in Russian, or under other conditions in
            // English, is not the same in both: without texts it is left out.
            if (rule == SectionBlank::WithSection ||
                (rule == SectionBlank::RussianAlways && lang == Lang::Eng) ||
                (rule == SectionBlank::RussianOnly && russian))
                blank();
            if (texts) {
                QStringList keyLines = lines(key);
                // Needs at least one line under the key, since the count is appended to the last.
                keyLines.last() += fixedText(count, 0, 0);
                out << keyLines;
            }
        }
        // Recorded for 0 as well, so the slot list has the same length and order whatever was
        // needed.
        slot(slotNumber, count);
    }

    const CladdingReportLayout &layout;
    const Lang lang;
    const bool texts;
    QStringList &out;
    std::vector<SlotValue> &slotList;
};

} // namespace

// Six significant digits without trailing zeros: 2.70 becomes "2.7", in Russian "2,7".
QString CheckedCalculation::metresText(double metres) const {
    QString text = QString::number(metres, 'g', 6);
    if (lang == Lang::Ru)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

void CheckedCalculation::requireRow(double rowCount, double side, double spacing,
                                    const QString &sideName, const QString &spacingName) const {
    if (rowCount == 0) {
        throw CalcError(i18n::sizeStopText(lang, "noRow", sideName, metresText(side), spacingName,
                                           metresText(spacing)));
    }
}

// No joint inside the side means that a single board would already cover it.
void CheckedCalculation::requireJoint(double jointCount, double width, double side,
                                      const QString &widthName, const QString &sideName) const {
    if (jointCount == 0) {
        throw CalcError(i18n::sizeStopText(lang, "boardTooWide", widthName, metresText(width),
                                           sideName, metresText(side)));
    }
}

double checkedCount(long double value, Lang lang, const QString &input) {
    // Called only for its range check; the value is returned as it came, so callers round it
    // first.
    toInt32(value, lang, input);
    return checkedStore(value, lang, input);
}

double surfaceBoards(bool cutting, bool emptySurface, double x, double y, double area,
                     double boardLength, double boardWidth, Lang lang,
                     const CuttingInputNames &names, const QString &countName) {
    long double boards = 0;
    if (cutting) {
        // An empty surface keeps 0 boards and never reaches the cutting routine with a zero side.
        if (!emptySurface)
            boards = boardCountWithCutting(x, y, boardLength, boardWidth, lang, names);
    } else {
        // The divisor is a product, so the error names the length if that is the zero, otherwise
        // the width.
        const QString &sizeName = boardLength == 0 ? names.boardLength : names.boardWidth;
        // By area, offcuts count as fully usable: 12.3 m² with boards of 3 x 0.25 m is 16.4, so 17
        // boards.
        boards = ceilOf(
            checkedDiv(area, static_cast<long double>(boardLength) * boardWidth, lang, sizeName));
    }
    return checkedCount(boards, lang, countName);
}

double addBoardTotals(MaterialQuantities &q, double boards, double ud27Base, double dowelBase,
                      double boardLength, double step, Lang lang, const TotalsInputNames &names) {
    // All three kinds get the same count, since the material code comes in only with
    // applyMaterialTable.
    q.plasticBoards = boards;
    q.mdfBoards = boards;
    q.woodenBoards = boards;
    // Rounded before the battens, which are counted from whole bars: their total metres over 3.
    // With 5 UD27 and 6 CD60 of 4 m that is (15 + 24) / 3 = 13.
    q.ud27 = checkedCount(ceilOf(ud27Base), lang, names.frame);
    q.battens = checkedCount(ceilOf((3.0L * q.ud27 + 3.0L * q.cd60x3 + 4.0L * q.cd60x4) / 3), lang,
                             names.frame);
    // The clamp count is boards x (L / s): the larger factor is what made it too large.
    const QString &clampName =
        static_cast<long double>(boardLength) / step > boards ? names.boardLength : names.boards;
    // Total board length over the step, with the fraction dropped: 17 boards of 3 m at a step of
    // 0.4 give 127.5, so 127.
    const double clamps =
        checkedCount(intPart(checkedDiv(static_cast<long double>(boards) * boardLength, step, lang,
                                        names.step, clampName)),
                     lang, clampName);
    q.clampScrews = clamps;
    q.clamps = clamps;
    q.nails = clamps;
    q.dowelScrews = checkedCount(ceilOf(dowelBase), lang, names.frame);
    // Returned so that the caller can keep the count from before the material table.
    return clamps;
}

void applyMaterialTableForDrawing(double materialCode, double frameCode, MaterialQuantities &q,
                                  BoardAndNailResults &d) {
    // Has to run before the copies below, which are to hold what the table leaves. It changes q in
    // place, so the caller's later report sees the same quantities.
    applyMaterialTable(materialCode, frameCode, q);
    d.StripQuantities = {q.plasticBoards, q.mdfBoards, q.woodenBoards, q.battens};
    d.ClampQuantities = {q.clampScrews, q.clamps, q.nails};
}

std::optional<drawing::PlanCountLabels> planCountsOf(Lang lang, double materialCode,
                                                     const MaterialQuantities &q) {
    return drawing::planCountLabels(lang, materialCode, q.plasticBoards, q.mdfBoards,
                                    q.woodenBoards, q.ud27, q.cd60x3, q.cd60x4, q.battens);
}

void showPlanAndDrawing(int drawingMode, CalcOutput &r, BoardAndNailResults &d) {
    // Sets the flag in r.plan only; a caller that builds its plan elsewhere must copy it.
    r.plan.show = true;
    d.DrawingMode = drawingMode;
    r.showDrawing = true;
}

void sizeDrawingWindow(double a, double b, Lang lang, const QString &nameA, const QString &nameB,
                       SizedCalcOutput &r) {
    // 100 units per metre plus a fixed part: b = 3 gives a height of 450, and a = 4.1 a width of
    // 527. Each error names the side its dimension comes from.
    r.drawingClientHeight = checkedStore(std::nearbyint(b * 100.0L + 150), lang, nameB);
    r.drawingClientWidth = checkedStore(std::nearbyint(a * 100.0L + 117), lang, nameA);
}

void writeCladdingReport(const CladdingReportLayout &layout, const CladdingReportValues &v,
                         const MaterialQuantities &q, Lang lang, QStringList &report,
                         std::vector<SlotValue> &slotList) {
    ReportWriter w(layout, lang, report, slotList);
    QStringList &out = report;

    if (w.texts)
        out << w.text("title") + fixedText(v.side1, 1, 2) + QStringLiteral("x") +
                   fixedText(v.side2, 1, 2) + w.text("titleEnd");
    w.blank();
    out << w.lines("ceilingProfile");
    // The line is left out for 0, but the slot after it is not; the other profile lines work the
    // same way.
    if (q.cd60x3 != 0 && w.texts)
        out << w.text("cd60") + fixedText(q.cd60x3, 1, 1) + w.text("cd60x3End");
    w.slot(1, q.cd60x3);
    if (q.cd60x4 != 0 && w.texts)
        out << w.text("cd60") + fixedText(q.cd60x4, 1, 1) + w.text("cd60x4End");
    w.slot(2, q.cd60x4);

    // Wooden lining on metal is counted on battens; the report says why.
    const char *recommendation = nullptr;
    // Codes are whole numbers held as doubles, so exact comparison works. Any other frame or
    // material leaves the pointer null and adds no advice.
    if (v.frameCode == 1.0) {
        if (v.materialCode == 1.0)
            recommendation = "plasticOnMetal";
        else if (v.materialCode == 2.0)
            recommendation = "mdfOnMetal";
        else if (v.materialCode == 3.0)
            recommendation = "woodenOnMetal";
    }
    if (recommendation && w.texts)
        out << QString() << w.lines(recommendation);
    if (v.boardTooShort)
        out << w.lines("boardTooShort");

    w.blank();
    out << w.lines("wallProfile");
    if (q.ud27 != 0 && w.texts)
        out << w.text("ud27") + fixedText(q.ud27, 1, 2) + w.text("ud27End");
    w.slot(3, q.ud27);

    // The width is turned from metres into centimetres, 0.25 to 25, while the length stays in
    // metres.
    const QString countEnd = w.text("boardCountMiddle") + fixedText(v.boardLength, 1, 2) +
                             QStringLiteral("x") + fixedText(v.boardWidth * 100.0L, 2, 1) +
                             w.text("boardCountEnd");
    // Unlike countSection, this puts the count on a line of its own, followed by the board size.
    auto boards = [&](const char *key, double count, int slotNumber) {
        if (count != 0) {
            w.blank();
            if (w.texts)
                out << w.lines(key) << fixedText(count, 0, 0) + countEnd;
        }
        w.slot(slotNumber, count);
    };
    boards("plasticBoards", q.plasticBoards, 4);
    boards("mdfBoards", q.mdfBoards, 5);
    boards("woodenBoards", q.woodenBoards, 6);

    // The order of these calls is both the order of the report and that of the slot list, 7, 9, 8,
    // 14, 13, 10, 12, 11; sorting them by number would change both.
    w.countSection("battens", q.battens, 7);
    w.countSection("hangers", q.hangers, 9);
    w.countSection("crab", q.crabConnectors, 8);
    w.countSection("nails", q.nails, 14);
    w.countSection("clamps", q.clamps, 13);
    // These two take their blank line rule from the layout, so that each calculator can set its
    // own.
    w.countSection("frameScrews", q.frameScrews, 10, layout.frameScrewsBlank);
    w.countSection("clampScrews", q.clampScrews, 12, layout.clampScrewsBlank);
    w.countSection("dowelScrews", q.dowelScrews, 11);

    w.blank();
    out << i18n::reportSignsLine();
    if (w.texts)
        out << w.text("product")
            << w.text("timeLine") + v.dateText + QStringLiteral(" ") + v.timeText;
}

} // namespace stavex::calc
