#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace stavex {

class JobActions;

// A small window beside the main window listing what the running total holds,
// in the current language, newest last; "Убрать из итога" takes the selected
// entry back out of the total.
class TotalEntriesWindow : public QWidget {
    Q_OBJECT
public:
    TotalEntriesWindow(JobActions &jobs, QWidget *mainWindow);

    QListWidget *list() const { return m_list; }
    QPushButton *removeButton() const { return m_remove; }

public slots:
    // Fills the list and the texts anew.
    void refresh();

private:
    JobActions &m_jobs;
    QListWidget *m_list = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace stavex
