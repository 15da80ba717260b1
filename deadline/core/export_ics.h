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
// and the wording of the end date, and a DESCRIPTION of the request.
QByteArray icsEcheance(const Echeance &echeance, const QDateTime &horodatage);

// One content line folded as RFC 5545 wants: at most 75 octets a line, CRLF
// after each, the continuation lines beginning with a space; never inside a
// UTF-8 sequence.
QByteArray plierLigne(const QByteArray &ligne);

// A TEXT value escaped: backslash, semicolon and comma get a backslash, a line
// break (CRLF, CR or LF) becomes "\n".
QString echapperTexte(QStringView texte);

// The event's identifier: a hash of the request's normalised inputs at a
// fixed domain, so that the same request gives the same UID whatever the day.
QString uidEcheance(const Demande &demande);

} // namespace delai
