#pragma once

// Helpers of the ceiling, wall and room calculation tests.

#include "base/errors.h"
#include "results/slotfile.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <cmath>
#include <iterator>
#include <vector>

namespace stavex::test {

// The order the calculations write their slots in.
inline constexpr int kSlotOrder[] = {1, 2, 3, 4, 5, 6, 7, 9, 8, 14, 13, 10, 12, 11};

// Expected slot values by slot number.
using SlotMap = QMap<int, double>;

// The report date and time of the ceiling and wall tests and the Russian footer
// they end in.
inline const QString kDate = QStringLiteral("01.02.2024");
inline const QString kTime = QStringLiteral("10:11:12");
inline const QStringList kRuFooter{QStringLiteral(" "), QStringLiteral("\u00A9 \u00AE"),
                                   QStringLiteral("Ставекс Pro plus"),
                                   QStringLiteral("время расчета 01.02.2024 10:11:12")};

// The ceiling's and the wall's advice for plastic boards on a metal frame.
inline const QStringList kPlasticAdvice{
    QString(), QStringLiteral("пластиковую вагонку рекомендуется"),
    QStringLiteral("по возможности собирать на"), QStringLiteral("каркас из деревянных реек")};

// Slot number = value for every slot, in write order.
inline QString describe(const std::vector<SlotValue> &list) {
    QStringList parts;
    for (const SlotValue &s : list)
        parts << QStringLiteral("%1=%2").arg(s.slot).arg(s.value);
    return parts.join(QLatin1Char(' '));
}

// The slots in write order, with the given values and 0 elsewhere.
inline std::vector<SlotValue> slotsOf(const SlotMap &values) {
    std::vector<SlotValue> list;
    for (int slot : kSlotOrder)
        list.push_back({slot, values.value(slot, 0.0)});
    return list;
}

// All slots are written; those in expected have its values, the others are not
// looked at.
inline void compareListedSlots(const std::vector<SlotValue> &list, const SlotMap &expected) {
    QCOMPARE(list.size(), std::size(kSlotOrder));
    for (const SlotValue &s : list) {
        if (expected.contains(s.slot))
            QCOMPARE(s.value, expected.value(s.slot));
    }
}

// calculate() must stop with a CalcError whose text contains named.
template <class Calculate> void verifyStopNaming(Calculate calculate, const QString &named) {
    try {
        calculate();
        QFAIL("expected a CalcError");
    } catch (const CalcError &e) {
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
}

// calculate() on an extreme input either stops with a CalcError that has a text
// (and must when stops), or writes every slot as a finite int and passes
// checkResult.
template <class Calculate, class CheckResult>
void verifyBounded(Calculate calculate, bool stops, CheckResult checkResult) {
    try {
        const auto r = calculate();
        QVERIFY(!stops);
        for (const SlotValue &s : r.slotValues)
            QVERIFY(std::isfinite(s.value) && std::fabs(s.value) <= 2147483647.0);
        checkResult(r);
    } catch (const CalcError &e) {
        QVERIFY2(stops, qPrintable(e.message()));
        QVERIFY(!e.message().isEmpty());
    }
}

} // namespace stavex::test
