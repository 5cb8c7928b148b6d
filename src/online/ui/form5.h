#pragma once

#include "base/ui/appcontext.h"
#include "online/urlopener.h"

#include <QString>
#include <QWidget>

#include <array>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stavex {

// The exit poll: four answers, the fourth with a free text, and "Ok", which
// sends the chosen answer to the maker's report server. Nothing in the program
// opens it yet.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(AppContext &ctx, QWidget *parent = nullptr);

    // "Ok": with no answer chosen asks for one and stays open; otherwise looks
    // up the public address, opens the poll address with the answer and closes,
    // telling the user to write to the author when the answer could not be sent.
    void Button1Click();
    // The fourth answer shows the field for the user's own text.
    void RadioButton4Click();

    // The text of the chosen answer (the fixed text of answers 1 to 3, the typed
    // text for the fourth); empty while none is chosen.
    QString answer() const;

    // Opens the poll address (the system's browser when empty).
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    // The texts of languageCode ("ru" or "eng"); any other code keeps the texts.
    void applyLanguage(const QString &languageCode);

private:
    AppContext &m_ctx;
    QLabel *m_staticText1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    std::array<QRadioButton *, 4> m_radioButtons{};
    QLineEdit *m_edit1 = nullptr;
    QPushButton *m_button1 = nullptr;
    UrlOpener m_opener;
};

} // namespace stavex
