#pragma once

#include <QString>

namespace dravin {

// Moves the closed file `source` over `cible` in one step: `cible` is either
// the old file or the new one, never a part. An empty text when done, else
// the system's reason. On Windows a file that some process holds open cannot
// be replaced: the move then fails and both files stay as they were.
QString remplacerFichier(const QString &source, const QString &cible);

} // namespace dravin
