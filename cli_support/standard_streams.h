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

// Reads standard input as it is ("\r\n" stays "\r\n" on Windows): the
// bytes read into `tampon`, 0 at its end, -1 on an error.
qint64 lireEntree(char *tampon, qint64 taille);

// Whether standard error is shown on a terminal (a console on Windows), where
// a progress bar may be drawn.
bool erreurSurTerminal();

// Whether standard output is shown on the terminal of standard error (the
// same console on Windows): a progress bar drawn there would mix with it.
bool sortieSurTerminalErreur();

} // namespace talvanie
