/*
 * Shows the program's message boxes and turns a handler's exception into one. runGuarded runs the
 * handler's body and passes what it caught to showError; that, showInfo and askQuestion all go
 * through showBox. There the hook kept in boxHook gets the request first, and a real box opens and
 * waits for the user only when no hook is set.
 */
#include "base/ui/guard.h"

#include "base/errors.h"
#include "i18n/base_texts.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <utility>

namespace stavex {

namespace {

QString boxTitle(QWidget *parent) {
    // The title is that of the top-level window around parent, so a nested widget will do; a null
    // parent gives an empty title.
    QWidget *window = parent ? parent->window() : nullptr;
    return window ? window->windowTitle() : QString();
}

BoxHook &boxHook() {
    static BoxHook hook;
    return hook;
}

QMessageBox::StandardButton showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    const BoxRequest request{icon, boxTitle(parent), text, buttons};
    if (const BoxHook &hook = boxHook())
        return hook(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

bool runGuarded(QWidget *parent, const std::function<void()> &body) {
    try {
        body();
        return true;
    } catch (const UserError &error) {
        showError(parent, error.message());
    } catch (const std::bad_alloc &) {
        // std::bad_alloc is itself a std::exception, so its handler must stand before the general
        // one.
        showError(parent, i18n::baseMessage("outOfMemory", i18n::Lang::Ru));
    } catch (const std::exception &error) {
        showError(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void showInfo(QWidget *parent, const QString &text) {
    showBox(parent, QMessageBox::Information, text);
}

void showError(QWidget *parent, const QString &text) {
    showBox(parent, QMessageBox::Critical, text);
}

QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons) {
    return showBox(parent, QMessageBox::Question, text, buttons);
}

BoxHook setBoxHook(BoxHook hook) {
    return std::exchange(boxHook(), std::move(hook));
}

} // namespace stavex
