#pragma once

#include "deadline.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

// A deadline as an iCalendar file (RFC 5545), for a diary: one all-day event
// on the end date. UTF-8, CRLF line ends, lines folded at 75 octets.
namespace delai {

// The calendar file: VERSION 2.0, a PRODID, and one event whose UID is the
// same for the same request, whose DTSTAMP is `horodatage` in UTC, which
// starts on the end date (DTSTART;VALUE=DATE) and ends the next day (DTEND,
// left out when the end date is the last day of the calendar, since an
// all-day event without DTEND lasts one day), with the SUMMARY "Échéance : "
// and the wording of the end date ("Appel : échéance " and the wording for a
// deadline named "Appel"), and a DESCRIPTION of the request: its name, the
// start (the event, counted backwards), the period, the rules, the calendar,
// the distance and, for a délai franc, what it means. With a reminder, a
// VALARM (ACTION:DISPLAY, TRIGGER:-PnD: n days before the start of the
// all-day event, at midnight).
QByteArray icsEcheance(const Echeance &echeance, const QDateTime &horodatage);

// One content line folded as RFC 5545 wants: at most 75 octets a line, CRLF
// after each, the continuation lines beginning with a space; never inside a
// UTF-8 sequence.
QByteArray plierLigne(const QByteArray &ligne);

// A TEXT value escaped: backslash, semicolon and comma get a backslash, a line
// break (CRLF, CR or LF) becomes "\n".
QString echapperTexte(QStringView texte);

// The event's identifier: a hash of the request's normalised inputs at a
// fixed domain, so that the same request gives the same UID whatever the day
// and a diary that imports it again updates the event: every input that
// changes the deadline, and its name. The reminder is none of them: a
// request whose reminder alone changes updates its event, and a request
// without the newer inputs (count, name) keeps the UID it always had.
QString uidEcheance(const Demande &demande);

} // namespace delai
