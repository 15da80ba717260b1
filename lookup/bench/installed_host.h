#pragma once

#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A Talvanie host in a folder of its own with dravin installed in its tools
// bar: a program copied as the tools' dravin beside the base, and the host's
// settings (read with XDG_CONFIG_HOME=config) saying it is installed there.
// For the benchmarks that start dravin as the host starts it.
struct HoteInstalle {
    QTemporaryDir racine;
    QString outils;
    QString programme; // outils/dravin
    QString config;

    bool preparer(const QString &dravin, const QString &base)
    {
        using namespace Qt::StringLiterals;
        if (!racine.isValid())
            return false;
        const QString hote = racine.filePath(u"talvanie"_s);
        outils = hote + u"/outils"_s;
        programme = outils + u"/dravin"_s;
        config = racine.filePath(u"config"_s);
        if (!QDir().mkpath(outils) || !QDir().mkpath(config) || !QFile::copy(dravin, programme)
            || !QFile::copy(base, outils + u"/dravin.mdb"_s))
            return false;
        dravin::MagasinIni magasin(config);
        return magasin.ecrire(dravin::applicationHote, u"BASE"_s, u"APPLICATION"_s, hote).ok()
            && magasin.ecrire(dravin::applicationHote, u"TOOLS"_s, u"COMMANDE1"_s, u"dravin"_s).ok()
            && magasin.ecrire(dravin::applicationHote, u"TOOLS"_s, u"CHEMIN1"_s, u"outils/"_s).ok();
    }
};
