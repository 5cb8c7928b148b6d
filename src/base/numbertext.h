#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace stavex {

// A number for a report file: fixed notation with "." whatever the locale, at
// least width characters (padded on the left with blanks) and exactly decimals
// decimals, written (width.decimals). Halves of the exact value round away
// from zero (2.25 with one decimal is "2.3"); a value that rounds to zero has no
// sign ("-0.001" with two decimals is "0.00"). Infinite or NaN values, which the
// calculators never store, print as "INF", "-INF", "NAN".
QString fixedText(long double value, int width, int decimals);

// A number as the windows show it (the platform's float-to-text conversion after
// the decimal comma was forced at start): general form with up to 15
// significant digits, no trailing zeros, decimal comma; scientific ("1,5E20",
// "1E-5") when the value needs more than 15 digits before the comma or is below
// 0.0001 in size. Zero is "0".
QString windowNumberText(long double value);

// The report's date in the short form of its language: English for "eng",
// Russian otherwise ("07.03.2024").
QString reportDateText(const QDate &date, const QString &languageCode);

// The report's time: hours:minutes:seconds only ("09:05:03"), no time zone.
QString reportTimeText(const QTime &time);

// A number as the windows and the estimate show it: fixed notation with the given
// number of decimals, rounded half away from zero, and the decimal comma
// ("%1.2f" of 150 is "150,00", "%1.0f" of 12 is "12").
QString formatFixed(double value, int decimals);

} // namespace stavex
