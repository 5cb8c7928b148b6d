#pragma once

#include "i18n/texts.h"
#include "results/quote.h"
#include "results/slotfile.h"
#include "results/totalentries.h"

namespace stavex::calc {

// How much work a total holds, for the quote:
// - areas from each entry's inputs, subtracted entries counting negatively: a
//   room gives its ceiling a x b and its walls 2(a + b)h less the window and
//   door areas (as the boards leave them out); a ceiling a x b, a wall a x h, a
//   floor a x b levelled;
// - openings: one window and one door for each room entry whose window or door
//   area is not 0;
// - frame metres from the total's bars: 3 m per CD60 3 m, 4 m per CD60 4 m,
//   3 m per UD27 and 3 m per batten; hangers as the total counts them;
// - CD60 joints from the cutting plan of each entry that can be calculated
//   again (the joints of a member depend on its length alone, so the entries
//   add up);
// - the fixed amount once.
// An entry of an older job that keeps its sizes but not its openings counts its
// walls whole; one without sizes (a saved total opened whole) adds nothing but
// frame and hangers, which come from the total. Both are told in notes.
LabourQuantities labourQuantities(const TotalEntries &entries, const SlotValues &total,
                                  i18n::Lang lang);

} // namespace stavex::calc
