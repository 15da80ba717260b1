#pragma once

class QWidget;

namespace talvanie {

// Places a window, frame included, in the middle of its screen's available
// area.
void centrer(QWidget &fenetre);

} // namespace talvanie
