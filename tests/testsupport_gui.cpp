#include "testsupport_gui.h"

namespace stavex::test {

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
