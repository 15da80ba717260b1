#include "icon_file.h"

#include <QBuffer>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace talvanie {
namespace {

void mot(QByteArray &o, quint16 v)
{
    o.append(char(v & 0xff));
    o.append(char(v >> 8));
}

void double_mot(QByteArray &o, quint32 v)
{
    mot(o, quint16(v & 0xffff));
    mot(o, quint16(v >> 16));
}

} // namespace

Resultat<Fait> ecrireIco(const QString &chemin, const QList<QImage> &images)
{
    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256)
            return Erreur{
                u"Une image de %1 × %2 pixels ne va pas dans une icône."_s.arg(image.width()).arg(image.height())};
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&tampon, "PNG"))
            return Erreur{u"Une image de l'icône ne peut pas être codée en PNG."_s};
        pngs.append(png);
    }
    // ICONDIR, one ICONDIRENTRY an image, then the images.
    QByteArray o;
    mot(o, 0);
    mot(o, 1); // an icon
    mot(o, quint16(pngs.size()));
    quint32 position = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const int cote = images[i].width();
        o.append(char(cote == 256 ? 0 : cote)); // 0 stands for 256
        o.append(char(cote == 256 ? 0 : cote));
        o.append(char(0)); // no palette
        o.append(char(0));
        mot(o, 1);  // planes
        mot(o, 32); // bits a pixel
        double_mot(o, quint32(pngs[i].size()));
        double_mot(o, position);
        position += quint32(pngs[i].size());
    }
    for (const QByteArray &png : std::as_const(pngs))
        o.append(png);
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(o) != o.size() || !fichier.commit())
        return Erreur{u"L'icône « %1 » ne peut pas être écrite."_s.arg(chemin)};
    return Fait{};
}

} // namespace talvanie
