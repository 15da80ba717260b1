#pragma once

#include <QByteArray>
#include <QString>

// What a command-line program made of its arguments, and how it ends: the
// same shape and the same exit statuses for delai-cli and dravin-cli.
namespace talvanie {

// The exit statuses of the command-line programs, as their --help gives them.
enum CodeSortie : int {
    Reussi = 0,
    Echec = 1, // asked for rightly but not done (a computation impossible, a base unusable...)
    Usage = 2, // arguments refused
};

struct Sortie {
    int code = Reussi;
    QByteArray sortie; // for stdout, UTF-8, "\n" line ends
    QByteArray erreur; // for stderr, the same
};

// Writes `s` to standard output and standard error and gives the exit status.
// An output that cannot be written whole (a full disk, a closed pipe) is never
// a success: Echec, or the status of a run that already failed; when it is
// standard output, `programme` says so on standard error.
int terminer(const Sortie &s, const QString &programme);

} // namespace talvanie
