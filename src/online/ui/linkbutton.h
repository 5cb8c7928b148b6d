#pragma once

#include <QPushButton>

namespace stavex {

// A command-link button of the news panel: flat until the mouse is over it, a
// link arrow at the left and the text beside it, broken into lines where it does
// not fit the button's width.
class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString &name, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace stavex
