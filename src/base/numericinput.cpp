#include "base/numericinput.h"

#include "base/sharedstate.h"

#include <QList>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace stavex {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Steps over the digits from i on; returns whether there was any.
bool skipDigits(QStringView text, qsizetype &i) {
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i > start;
}

bool skipOneOf(QStringView text, qsizetype &i, char a, char b) {
    if (i < text.size() && (text[i] == QLatin1Char(a) || text[i] == QLatin1Char(b))) {
        ++i;
        return true;
    }
    return false;
}

// A sign, digits with at most one point or comma among or before them (at
// least one digit), and an exponent of at least one digit: "-2,5", ",5", "2,",
// "1e3".
bool isDecimalText(QStringView text) {
    qsizetype i = 0;
    skipOneOf(text, i, '+', '-');
    const bool whole = skipDigits(text, i);
    const bool fraction = skipOneOf(text, i, '.', ',') && skipDigits(text, i);
    if (!whole && !fraction)
        return false;
    if (skipOneOf(text, i, 'e', 'E')) {
        skipOneOf(text, i, '+', '-');
        if (!skipDigits(text, i))
            return false;
    }
    return i == text.size();
}

// Windows-1251: the characters of the bytes 0x80 to 0xFF (below them ASCII).
// 0x98, which the code page leaves unused, stands for U+0098, so every byte
// reads as a character and writes back as the same byte.
constexpr char16_t kAnsiHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// The byte of one character, or '?' for a character the code page cannot hold.
char ansiByte(char32_t c) {
    if (c < 0x80)
        return char(c);
    for (int i = 0; i < 128; ++i) {
        if (kAnsiHigh[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

std::optional<double> parseDecimal(const QString &typed) {
    const QString text = typed.trimmed();
    if (!isDecimalText(text))
        return std::nullopt;

    QByteArray ascii = text.toLatin1();
    ascii.replace(',', '.');
    // Read with the "C" locale whatever the process locale says about separators.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const long double value = strtold_l(ascii.constData(), &end, cLocale);
    if (end != ascii.constData() + ascii.size())
        return std::nullopt;
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        return std::nullopt;
    return stored;
}

std::optional<double> dimensionValue(const QString &text, bool centimetres) {
    long double value = 0;
    if (!text.trimmed().isEmpty()) {
        const std::optional<double> parsed = parseDecimal(text);
        if (!parsed)
            return std::nullopt;
        value = *parsed;
    }
    if (centimetres)
        value = value / 100;
    return static_cast<double>(value);
}

// The conversions are a table of their own rather than the system's code page
// converter, which loads a library of code pages and their data at the first
// file the program reads.
QByteArray toAnsi(const QString &text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        out += ansiByte(c);
    return out;
}

QString fromAnsi(const QByteArray &bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kAnsiHigh[b - 0x80]);
    }
    return out;
}

QByteArray currencyName(const QString &text) {
    return toAnsi(text).left(kCurrencyNameCapacity);
}

bool isControlCharacter(char ansi) {
    return static_cast<unsigned char>(ansi) < 0x20 || ansi == 0x7F;
}

bool hasControlCharacter(const QByteArray &ansi) {
    return std::any_of(ansi.begin(), ansi.end(), isControlCharacter);
}

QString quotedText(const QString &text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
        ++end;
    if (end > kQuotedTextLength) {
        end = kQuotedTextLength;
        if (text[end - 1].isHighSurrogate())
            --end; // never half a character
    }
    if (end == text.size())
        return text;
    return text.left(end) + QChar(0x2026);
}

} // namespace stavex
