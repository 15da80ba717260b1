#include "export_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

namespace {

JourParcouru jour(int y, int m, int d, char16_t marque, std::optional<int> compte = std::nullopt)
{
    return {QDate(y, m, d), QChar(marque), compte};
}

} // namespace

// delai-cli's JSON answers: the bytes a program receives, and what a JSON
// reader makes of them.
Q_DECLARE_METATYPE(delai::Duree)

class TstExportJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deadline_in_days();
    void deadline_in_months_with_detail();
    void detail_counts();
    void periods_of_several_units_data();
    void periods_of_several_units();
    void names_read_back_data();
    void names_read_back();
    void inverse_count();
    void day();
    void easter();
    void calendars();
    void doubtful_days();
};

void TstExportJson::deadline_in_days()
{
    Echeance e;
    e.demande.debut = QDate(2025, 1, 15);
    e.demande.duree = {15, Unite::Jours};
    e.demande.distance = Distance::Etranger;
    e.fin = QDate(2025, 3, 31);
    QCOMPARE(jsonEcheance(e),
             QByteArray(R"({"calendrier":"national","debut":"2025-01-15","dernier":"ouvres",)"
                        R"("distance":"etranger","duree":15,"fin":"2025-03-31",)"
                        R"("fin_en_lettres":"lundi 31 mars 2025","type":"calendaires",)"
                        R"("unite":"jours"})"
                        "\n"));
}

void TstExportJson::deadline_in_months_with_detail()
{
    Echeance e;
    e.demande.debut = QDate(2025, 11, 26);
    e.demande.duree = {1, Unite::Mois};
    e.demande.type = Regle::Ouvres; // no meaning for months: written null
    e.demande.dernier = Regle::Ouvres;
    e.demande.calendrier = Calendrier::AlsaceMoselle;
    e.fin = QDate(2025, 12, 29);
    e.jours = {jour(2025, 12, 26, u'F'), jour(2025, 12, 27, u'N'), jour(2025, 12, 28, u'F'), jour(2025, 12, 29, u' ')};
    const QByteArray json = jsonEcheance(e);
    QCOMPARE(json,
             QByteArray(R"({"calendrier":"alsace-moselle","debut":"2025-11-26","dernier":"ouvres",)"
                        R"("detail":[{"compte":null,"date":"2025-12-26","marque":"F"},)"
                        R"({"compte":null,"date":"2025-12-27","marque":"N"},)"
                        R"({"compte":null,"date":"2025-12-28","marque":"F"},)"
                        R"({"compte":null,"date":"2025-12-29","marque":" "}],)"
                        R"("distance":"aucune","duree":1,"fin":"2025-12-29",)"
                        R"("fin_en_lettres":"lundi 29 d)"
                        "\xc3\xa9"
                        R"(cembre 2025","type":null,"unite":"mois"})"
                        "\n"));
    QJsonParseError erreur;
    const QJsonDocument lu = QJsonDocument::fromJson(json, &erreur);
    QCOMPARE(erreur.error, QJsonParseError::NoError);
    QCOMPARE(lu.object().value(u"fin_en_lettres"_s).toString(), u"lundi 29 décembre 2025"_s);
}

void TstExportJson::periods_of_several_units_data()
{
    QTest::addColumn<Duree>("duree");
    QTest::addColumn<QByteArray>("parts"); // duree, unite, the parts before, type, from the object
    // The days of a period in months and days are counted by its rule; one
    // without days counts none.
    QTest::newRow("one_month_and_15_days")
        << Duree{15, Unite::Jours, 1, 0} << QByteArray(R"("duree":15,"mois":1,"type":"ouvres","unite":"jours")");
    QTest::newRow("one_year_and_2_months")
        << Duree{2, Unite::Mois, 0, 1} << QByteArray(R"("ans":1,"duree":2,"type":null,"unite":"mois")");
    QTest::newRow("three_units") << Duree{3, Unite::Jours, 2, 1}
                                 << QByteArray(R"("ans":1,"duree":3,"mois":2,"type":"ouvres","unite":"jours")");
    QTest::newRow("one_unit_no_parts_before")
        << Duree{15, Unite::Jours} << QByteArray(R"("duree":15,"type":"ouvres","unite":"jours")");
}

void TstExportJson::periods_of_several_units()
{
    QFETCH(Duree, duree);
    QFETCH(QByteArray, parts);
    Echeance e;
    e.demande.debut = QDate(2025, 1, 1);
    e.demande.duree = duree;
    e.demande.type = Regle::Ouvres;
    e.fin = QDate(2025, 2, 21);
    QJsonObject lu = QJsonDocument::fromJson(jsonEcheance(e)).object();
    QJsonObject vu;
    for (const QString &cle : {u"duree"_s, u"unite"_s, u"mois"_s, u"ans"_s, u"type"_s})
        if (lu.contains(cle))
            vu[cle] = lu.value(cle);
    QCOMPARE(QJsonDocument(vu).toJson(QJsonDocument::Compact), u"{"_s.toUtf8() + parts + "}");
}

