/*
 * Plays two WAVE resources through a sound module loaded on demand. click and click2 first count
 * the request and check that their resource exists, so a missing one throws UserError even with
 * sound disabled. Then they ask output for the player, which is opened once and kept in m_output.
 */
#include "base/ui/sounds.h"

#include "base/errors.h"
#include "base/ui/modules.h"
#include "i18n/base_texts.h"

#include <QFile>

namespace stavex {

namespace {

const char *const kClickResource = ":/sounds/XPMC.wav";
const char *const kLongResource = ":/sounds/PAYMENT.wav";
// These values index the list given to openOutput, so both must keep the same order.
enum SoundIndex { ShortClick, LongSound };

// Length of a PCM WAVE image in milliseconds, from its header; 0 if unreadable.
int waveLengthMs(const QString &resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    if (data.size() < 44 || !data.startsWith("RIFF"))
        return 0;
    const auto u32 = [&](int at) {
        return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 |
               quint32(quint8(data[at + 2])) << 16 | quint32(quint8(data[at + 3])) << 24;
    };
    const quint32 bytesPerSecond = u32(28);
    if (bytesPerSecond == 0)
        return 0;
    // With the 44 header bytes left out, 88244 bytes at 88200 bytes per second give 1000 ms; the
    // product is 64-bit so that it does not overflow.
    return int(qint64(data.size() - 44) * 1000 / bytesPerSecond);
}

void requireResource(const char *resource) {
    if (!QFile::exists(QString::fromLatin1(resource)))
        throw UserError(i18n::baseMessage("soundUnreadable", i18n::Lang::Ru));
}

} // namespace

Sounds::Sounds(bool enabled, QObject *parent) : QObject(parent), m_enabled(enabled) {}

Sounds::~Sounds() = default;

SoundOutput *Sounds::output() {
    if (!m_enabled)
        return nullptr;
    if (!m_opened) {
        // Set before the attempt, so a failed load is not repeated at every sound.
        m_opened = true;
        // Without the module (or an audio device) the program stays silent.
        if (auto *module = loadModule<SoundModule>(QStringLiteral("stavex-sound")))
            m_output = module->openOutput({QUrl(QStringLiteral("qrc:/sounds/XPMC.wav")),
                                           QUrl(QStringLiteral("qrc:/sounds/PAYMENT.wav"))});
        m_shortLengthMs = waveLengthMs(QString::fromLatin1(kClickResource));
    }
    return m_output.get();
}

void Sounds::click() {
    ++m_clicks;
    requireResource(kClickResource);
    if (SoundOutput *out = output())
        out->playToEnd(ShortClick, m_shortLengthMs + 150);
}

void Sounds::click2() {
    ++m_clicks2;
    requireResource(kLongResource);
    if (SoundOutput *out = output())
        out->start(LongSound);
}

} // namespace stavex
