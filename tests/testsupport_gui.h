#pragma once

#include "base/ui/guard.h"
#include "testsupport.h"

#include <QList>
#include <QStringList>

#include <deque>

class QWidget;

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

} // namespace stavex::test