void TstExportJson::detail_counts()
{
    // Each day with its own date and mark, its count or null for a day
    // without one. A date is the day's own, not its place in the list: the
    // fourth day, after a gap, is the 29th.
    Echeance e;
    e.demande.debut = QDate(2003, 12, 24);
    e.demande.duree = {7, Unite::Jours};
    e.demande.type = Regle::Ouvres;
    e.fin = QDate(2004, 1, 6);
    e.jours = {jour(2003, 12, 25, u'F'), jour(2003, 12, 26, u' ', 1), jour(2003, 12, 27, u'N'),
               jour(2003, 12, 29, u' ', 12)};
    const QJsonArray detail = QJsonDocument::fromJson(jsonEcheance(e)).object().value(u"detail"_s).toArray();
    QCOMPARE(detail.size(), 4);
    const auto jourLu = [&](int i) { return detail.at(i).toObject(); };
    QCOMPARE(jourLu(0).value(u"date"_s).toString(), u"2003-12-25"_s);
    QVERIFY(jourLu(0).value(u"compte"_s).isNull());
    QCOMPARE(jourLu(0).value(u"marque"_s).toString(), u"F"_s);
    QCOMPARE(jourLu(1).value(u"date"_s).toString(), u"2003-12-26"_s);
    QCOMPARE(jourLu(1).value(u"compte"_s).toInt(-1), 1);
    QCOMPARE(jourLu(1).value(u"marque"_s).toString(), u" "_s);
    QVERIFY(jourLu(2).value(u"compte"_s).isNull());
    QCOMPARE(jourLu(2).value(u"marque"_s).toString(), u"N"_s);
    QCOMPARE(jourLu(3).value(u"date"_s).toString(), u"2003-12-29"_s);
    QCOMPARE(jourLu(3).value(u"compte"_s).toInt(-1), 12);
}

void TstExportJson::names_read_back_data()
{
    QTest::addColumn<QString>("objet");
    QTest::newRow("quotes_and_backslashes") << u"Appel \"urgent\" \\ dossier\\12"_s;
    QTest::newRow("tab_and_line_breaks") << u"Appel\tincident\r\nsuite\nfin"_s;
    QTest::newRow("line_separator_and_emoji") << u"a\u2028b \U0001F4C5"_s;
    QTest::newRow("a_detail_key_in_the_name") << u"\"detail\":\"\""_s;
}

void TstExportJson::names_read_back()
{
    // Whatever the name, a JSON reader gets it back whole, beside the detail.
    QFETCH(QString, objet);
    Echeance e;
    e.demande.debut = QDate(2007, 10, 1);
    e.demande.duree = {2, Unite::Mois};
    e.demande.decompte = Decompte::Franc;
    e.demande.objet = objet;
    e.demande.rappel = 3;
    e.atteint = QDate(2007, 12, 1);
    e.fin = QDate(2007, 12, 3);
    e.jours = {jour(2007, 12, 1, u'N'), jour(2007, 12, 2, u'F'), jour(2007, 12, 3, u' ')};
    const QByteArray json = jsonEcheance(e);
    QCOMPARE(json.count('\n'), 1);
    QJsonParseError erreur;
    const QJsonObject o = QJsonDocument::fromJson(json, &erreur).object();
    QCOMPARE(erreur.error, QJsonParseError::NoError);
    QCOMPARE(o.value(u"objet"_s).toString(), objet);
    QCOMPARE(o.value(u"rappel"_s).toInt(), 3);
    QCOMPARE(o.value(u"decompte"_s).toString(), u"franc"_s);
    QCOMPARE(o.value(u"jour_atteint"_s).toString(), u"2007-12-01"_s);
    QCOMPARE(o.value(u"detail"_s).toArray().size(), 3);
}

void TstExportJson::inverse_count()
{
    Parcours r;
    r.compte = 1;
    r.dernierJour = QDate(2024, 12, 27);
    r.jours = {jour(2024, 12, 25, u'F'), jour(2024, 12, 26, u'F'), jour(2024, 12, 27, u' ', 1)};
    QCOMPARE(jsonInverse(QDate(2024, 12, 24), QDate(2024, 12, 27), Regle::Ouvres, Regle::Calendaires,
                         Calendrier::AlsaceMoselle, r, false),
             QByteArray(R"({"calendrier":"alsace-moselle","compte":1,"debut":"2024-12-24","dernier":"calendaires",)"
                        R"("dernier_jour_compte":"2024-12-27","fin":"2024-12-27","type":"ouvres"})"
                        "\n"));
    const QJsonArray detail = QJsonDocument::fromJson(jsonInverse(QDate(2024, 12, 24), QDate(2024, 12, 27),
                                                                  Regle::Ouvres, Regle::Calendaires,
                                                                  Calendrier::AlsaceMoselle, r, true))
                                  .object()
                                  .value(u"detail"_s)
                                  .toArray();
    QCOMPARE(detail.size(), 3);
    QCOMPARE(detail.at(0).toObject().value(u"date"_s).toString(), u"2024-12-25"_s);
    QCOMPARE(detail.at(1).toObject().value(u"marque"_s).toString(), u"F"_s);
    QCOMPARE(detail.at(2).toObject().value(u"compte"_s).toInt(-1), 1);
}

