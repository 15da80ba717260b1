#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "settings_store.h"

// Reading the host's "master.ini" the way the Windows profile functions
// (GetPrivateProfileStringA, GetPrivateProfileIntA) read an INI file:
// - section and key names match without regard to letter case; the first
//   matching section, and in it the first matching key, wins;
// - blanks around names and values are dropped (space, tab, vertical tab,
//   form feed, and 0x1A, the old end-of-file mark), then one pair of
//   enclosing quotes (" or ', the same at both ends) is removed from a value;
// - lines beginning with ';' are comments; a line without '=' holds no key;
//   a '[' line without ']' is an ordinary line;
// - CR LF, LF and CR all end a line; a NUL ends a name or a value;
// - the bytes are Windows-1252, unless the file begins with a byte-order
//   mark: UTF-8 (EF BB BF), UTF-16LE (FF FE) or UTF-16BE (FE FF), as Windows
//   editors write them; the text then keeps every character (it is not
//   squeezed through an 8-bit code page).
// A file, section or key that is absent gives the default; so does, to the
// profile functions below (sreadini, ireadini, liremaster), a file that is
// there but cannot be read, as it does to Windows' own; valeurHote, which
// the installation reads, says so instead (an error naming the file). Any content gives an answer, in time linear in its size. The
// file is read anew at every call, a piece at a time, and only as far as the
// answer: the memory used does not grow with the file's size.
namespace dravin {

// The reading of one key, fed the bytes of the file in pieces of any size,
// in order; the answer is the same however the bytes are cut. Memory stays
// bounded whatever the size of the file: the value is kept up to
// `octetsValeur` bytes (its first characters), and of each line only what
// can still name the section or the key.
class LectureIni
{
public:
    LectureIni(QStringView section, QStringView cle, qsizetype octetsValeur = -1); // -1: the whole value
    ~LectureIni();
    LectureIni(const LectureIni &) = delete;
    LectureIni &operator=(const LectureIni &) = delete;

    void ajouter(QByteArrayView octets);
    // The end of the file: the last line may lack its line end.
    void terminer();
    // The answer is known: the rest of the file cannot change it.
    bool fini() const;
    // After terminer() or once fini(): the value, no value when the section or key is absent.
    std::optional<QString> valeur() const;

private:
    struct Etat;
    std::unique_ptr<Etat> d;
};

// The value of `cle` in `section` of the INI text `contenu`, before any cut;
// no value when the section or key is absent.
std::optional<QString> valeurIni(QByteArrayView contenu, QStringView section, QStringView cle);

// Windows-1252 to Unicode, every byte mapped (the five unassigned bytes to the
// C1 controls of the same number, as Windows does).
QString depuis1252(QByteArrayView octets);

// The value, cut to its first 999 characters; the empty text when absent.
QString sreadini(const QString &AppName, const QString &KeyName, const QString &filename);

// The number at the start of the value as GetPrivateProfileIntA reads it;
// `iDefault` when absent or empty. See entierProfil.
qint32 ireadini(const QString &AppName, const QString &KeyName, const QString &filename, qint32 iDefault);

// How GetPrivateProfileIntA turns a value into a number: only its first 29
// characters count; leading spaces and control characters skipped; an optional '+' or '-'; then
// "0x" (hex), "0o" (octal), "0b" (binary) or decimal digits, read up to the
// first character that is not one; no digit gives 0; the value wraps modulo
// 2^32 and is returned as a signed 32-bit number ("4294967295" -> -1).
// Not the French reading of french_number.h, on purpose: a value read this
// way is the number the host itself reads from the same line ("1,5" is 1,
// "12abc" is 12).
qint32 entierProfil(QStringView valeur);

// The result of liremaster: a whole number for a numeric default, else text.
using ValeurMaster = std::variant<QString, qint32>;

// liremaster(cle1, cle2, valeurdefaut) over the file `mmasterini`.
// Numeric default: ireadini with that default. Text default that reads as a
// number (entierFrancais: optional blanks and sign, decimal digits, an
// optional French decimal comma, rounded half to even, within 32 bits):
// likewise. Any other text: the sreadini value when not empty, else
// `valeurdefaut` unchanged.
ValeurMaster liremaster(const QString &cle1, const QString &cle2, const QString &valeurdefaut,
                        const QString &mmasterini);
qint32 liremaster(const QString &cle1, const QString &cle2, qint32 valeurdefaut, const QString &mmasterini);

// The host value of a key: the store's value under application
// applicationHote, read with the "master.ini" value (liremaster with the
// default "") as its default. "master.ini" is read at every call, first. A
// key held in the store with an empty value hides the "master.ini" value. The
// error is the store's, when it cannot be read, or says that "master.ini"
// is there and cannot be read (a folder, a link to nothing, a pipe, a file
// whose reading is not permitted or that another program holds open without
// sharing it, a read that fails): what it holds is not known, which is not
// the same as an empty file.
// That the file `mmasterini` is absent or can be read through; else the
// error valeurHote gives.
talvanie::Resultat<talvanie::Fait> verifierMaster(const QString &mmasterini);

talvanie::Resultat<Reglage> valeurHote(const MagasinReglages &magasin, const QString &mmasterini,
                                       const QString &section, const QString &cle);

} // namespace dravin
