#pragma once

#include <QString>

namespace stavex {

// The per-user first-run marker. Returns true exactly once per user account:
// in the run that finds no marker (or cannot read it) and creates it.
bool claimFirstRun(const QString &organization, const QString &application);

// Path of the per-user lock that lets only one copy of the program run; it
// depends on the user id only, never on the environment.
QString instanceLockPath();

} // namespace stavex
