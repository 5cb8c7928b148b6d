#include "base/numericinput.h"

#include "base/sharedstate.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace stavex {

std::optional<double> parseDecimal(const QString &typed) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString text = typed.trimmed();
    if (!pattern.match(text).hasMatch())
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

QByteArray toAnsi(const QString &text) {
    // A character the code page cannot hold is written as "?".
    QStringEncoder encoder("windows-1251");
    QByteArray out;
    for (const char32_t c : text.toUcs4()) {
        const QByteArray one = encoder.encode(QString::fromUcs4(&c, 1));
        if (encoder.hasError() || one.isEmpty()) {
            out += '?';
            encoder.resetState();
        } else {
            out += one;
        }
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QByteArray currencyName(const QString &text) {
    return toAnsi(text).left(kCurrencyNameCapacity);
}

} // namespace stavex
