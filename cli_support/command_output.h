#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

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

// What a program writes on standard error, one line each: for a failure,
// "<programme> : <message>"; for arguments refused, the same and a line that
// points to the help, "Essayez « <programme> --help ».". Both end with "\n".
QString texteEchec(QStringView programme, const QString &message);
QString texteRefus(QStringView programme, const QString &message);

// Writes `s` to standard output and standard error and gives the exit status.
// An output that cannot be written whole (a full disk, a closed pipe) is never
// a success: Echec, or the status of a run that already failed; when it is
// standard output, `programme` says so on standard error.
int terminer(const Sortie &s, QStringView programme);

} // namespace talvanie
