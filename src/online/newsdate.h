#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace stavex {

// The version date built into the program; the maker's news file announces an
// update by publishing another one.
QDate versionDate();

// A date written day.month.year ("25.06.2023", "1.7.2023"), read the same
// whatever the locale. Nothing for any other text or an impossible date.
std::optional<QDate> parseDayMonthYear(const QString &text);

} // namespace stavex
