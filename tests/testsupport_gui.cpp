/*
 * Drives the real windows from a test and reads back what they produced. WindowRun starts a run in
 * its own copied folder, finds controls by object name and clicks them, then takes results from
 * the slot files and the estimate pane, not from the calculation code. BoxRecorder replaces the
 * program's box hook while it lives and puts the old one back at the end, so recorders alive
 * together must end in reverse order.
 */
#include "testsupport_gui.h"

#include "app/form1.h"
#include "app/startup.h"
#include "i18n/job_texts.h"
#include "results/ui/jobactions.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    // The hook holds a pointer to this recorder, so it must not stay installed after the recorder
    // is gone.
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

namespace {

// Whether text asks to save the running total or the open job, in either
// language.
bool asksToSaveChanges(const QString &text) {
    // Only the wording before the first '%' is compared, because the rest is filled in when the
    // question is asked.
    for (const i18n::Lang lang : {i18n::Lang::Ru, i18n::Lang::Eng})
        for (const char *key : {"saveTotalQuestion", "saveJobQuestion"})
            if (text.startsWith(i18n::jobText(key, lang).section(QLatin1Char('%'), 0, 0)))
                return true;
    return false;
}

} // namespace

// Members start in the order of declaration: the folder, the run in it, then the pointers taken
// from the run. They end in reverse, so the run stops before its folder is deleted.
WindowRun::WindowRun()
    : run(startRun(folder.path(), quietOptions())), main(run->form1()),
      jobs(main->findChild<JobActions *>()) {
    main->drawingBox()->setChecked(false);
    // nextFile is read when the dialog is due, so a test sets it just before the action.
    jobs->setFileNameProvider([this](JobActions::FileRequest, QWidget *) { return nextFile; });
    jobs->setQuestion([this](QWidget *, const QString &text) {
        ++questions;
        return asksToSaveChanges(text) ? answer : QMessageBox::Cancel;
    });
}

// Defined here because unique_ptr needs the complete Run to delete it, and the header only
// declares that class.
WindowRun::~WindowRun() = default;

void WindowRun::type(const char *field, const QString &text) {
    main->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
}

void WindowRun::press(const char *button) {
    main->findChild<QPushButton *>(QLatin1String(button))->click();
}

QAction *WindowRun::menuItem(const char *key) const {
    return main->findChild<QAction *>(QStringLiteral("Menu.%1").arg(QLatin1String(key)));
}

// The calculation goes first: AdvGlowButton_1 adds the last result and serves the floor as well.
void WindowRun::addRoom() {
    press("AdvGlowButton5");
    press("AdvGlowButton_1");
}

void WindowRun::addRoom(const QString &length, const QString &width, const QString &height) {
    type("Edit9", length);
    type("Edit10", width);
    type("Edit11", height);
    addRoom();
}

void WindowRun::addFloor() {
    press("AdvGlowButton1");
    press("AdvGlowButton_1");
}

SlotValues WindowRun::total() const {
    return ResultSlotFile(folder.file(kRunningTotalFileName), i18n::Lang::Ru).readAll();
}

SlotValues WindowRun::lastResult() const {
    return ResultSlotFile(folder.file(kLastResultFileName), i18n::Lang::Ru).readAll();
}

QString WindowRun::memo() const {
    return main->memo1()->toPlainText();
}

QStringList WindowRun::estimate() const {
    QStringList lines = memo().split(QLatin1Char('\n'));
    // Even an empty pane splits into one empty line, so there is a line to remove.
    lines.removeLast();
    return lines;
}

QMap<QString, QByteArray> WindowRun::files() const {
    QMap<QString, QByteArray> all;
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
        all.insert(name, fileBytes(folder.file(name)));
    return all;
}

} // namespace stavex::test
