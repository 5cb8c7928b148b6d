#pragma once

#include "online/urlopener.h"

#include <QString>
#include <QUrl>

namespace stavex {

// The maker's product page ("Задать вопрос автору!") and download page
// ("Скачать"), both on the maker's site.
QUrl productPage(const QUrl &site);
QUrl downloadPage(const QUrl &site);

// Links come from the network: only http and https addresses with a host are
// opened.
bool isSafeLink(const QUrl &url);

// Opens link with opener when it is a safe link; anything else does nothing.
// Returns whether the link was handed to the opener and accepted.
bool openNewsLink(const QString &link, const UrlOpener &opener = {});

} // namespace stavex
