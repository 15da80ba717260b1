#pragma once

#include "walk.h"

#include <QList>
#include <QString>

#include <memory>

class QPrinter;

// Printing of the detail list: one printed line a day walked, the detail line
// of the list (ligneDetail), nothing else on the paper.
namespace delai {

enum class IssueImpression {
    Imprimee,
    RienAImprimer,  // empty list: no job at all
    PasDImprimante, // no printer configured
    Refusee,        // the printer or its driver refused the job
};

// The system's default printer, or none when no printer is configured.
std::unique_ptr<QPrinter> imprimanteParDefaut();

// One job on `imprimante`; no days start none.
IssueImpression imprimerJours(QPrinter &imprimante, const QList<JourParcouru> &jours);

// The French message for a failure; empty for success and for an empty list.
QString messageImpression(IssueImpression issue);

} // namespace delai
