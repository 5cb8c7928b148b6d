/*
 * Shows the poll window and sends the chosen answer. The constructor builds the controls with
 * Russian texts, and applyLanguage can replace them later. A click on Button1 takes the text from
 * answer(), passes it with the opener to sendPollAnswer, and closes the window whether or not
 * sending worked. Both signal handlers run inside runGuarded.
 */
#include "online/ui/form5.h"

#include "base/errors.h"
#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "i18n/online_texts.h"
#include "online/usagereport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace stavex {

namespace {

// These names serve both as object names and as text keys, in the order of m_radioButtons.
const char *const kAnswerButtons[4] = {"RadioButton1", "RadioButton2", "RadioButton3",
                                       "RadioButton4"};

QString pollStartText(const char *key) {
    return i18n::onlineText(key, i18n::Lang::Ru);
}

} // namespace

TForm5::TForm5(AppContext &ctx, QWidget *parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(pollStartText("Form5"));
    setFixedSize(440, 330);

    m_staticText1 = makeLabel(QStringLiteral("StaticText1"), pollStartText("StaticText1"), this);
    m_staticText1->setWordWrap(true);
    m_staticText1->setGeometry(12, 10, 416, 64);
    m_label1 = makeLabel(QStringLiteral("Label1"), pollStartText("Label1"), this);
    m_label1->setGeometry(12, 80, 416, 20);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(pollStartText(kAnswerButtons[i]), this);
        button->setObjectName(QLatin1String(kAnswerButtons[i]));
        // Rows are 26 apart, at 104, 130, 156 and 182; the last ends at 204, just above the text
        // field at 210.
        button->setGeometry(12, 104 + i * 26, 416, 22);
        m_radioButtons[i] = button;
    }
    m_edit1 = makeEdit(QStringLiteral("Edit1"), this, 416);
    m_edit1->setGeometry(12, 210, 416, 24);
    m_edit1->hide();
    m_label2 = makeLabel(QStringLiteral("Label2"), pollStartText("Label2"), this);
    m_label2->setGeometry(12, 290, 200, 20);
    m_button1 = new QPushButton(pollStartText("Button1"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(340, 284, 88, 30);

    // toggled also fires when the button is unchecked, so choosing another answer hides the field
    // again.
    connect(m_radioButtons[3], &QRadioButton::toggled, this,
            [this] { runGuarded(this, [this] { RadioButton4Click(); }); });
    connect(m_button1, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { Button1Click(); }); });
}

void TForm5::RadioButton4Click() {
    m_edit1->setVisible(m_radioButtons[3]->isChecked());
}

// The fixed answers are looked up in Russian whatever language the window shows, so what is sent
// does not depend on the display language.
QString TForm5::answer() const {
    static const char *const fixed[3] = {"answer1", "answer2", "answer3"};
    for (int i = 0; i < 3; ++i) {
        if (m_radioButtons[i]->isChecked())
            return pollStartText(fixed[i]);
    }
    return m_radioButtons[3]->isChecked() ? m_edit1->text() : QString();
}

void TForm5::Button1Click() {
    const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
    // The fourth answer counts as chosen even with an empty field, and an empty text is then sent.
    // That is why the buttons are tested here and not answer().
    const bool chosen = std::any_of(m_radioButtons.begin(), m_radioButtons.end(),
                                    [](const QRadioButton *button) { return button->isChecked(); });
    if (!chosen) {
        showInfo(this, i18n::onlineText("msg.noChoice", lang));
        return;
    }
    // Stays false both when sendPollAnswer returns false and when it throws UserError, so the two
    // cases share one message. Other exceptions leave before close(), and the window stays open.
    bool sent = false;
    try {
        sent = sendPollAnswer(m_ctx.options, answer(), lang, m_opener);
    } catch (const UserError &) {
        // The address could not be looked up: the user is asked to write instead.
    }
    if (!sent)
        showInfo(this, i18n::onlineText("msg.sendFailed", lang));
    close();
}

void TForm5::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    // Returning before the first setText keeps the current texts whole for an unknown code.
    if (lang == i18n::Lang::None)
        return;
    setWindowTitle(i18n::onlineText("Form5", lang));
    m_staticText1->setText(i18n::onlineText("StaticText1", lang));
    m_label1->setText(i18n::onlineText("Label1", lang));
    for (int i = 0; i < 4; ++i)
        m_radioButtons[i]->setText(i18n::onlineText(kAnswerButtons[i], lang));
    m_label2->setText(i18n::onlineText("Label2", lang));
}

} // namespace stavex
