#pragma once

#include <QString>
#include <QWidget>

namespace talvanie {

// What the windows give a screen reader beyond Qt's own interfaces, set up
// once per process (each window's constructor asks; later asks do nothing):
// a text box's text is one run without attributes from its first character
// to its last, so that a reader that reads a box run by run reads the whole
// text ("04/01/2027", not "04/01/202"); and Annonce below reads as a
// notification.
void preparerLecteurEcran();

// Tells a screen reader a result where it appears, the focus left where the
// user is: an object of no size, drawn nowhere, that a reader meets as a
// notification showing each time it has something to say, and reads by its
// name (Orca says "notification Date de fin : 31/12/2003, ..."). Qt 6.4 has
// no announcement event, and the description or name changes it sends over
// AT-SPI carry no text that a reader could say. On Windows, Qt 6.4's UI
// Automation passes no showing on: Narrator and NVDA hear nothing of it.
class Annonce final : public QWidget
{
    Q_OBJECT
public:
    explicit Annonce(QWidget *fenetre);

    // Said at once.
    void dire(const QString &texte);

    // Said once the focus changes being handled are done, after the control
    // that then has the focus is told again: for a refusal that puts the
    // focus back while the focus was moving on, where Qt tells last the
    // control the focus was going to.
    void direAuFocus(const QString &texte);
};

} // namespace talvanie
