/*
 * Allocates the skin editor and returns it as the plain interface.
 */
#include "Vela/Audio/Plugin/SkinGUI/CreateSkinGUI.h"

#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

namespace Vela::Audio::Plugin
{
IPluginGUI* CreateSkinGUI()
{
    return new CAudioPluginSkinGUI();
}
}
