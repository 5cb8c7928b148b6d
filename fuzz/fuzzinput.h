#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace stavex::fuzz {

// Reads values one after another from the bytes of one input; past the end
// every value is zero, so every input is a valid one.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool flag() { return byte() & 1; }

    // A real chosen by a selector byte: a value from the table of edge values,
    // the next eight bytes as they are, a small number of hundredths, or a whole
    // number; so dimensions like 5.95 come up as often as inf and NaN.
    double real() {
        const uint8_t selector = byte();
        switch (selector % 4) {
        case 0: {
            static const double kEdges[] = {
                0.0,
                -0.0,
                std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::quiet_NaN(),
                std::numeric_limits<double>::min(),
                std::numeric_limits<double>::denorm_min(),
                std::numeric_limits<double>::max(),
                -std::numeric_limits<double>::max(),
                std::numeric_limits<double>::epsilon(),
                1e-300,
                1e300,
                1e-9,
                1e9,
                -1.0,
                0.5,
                2147483647.0,
                2147483648.0,
                -2147483649.0,
                9.2233720368547758e18,
            };
            return kEdges[(selector / 4) % (sizeof kEdges / sizeof kEdges[0])];
        }
        case 1: {
            double v = 0;
            unsigned char raw[sizeof v] = {};
            for (unsigned char &b : raw)
                b = byte();
            std::memcpy(&v, raw, sizeof v);
            return v;
        }
        case 2: {
            const int16_t hundredths = static_cast<int16_t>(byte() | (byte() << 8));
            return hundredths / 100.0;
        }
        default:
            return static_cast<int8_t>(byte());
        }
    }

    // A real as a dimension field can hold it: the numeric input rule lets no
    // inf or NaN through, so those become the largest real of their sign.
    double finiteReal() {
        const double v = real();
        if (std::isfinite(v))
            return v;
        return std::signbit(v) ? -std::numeric_limits<double>::max()
                               : std::numeric_limits<double>::max();
    }

    QString languageCode() {
        static const char *const kCodes[] = {"ru", "eng", "de", ""};
        return QString::fromLatin1(kCodes[byte() % 4]);
    }

    i18n::Lang lang() {
        static const i18n::Lang kLangs[] = {i18n::Lang::Ru, i18n::Lang::Eng, i18n::Lang::None};
        return kLangs[byte() % 3];
    }

    // What is left of the input.
    QByteArray rest() {
        const QByteArray bytes(reinterpret_cast<const char *>(m_data + m_pos),
                               static_cast<qsizetype>(m_size - m_pos));
        m_pos = m_size;
        return bytes;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A fault the sanitizers cannot see (a value that is not finite where the
// program stores it): stop so the fuzzer keeps the input.
[[noreturn]] inline void fault(const char *what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

inline void requireFinite(double value, const char *what, int index = -1) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "value %g, number %d of the list\n", value, index);
        fault(what);
    }
}

// Writes bytes to a file of this process in the temporary folder and returns its path.
QString writeTempFile(const QByteArray &bytes);

// Makes the application object once, on the offscreen platform, for targets
// that draw text or images.
void ensureGuiApplication();

} // namespace stavex::fuzz
