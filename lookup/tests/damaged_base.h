#pragma once

// A base damaged after it was written: the pages of table départements and
// of its index primarykey overwritten. The base still opens and searches
// (table dravinal and its indexes are whole), but a department cannot be read.

#include "result.h"

#include <QFile>
#include <QList>
#include <QString>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

inline talvanie::Resultat<talvanie::Fait> abimerDepartements(const QString &chemin)
{
    QList<qint64> pages;
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(chemin.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return talvanie::Erreur{u"cannot open « %1 »"_s.arg(chemin)};
        }
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT rootpage FROM sqlite_schema WHERE name IN ('départements', 'primarykey')"
                               " UNION ALL SELECT page_size FROM pragma_page_size",
                               -1, &st, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                pages.append(sqlite3_column_int64(st, 0));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    if (pages.size() != 3)
        return talvanie::Erreur{u"no table départements and index primarykey in « %1 »"_s.arg(chemin)};
    const qint64 taillePage = pages.takeLast();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite))
        return talvanie::Erreur{u"cannot write « %1 »"_s.arg(chemin)};
    for (const qint64 page : std::as_const(pages)) {
        // Page 1 holds the schema: spoilt, the base would not open at all.
        if (page <= 1 || !f.seek((page - 1) * taillePage) || f.write(QByteArray(taillePage, '\xA5')) != taillePage)
            return talvanie::Erreur{u"cannot spoil page %1 of « %2 »"_s.arg(page).arg(chemin)};
    }
    return talvanie::Fait{};
}
