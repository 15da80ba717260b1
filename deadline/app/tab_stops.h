#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QString>

class QPainter;

// Tab-separated lines (count, mark, wording) drawn in columns, on screen and on
// paper alike: fixed tab stops every eight average character widths, the
// custom of a Windows list box.
namespace delai {

qreal pasTabulation(const QFontMetricsF &metriques);

// Draws `ligne` with its baseline starting at `origine`; a piece that runs past
// the next stop moves on to the stop after it. A fourth piece and those after
// it (a doubtful day's "douteux") follow the wording after a space, in
// brackets: "mercredi 27 mai 2026 (douteux)".
void dessinerLigneTabulee(QPainter &peintre, QPointF origine, const QString &ligne, qreal pas);

// The width that dessinerLigneTabulee gives `ligne` in the font of `metriques`.
qreal largeurLigneTabulee(const QFontMetricsF &metriques, const QString &ligne, qreal pas);

} // namespace delai
