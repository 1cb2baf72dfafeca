/*
 * Passes on the reference from CFontManager::GetInstance and keeps nothing itself.
 */
#include "Vela/GUI/SharedResources.h"

namespace Vela::GUI
{
Graphics::CFontManager& GetFontManager()
{
    return Graphics::CFontManager::GetInstance();
}
}
