#include "base/ui/sounds.h"

#include "base/errors.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace stavex {

namespace {

const char *const kClickResource = ":/sounds/XPMC.wav";
const char *const kLongResource = ":/sounds/PAYMENT.wav";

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
    return int(qint64(data.size() - 44) * 1000 / bytesPerSecond);
}

void requireResource(const char *resource) {
    if (!QFile::exists(QString::fromLatin1(resource)))
        throw UserError(QStringLiteral("Cannot read MyWave"));
}

} // namespace

struct Sounds::Private {
    bool enabled = false;
    QSoundEffect *shortClick = nullptr;
    QSoundEffect *longSound = nullptr;
    int shortLengthMs = 0;
};

Sounds::Sounds(bool enabled, QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {
    // Without an audio device a sound effect never reports that it ended, so a
    // machine without one plays nothing at all.
    d->enabled = enabled && !QMediaDevices::audioOutputs().isEmpty();
    if (!d->enabled)
        return;
    d->shortClick = new QSoundEffect(this);
    d->shortClick->setSource(QUrl(QStringLiteral("qrc:/sounds/XPMC.wav")));
    d->longSound = new QSoundEffect(this);
    d->longSound->setSource(QUrl(QStringLiteral("qrc:/sounds/PAYMENT.wav")));
    d->shortLengthMs = waveLengthMs(QString::fromLatin1(kClickResource));
}

Sounds::~Sounds() = default;

void Sounds::click() {
    ++m_clicks;
    requireResource(kClickResource);
    if (!d->enabled)
        return;
    d->shortClick->play();
    // Wait until the click has ended; a timer bounds the wait whatever the device does.
    QEventLoop loop;
    QTimer::singleShot(d->shortLengthMs + 150, &loop, &QEventLoop::quit);
    connect(d->shortClick, &QSoundEffect::playingChanged, &loop, [&loop, this] {
        if (!d->shortClick->isPlaying())
            loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void Sounds::click2() {
    ++m_clicks2;
    requireResource(kLongResource);
    if (!d->enabled)
        return;
    d->longSound->play();
}

} // namespace stavex
