#include "tab_stops.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace delai {

qreal pasTabulation(const QFontMetricsF &metriques) { return 8.0 * metriques.averageCharWidth(); }

namespace {

// The count, the mark and the wording stand at tab stops; what follows them
// does not.
constexpr qsizetype colonnesAuxArrets = 3;

// Hands each piece of the line to `morceau` with its offset; returns the end
// of the last piece.
template <typename Morceau>
qreal parcourirLigne(const QFontMetricsF &metriques, const QString &ligne, qreal pas, Morceau &&morceau)
{
    qreal x = 0.0;
    const QStringList morceaux = ligne.split(u'\t');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        // A note after the wording (a doubtful day's word) follows it in
        // brackets: at the next stop it would stand alone, at a column that
        // changes with the wording's length, or past the list's edge.
        const bool note = i >= colonnesAuxArrets;
        if (note)
            x += metriques.horizontalAdvance(u' ');
        else if (i > 0)
            x = (std::floor(x / pas) + 1.0) * pas;
        const QString texte = note ? u'(' + morceaux.at(i) + u')' : morceaux.at(i);
        if (!morceaux.at(i).isEmpty()) {
            morceau(x, texte);
            x += metriques.horizontalAdvance(texte);
        }
    }
    return x;
}

} // namespace

void dessinerLigneTabulee(QPainter &peintre, QPointF origine, const QString &ligne, qreal pas)
{
    parcourirLigne(QFontMetricsF(peintre.font()), ligne, pas, [&](qreal x, const QString &texte) {
        peintre.drawText(QPointF(origine.x() + x, origine.y()), texte);
    });
}

qreal largeurLigneTabulee(const QFontMetricsF &metriques, const QString &ligne, qreal pas)
{
    return parcourirLigne(metriques, ligne, pas, [](qreal, const QString &) {});
}

} // namespace delai
