#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How the command-line programs read an option and its value: "--nom valeur"
// or "--nom=valeur".
namespace talvanie {

struct Option {
    QString nom;                   // "--nom", or the argument itself
    std::optional<QString> valeur; // what follows "=", when the argument holds one
};

// An argument as an option: "--nom=valeur" gives its name and value; any
// other argument (one that does not begin with "--", or has no "=" after its
// name) is the name alone.
inline Option lireOption(const QString &argument)
{
    const qsizetype egal = argument.startsWith(QLatin1StringView("--")) ? argument.indexOf(u'=') : -1;
    if (egal <= 0)
        return {argument, std::nullopt};
    return {argument.left(egal), argument.mid(egal + 1)};
}

// Whether the argument after an option that takes a value is another option
// rather than its value: it begins with "--". A script whose variable is
// empty ("--objet $NOM --avant") would otherwise give the next option as the
// value and lose the option. Such a value is given as "--nom=--valeur".
inline bool estOptionSuivante(const QString &argument) { return argument.startsWith(QLatin1StringView("--")); }

// The value of the option read at arguments[i]: `donnee`, its own after
// "=", else the argument after it (`i` then moves on to that one); none when
// nothing follows, or when what follows is an option (estOptionSuivante).
inline std::optional<QString> valeurOption(const std::optional<QString> &donnee, const QStringList &arguments,
                                           qsizetype &i)
{
    if (donnee)
        return donnee;
    if (i + 1 >= arguments.size() || estOptionSuivante(arguments.at(i + 1)))
        return std::nullopt;
    return arguments.at(++i);
}

// The refusal of an option whose value is missing, in the same words for
// every program: the option named, and the option that stood in its value's
// place, with the way to give such a value.
//   "Valeur manquante après « --objet »"
//   "Valeur manquante après « --objet » : « --avant » est une option ; une
//    valeur qui commence par -- s'écrit --objet=--valeur"
inline QString texteValeurManquante(const QString &option, const QStringList &arguments, qsizetype i)
{
    QString texte = QStringLiteral("Valeur manquante après « ") + option + QStringLiteral(" »");
    if (i + 1 < arguments.size() && estOptionSuivante(arguments.at(i + 1)))
        texte += QStringLiteral(" : « ") + arguments.at(i + 1)
            + QStringLiteral(" » est une option ; une valeur qui commence par -- s'écrit ") + option
            + QStringLiteral("=--valeur");
    return texte;
}

// The refusal of a value that holds text the command line did not carry
// whole, with its place (characters counted from 1): bytes that are no UTF-8
// reach a program on Linux as U+FFFD, a lone surrogate of the UTF-16 command
// line on Windows stays one. None when the whole value reads.
//   "Valeur illisible pour --objet : texte qui n'est pas de l'UTF-8 valide au
//    caractère 3"
inline std::optional<QString> refusValeurIllisible(const QString &option, const QString &valeur)
{
    qsizetype caractere = 0;
    for (qsizetype k = 0; k < valeur.size(); ++k) {
        ++caractere;
        const QChar c = valeur.at(k);
        if (c.isHighSurrogate() && k + 1 < valeur.size() && valeur.at(k + 1).isLowSurrogate()) {
            ++k;
            continue;
        }
        if (c.isSurrogate() || c == QChar::ReplacementCharacter)
            return QStringLiteral("Valeur illisible pour ") + option + QStringLiteral(" : texte qui n'est pas de l'")
                + (c.isSurrogate() ? QStringLiteral("UTF-16") : QStringLiteral("UTF-8"))
                + QStringLiteral(" valide au caractère ") + QString::number(caractere);
    }
    return std::nullopt;
}

} // namespace talvanie
