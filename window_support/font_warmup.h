#pragma once

// The system's font configuration read on a thread of its own while the
// application starts. On Linux, fontconfig reads every file of its
// configuration and its caches the first time a font is looked up: several
// milliseconds that the window would otherwise spend after Qt's own start,
// much of it while Qt waits on the display server. Made first thing in main,
// before the QApplication; Apparence::preparerApplication waits for it
// before it registers the window's fonts. On Windows there is nothing to
// read beforehand and it does nothing.
namespace talvanie {

class PolicesEnAvance
{
public:
    PolicesEnAvance();
    ~PolicesEnAvance(); // waits for the reading, when nothing did before
    PolicesEnAvance(const PolicesEnAvance &) = delete;
    PolicesEnAvance &operator=(const PolicesEnAvance &) = delete;

    // Returns once the configuration has been read, when a PolicesEnAvance
    // started the reading; at once otherwise.
    static void attendre();
};

} // namespace talvanie
