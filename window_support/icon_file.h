#pragma once

#include <QList>
#include <QString>
#include <QtGui/QImage>

#include "result.h"

namespace talvanie {

// The sizes, in pixels a side, at which each window icon is drawn: those a
// desktop shows in title bars, task bars, docks and file managers.
inline constexpr int taillesIcone[] = {16, 20, 24, 32, 48, 64, 128, 256};

// Writes a Windows icon file (.ico) holding each image, square and at most
// 256 pixels a side, as a PNG entry: what a Windows program's icon resource
// is made from.
Resultat<Fait> ecrireIco(const QString &chemin, const QList<QImage> &images);

} // namespace talvanie
