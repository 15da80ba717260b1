#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// Printing of the detail list: one printed line a list line, nothing else on
// the paper.
namespace delai {

enum class IssueImpression {
    Imprimee,
    RienAImprimer,  // empty list: no job at all
    PasDImprimante, // no printer configured
    Refusee,        // the printer or its driver refused the job
};

// The system's default printer, or none when no printer is configured.
std::unique_ptr<QPrinter> imprimanteParDefaut();

// One job on `imprimante`; an empty list starts none.
IssueImpression imprimerLignes(QPrinter &imprimante, const QStringList &lignes);

// The French message for a failure; empty for success and for an empty list.
QString messageImpression(IssueImpression issue);

} // namespace delai
