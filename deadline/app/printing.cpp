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

talvanie::Resultat<talvanie::Fait, RefusImpression> imprimerJours(QPrinter &imprimante,
                                                                  const QList<JourParcouru> &jours)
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
