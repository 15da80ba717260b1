#pragma once

#include "deadline.h"

#include <QByteArray>
#include <QDate>

// delai-cli's answers for other programs: one JSON object, UTF-8, on one line
// ending with a line break. Dates are ISO 8601 ("2003-12-24"); the names are
// those a person types ("ouvres", "alsace-moselle", "etranger").
namespace delai {

// debut, duree, unite ("jours", "mois", "ans"), for a period of several units
// ans and mois (its parts before the last one, each when not 0: "1 mois et 15
// jours" gives duree 15, unite "jours", mois 1), type (null for a period
// without days), dernier, calendrier, distance, fin, fin_en_lettres; for a
// délai franc decompte ("franc", or "avant" counted back from the event
// `debut`) and jour_atteint (the period's last day counted, which does not
// count); objet and rappel when given; with the days walked, detail: an
// array of {date, marque, compte}, compte null for a day without a count,
// and douteux true on a doubtful day (see estJourDouteux); when the walk met
// doubtful days, with or without detail, jours_douteux: an array of
// {date, raison}.
QByteArray jsonEcheance(const Echeance &echeance);

// The inverse count: debut, fin, compte, dernier_jour_compte (the walk's last
// day: the first day at or after fin that the last-day rule admits, the
// count going on to it), type, dernier, calendrier, jours_douteux as above
// and, with `detail`, the days walked from the day after `debut`, as above.
QByteArray jsonInverse(QDate debut, QDate fin, Regle type, Regle dernier, Calendrier calendrier,
                       const Parcours &parcours, bool detail);

// A day: date, marque, ferie (the holiday name, or the empty text), en_lettres,
// calendrier and, for a doubtful day, douteux (why it is).
QByteArray jsonJour(QDate date, Calendrier calendrier);

// Easter Sunday: annee, paques.
QByteArray jsonPaques(int annee);

// The calendars: calendriers, an array of {nom, libelle, jours_en_plus}.
QByteArray jsonCalendriers();

} // namespace delai
