#include "drawn_icon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace talvanie {
namespace {

class MoteurIconeDessinee final : public QIconEngine
{
public:
    MoteurIconeDessinee(DessinIcone dessin, QList<PictureIcone> pictures)
        : m_dessin(std::move(dessin))
        , m_pictures(std::move(pictures))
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
        if (p == m_dessinees.end())
            p = m_dessinees.insert(i, m_dessin(m_pictures[i]));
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
    QHash<qsizetype, QPixmap> m_dessinees;
    std::optional<QIcon> m_complete;
};

} // namespace

QIcon iconeDessinee(DessinIcone dessin, const QList<PictureIcone> &pictures)
{
    return QIcon(new MoteurIconeDessinee(std::move(dessin), pictures));
}

} // namespace talvanie
