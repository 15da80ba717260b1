#include "sqlite_support.h"

using namespace Qt::StringLiterals;

namespace dravin {

QString messageCode(int code)
{
    switch (code & 0xFF) {
    case SQLITE_CORRUPT: return u"le fichier est endommagé"_s;
    case SQLITE_NOTADB: return u"ce n'est pas une base de données"_s;
    case SQLITE_CANTOPEN: return u"le fichier ne peut pas être ouvert"_s;
    case SQLITE_IOERR: return u"erreur de lecture sur le disque"_s;
    case SQLITE_FULL: return u"le disque est plein"_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return u"le fichier est verrouillé par un autre programme"_s;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return u"accès refusé"_s;
    case SQLITE_NOMEM: return u"mémoire insuffisante"_s;
    case SQLITE_TOOBIG: return u"une donnée est trop grande"_s;
    case SQLITE_SCHEMA: return u"la structure de la base a changé"_s;
    case SQLITE_CONSTRAINT: return u"une règle de la base n'est pas respectée"_s;
    case SQLITE_MISMATCH: return u"une donnée n'a pas le type attendu"_s;
    default: return u"erreur du moteur de base de données (code %1)"_s.arg(code);
    }
}

QString messageMoteur(sqlite3 *db) { return messageCode(sqlite3_extended_errcode(db)); }

} // namespace dravin
