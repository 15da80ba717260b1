#pragma once

#include <QDir>
#include <QString>

// How dravin's messages quote a name or a path: between French quotation
// marks, with a no-break space inside each (U+00A0), so that a message box
// never ends a line between a mark and what it quotes; a path in the
// platform's own form ("C:\talvanie\outils" on Windows).
namespace dravin {

// «\u00A0texte\u00A0»
inline QString guillemets(const QString &texte)
{
    return QStringLiteral("\u00AB\u00A0") + texte + QStringLiteral("\u00A0\u00BB");
}

// The path with the platform's separators, between quotation marks.
inline QString cheminCite(const QString &chemin) { return guillemets(QDir::toNativeSeparators(chemin)); }

} // namespace dravin
