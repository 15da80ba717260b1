#pragma once

#include <QList>
#include <QString>
#include <QtGui/QImage>

namespace talvanie {

// Writes a Windows icon file (.ico) holding each image, square and at most
// 256 pixels a side, as a PNG entry: what a Windows program's icon resource
// is made from. An empty text when written, else why not, in French.
QString ecrireIco(const QString &chemin, const QList<QImage> &images);

} // namespace talvanie
