#pragma once

#include <QByteArray>

// What the command-line programs do with the texts they made.
namespace talvanie {

// Write UTF-8 text with "\n" line ends to standard output or standard error,
// and say whether every byte went (written and flushed). Redirected to a file
// or a pipe, the bytes go as they are ("\n" stays "\n" on Windows too); on a
// Windows console they are shown as text, accents included, whatever the
// console's code page, which is left as it was.
bool ecrireSortie(const QByteArray &octets);
bool ecrireErreur(const QByteArray &octets);

} // namespace talvanie
