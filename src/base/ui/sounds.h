#pragma once

#include <QObject>

#include <memory>

namespace stavex {

// The main window's two sounds. click() plays the short click and returns when it
// has ended; click2() starts the long sound and returns at once. Without an audio
// device, or when disabled, both return at once and play nothing.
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
    struct Private;
    std::unique_ptr<Private> d;
    int m_clicks = 0;
    int m_clicks2 = 0;
};

} // namespace stavex
