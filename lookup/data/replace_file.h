#pragma once

#include <QString>

#include "result.h"

namespace dravin {

// Moves the closed file `source` over `cible` in one step: `cible` is either
// the old file or the new one, never a part. The error is the system's
// reason, to be worded by the caller. On Windows a file that some process holds open cannot
// be replaced: the move then fails and both files stay as they were.
talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible);

} // namespace dravin
