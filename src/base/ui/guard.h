#pragma once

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

} // namespace stavex
