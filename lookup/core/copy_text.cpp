#include "copy_text.h"

namespace dravin {

QString texteCopie(const QStringList &lignes)
{
    QString texte;
    for (const QString &ligne : lignes) {
        texte += ligne;
        texte += u'\r';
    }
    return texte;
}

} // namespace dravin
