#include "window_fixture.h"

#include "printing.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(delai::Calendrier)

namespace {

QString pdftotext(const QStringList &options, const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, options + QStringList{pdf, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString simplifie(QString ligne) { return ligne.replace(u'\t', u' ').simplified(); }

struct Mot {
    double x;
    int ligne;
    QString texte;
};

// Words with their left edge, grouped into printed lines by their top edge.
QList<Mot> mots(const QString &pdf)
{
    static const QRegularExpression re(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    QList<Mot> resultat;
    double dernierY = -1.0;
    int ligne = -1;
    for (const auto &m : re.globalMatch(pdftotext({u"-bbox"_s}, pdf))) {
        const double y = m.captured(2).toDouble();
        if (std::abs(y - dernierY) > 0.5) {
            ++ligne;
            dernierY = y;
        }
        resultat.append({m.captured(1).toDouble(), ligne, m.captured(3)});
    }
    return resultat;
}

// The printed words' extent on each page and the pages' size, in points.
struct Etendue {
    double gauche = 1e9, haut = 1e9, droite = 0, bas = 0;
    double largeurPage = 0, hauteurPage = 0;
    double premierX = -1;
};

Etendue etendue(const QString &pdf)
{
    static const QRegularExpression page(uR"re(<page width="([\d.]+)" height="([\d.]+)">)re"_s);
    static const QRegularExpression mot(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re"_s);
    const QString bbox = pdftotext({u"-bbox"_s}, pdf);
    Etendue e;
    const QRegularExpressionMatch p = page.match(bbox);
    if (p.hasMatch()) {
        e.largeurPage = p.captured(1).toDouble();
        e.hauteurPage = p.captured(2).toDouble();
    }
    for (const auto &m : mot.globalMatch(bbox)) {
        if (e.premierX < 0)
            e.premierX = m.captured(1).toDouble();
        e.gauche = qMin(e.gauche, m.captured(1).toDouble());
        e.haut = qMin(e.haut, m.captured(2).toDouble());
        e.droite = qMax(e.droite, m.captured(3).toDouble());
        e.bas = qMax(e.bas, m.captured(4).toDouble());
    }
    return e;
}

constexpr double pointsParMillimetre = 72.0 / 25.4;

} // namespace

class TstPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void prints_the_list_as_it_stands();
    void columns_are_aligned();
    void empty_list_starts_no_job();
    void each_click_is_a_new_job();
    void long_list_runs_over_pages();
    void text_keeps_clear_of_the_edges_data();
    void text_keeps_clear_of_the_edges();
    void failure_is_told_in_french_data();
    void failure_is_told_in_french();
    void prints_the_window_calendar_data();
    void prints_the_window_calendar();

private:
    void ouvrir(delai::Calendrier calendrier);

    std::unique_ptr<BancFenetre> b;
    std::unique_ptr<QTemporaryDir> dossier;
    QStringList travaux;
    bool refuser = false;
    bool aucune = false;
    std::optional<QMarginsF> marges; // in millimetres: what the printer reports
};

void TstPrinting::initTestCase()
{
    delai::preparerApplication(*qApp);
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed pages back");
}

void TstPrinting::init()
{
    dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier->isValid());
    travaux.clear();
    refuser = false;
    aucune = false;
    marges.reset();
    ouvrir(delai::Calendrier::National);
}

// The window on that calendar, shown, in place of the one open.
void TstPrinting::ouvrir(delai::Calendrier calendrier)
{
    b.reset();
    b = std::make_unique<BancFenetre>(calendrier);
    // The printer the window gets is a PDF file, one a job.
    b->fenetre.setImprimante([this]() -> std::unique_ptr<QPrinter> {
        if (aucune)
            return nullptr;
        auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        if (marges)
            imprimante->setPageMargins(*marges, QPageLayout::Millimeter);
        const QString fichier = refuser ? dossier->filePath(u"absent/travail.pdf"_s)
                                        : dossier->filePath(u"travail%1.pdf"_s.arg(travaux.size() + 1));
        imprimante->setOutputFileName(fichier);
        travaux.append(fichier);
        return imprimante;
    });
    QVERIFY(b->montrer());
}

void TstPrinting::cleanup()
{
    b.reset();
    dossier.reset();
}

void TstPrinting::prints_the_list_as_it_stands()
{
    b->exempleTravaille();
    const QStringList lignes = b->lignes();
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 1);

    QStringList imprime = pdftotext({u"-layout"_s}, travaux.at(0)).split(u'\n');
    for (QString &l : imprime)
        l = simplifie(l);
    imprime.removeAll(QString());
    imprime.removeAll(u"\f"_s);
    QStringList attendu;
    for (const QString &l : lignes)
        attendu.append(simplifie(l));
    // The lines as the list holds them, then a closing line that says what
    // they are, in as many printed lines as the page's width needs; nothing
    // else on the paper: no heading, no page number.
    QCOMPARE(imprime.mid(0, attendu.size()), attendu);
    QCOMPARE(imprime.mid(attendu.size()).join(u' '),
             u"Début : mercredi 24 décembre 2003 ; délai : 7 jours ouvrés ; dernier jour : jour ouvré ; calendrier : "
             u"national ; échéance : mardi 6 janvier 2004."_s);
    QVERIFY(b->dialogues.vus.isEmpty());
    QCOMPARE(b->lignes(), lignes);
}

void TstPrinting::columns_are_aligned()
{
    b->exempleTravaille();
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 1);
    const QList<Mot> l = mots(travaux.at(0));
    QVERIFY(!l.isEmpty());

