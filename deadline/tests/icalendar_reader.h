#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// An iCalendar file as Python's icalendar package reads it (parse_ics.py): the
// calendar's VERSION and PRODID, the number of events and the first event's
// fields, as a JSON object. An empty object, and `erreur` filled, when the
// reading fails.
inline QJsonObject lireCalendrierIcs(const QString &fichier, QByteArray *erreur)
{
    using namespace Qt::StringLiterals;
    // Debian's python3-icalendar serves Debian's own python3, which a python3
    // of its own earlier in PATH would not see.
    QString python = QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty()) {
        *erreur = "python3 is needed (scripts/setup installs it with python3-icalendar)";
        return {};
    }
    QProcess p;
    p.start(python, {QStringLiteral(DELAI_PARSE_ICS), fichier});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erreur = p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
