#pragma once

#include <QImage>
#include <QtGlobal>

// How far a window icon drawn at a small size is from its largest drawing
// scaled down to that size: the mean difference of the four channels over
// every pixel, 0 (the same) to 255. A small drawing of the same design stays
// within a few units (13 at 16 px under Windows' font rendering, where the
// tiny text weighs most); a crop of a larger one is 70 and more away.
inline double ecartAuDessinReduit(const QImage &petite, const QImage &grande)
{
    const QImage a = petite.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = grande.scaled(petite.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size() || a.isNull())
        return 255.0;
    qint64 somme = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            somme += qAbs(qRed(la[x]) - qRed(lb[x])) + qAbs(qGreen(la[x]) - qGreen(lb[x]))
                + qAbs(qBlue(la[x]) - qBlue(lb[x])) + qAbs(qAlpha(la[x]) - qAlpha(lb[x]));
    }
    return double(somme) / (4.0 * a.width() * a.height());
}