    // Per printed line: the weekday starts the wording column, "F"/"N" the mark
    // column, the digits the count column; each column starts at one x.
    static const QStringList jours{u"lundi"_s,    u"mardi"_s,  u"mercredi"_s, u"jeudi"_s,
                                   u"vendredi"_s, u"samedi"_s, u"dimanche"_s};
    QList<double> libelles, marques, comptes;
    for (const Mot &m : l) {
        if (m.texte == u"Début"_s) // the closing line, after the days
            break;
        if (jours.contains(m.texte))
            libelles.append(m.x);
        else if (m.texte == u"F"_s || m.texte == u"N"_s)
            marques.append(m.x);
        else if (m.texte.toInt() > 0 && m.texte.size() == 1 && m.x < libelles.value(0, 1e9))
            comptes.append(m.x);
    }
    QCOMPARE(libelles.size(), 13);
    QCOMPARE(marques.size(), 6);
    QCOMPARE(comptes.size(), 7);
    for (const QList<double> &colonne : {libelles, marques, comptes}) {
        for (const double x : colonne)
            QVERIFY2(std::abs(x - colonne.first()) < 0.5, "a column does not start at one place");
    }
    QVERIFY(comptes.first() < marques.first());
    QVERIFY(marques.first() < libelles.first());
}

void TstPrinting::empty_list_starts_no_job()
{
    QCOMPARE(b->liste()->count(), 0);
    b->cliquer(u"Imprimer"_s);
    QVERIFY(travaux.isEmpty());
    QVERIFY(b->dialogues.vus.isEmpty());
    QVERIFY(QDir(dossier->path()).isEmpty());

    // Nor does the printing itself, for which nothing to print is no failure.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier->filePath(u"vide.pdf"_s));
    QVERIFY(delai::imprimerJours(imprimante, {}));
    QVERIFY(QDir(dossier->path()).isEmpty());
}

void TstPrinting::each_click_is_a_new_job()
{
    b->exempleTravaille();
    // hidden and shown again: the list filled earlier prints
    b->cliquer(u"détail"_s);
    b->cliquer(u"détail"_s);
    b->cliquer(u"Imprimer"_s);
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 2);
    QCOMPARE(pdftotext({u"-layout"_s}, travaux.at(0)), pdftotext({u"-layout"_s}, travaux.at(1)));
    QCOMPARE(b->liste()->count(), 13);
}

