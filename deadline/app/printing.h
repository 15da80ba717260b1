#pragma once

#include "result.h"
#include "walk.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>

class QPrinter;

// Printing of the detail list: one printed line a day walked, the detail line
// of the list (ligneDetail), nothing else on the paper.
namespace delai {

// Why nothing was printed.
enum class RefusImpression : std::uint8_t {
    PasDImprimante, // no printer configured
    Refusee,        // the printer or its driver refused the job
};

// The system's default printer, or none when no printer is configured.
std::unique_ptr<QPrinter> imprimanteParDefaut();

// The least room, in millimetres, between the printed text and each edge of
// the paper; a printer's own wider margins are kept.
inline constexpr qreal margeMinimaleMm = 10.0;

// One job on `imprimante`, within its margins or margeMinimaleMm, whichever is
// wider; no days start none, and that is no failure.
talvanie::Resultat<talvanie::Fait, RefusImpression> imprimerJours(QPrinter &imprimante,
                                                                  const QList<JourParcouru> &jours);

// The French message for a refusal.
QString messageImpression(RefusImpression refus);

} // namespace delai
