#pragma once

#include "calc/materialtable.h"
#include "i18n/texts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace stavex::calc {

struct SlotValue;

// The report of a cladding calculation and its slotList, the layout the ceiling and
// the single wall share: title, ceiling profiles, recommendation for the chosen
// material and frame, the short-board warning, wall profile, boards, battens,
// fixings, footer. Each material's slot follows its section, in the order 1, 2,
// 3, 4, 5, 6, 7, 9, 8, 14, 13, 10, 12, 11, with the quantity as it stands.

// The lines of a text key of one calculator's table (split at "\n"; empty for
// Lang::None). The keys are those of the room's table, plus "boardTooShort".
using ReportLinesFn = QStringList (*)(const char *key, i18n::Lang lang);

// Where the blank line in front of a fixing section goes.
enum class SectionBlank {
    WithSection,   // with the section, in every language
    RussianAlways, // Russian: always, even without the section; otherwise with it
    RussianOnly,   // with the section, in Russian only
};

struct CladdingReportLayout {
    ReportLinesFn lines = nullptr;
    SectionBlank frameScrewsBlank = SectionBlank::WithSection;
    SectionBlank clampScrewsBlank = SectionBlank::WithSection;
};

struct CladdingReportValues {
    double side1 = 0; // first side of the title, (1.2)
    double side2 = 0; // second side of the title, (1.2)
    double boardLength = 0;
    double boardWidth = 0; // metres; shown in centimetres
    double materialCode = 0;
    double frameCode = 0;
    bool boardTooShort = false;
    QString dateText;
    QString timeText;
};

// Appends the report lines to report and the slotList to slotList.
void writeCladdingReport(const CladdingReportLayout &layout, const CladdingReportValues &values,
                         const MaterialQuantities &q, i18n::Lang lang, QStringList &report,
                         std::vector<SlotValue> &slotList);

} // namespace stavex::calc