void TstPrinting::long_list_runs_over_pages()
{
    b->saisir(u"DATE1"_s, u"01/01/2003"_s);
    b->taper(u"nombredejours"_s, u"999"_s);
    b->cliquer(u"typedélai(0)"_s);
    b->cliquer(u"dernierjour(0)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->liste()->count(), 999);
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 1);

    const QString texte = pdftotext({u"-layout"_s}, travaux.at(0));
    QVERIFY(texte.count(u'\f') > 1);
    QStringList imprime;
    for (const QString &l : texte.split(u'\n')) {
        const QString s = simplifie(QString(l).remove(u'\f'));
        if (!s.isEmpty())
            imprime.append(s);
    }
    QVERIFY(imprime.size() > 999);
    QCOMPARE(imprime.first(), u"1 jeudi 2 janvier 2003"_s);
    QCOMPARE(imprime.at(998), u"999 lundi 26 septembre 2005"_s);
    QVERIFY(imprime.at(999).startsWith(u"Début : mercredi 1 janvier 2003 ; délai : 999 jours calendaires"_s));
}

void TstPrinting::text_keeps_clear_of_the_edges_data()
{
    // The margins the printer reports (a PDF printer may report none), and
    // the least room expected between the text and each edge of the paper.
    QTest::addColumn<QMarginsF>("signalees");
    QTest::addColumn<double>("gaucheMm");

    QTest::newRow("no_margin_at_all") << QMarginsF(0, 0, 0, 0) << 10.0;
    QTest::newRow("a_few_millimetres") << QMarginsF(3, 2, 3, 2) << 10.0;
    QTest::newRow("uneven") << QMarginsF(0, 15, 25, 0) << 10.0;
    QTest::newRow("wide_margins_as_they_are") << QMarginsF(20, 20, 20, 20) << 20.0;
}

void TstPrinting::text_keeps_clear_of_the_edges()
{
    QFETCH(QMarginsF, signalees);
    QFETCH(double, gaucheMm);

    // A long list, so that a page fills to its foot.
    marges = signalees;
    b->saisir(u"DATE1"_s, u"01/01/2003"_s);
    b->taper(u"nombredejours"_s, u"999"_s);
    b->cliquer(u"calcul"_s);
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 1);

    const Etendue e = etendue(travaux.at(0));
    QVERIFY(e.largeurPage > 0 && e.premierX >= 0);
    const double dix = 10.0 * pointsParMillimetre;
    QVERIFY2(e.gauche >= qMax(dix, signalees.left() * pointsParMillimetre) - 0.5,
             qPrintable(QString::number(e.gauche)));
    QVERIFY2(e.haut >= qMax(dix, signalees.top() * pointsParMillimetre) - 0.5, qPrintable(QString::number(e.haut)));
    QVERIFY2(e.largeurPage - e.droite >= dix - 0.5, qPrintable(QString::number(e.droite)));
    QVERIFY2(e.hauteurPage - e.bas >= qMax(dix, signalees.bottom() * pointsParMillimetre) - 0.5,
             qPrintable(QString::number(e.bas)));
    // The count column begins at the margin (its figures a space further), as it always has.
    const double retrait = e.premierX - gaucheMm * pointsParMillimetre;
    QVERIFY2(retrait >= 0 && retrait < 4.0, qPrintable(QString::number(e.premierX)));
}

void TstPrinting::failure_is_told_in_french_data()
{
    QTest::addColumn<bool>("aucuneImprimante");
    QTest::addColumn<QString>("texte");

    QTest::newRow("no_printer") << true << u"Aucune imprimante n'est installée : le détail n'a pas été imprimé."_s;
    QTest::newRow("job_refused") << false << u"L'imprimante a refusé l'impression : le détail n'a pas été imprimé."_s;
}

