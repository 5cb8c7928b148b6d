#pragma once

#include "calc/buylist.h"
#include "results/totalentries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace stavex::calc {

// The buy list of a whole job: the frame of every calculation that can be run
// again is planned together; what the total holds beyond them keeps the
// report's own bars. Pure: the same job gives the same list and the same bytes.

struct JobBuyInput {
    TotalEntries entries;
    SlotValues total{}; // the running total the entries made
    PackTable packs;    // no pack file: reserve 0, packs of one
    Currency currency = Currency::First;
};

// An entry whose frame is not planned, and why.
struct JobNote {
    enum class Kind {
        NotRecalculable, // an entry of an older job, a saved total opened whole
        Unmatched,       // a subtraction no earlier addition of equal inputs meets
        Failed,          // the calculation stops when run again
        BeyondEntries,   // the total holds frame its list of entries does not
    };
    Kind kind = Kind::NotRecalculable;
    int entry = -1;  // index into the entries; -1 for BeyondEntries
    QString message; // the calculation's own message (Failed)
    bool operator==(const JobNote &o) const {
        return kind == o.kind && entry == o.entry && message == o.message;
    }
};

struct JobBuyList {
    BuyList list;
    std::vector<JobNote> notes;
    // The report's own bars of the planned entries, per material of the plan
    // (bar length in mm, count), for reportComparisonLine.
    std::vector<std::vector<std::pair<int, int>>> reportBars;
    // Entries taken into the plan (after the subtractions cancelled theirs).
    int plannedEntries = 0;
};

// Members of every added entry that can be run again are planned together; a
// subtracted entry cancels the latest earlier added entry with equal inputs.
// The frame's bars the plan does not hold (what the total holds beyond the
// planned entries' own slots) are bought as the report counted them; the
// other items come from the total's slots. Raises CalcError for a job too large
// to plan.
JobBuyList makeJobBuyList(const JobBuyInput &input, i18n::Lang lang,
                          const CutOptions &options = {});

// Lines for a window or a page: the notes, then per material its plan (bars
// with their cuts and offcuts, joints, the proof or bound) and the report
// comparison, then every item, then the cost of the priced ones in
// currencyName.
QStringList jobBuyListLines(const JobBuyList &list, const TotalEntries &entries,
                            const QString &currencyName, i18n::Lang lang);

// The notes and the frame's part of those lines, and the cost line (empty when
// no item is priced).
QStringList jobFrameLines(const JobBuyList &list, const TotalEntries &entries, i18n::Lang lang);
QString jobCostLine(const JobBuyList &list, const QString &currencyName, i18n::Lang lang);

// The note of one entry in words.
QString jobNoteText(const JobNote &note, const TotalEntries &entries, i18n::Lang lang);

// The list as a spreadsheet table (buyListCsv), then one row per note and per
// comparison line.
QByteArray jobBuyListCsv(const JobBuyList &list, const TotalEntries &entries, i18n::Lang lang);

// The cost of the priced items in hundredths.
long long pricedCostCents(const BuyList &list);

} // namespace stavex::calc