void TstExportJson::day()
{
    QCOMPARE(jsonJour(QDate(2024, 12, 26), Calendrier::AlsaceMoselle),
             QByteArray(R"({"calendrier":"alsace-moselle","date":"2024-12-26","en_lettres":"jeudi 26 d)"
                        "\xc3\xa9"
                        R"(cembre 2024","ferie":"Saint-)"
                        "\xc3\x89"
                        R"(tienne","marque":"F"})"
                        "\n"));
    QCOMPARE(jsonJour(QDate(2003, 3, 5), Calendrier::National),
             QByteArray(R"({"calendrier":"national","date":"2003-03-05","en_lettres":"mercredi 5 mars 2003",)"
                        R"("ferie":"","marque":" "})"
                        "\n"));
}

void TstExportJson::easter()
{
    QCOMPARE(jsonPaques(2003),
             QByteArray(R"({"annee":2003,"paques":"2003-04-20"})"
                        "\n"));
    QCOMPARE(jsonPaques(1),
             QByteArray(R"({"annee":1,"paques":"0001-04-01"})"
                        "\n"));
}

void TstExportJson::calendars()
{
    const QJsonArray liste = QJsonDocument::fromJson(jsonCalendriers()).object().value(u"calendriers"_s).toArray();
    QStringList noms;
    for (const QJsonValue v : liste)
        noms.append(v.toObject().value(u"nom"_s).toString());
    QCOMPARE(
        noms,
        (QStringList{u"national"_s, u"alsace-moselle"_s, u"guadeloupe"_s, u"martinique"_s, u"guyane"_s, u"la-reunion"_s,
                     u"mayotte"_s, u"saint-martin"_s, u"saint-barthelemy"_s, u"saint-pierre-et-miquelon"_s}));
    const QJsonObject reunion = liste.at(5).toObject();
    QCOMPARE(reunion.value(u"libelle"_s).toString(), u"La Réunion"_s);
    QCOMPARE(reunion.value(u"jours_en_plus"_s).toString(), u"Abolition de l'esclavage (20 décembre, depuis 1983)"_s);
}

void TstExportJson::doubtful_days()
{
    // Saint-Martin's 28 May 2026: flagged in the detail and listed with why,
    // for a deadline in months (the day the month reaches) and for the
    // inverse count; the day itself names why.
    const QDate jour28(2026, 5, 28);
    const QString raison = raisonDouteux(jour28, Calendrier::SaintMartin);
    QVERIFY(!raison.isEmpty());
    const QJsonArray attendus{QJsonObject{{u"date"_s, u"2026-05-28"_s}, {u"raison"_s, raison}}};

    Echeance e;
    e.demande.debut = QDate(2026, 4, 28);
    e.demande.duree = {1, Unite::Mois};
    e.demande.calendrier = Calendrier::SaintMartin;
    e.fin = jour28;
    e.jours = {{jour28, QChar(u' '), std::nullopt, true}};
    e.douteux = {jour28};
    const QByteArray texte = jsonEcheance(e);
    QVERIFY2(texte.contains(R"("detail":[{"compte":null,"date":"2026-05-28","douteux":true,"marque":" "}])"),
             texte.constData());
    QCOMPARE(QJsonDocument::fromJson(texte).object().value(u"jours_douteux"_s).toArray(), attendus);

    Parcours p;
    p.dernierJour = jour28;
    p.compte = 1;
    p.douteux = {jour28};
    const QJsonObject inverse = QJsonDocument::fromJson(jsonInverse(QDate(2026, 5, 27), jour28, Regle::Ouvres,
                                                                    Regle::Ouvres, Calendrier::SaintMartin, p, false))
                                    .object();
    QCOMPARE(inverse.value(u"jours_douteux"_s).toArray(), attendus);

    QCOMPARE(QJsonDocument::fromJson(jsonJour(jour28, Calendrier::SaintMartin)).object().value(u"douteux"_s),
             QJsonValue(raison));
    QVERIFY(!QJsonDocument::fromJson(jsonJour(jour28, Calendrier::Guadeloupe)).object().contains(u"douteux"_s));
}

QTEST_APPLESS_MAIN(TstExportJson)
#include "tst_export_json.moc"
