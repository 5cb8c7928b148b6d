#pragma once

#include "app/ui/appcontext.h"

#include <QWidget>

class QCheckBox;

namespace stavex {

// The theme chooser: the five tab icon themes and the two switches of the
// drawing window's extras.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(AppContext &ctx, QWidget *parent = nullptr);

    QCheckBox *hideBannerBox() const { return m_checkBox7; }
    QCheckBox *hideLinkButtonsBox() const { return m_checkBox8; }

private:
    AppContext &m_ctx;
    QCheckBox *m_checkBox7 = nullptr;
    QCheckBox *m_checkBox8 = nullptr;
};

} // namespace stavex
