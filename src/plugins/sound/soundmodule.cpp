// The sound module: the multimedia libraries are loaded with it, at the first
// sound the program plays, not at start.
#include "base/ui/sounds.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>

namespace stavex {

namespace {

class EffectOutput : public SoundOutput {
public:
    explicit EffectOutput(const QList<QUrl> &sounds) {
        for (const QUrl &url : sounds) {
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(url);
            m_effects.push_back(std::move(effect));
        }
    }

    void playToEnd(int index, int boundMs) override {
        QSoundEffect &effect = *m_effects.at(index);
        effect.play();
        // Wait until the sound has ended; the timer bounds the wait whatever the device does.
        QEventLoop loop;
        QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
        QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&loop, &effect] {
            if (!effect.isPlaying())
                loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    void start(int index) override { m_effects.at(index)->play(); }

private:
    std::vector<std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace

class SoundPlugin : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAVEX_SOUND_MODULE_IID)
    Q_INTERFACES(stavex::SoundModule)
public:
    std::unique_ptr<SoundOutput> openOutput(const QList<QUrl> &sounds) override {
        // Without an audio device a sound effect never reports that it ended, so a
        // machine without one plays nothing at all.
        if (QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        return std::make_unique<EffectOutput>(sounds);
    }
};

} // namespace stavex

#include "soundmodule.moc"
