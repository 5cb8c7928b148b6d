#pragma once

#include "i18n/texts.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace stavex {

class JobActions;
class TForm1;
class TotalActions;
class TotalSession;

// The main window's menu bar: "Работа" (the job, its export, the estimate's
// print and what the total holds) and "Справка" (the manual and the product
// page), with the platform's standard shortcuts. It sits above the designed
// controls, which keep their places; the window grows by its height. The bar is
// a row of flat menu buttons: a QMenuBar would ask the style for its extension
// icon at start, which makes Qt guess a picture's format and load every image
// format plug-in.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(TForm1 &main, JobActions &jobs, TotalActions &total);

    QWidget *menuBar() const { return m_bar; }
    QMenu *jobMenu() const { return m_job; }
    QMenu *helpMenu() const { return m_help; }
    QMenu *recentMenu() const { return m_recent; }

public slots:
    // The texts of languageCode; a language without texts keeps them as they are.
    void applyLanguage(const QString &languageCode);

signals:
    // "Что купить...".
    void buyListWanted();

private:
    // Undo and redo name their steps; reprice is there while a job keeps its prices.
    void showSteps();
    void fillRecent();

    JobActions &m_jobs;
    TotalSession &m_session;
    i18n::Lang m_lang = i18n::Lang::Ru;
    QWidget *m_bar = nullptr;
    QMenu *m_recent = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_reprice = nullptr;
    QAction *m_compare = nullptr;
    QMenu *m_job = nullptr;
    QMenu *m_help = nullptr;
    QToolButton *m_jobButton = nullptr;
    QToolButton *m_helpButton = nullptr;
    // Each item with the key of its text.
    QList<QPair<QAction *, const char *>> m_items;
};

} // namespace stavex
