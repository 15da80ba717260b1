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
    bool erreurSurTerminal = false; // a progress bar may be drawn there
};

// Whether the arguments ask for the check of a file (--verifier among them).
bool demandeVerification(const QStringList &arguments);

// The check, with the arguments without the program name and the base in
// `dossierProgramme` unless --base names one. The table goes to --sortie,
// written whole or not at all, or to the flux's standard output; the summary
// and the messages to its standard error. The exit status: Reussi for a file
// read to its end, whatever its rows; Echec for an input that cannot be read
// (or a header that names no column), an output that cannot be written, a
// base unusable; Usage for arguments refused.
int executerVerification(const QStringList &arguments, const QString &dossierProgramme, const FluxVerification &flux);

// The check on the process's own standard streams.
int executerVerification(const QStringList &arguments, const QString &dossierProgramme);

} // namespace dravin
