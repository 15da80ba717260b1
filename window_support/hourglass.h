#pragma once

#include <QGuiApplication>

namespace talvanie {

// The hourglass for as long as one handling runs, back to the pointer it
// replaced on every way out.
class Sablier
{
public:
    Sablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QGuiApplication::restoreOverrideCursor(); }
    Sablier(const Sablier &) = delete;
    Sablier &operator=(const Sablier &) = delete;
};

} // namespace talvanie
