#pragma once

#include "drawn_icon.h"
#include "icon_file.h"

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QtGlobal>

#include <optional>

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

// The checks of a window icon, for the icon tests of both programs: each of
// its sizes is the design drawn at that size, and the window carries them all.
using DessinIcone = QImage (*)(int taille);

inline void lignesDesTaillesIcone()
{
    QTest::addColumn<int>("taille");
    for (const int taille : talvanie::taillesIcone)
        QTest::addRow("%d px", taille) << taille;
}

inline void verifierDessinALaTaille(DessinIcone dessiner, int taille)
{
    const QImage image = dessiner(taille);
    QCOMPARE(image.size(), QSize(taille, taille));
    const double ecart = ecartAuDessinReduit(image, dessiner(256));
    QVERIFY2(ecart < 20.0, qPrintable(QStringLiteral("écart %1").arg(ecart)));
}

// What the check is for: the corner of the 32 px drawing, shown as the 16 px icon.
inline void verifierCoinRefuse(DessinIcone dessiner)
{
    QVERIFY(ecartAuDessinReduit(dessiner(32).copy(0, 0, 16, 16), dessiner(256)) > 40.0);
}

inline void verifierIconeFenetre(const QIcon &icone)
{
    for (const int taille : talvanie::taillesIcone)
        QVERIFY2(icone.availableSizes().contains(QSize(taille, taille)), qPrintable(QString::number(taille)));
}

// The window icon as it was made before it was drawn on demand: every
// picture drawn beforehand, in their order.
inline QIcon iconeDessineeAvant(const talvanie::DessinIcone &dessiner, const QList<talvanie::PictureIcone> &pictures)
{
    QIcon icone;
    for (const talvanie::PictureIcone &p : pictures)
        icone.addPixmap(dessiner(p), p.mode);
    return icone;
}

// An icon drawn on demand is the one drawn beforehand: its sizes for each
// mode and state, and its pixmap at every size of `tailles` (every size
// from 16 to 256 px by default), at one and two device pixels a pixel, in
// every mode and state (in between the pictures' sizes, Qt's scaling of the
// nearest).
inline void verifierIconeCommeAvant(const QIcon &icone, const QIcon &avant, QList<QSize> tailles = {})
{
    const bool carrees = tailles.isEmpty();
    if (carrees) {
        for (int taille = 16; taille <= 256; ++taille)
            tailles.append(QSize(taille, taille));
    }
    const QList<QIcon::Mode> modes{QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QIcon::Mode mode : modes) {
        for (const QIcon::State etat : {QIcon::Off, QIcon::On}) {
            QCOMPARE(icone.availableSizes(mode, etat), avant.availableSizes(mode, etat));
            for (const QSize &taille : std::as_const(tailles)) {
                // Every window icon size in the normal mode, the others at a few.
                const int t = taille.width();
                if (carrees && mode != QIcon::Normal && t % 16 != 0 && t != 20 && t != 24 && t != 17)
                    continue;
                for (const qreal echelle : {1.0, 2.0}) {
                    const QPixmap p = icone.pixmap(taille, echelle, mode, etat);
                    const QPixmap q = avant.pixmap(taille, echelle, mode, etat);
                    const QString qui = QStringLiteral("%1 x %2 px à %3, mode %4, état %5")
                                            .arg(t)
                                            .arg(taille.height())
                                            .arg(echelle)
                                            .arg(int(mode))
                                            .arg(int(etat));
                    QVERIFY2(p.devicePixelRatio() == q.devicePixelRatio(), qPrintable(qui));
                    QVERIFY2(p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 == q.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                             qPrintable(qui));
                }
            }
        }
    }
}

// The pictures a program carries made at build time (talvanie::
// ecrirePicturesFaites): every one of them is there and is the picture drawn
// now, pixel for pixel, in the same format and at the same scale.
inline void verifierPicturesFaites(const QList<talvanie::IconeAFaire> &icones)
{
    for (const talvanie::IconeAFaire &icone : icones) {
        for (const talvanie::PictureIcone &p : icone.pictures) {
            const QString qui = QStringLiteral("%1 : %2 x %3 px à %4, mode %5")
                                    .arg(icone.faites)
                                    .arg(p.taille.width())
                                    .arg(p.taille.height())
                                    .arg(p.echelle)
                                    .arg(int(p.mode));
            const std::optional<QPixmap> faite = talvanie::pictureFaite(icone.faites, p);
            QVERIFY2(faite, qPrintable(qui));
            const QPixmap dessinee = icone.dessin(p);
            QVERIFY2(faite->devicePixelRatio() == dessinee.devicePixelRatio(), qPrintable(qui));
            QVERIFY2(faite->toImage() == dessinee.toImage(), qPrintable(qui));
            QVERIFY2(faite->toImage().format() == dessinee.toImage().format(), qPrintable(qui));
        }
    }
}
