#include "address_command.h"
#include "command.h"
#include "program_start.h"

// The process around dravin::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char **argv)
{
    return talvanie::demarrer(argc, argv, [](const QStringList &arguments, const QString &dossierProgramme) {
        // A file checked is streamed from input to output as it is read.
        if (dravin::demandeVerification(arguments))
            return dravin::executerVerification(arguments, dossierProgramme);
        return talvanie::terminer(dravin::executer(arguments, dossierProgramme), dravin::nomProgramme);
    });
}
