#pragma once

#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/Plugin/IAudioPlugin.h"
#include "Vela/Audio/Plugin/IPreferencesConnect.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/IRefCountItem.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

namespace Vela::Audio::PluginHost
{
// A custom-property value that holds a hosted plug-in, shared through an atomic holder with
// whoever else uses the plug-in (the skin action that shows its editor). The engine gives it
// the audio set-up and the preferences; its saved state carries the plug-in's own.
class IAudioPluginPropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                                  public virtual DSP::IAudioInit,
                                  public virtual Plugin::IPreferencesConnect
{
public:
    using CPluginHolder = Core::IRefCountItem<Plugin::IAudioPlugin*>;

    // The plug-in's product name; without a plug-in, the file name of the path last asked
    // for, without extension; empty without a path.
    // Thread: the thread that loads the plug-in.
    virtual Core::CCharString GetPluginName() const = 0;
    // Null without a plug-in. A caller that keeps the holder adds its own reference.
    // Thread: the thread that loads the plug-in.
    virtual CPluginHolder* GetPlugin() const = 0;
};
}
