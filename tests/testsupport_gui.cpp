#include "testsupport_gui.h"

#include <QTest>
#include <QWidget>

namespace stavex::test {

bool activateAfterAnotherWindow(QWidget &window) {
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

BoxRecorder::BoxRecorder() {
    m_previous = setBoxHook([this](const BoxRequest &box) {
        m_boxes.append(box);
        if (m_answers.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

BoxRecorder::~BoxRecorder() {
    setBoxHook(std::move(m_previous));
}

QStringList BoxRecorder::texts() const {
    QStringList result;
    for (const BoxRequest &box : m_boxes)
        result << box.text;
    return result;
}

} // namespace stavex::test
