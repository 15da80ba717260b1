#include "printing.h"

#include "tab_stops.h"

#include "wording.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace delai {

std::unique_ptr<QPrinter> imprimanteParDefaut()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> toutes = QPrinterInfo::availablePrinters();
        if (toutes.isEmpty())
            return nullptr;
        info = toutes.first();
    }
    auto imprimante = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    imprimante->setDocName(u"Calcul de délais"_s);
    return imprimante;
}

namespace {

// "jour ouvré", "jours calendaires": a kind of day, one or several.
QString jours(int nombre, Regle regle)
{
    const QString sorte = libelleRegle(regle);
    return nombre == 1 ? u"jour "_s + sorte.chopped(1) : u"jours "_s + sorte;
}

// " ; dernier jour : jour ouvré ; calendrier : national"
QString regleEtCalendrier(Regle dernier, Calendrier calendrier)
{
    return u" ; dernier jour : "_s + jours(1, dernier) + u" ; calendrier : "_s + libelleCalendrier(calendrier);
}

} // namespace

QString ligneDeCloture(const Echeance &e)
{
    const Demande &d = e.demande;
    return u"Début : "_s + convertdate(FormeDate::Complete, d.debut) + u" ; délai : "_s
        + QString::number(d.duree.nombre) + u' ' + jours(d.duree.nombre, d.type)
        + regleEtCalendrier(d.dernier, d.calendrier) + u" ; échéance : "_s + convertdate(FormeDate::Complete, e.fin)
        + u'.';
}

QString ligneDeCloture(QDate debut, QDate fin, Regle type, Regle dernier, Calendrier calendrier, int compte)
{
    return u"Du "_s + convertdate(FormeDate::Complete, debut) + u" au "_s + convertdate(FormeDate::Complete, fin)
        + u" ; jours comptés : "_s + libelleRegle(type) + regleEtCalendrier(dernier, calendrier) + u" ; "_s
        + QString::number(compte) + (compte == 1 ? u" jour compté."_s : u" jours comptés."_s);
}

talvanie::Resultat<talvanie::Fait, RefusImpression> imprimerJours(QPrinter &imprimante,
                                                                  const QList<JourParcouru> &jours,
                                                                  const QString &cloture)
{
    if (jours.isEmpty())
        return talvanie::Fait{};

    // Whatever the printer reports (a PDF printer may report no margin at all),
    // the text keeps clear of the paper's edges.
    const QMarginsF signalees = imprimante.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF marges(qMax(signalees.left(), margeMinimaleMm), qMax(signalees.top(), margeMinimaleMm),
                           qMax(signalees.right(), margeMinimaleMm), qMax(signalees.bottom(), margeMinimaleMm));
    if (marges != signalees)
        imprimante.setPageMargins(marges, QPageLayout::Millimeter);

    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return RefusImpression::Refusee;

    QFont police(u"Liberation Sans"_s);
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(10.0);
    peintre.setFont(QFont(police, &imprimante));
    const QFontMetricsF metriques(peintre.font());
    const qreal pas = pasTabulation(metriques);
    const qreal basPage = imprimante.height();

    qreal y = metriques.ascent();
    bool pageVide = true;
    for (const JourParcouru &jour : jours) {
        if (!pageVide && y + metriques.descent() > basPage) {
            if (!imprimante.newPage()) {
                peintre.end();
                return RefusImpression::Refusee;
            }
            y = metriques.ascent();
        }
        dessinerLigneTabulee(peintre, QPointF(0.0, y), ligneDetail(jour), pas);
        y += metriques.lineSpacing();
        pageVide = false;
    }
    // The closing line, a line apart, in as many lines as the page's width needs.
    if (!cloture.isEmpty()) {
        const qreal largeur = imprimante.width();
        const QRectF place = metriques.boundingRect(QRectF(0.0, 0.0, largeur, basPage), Qt::TextWordWrap, cloture);
        y += metriques.lineSpacing();
        if (y + place.height() - metriques.ascent() > basPage) {
            if (!imprimante.newPage()) {
                peintre.end();
                return RefusImpression::Refusee;
            }
            y = metriques.ascent();
        }
        peintre.drawText(QRectF(0.0, y - metriques.ascent(), largeur, place.height()), Qt::TextWordWrap, cloture);
    }
    if (!peintre.end() || imprimante.printerState() == QPrinter::Error)
        return RefusImpression::Refusee;
    return talvanie::Fait{};
}

QString messageImpression(RefusImpression refus)
{
    switch (refus) {
    case RefusImpression::PasDImprimante:
        return u"Aucune imprimante n'est installée : le détail n'a pas été imprimé."_s;
    case RefusImpression::Refusee: return u"L'imprimante a refusé l'impression : le détail n'a pas été imprimé."_s;
    }
    return {};
}

} // namespace delai
