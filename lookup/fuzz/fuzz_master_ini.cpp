// libFuzzer target for the "master.ini" reader.
// Input: an optional first line "section<TAB>key", then the file's bytes;
// without that line the whole input is the file and TOOLS / COMMANDE1 is sought.
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstdint>

#include "master_ini.h"

using namespace Qt::StringLiterals;

static void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArrayView entree(reinterpret_cast<const char *>(data), qsizetype(size));
    QString section = u"TOOLS"_s;
    QString cle = u"COMMANDE1"_s;
    const qsizetype finLigne = entree.indexOf('\n');
    if (finLigne >= 0 && finLigne < 200) {
        const QByteArrayView tete = entree.first(finLigne);
        const qsizetype tab = tete.indexOf('\t');
        if (tab >= 0) {
            section = dravin::depuis1252(tete.first(tab));
            cle = dravin::depuis1252(tete.sliced(tab + 1));
            entree = entree.sliced(finLigne + 1);
        }
    }

    const std::optional<QString> valeur = dravin::valeurIni(entree, section, cle);
    if (valeur) {
        // One line's value: never a line end, never a NUL, never blanks around
        // unless quoted.
        verifier(!valeur->contains(u'\n') && !valeur->contains(u'\r') && !valeur->contains(QChar(0)));
        verifier(valeur->size() <= entree.size());
        (void)dravin::entierProfil(*valeur);
    }
    // The same file given in pieces answers the same, wherever the cuts fall.
    dravin::LectureIni lecture(section, cle);
    for (qsizetype i = 0, taille = 1; i < entree.size() && !lecture.fini(); i += taille, taille = taille % 13 + 1)
        lecture.ajouter(entree.sliced(i, std::min(taille, entree.size() - i)));
    lecture.terminer();
    verifier(lecture.valeur() == valeur);
    // The same file with the names in another case answers the same.
    verifier(dravin::valeurIni(entree, section.toLower(), cle.toUpper()) == valeur
             || section.toLower().compare(section, Qt::CaseInsensitive) != 0
             || cle.toUpper().compare(cle, Qt::CaseInsensitive) != 0);
    return 0;
}
