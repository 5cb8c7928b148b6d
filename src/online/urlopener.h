#pragma once

#include <QUrl>

#include <functional>

namespace stavex {

// Opens a web address with the system's handler for web addresses (the user's
// browser). Returns whether the system accepted the request. Windows and tests
// hand in their own opener; an empty one means the system's.
using UrlOpener = std::function<bool(const QUrl &url)>;

// The system's opener (QDesktopServices::openUrl).
UrlOpener systemUrlOpener();

// Calls opener, or the system's opener when opener is empty.
bool openWith(const UrlOpener &opener, const QUrl &url);

} // namespace stavex
