#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

// The forms in which French address lines write a commune beyond its name:
// the arrondissements of Paris, Lyon and Marseille ("PARIS 08", "Lyon 3e",
// "Marseille 2ème arrdt", or the city's name alone, as La Poste writes
// "75008 PARIS"), and La Poste's CEDEX ("SAINT ETIENNE CEDEX", "PARIS
// CEDEX 08"). They are read from the first level of a typed key
// (cleRecherche, name_key.h): capitals without accents, one space between
// words. The search and the address check read them here, and only here.
namespace dravin {

// The three communes the base lists by arrondissement.
enum class VilleArrondissements : quint8 { Paris, Lyon, Marseille };
inline constexpr int nombreVillesArrondissements = 3;

// How many arrondissements a city has: 20, 9, 16.
int nombreArrondissements(VilleArrondissements ville);

// A city of arrondissements as a text names it: the city alone (numero 0)
// or one of its arrondissements (1 to nombreArrondissements).
struct FormeVille {
    VilleArrondissements ville = VilleArrondissements::Paris;
    int numero = 0;
    // Whether the number stood alone, as a prefix that a search may go on
    // from ("PARIS 1" begins PARIS 1ER and PARIS 10E...), rather than
    // written as an arrondissement is ("1ER", "01", "1e", "1 arr.").
    bool nombreSeul = false;
    friend bool operator==(const FormeVille &, const FormeVille &) = default;
};

// The city and arrondissement a key names, or no value: the city's name,
// then maybe a number of one or two digits (a leading zero allowed) with or
// without its ordinal ending (ER, ERE, RE, E, EME, IEME, with or without
// accents in the text typed) and the word ARRONDISSEMENT or its short forms
// (ARRDT, ARRT, ARDT, ARR, with or without a full stop). A number past the
// city's last arrondissement is no arrondissement: no value.
std::optional<FormeVille> lireFormeVille(std::string_view cle);

// The name the base gives an arrondissement: "PARIS 1ER ARRONDISSEMENT",
// "MARSEILLE 16E ARRONDISSEMENT"; the city's own name for numero 0.
QString nomArrondissement(VilleArrondissements ville, int numero);

// The key without La Poste's CEDEX at its end ("SAINT ETIENNE CEDEX",
// "PARIS CEDEX 08", "LYON CEDEX 3"), or no value when it has none. A key that
// is CEDEX alone has no commune before it: no value.
std::optional<std::string_view> sansCedex(std::string_view cle);

// A commune text as the base's names write it, when address lines write it
// otherwise: without CEDEX after the name, an arrondissement written out
// ("Paris 7ème arrdt", "PARIS 07": PARIS 7E ARRONDISSEMENT). No value when
// the text is neither; a number alone is left as typed (PARIS 1 begins
// PARIS 1ER and PARIS 10E).
std::optional<QString> nomCommeLaBase(QStringView texte);

} // namespace dravin
