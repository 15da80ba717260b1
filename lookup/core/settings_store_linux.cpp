#include "settings_store.h"

namespace dravin {

// The host shares this per-user file with its tools on this platform.
std::unique_ptr<MagasinReglages> magasinDuSysteme()
{
    return std::make_unique<MagasinIni>(MagasinIni::dossierParDefaut());
}

} // namespace dravin
