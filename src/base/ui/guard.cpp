#include "base/ui/guard.h"

#include "base/errors.h"
#include "i18n/base_texts.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace stavex {

namespace {

QString boxTitle(QWidget *parent) {
    QWidget *window = parent ? parent->window() : nullptr;
    return window ? window->windowTitle() : QString();
}

void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    QMessageBox box(icon, boxTitle(parent), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

bool runGuarded(QWidget *parent, const std::function<void()> &body) {
    try {
        body();
        return true;
    } catch (const UserError &error) {
        showError(parent, error.message());
    } catch (const std::bad_alloc &) {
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

} // namespace stavex
