#pragma once

#include "Vela/Audio/Plugin/IPluginGUI.h"

namespace Vela::AppEngine
{
class ICustomActionFactory;
class ICustomWidgetFactory;
}

namespace Vela::Audio::Plugin
{
// The editor of a product that extends the skin language: its own action and widget types,
// and named attributes that the skins built afterwards read as skin variables. The product
// calls these before the editor opens.
// Thread: GUI.
class ICustomPluginGUI : public IPluginGUI
{
public:
    // The skin model factory's answer: false when the name is taken (an owned factory is then
    // deleted).
    virtual bool RegisterCustomAction(char const* typeName, AppEngine::ICustomActionFactory* factory, bool owned) = 0;
    // The skin UI factory's answer.
    virtual bool RegisterCustomWidget(char const* typeName, AppEngine::ICustomWidgetFactory* factory, bool owned) = 0;
    // Replaces an earlier value of that name; it overrides a "PLUGIN_" variable of the same name.
    virtual void SetSkinAttribute(char const* name, char const* value) = 0;
};
}
