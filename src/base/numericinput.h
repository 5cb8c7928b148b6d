#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace stavex {

// Converts what the user typed into a dimension field. Blanks around the number
// (typed or pasted: " 5", "5 ") are ignored. Accepts an optional sign, digits
// with at most one decimal separator ("." or ","), and an optional exponent;
// "2," and ",5" are fine while typing. Returns nothing for anything
// else (letters, two separators, a lone sign, "inf", "nan", hex) and for values
// too large for a double. The text is read as a correctly rounded long double,
// then stored as a double.
std::optional<double> parseDecimal(const QString &text);

// The value a dimension field stores: 0 for an empty or blank text, the parsed number
// otherwise, divided by 100 for the board-width fields typed in centimetres.
// Returns nothing when the text is not a number (the old value stays).
std::optional<double> dimensionValue(const QString &text, bool centimetres);

// The currency-name rule: the text in Windows-1251, cut to its first 10 characters.
QByteArray currencyName(const QString &text);

// Whether Windows-1251 text holds a control character (a byte below 0x20, or 0x7F):
// a line break, a tab, ... A value kept on one line of a file, such as a currency
// name, may hold none.
bool isControlCharacter(char ansi);
bool hasControlCharacter(const QByteArray &ansi);

// What a message or tooltip shows of a text typed, pasted or read from a file: its
// first line, cut to kQuotedTextLength characters, with "…" where anything was left
// out. A pasted page of text stays one short line in the box.
inline constexpr qsizetype kQuotedTextLength = 40;
QString quotedText(const QString &text);

// Windows-1251 conversions used by every text file of the program.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);

} // namespace stavex
