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

// The value of the option read at arguments[i]: `donnee`, its own after
// "=", else the argument after it (`i` then moves on to that one); none when
// nothing follows.
inline std::optional<QString> valeurOption(const std::optional<QString> &donnee, const QStringList &arguments,
                                           qsizetype &i)
{
    if (donnee)
        return donnee;
    if (i + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(++i);
}

} // namespace talvanie