void TstPrinting::failure_is_told_in_french()
{
    QFETCH(bool, aucuneImprimante);
    QFETCH(QString, texte);

    b->exempleTravaille();
    aucune = aucuneImprimante;
    refuser = !aucuneImprimante;
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(b->dialogues.vus.size(), 1);
    QCOMPARE(b->dialogues.vus.at(0).titre, u"Impression impossible"_s);
    QCOMPARE(b->dialogues.vus.at(0).texte, texte);
    QCOMPARE(b->dialogues.vus.at(0).boutons, talvanie::Message::Boutons::Ok);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // the window goes on
    QCOMPARE(b->liste()->count(), 13);
    refuser = aucune = false;
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(b->dialogues.vus.size(), 1);
    QVERIFY(QFile::exists(travaux.constLast()));
}

void TstPrinting::prints_the_window_calendar_data()
{
    // 3 jours ouvrés from Monday 22 December 2025, the lines as printed.
    QTest::addColumn<delai::Calendrier>("calendrier");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("cloture");

    QTest::newRow("national") << delai::Calendrier::National
                              << QStringList{u"1 mardi 23 décembre 2025"_s, u"2 mercredi 24 décembre 2025"_s,
                                             u"F jeudi 25 décembre 2025"_s, u"3 vendredi 26 décembre 2025"_s}
                              << u"calendrier : national ; échéance : vendredi 26 décembre 2025."_s;
    QTest::newRow("alsace_moselle_26_december")
        << delai::Calendrier::AlsaceMoselle
        << QStringList{u"1 mardi 23 décembre 2025"_s,  u"2 mercredi 24 décembre 2025"_s,
                       u"F jeudi 25 décembre 2025"_s,  u"F vendredi 26 décembre 2025"_s,
                       u"N samedi 27 décembre 2025"_s, u"F dimanche 28 décembre 2025"_s,
                       u"3 lundi 29 décembre 2025"_s}
        << u"calendrier : Alsace-Moselle ; échéance : lundi 29 décembre 2025."_s;
}

void TstPrinting::prints_the_window_calendar()
{
    QFETCH(delai::Calendrier, calendrier);
    QFETCH(QStringList, lignes);
    QFETCH(QString, cloture);

    ouvrir(calendrier);
    if (QTest::currentTestFailed())
        return;
    b->saisir(u"DATE1"_s, u"22/12/2025"_s);
    b->taper(u"nombredejours"_s, u"3"_s);
    b->cliquer(u"typedélai(1)"_s);
    b->cliquer(u"dernierjour(1)"_s);
    b->cliquer(u"calcul"_s);
    b->cliquer(u"Imprimer"_s);
    QCOMPARE(travaux.size(), 1);

    QStringList imprime;
    for (const QString &l : pdftotext({u"-layout"_s}, travaux.at(0)).split(u'\n')) {
        const QString s = simplifie(QString(l).remove(u'\f'));
        if (!s.isEmpty())
            imprime.append(s);
    }
    QCOMPARE(imprime.mid(0, lignes.size()), lignes);
    // The closing line names the calendar: a page printed on a regional
    // calendar does not look like a national one.
    QVERIFY2(imprime.mid(lignes.size())
                 .join(u' ')
                 .startsWith(u"Début : lundi 22 décembre 2025 ; délai : 3 jours "
                             u"ouvrés ; dernier jour : jour ouvré ; "_s),
             qPrintable(imprime.mid(lignes.size()).join(u' ')));
    QVERIFY(imprime.mid(lignes.size()).join(u' ').endsWith(cloture));

    // The regional holiday's mark stands in the mark column, under the others.
    QList<double> marques;
    for (const Mot &m : mots(travaux.at(0))) {
        if (m.texte == u"Début"_s)
            break;
        if (m.texte == u"F"_s || m.texte == u"N"_s)
            marques.append(m.x);
    }
    const auto marquees = std::count_if(lignes.cbegin(), lignes.cend(), [](const QString &l) {
        return l.startsWith(u"F "_s) || l.startsWith(u"N "_s);
    });
    QCOMPARE(marques.size(), marquees);
    for (const double x : marques)
        QVERIFY(std::abs(x - marques.first()) < 0.5);
}

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
