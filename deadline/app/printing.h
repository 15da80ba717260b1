#pragma once

#include "deadline.h"
#include "result.h"
#include "walk.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>

class QPrinter;

// Printing of the detail list: one printed line a day walked, the detail line
// of the list (ligneDetail), then one closing line that says what was
// computed; nothing else on the paper.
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
// wider: the days' lines, then `cloture` when it is not empty, a line apart;
// no days start none, and that is no failure.
talvanie::Resultat<talvanie::Fait, RefusImpression> imprimerJours(QPrinter &imprimante,
                                                                  const QList<JourParcouru> &jours,
                                                                  const QString &cloture = {});

// The closing line of a printed computation, so that the page says what its
// lines are: the start, the period and how its days count, the last-day
// rule, the calendar, and the end date or the count.
//   "Début : mercredi 24 décembre 2003 ; délai : 7 jours ouvrés ; dernier jour :
//    jour ouvré ; calendrier : national ; échéance : mardi 6 janvier 2004."
QString ligneDeCloture(const Echeance &echeance);
//   "Du mercredi 24 décembre 2003 au mardi 6 janvier 2004 ; jours comptés :
//    ouvrés ; dernier jour : jour ouvré ; calendrier : national ; 7 jours comptés."
QString ligneDeCloture(QDate debut, QDate fin, Regle type, Regle dernier, Calendrier calendrier, int compte);

// The French message for a refusal.
QString messageImpression(RefusImpression refus);

} // namespace delai
