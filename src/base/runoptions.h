#pragma once

#include <QUrl>

namespace stavex {

// What a test (or a future command line) may change about one run. The defaults
// are what the program does.
struct RunOptions {
    bool sounds = true;      // play the click sounds
    bool downloads = true;   // fetch the news files from the maker's site at start
    bool usageReport = true; // open the installation report on the first run's exit
    QUrl site = QUrl(QStringLiteral("http://stavex-pro.example/"));
    QUrl reportServer = QUrl(QStringLiteral("https://stavex-pro.example/"));
    // The public page that tells this computer's address, for the installation report.
    QUrl addressService = QUrl(QStringLiteral("http://checkip.dyndns.org/"));
    // The per-user first-run marker lives in this settings organisation/application.
    QString userStoreOrganization = QStringLiteral("Stavex");
    QString userStoreApplication = QStringLiteral("stavex-pro");
    // A job file to open once the window is up, as "Открыть работу..." opens one.
    QString jobFile;
    // Where this run listens for the job files a second start hands over; none
    // when empty.
    QString jobHandOverSocket;
};

} // namespace stavex
