/*
 * Builds the theme chooser from fixed coordinates and writes each choice straight into the shared
 * AppContext state. A left press on a theme box goes through eventFilter() to a handler and on to
 * chooseTheme(), which stores the number and emits themeChosen. The two switches work from their
 * toggled signal instead, so they react to changes made in code as well. Handlers started by the
 * user run inside runGuarded. Texts start in Russian and change when applyLanguage() is given a
 * language it knows.
 */
#include "theme/ui/form7.h"

#include "base/ui/guard.h"
#include "base/ui/widgets.h"
#include "i18n/theme_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace stavex {

namespace {

// The order fixes the theme numbers: index 0 is theme 1 and index 4 is theme 5. The same strings
// serve as object names and as text keys.
const char *const kThemeBoxNames[5] = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                                       "CheckBox6"};

QString themeStartText(const char *key) {
    return i18n::themeText(key, i18n::Lang::Ru);
}

// The decorative strips at the top and bottom of the chooser.
QPixmap stripPicture(const QSize &size, const QColor &from, const QColor &to) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    // A new QPixmap has undefined contents, so the gradient has to cover the whole rectangle.
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// A check box that a press anywhere on its area toggles, not only on its mark
// and text.
class AreaCheckBox : public QCheckBox {
public:
    AreaCheckBox(const QString &objectName, const QString &text, QWidget *parent)
        : QCheckBox(text, parent) {
        setObjectName(objectName);
    }

protected:
    // Keeps the toggling area equal to the area in which eventFilter() sees presses. With the
    // default hit area, a press beside the text would choose the theme without ticking its box.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

TForm7::TForm7(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_ctx(ctx) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(themeStartText("Form7"));
    setFixedSize(260, 232);
    // The palette's window colour is painted as the background only with this set.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(254, 239, 226));
    setPalette(pal);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(0, 0, 260, 20);
    m_image1->setPixmap(
        stripPicture(m_image1->size(), QColor(214, 120, 40), QColor(250, 200, 150)));
    m_image2 = new QLabel(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(0, 214, 260, 18);
    m_image2->setPixmap(
        stripPicture(m_image2->size(), QColor(250, 200, 150), QColor(214, 120, 40)));

    m_radioGroup1 = new QGroupBox(themeStartText("RadioGroup1.start"), this);
    m_radioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_radioGroup1->setGeometry(8, 24, 244, 96);
    for (int i = 0; i < 5; ++i) {
        QCheckBox *box = new AreaCheckBox(QLatin1String(kThemeBoxNames[i]),
                                          themeStartText(kThemeBoxNames[i]), m_radioGroup1);
        // Three boxes go in the left column and two in the right, 23 pixels apart. For i = 4 this
        // gives x = 130 and y = 22 + 1 * 23 = 45.
        box->setGeometry(i < 3 ? 12 : 130, 22 + (i % 3) * 23, 108, 20);
        // The filter sees the press before the box does, so the theme is chosen before the box
        // changes its own tick.
        box->installEventFilter(this);
        m_themeBoxes[i] = box;
    }

    m_radioGroup2 = new QGroupBox(themeStartText("RadioGroup2"), this);
    m_radioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    m_radioGroup2->setGeometry(8, 124, 244, 52);
    m_checkBox7 =
        new AreaCheckBox(QStringLiteral("CheckBox7"), themeStartText("CheckBox7"), m_radioGroup2);
    QFont mark = m_checkBox7->font();
    mark.setPixelSize(15);
    m_checkBox7->setFont(mark);
    m_checkBox7->setGeometry(12, 22, 108, 22);
    m_checkBox8 =
        makeCheck(QStringLiteral("CheckBox8"), themeStartText("CheckBox8"), m_radioGroup2);
    m_checkBox8->setGeometry(130, 22, 108, 22);

    m_button1 = new QPushButton(themeStartText("Button1"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(92, 182, 76, 28);

    // Ticking a switch from code (the main window copies the saved switches
    // in) sets the switch as a click does.
    connect(m_checkBox7, &QCheckBox::toggled, this,
            [this] { runGuarded(this, [this] { CheckBox7Click(); }); });
    connect(m_checkBox8, &QCheckBox::toggled, this,
            [this] { runGuarded(this, [this] { CheckBox8Click(); }); });
    connect(m_button1, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { Button1Click(); }); });

    // Runs last because it needs the theme boxes to exist.
    FormCreate();
}

// Theme numbers start at 1 and the array at 0, so theme 3 gives m_themeBoxes[2], which is
// CheckBox4. Other numbers give null, which callers with an unchecked number must test for.
QCheckBox *TForm7::themeBox(int theme) const {
    return theme >= 1 && theme <= 5 ? m_themeBoxes[theme - 1] : nullptr;
}

void TForm7::FormCreate() {
    // Only sets the tick: no slot here listens to a theme box's toggled signal, so themeChosen is
    // not emitted for the stored theme.
    if (QCheckBox *box = themeBox(m_ctx.state.ThemeNumber))
        box->setChecked(true);
}

// Makes the boxes exclusive by hand, as they belong to no button group. The chosen box is left
// alone because its own click handling toggles it; ticking it here would make that toggle untick
// it again.
void TForm7::chooseTheme(int theme) {
    for (int i = 1; i <= 5; ++i) {
        if (i != theme)
            themeBox(i)->setChecked(false);
    }
    // Stored before the signal, so a directly connected slot already reads the new number from the
    // state.
    m_ctx.state.ThemeNumber = theme;
    emit themeChosen(theme);
}

void TForm7::CheckBox2MouseDown() {
    chooseTheme(1);
}

void TForm7::CheckBox3MouseDown() {
    chooseTheme(2);
}

void TForm7::CheckBox4MouseDown() {
    chooseTheme(3);
}

void TForm7::CheckBox5MouseDown() {
    chooseTheme(4);
}

void TForm7::CheckBox6MouseDown() {
    chooseTheme(5);
}

void TForm7::CheckBox7Click() {
    m_ctx.state.HideBanner = m_checkBox7->isChecked() ? 1 : 0;
}

void TForm7::CheckBox8Click() {
    m_ctx.state.HideLinkButtons = m_checkBox8->isChecked() ? 1 : 0;
}

void TForm7::Button1Click() {
    close();
}

void TForm7::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    // An unknown code returns before anything is changed, so the texts never end up partly
    // translated.
    if (lang == i18n::Lang::None)
        return;
    setWindowTitle(i18n::themeText("Form7", lang));
    m_radioGroup1->setTitle(i18n::themeText("RadioGroup1", lang));
    for (int i = 0; i < 5; ++i)
        m_themeBoxes[i]->setText(i18n::themeText(kThemeBoxNames[i], lang));
    m_radioGroup2->setTitle(i18n::themeText("RadioGroup2", lang));
    // CheckBox7 is left out and keeps the text the constructor gave it.
    m_checkBox8->setText(i18n::themeText("CheckBox8", lang));
}

bool TForm7::eventFilter(QObject *watched, QEvent *event) {
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 5; ++i) {
            if (watched != m_themeBoxes[i])
                continue;
            // Errors are dealt with inside the guard, within this event handler, as Qt does not
            // support exceptions passing through its event delivery.
            runGuarded(this, [this, i] {
                switch (i) {
                case 0:
                    CheckBox2MouseDown();
                    break;
                case 1:
                    CheckBox3MouseDown();
                    break;
                case 2:
                    CheckBox4MouseDown();
                    break;
                case 3:
                    CheckBox5MouseDown();
                    break;
                default:
                    CheckBox6MouseDown();
                    break;
                }
            });
        }
    }
    // The base class returns false, so the press still reaches the box and can toggle it.
    return QWidget::eventFilter(watched, event);
}

} // namespace stavex
