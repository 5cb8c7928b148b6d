/*
 * Puts QDesktopServices behind the UrlOpener type and lets a caller's own opener take its place.
 */
#include "online/urlopener.h"

#include <QDesktopServices>

namespace stavex {

UrlOpener systemUrlOpener() {
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool openWith(const UrlOpener &opener, const QUrl &url) {
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace stavex
