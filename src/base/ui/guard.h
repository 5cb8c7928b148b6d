#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace stavex {

// One error boundary per handler: runs body; a UserError (or any other
// exception) stops it and shows one critical message box over parent.
// Returns false when body failed.
bool runGuarded(QWidget *parent, const std::function<void()> &body);

// The information box with one OK button used for warnings that do not stop a
// calculation, placed over the main window (parent).
void showInfo(QWidget *parent, const QString &text);

// A critical message box with one OK button.
void showError(QWidget *parent, const QString &text);

// A question with the buttons given; returns the button chosen (Escape or
// closing the box gives the button that means "no" or "cancel").
QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons);

// What a message box would show.
struct BoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Answers a box in place of the user: gets what the box would show and returns
// the button chosen. While one is set, no box opens.
using BoxHook = std::function<QMessageBox::StandardButton(const BoxRequest &)>;

// Sets the hook every box of the program goes through (an empty one lets the
// boxes open again) and returns the one set before. Tests use it to read the
// boxes and choose the answers without waiting for a window.
BoxHook setBoxHook(BoxHook hook);

} // namespace stavex
