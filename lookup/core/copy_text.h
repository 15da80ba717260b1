#pragma once

#include <QString>
#include <QStringList>

namespace dravin {

// The clipboard text of a result list: every line followed by one carriage
// return (13), no line feed anywhere.
QString texteCopie(const QStringList &lignes);

} // namespace dravin
