#pragma once

#include <QString>
#include <QStringList>

namespace stavex {
struct SharedState;
}

namespace stavex::calc {

// What the floor page's "Итог" reads.
struct FloorInput {
    double FloorLength = 5.0;     // side a, m
    double FloorWidth = 4.0;      // side b, m
    double ScreedThickness = 4.5; // mm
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
