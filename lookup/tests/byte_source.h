#pragma once

#include "address_file.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

// A reader's source over bytes, `pas` bytes at a time at most (all at once
// when 0): a file of addresses as the tests give it, in one piece or cut
// anywhere.
inline dravin::LecteurCsv::Source sourceDe(const QByteArray &octets, qint64 pas = 0)
{
    return [octets, pas, lu = qsizetype(0)](char *tampon, qint64 taille) mutable -> qint64 {
        qint64 n = std::min<qint64>(taille, octets.size() - lu);
        if (pas > 0)
            n = std::min(n, pas);
        std::memcpy(tampon, octets.constData() + lu, size_t(n));
        lu += qsizetype(n);
        return n;
    };
}
