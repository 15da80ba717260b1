#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "result.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A table of addresses as offices export it: CSV (RFC 4180) with ";", "," or
// a tab between fields, quoted or not, CR LF, LF or CR line ends, in UTF-8
// (with or without its byte-order mark) or in Windows-1252, or both mixed.
// The reader hands over each row with its bytes exactly as they were, so
// that a row can be written back as it came with fields added after it.
//
// What a row is. A quoted field may hold separators, doubled quotes and line
// breaks (a cell of two lines). A quote inside an unquoted field is a
// character like any other. A row is unreadable when text follows a closing
// quote, or when a quoted field is never closed: the row then ends at the
// first line break inside that field (or at the end of the file), and the
// lines after it are read again as rows of their own. A quoted field that
// spans more than tailleMaxLigne bytes, or more than lignesMaxChamp lines, or
// a line that is a whole row by itself (no quote, and as many fields as the
// first row), is taken as never closed: its quote is a stray one. A line
// longer than tailleMaxLigne with no line break is handed over in pieces, an
// unreadable row. An empty line is a row without fields.
namespace dravin {

enum class Encodage { Utf8, Windows1252 };

// The longest row read whole, in bytes (line breaks inside quotes included).
inline constexpr qsizetype tailleMaxLigne = qsizetype(1) << 20;
// The most line breaks a quoted field holds (a cell of a few lines).
inline constexpr qsizetype lignesMaxChamp = 32;

// The encoding of a text from its first bytes: UTF-8 when it begins with the
// byte-order mark or when its sequences of UTF-8 (a sequence cut at the end
// of `debut` counts as one) are at least as many as its bytes that are not
// UTF-8, else Windows-1252.
Encodage encodageProbable(QByteArrayView debut);

// Whether `octets` is valid UTF-8 (no overlong form, no surrogate).
bool estUtf8(QByteArrayView octets);

// A text in `encodage`; UTF-8 that is not valid reads as Windows-1252.
QString decoder(QByteArrayView octets, Encodage encodage);
// The text in `encodage`; a character Windows-1252 lacks becomes "?".
QByteArray encoder(QStringView texte, Encodage encodage);

// The field written as CSV: as it is, or quoted (quotes doubled) when it
// holds the separator, a quote or a line break.
QByteArray champCsv(QByteArrayView valeur, char separateur);

// One row as the reader hands it over; views valid until the next row.
struct LigneCsv {
    QByteArrayView corps; // the row's bytes, without its line end
    QByteArrayView fin;   // "\r\n", "\n", "\r" or nothing (the file's last line)
    bool illisible = false;
    // The row goes on in the next pieces (a line longer than tailleMaxLigne):
    // this piece has no line end, and the last piece has `suite` false.
    bool suite = false;

    // Its fields as far as they can be told apart, for an unreadable row too
    // (its separators, quoted or not, and one); for a piece of a long line,
    // its separators.
    qsizetype largeur = 0;
    // Its encoding: the file's, or for a row that is not valid UTF-8 in a
    // file whose encoding was not given, Windows-1252, and UTF-8 for a row
    // that is valid UTF-8.
    Encodage encodage = Encodage::Utf8;
    bool parChamp = false; // its fields that are valid UTF-8 read as UTF-8

    // The encoding of the field `valeur` of this row.
    Encodage encodageDe(QByteArrayView valeur) const;

    qsizetype nombreChamps() const { return qsizetype(champs.size()); }
    // The field's value, unquoted, into `valeur` (its storage reused).
    void champ(qsizetype i, std::string &valeur) const;

    // Each field's bytes in corps, quotes included.
    struct Champ {
        qsizetype debut;
        qsizetype longueur;
        bool guillemets;
    };
    std::vector<Champ> champs;
};

class LecteurCsv
{
public:
    // Bytes read into the buffer: how many, 0 at the end, -1 on an error.
    using Source = std::function<qint64(char *tampon, qint64 taille)>;

    explicit LecteurCsv(Source source);

    // Reads the start of the input: its encoding and, unless given, its
    // separator (the one of ";", tab and "," found most often outside quotes
    // in the first row, ";" when none). The error is a French message (an
    // input that cannot be read, a text in UTF-16 or UTF-32, with or without
    // its byte-order mark).
    talvanie::Resultat<talvanie::Fait> commencer(std::optional<char> separateur, std::optional<Encodage> encodage);

    char separateur() const { return m_separateur; }
    Encodage encodage() const { return m_encodage; }
    // Whether the input begins with UTF-8's byte-order mark (it stays in the
    // first row's bytes).
    bool marqueOrdre() const { return m_marque; }

    // The next row into `ligne`: true, or false at the end of the input. The
    // error is a French message when the input could not be read.
    talvanie::Resultat<bool> lire(LigneCsv &ligne);

    // The bytes read so far.
    qint64 octetsLus() const { return m_lus; }

private:
    enum class Analyse { Complete, Incomplete };
    Analyse analyser(LigneCsv &ligne, bool toutLu);
    void qualifier(LigneCsv &ligne);
    talvanie::Resultat<bool> remplir(qsizetype voulu);

    Source m_source;
    QByteArray m_tampon;
    qsizetype m_debut = 0; // the next row's first byte
    qsizetype m_fin = 0;   // past the bytes read
    bool m_toutLu = false;
    bool m_enSuite = false; // in the pieces of a long line
    char m_separateur = ';';
    Encodage m_encodage = Encodage::Utf8;
    bool m_encodageImpose = false;
    bool m_marque = false;
    qsizetype m_largeur = 0; // the fields of the first row read whole
    qint64 m_lus = 0;
};

} // namespace dravin
