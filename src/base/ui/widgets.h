#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLineEdit;
class QCheckBox;

namespace stavex {

// A push button drawn with a soft vertical gradient; its colour may come from
// the settings file.
class GlowButton : public QPushButton {
    Q_OBJECT
public:
    GlowButton(const QString &objectName, const QString &text, QWidget *parent = nullptr);
    void setColour(const QColor &colour);

signals:
    // Emitted when the mouse button goes down on the button, before clicked().
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A picture that acts as a button (hand cursor, pressed and clicked signals).
class ImageButton : public QLabel {
    Q_OBJECT
public:
    ImageButton(const QString &objectName, const QString &hint, QWidget *parent = nullptr);

signals:
    void mouseDown();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A list a few characters wide whatever its items: the page is narrow, so the
// closed list shows the start of long items. Qt builds a list's pop-up as soon
// as it is told to size a list so; this list works out that size itself and
// leaves the sizing to Qt from its first showing on, so the lists of hidden
// pages build no pop-ups at start.
class NarrowList : public QComboBox {
    Q_OBJECT
public:
    explicit NarrowList(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSize narrowSize() const;
};

// Small factories so that every control gets its objectName in one place.
QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent);
QLineEdit *makeEdit(const QString &objectName, QWidget *parent, int width = 56);
// Marks a field whose text is not taken (a red frame, reason in its tooltip); an
// empty reason takes the mark away. The mark is also the field's bool property
// named property, which the handlers read.
void markField(QLineEdit *edit, const char *property, const QString &reason);
// A list that shows placeholder (a text that need not be an item) until a choice is made.
QComboBox *makeList(const QString &objectName, const QStringList &items, const QString &placeholder,
                    const QString &hint, QWidget *parent);
QCheckBox *makeCheck(const QString &objectName, const QString &text, QWidget *parent);
// A plain push button; its text is given by the window's language.
QPushButton *makeButton(const QString &objectName, QWidget *parent);
QLabel *makeHeading(const QString &objectName, const QString &text, QWidget *parent);

} // namespace stavex
