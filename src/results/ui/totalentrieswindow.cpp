/*
 * Shows the running total as one list line per entry and passes a removal on to JobActions. The
 * constructor builds the widgets without texts, so refresh() has to run before the window can be
 * read. The row in the list doubles as the position in entries(), so refresh() must also run after
 * the entries change.
 */
#include "results/ui/totalentrieswindow.h"

#include "i18n/job_texts.h"
#include "results/totalentries.h"
#include "results/ui/jobactions.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stavex {

TotalEntriesWindow::TotalEntriesWindow(JobActions &jobs, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool), m_jobs(jobs) {
    setObjectName(QStringLiteral("TotalEntriesWindow"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxEntries"));
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("ButtonRemoveEntry"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("ButtonCloseEntries"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(520, 300);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        // currentRow() is -1 while nothing is selected, and that must not reach removeEntry().
        if (row >= 0)
            m_jobs.removeEntry(row);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_remove->setEnabled(row >= 0); });
}

void TotalEntriesWindow::refresh() {
    const i18n::Lang lang = i18n::langOf(m_jobs.languageCode());
    setWindowTitle(i18n::jobText("entriesCaption", lang));
    m_remove->setText(i18n::jobText("removeEntry", lang));
    m_close->setText(i18n::jobText("closeEntries", lang));
    m_list->clear();
    for (const TotalEntry &entry : m_jobs.entries())
        m_list->addItem(entryLine(entry, lang));
    // Set by hand because a window that never had a current row has emitted no currentRowChanged,
    // which would leave the button enabled over an empty selection.
    m_remove->setEnabled(m_list->currentRow() >= 0);
}

} // namespace stavex
