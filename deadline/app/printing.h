#pragma once

#include "result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPrinter;

// Printing of the detail list: one printed line a list line, nothing else on
// the paper.
namespace delai {

// Why nothing was printed.
enum class RefusImpression : std::uint8_t {
    PasDImprimante, // no printer configured
    Refusee,        // the printer or its driver refused the job
};

// The system's default printer, or none when no printer is configured.
std::unique_ptr<QPrinter> imprimanteParDefaut();

// One job on `imprimante`; an empty list starts none, and is no failure.
talvanie::Resultat<talvanie::Fait, RefusImpression> imprimerLignes(QPrinter &imprimante, const QStringList &lignes);

// The French message for a refusal.
QString messageImpression(RefusImpression refus);

} // namespace delai
