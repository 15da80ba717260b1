#pragma once

#include <QString>

#include <sqlite3.h>

#include <memory>

// What the reader of the base and its builder share of the SQLite engine:
// handles that close themselves and the engine's errors in French. Only for
// code that links SQLite itself.
namespace dravin {

struct FermerBase {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct FinirRequete {
    void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};
using Connexion = std::unique_ptr<sqlite3, FermerBase>;
using Requete = std::unique_ptr<sqlite3_stmt, FinirRequete>;

// What went wrong, in French: the engine's own texts are English.
QString messageCode(int code);
QString messageMoteur(sqlite3 *db);

} // namespace dravin
