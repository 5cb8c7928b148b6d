#include "theme/ui/form7.h"

#include "app/ui/widgets.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace stavex {

TForm7::TForm7(AppContext &ctx, QWidget *parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Настройки"));
    auto *layout = new QVBoxLayout(this);
    m_checkBox7 = makeCheck(QStringLiteral("CheckBox7"), QStringLiteral("скрыть баннер"), this);
    m_checkBox8 = makeCheck(QStringLiteral("CheckBox8"), QStringLiteral("скрыть кнопки"), this);
    layout->addWidget(m_checkBox7);
    layout->addWidget(m_checkBox8);
    layout->addStretch(1);
    resize(260, 180);
}

} // namespace stavex
