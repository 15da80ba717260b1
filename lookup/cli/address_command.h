#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "command_output.h"

#include <functional>

// dravin-cli --verifier: a file of addresses checked row by row, streamed
// from its input to its output, so that a file of any size is read in
// bounded memory. The streams are given, so that tests run it in process.
namespace dravin {

struct FluxVerification {
    // Standard input's bytes: how many, 0 at its end, -1 on an error.
    std::function<qint64(char *, qint64)> lireEntree;
    // Standard output and standard error: false when the bytes could not be written.
    std::function<bool(QByteArrayView)> ecrireSortie;
    std::function<bool(QByteArrayView)> ecrireErreur;
    // Standard error is a terminal that standard output is not shown on: a
    // progress bar may be drawn there.
    bool erreurSurTerminal = false;
};

// Whether the arguments ask for the check of a file (--verifier among them).
bool demandeVerification(const QStringList &arguments);

// The check, with the arguments without the program name and the base in
// `dossierProgramme` unless --base names one. The table goes to --sortie or
// to the flux's standard output. A --sortie that is a regular file, or
// nothing yet, is written whole or not at all (beside it, then moved over
// it); a device or a named pipe is written into as it is; a folder, and a
// link to a regular file or to nothing, are refused (never written through); the summary
// and the messages to its standard error. The exit status: Reussi for a file
// read to its end, whatever its rows; Echec for an input that cannot be read
// (or a header that names no column), an output that cannot be written, a
// base unusable; Usage for arguments refused.
int executerVerification(const QStringList &arguments, const QString &dossierProgramme, const FluxVerification &flux);

// The check on the process's own standard streams.
int executerVerification(const QStringList &arguments, const QString &dossierProgramme);

} // namespace dravin
