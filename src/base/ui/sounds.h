#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace stavex {

// An audio output with its sounds loaded, made by the sound module.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays sounds[index] and returns when it has ended, after boundMs at most.
    virtual void playToEnd(int index, int boundMs) = 0;
    // Starts playing sounds[index] and returns at once.
    virtual void start(int index) = 0;
};

// The sound module (the plug-in "stavex-sound", which brings the multimedia
// libraries): loaded at the first sound asked for.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    // An output playing the given WAVE files, or nullptr when the machine has no
    // audio device.
    virtual std::unique_ptr<SoundOutput> openOutput(const QList<QUrl> &sounds) = 0;
};

// The main window's two sounds. click() plays the short click and returns when it
// has ended; click2() starts the long sound and returns at once. Without an audio
// device or the sound module, or when disabled, both return at once and play
// nothing. The module and the device are looked for at the first sound.
class Sounds : public QObject {
    Q_OBJECT
public:
    explicit Sounds(bool enabled, QObject *parent = nullptr);
    ~Sounds() override;

    void click();
    void click2();

    // How often each was asked for; lets tests see which sound a handler chose.
    int clickCount() const { return m_clicks; }
    int click2Count() const { return m_clicks2; }

private:
    // The output, opened at the first call; nullptr when there is none.
    SoundOutput *output();

    bool m_enabled = false;
    bool m_opened = false;
    std::unique_ptr<SoundOutput> m_output;
    int m_shortLengthMs = 0;
    int m_clicks = 0;
    int m_clicks2 = 0;
};

} // namespace stavex

#define STAVEX_SOUND_MODULE_IID "stavex.SoundModule/1"
Q_DECLARE_INTERFACE(stavex::SoundModule, STAVEX_SOUND_MODULE_IID)
