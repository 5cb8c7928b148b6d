#pragma once

#include "base/sharedstate.h"

#include <QString>
#include <QStringList>

namespace stavex::calc {

// What the floor page's "Итог" reads: the sides a (FloorLength) and b
// (FloorWidth) in metres and the layer (ScreedThickness) in mm.
struct FloorInput : FloorSizes {
    QString LanguageCode = QStringLiteral("ru");
};

FloorInput makeFloorInput(const SharedState &state);

// Mix for a self-levelling layer: 1.2 kg per m2 and mm, sold in 25 kg bags.
struct FloorResult {
    static constexpr int kBagSlot = 15; // the only slot the floor writes

    double area = 0; // m2
    double mass = 0; // kg
    double bags = 0; // whole bags of 25 kg, goes into kBagSlot
    QStringList reportLines;
};

// Throws CalcError when an input is not a number or the result leaves the
// range of a stored count.
FloorResult calculateFloor(const FloorInput &input);

} // namespace stavex::calc
