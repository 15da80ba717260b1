#include "drawn_icon.h"

#include <QDir>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

namespace talvanie {
namespace {

// A picture made at build time: a header of four little-endian 32-bit words
// (the mark, the width, the height and the QImage format of its pixels), then
// its pixels, line after line, 32 bits each (the lines of a 32-bit QImage
// follow one another without padding).
constexpr quint32 marquePicture = 0x31504c54; // "TLP1"
constexpr qsizetype tailleEntete = 16;

QString nomPicture(const PictureIcone &p)
{
    return u"%1x%2@%3-%4.pix"_s.arg(p.taille.width()).arg(p.taille.height()).arg(p.echelle).arg(int(p.mode));
}

class MoteurIconeDessinee final : public QIconEngine
{
public:
    MoteurIconeDessinee(DessinIcone dessin, QList<PictureIcone> pictures, QString faites)
        : m_dessin(std::move(dessin))
        , m_pictures(std::move(pictures))
        , m_faites(std::move(faites))
    {}

    QIconEngine *clone() const override { return new MoteurIconeDessinee(*this); }
    QString key() const override { return QStringLiteral("talvanie-icone-dessinee"); }
    bool isNull() override { return m_pictures.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> tailles;
        if (state != QIcon::Off)
            return tailles; // only pictures of the Off state are drawn
        for (const PictureIcone &p : std::as_const(m_pictures)) {
            if (p.mode == mode)
                tailles.append(cote(p));
        }
        return tailles;
    }

    QSize actualSize(const QSize &taille, QIcon::Mode mode, QIcon::State state) override
    {
        if (state == QIcon::Off && place(taille, 1.0, mode))
            return taille;
        return complete().actualSize(taille, mode, state);
    }

    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State state) override
    {
        if (state == QIcon::Off) {
            if (const std::optional<qsizetype> i = place(taille, 1.0, mode))
                return dessinee(*i);
        }
        return complete().pixmap(taille, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &taille, QIcon::Mode mode, QIcon::State state, qreal echelle) override
    {
        // `taille` in device pixels, as QIcon asks.
        if (state == QIcon::Off) {
            if (const std::optional<qsizetype> i = place(taille, echelle, mode))
                return dessinee(*i);
        }
        const QSize logique(qRound(taille.width() / echelle), qRound(taille.height() / echelle));
        return complete().pixmap(logique, echelle, mode, state);
    }

    void paint(QPainter *peintre, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        complete().paint(peintre, rect, Qt::AlignCenter, mode, state);
    }

private:
    static QSize cote(const PictureIcone &p) { return p.taille * p.echelle; }

    // The picture drawn at that scale for that mode whose size in device
    // pixels is exactly `taille`, when there is one: the one Qt would pick
    // among them all.
    std::optional<qsizetype> place(const QSize &taille, qreal echelle, QIcon::Mode mode) const
    {
        for (qsizetype i = 0; i < m_pictures.size(); ++i) {
            const PictureIcone &p = m_pictures[i];
            if (p.mode == mode && p.echelle == echelle && taille == cote(p))
                return i;
        }
        return std::nullopt;
    }

    QPixmap dessinee(qsizetype i)
    {
        auto p = m_dessinees.find(i);
        if (p == m_dessinees.end()) {
            std::optional<QPixmap> faite;
            if (!m_faites.isEmpty())
                faite = pictureFaite(m_faites, m_pictures[i]);
            p = m_dessinees.insert(i, faite ? *std::move(faite) : m_dessin(m_pictures[i]));
        }
        return *p;
    }

    // The icon of every picture, as it would be drawn beforehand.
    const QIcon &complete()
    {
        if (!m_complete) {
            m_complete.emplace();
            for (qsizetype i = 0; i < m_pictures.size(); ++i)
                m_complete->addPixmap(dessinee(i), m_pictures[i].mode);
        }
        return *m_complete;
    }

    DessinIcone m_dessin;
    QList<PictureIcone> m_pictures;
    QString m_faites;
    QHash<qsizetype, QPixmap> m_dessinees;
    std::optional<QIcon> m_complete;
};

} // namespace

QIcon iconeDessinee(DessinIcone dessin, const QList<PictureIcone> &pictures, const QString &faites)
{
    return QIcon(new MoteurIconeDessinee(std::move(dessin), pictures, faites));
}

std::optional<QPixmap> pictureFaite(const QString &faites, const PictureIcone &p)
{
    const QResource ressource(faites + u'/' + nomPicture(p));
    if (!ressource.isValid() || ressource.compressionAlgorithm() != QResource::NoCompression
        || ressource.size() < tailleEntete)
        return std::nullopt;
    const auto *octets = ressource.data();
    const auto mot = [octets](int i) { return qFromLittleEndian<quint32>(octets + 4 * i); };
    const int largeur = int(mot(1));
    const int hauteur = int(mot(2));
    const auto format = QImage::Format(mot(3));
    const bool format32 = format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB32;
    if (mot(0) != marquePicture || !format32 || QSize(largeur, hauteur) != p.taille * p.echelle
        || ressource.size() != tailleEntete + qsizetype(largeur) * hauteur * 4)
        return std::nullopt;
    QImage image(largeur, hauteur, format);
    std::memcpy(image.bits(), octets + tailleEntete, size_t(image.sizeInBytes()));
    image.setDevicePixelRatio(p.echelle);
    return QPixmap::fromImage(std::move(image));
}

Resultat<Fait> ecrirePicturesFaites(const QString &dossier, const QString &nom, const QList<IconeAFaire> &icones)
{
    const auto ecrire = [](const QString &chemin, const QByteArray &contenu) -> Resultat<Fait> {
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() || !fichier.commit())
            return Erreur{u"Impossible d'écrire %1."_s.arg(QDir::toNativeSeparators(chemin))};
        return Fait{};
    };
    QString collection = u"<RCC>\n"_s;
    for (qsizetype n = 0; n < icones.size(); ++n) {
        const IconeAFaire &icone = icones[n];
        // Each icon's pictures in a folder of their own, numbered; read from
        // the prefix "/pictures/x" of ":/pictures/x".
        const QString sousDossier = QString::number(n);
        if (!QDir().mkpath(dossier + u'/' + sousDossier))
            return Erreur{u"Impossible de créer le dossier %1."_s.arg(QDir::toNativeSeparators(dossier))};
        const QString prefixe = icone.faites.startsWith(u':') ? icone.faites.mid(1) : icone.faites;
        collection += u"  <qresource prefix=\"%1\">\n"_s.arg(prefixe);
        for (const PictureIcone &p : icone.pictures) {
            QImage image = icone.dessin(p).toImage();
            if (image.depth() != 32)
                image.convertTo(QImage::Format_ARGB32_Premultiplied);
            QByteArray contenu(tailleEntete, '\0');
            const quint32 entete[] = {marquePicture, quint32(image.width()), quint32(image.height()),
                                      quint32(image.format())};
            for (int i = 0; i < 4; ++i)
                qToLittleEndian(entete[i], contenu.data() + 4 * i);
            contenu.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
            const QString fichier = sousDossier + u'/' + nomPicture(p);
            if (Resultat<Fait> ecrit = ecrire(dossier + u'/' + fichier, contenu); !ecrit)
                return ecrit;
            collection += u"    <file alias=\"%1\">%2</file>\n"_s.arg(nomPicture(p), fichier);
        }
        collection += u"  </qresource>\n"_s;
    }
    collection += u"</RCC>\n"_s;
    return ecrire(dossier + u'/' + nom + u".qrc"_s, collection.toUtf8());
}

} // namespace talvanie
