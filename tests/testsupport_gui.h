#pragma once

#include "base/ui/guard.h"
#include "results/slotfile.h"
#include "testsupport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <deque>
#include <memory>

class QAction;
class QWidget;

namespace stavex {
class JobActions;
class Run;
class TForm1;
} // namespace stavex

namespace stavex::test {

// Activates window as the window system does after another window had the
// focus: another window is shown and activated first. False when either did
// not become active.
bool activateAfterAnotherWindow(QWidget &window);

// While it lives, every message box of the program is answered by it instead
// of opening: it keeps what each box showed and answers with the buttons given
// to answerNext, in order, then with OK.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QList<BoxRequest> boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }
    void answerNext(QMessageBox::StandardButton button) { m_answers.push_back(button); }

private:
    QList<BoxRequest> m_boxes;
    std::deque<QMessageBox::StandardButton> m_answers;
    BoxHook m_previous;
};

// A run of the program in a fresh folder, its drawing box unticked, whose job
// file dialogs and question are answered by the test: every dialog with
// nextFile, the question whether to save the changes with answer (any other
// question with Cancel). Controls are reached by the names the windows give
// them.
class WindowRun {
public:
    WindowRun();
    ~WindowRun();
    WindowRun(const WindowRun &) = delete;
    WindowRun &operator=(const WindowRun &) = delete;

    ProgramFolder folder;
    std::unique_ptr<Run> run;
    TForm1 *main = nullptr;
    JobActions *jobs = nullptr;
    QString nextFile;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int questions = 0; // how many questions were asked

    // Sets the text of the main window's line edit of that name.
    void type(const char *field, const QString &text);
    // Clicks the main window's push button of that name.
    void press(const char *button);
    // The main menu's command of that key ("save", "buyList").
    QAction *menuItem(const char *key) const;
    // The room as its fields stand, calculated ("Итог") and added to the total.
    void addRoom();
    // A room of these sizes calculated and added to the total.
    void addRoom(const QString &length, const QString &width, const QString &height);
    // The floor as its fields stand, calculated and added to the total.
    void addFloor();
    // The slot files of the running total and of the last calculation.
    SlotValues total() const;
    SlotValues lastResult() const;
    // The estimate pane; and its lines without the last, which holds the time.
    QString memo() const;
    QStringList estimate() const;
    // Every file of the work folder with its bytes.
    QMap<QString, QByteArray> files() const;
};

} // namespace stavex::test
