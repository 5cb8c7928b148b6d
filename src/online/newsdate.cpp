/*
 * Supplies the built-in version date and reads day.month.year texts strictly, without the locale.
 */
#include "online/newsdate.h"

#include <QStringList>

namespace stavex {

namespace {

bool allDigits(const QString &text) {
    if (text.isEmpty())
        return false;
    // Only ASCII digits pass; toInt alone would also take a sign, as in "+1".
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QDate versionDate() {
    return QDate(2023, 6, 25);
}

std::optional<QDate> parseDayMonthYear(const QString &text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // "1.7.23" fails here on its short year; an empty day passes and is caught by allDigits.
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    for (const QString &part : parts) {
        if (!allDigits(part))
            return std::nullopt;
    }
    // "31.02.2023" gets this far and is turned down by isValid.
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace stavex
