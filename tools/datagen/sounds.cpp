// The main window's two sounds, as complete WAVE files (PCM, mono, 16 bits):
// "XPMC", a short key click, and "PAYMENT", a soft rising chime played when the
// estimate is shown.

#include "datagen.h"

#include <QDataStream>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stavex::datagen {

namespace {

constexpr double kPi = 3.14159265358979323846;

QByteArray waveFile(const std::vector<double> &samples, int rate) {
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) /* PCM */ << quint16(1) /* mono */ << quint32(rate)
        << quint32(rate * 2) /* bytes per second */ << quint16(2) /* block */
        << quint16(16) /* bits */;
    out.writeRawData("data", 4);
    out << dataBytes;
    for (double s : samples)
        out << qint16(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    return bytes;
}

// Scales the samples so that the loudest one reaches `peak` of full scale.
void normalise(std::vector<double> &samples, double peak) {
    double loudest = 0.0;
    for (double s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0)
        for (double &s : samples)
            s *= peak / loudest;
}

// 50 ms: a bright tick over a little noise, dying away in a few milliseconds.
std::vector<double> click(int rate) {
    const int count = rate / 20;
    std::vector<double> samples(count);
    std::uint32_t noise = 12345;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double attack = std::min(1.0, t / 0.0005);
        const double body =
            0.7 * std::sin(2 * kPi * 1800.0 * t) + 0.3 * std::sin(2 * kPi * 3100.0 * t);
        samples[i] = attack * (body * std::exp(-t / 0.006) + 0.35 * white * std::exp(-t / 0.002));
    }
    // Silence at the very end keeps the speaker from popping.
    const int fade = rate / 500;
    for (int i = 0; i < fade; ++i)
        samples[count - 1 - i] *= double(i) / fade;
    normalise(samples, 0.55);
    return samples;
}

// About 4.3 s: four bell notes of a major chord, each ringing out, the last one
// longest, faded to silence at the end.
std::vector<double> chime(int rate) {
    const double seconds = 4.3;
    const int count = int(std::lround(seconds * rate));
    std::vector<double> samples(count, 0.0);
    struct Note {
        double start;
        double frequency;
    };
    const Note notes[] = {{0.00, 659.26}, {0.22, 830.61}, {0.44, 987.77}, {0.70, 1318.51}};
    // Partials of a soft bell: ratio to the fundamental, loudness, decay time.
    const double partials[][3] = {
        {1.0, 1.0, 1.4}, {2.0, 0.35, 0.7}, {3.01, 0.12, 0.35}, {4.2, 0.05, 0.2}};
    for (const Note &note : notes) {
        const int first = int(note.start * rate);
        for (int i = first; i < count; ++i) {
            const double t = double(i - first) / rate;
            const double attack = std::min(1.0, t / 0.004);
            double s = 0.0;
            for (const auto &p : partials)
                s += p[1] * std::exp(-t / p[2]) * std::sin(2 * kPi * note.frequency * p[0] * t);
            samples[i] += attack * s;
        }
    }
    const int fade = int(0.5 * rate);
    for (int i = 0; i < fade; ++i)
        samples[count - 1 - i] *= double(i) / fade;
    normalise(samples, 0.4);
    return samples;
}

} // namespace

bool writeSounds(const QString &soundDir) {
    const QDir dir(soundDir);
    return writeFile(dir.filePath(QStringLiteral("XPMC.wav")), waveFile(click(22050), 22050)) &&
           writeFile(dir.filePath(QStringLiteral("PAYMENT.wav")), waveFile(chime(11025), 11025));
}

} // namespace stavex::datagen
