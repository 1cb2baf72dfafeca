#pragma once

#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioProcessor.h"
#include "Vela/Audio/Plugin/IPluginEditor.h"
#include "Vela/Audio/Plugin/IPreset.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Serialization/ISerializable.h"

namespace Vela::Audio::Plugin
{
// A plug-in that the framework hosts: its description, audio side, editor, programs and
// saved state. What the getters return belongs to the plug-in and lives as long as it does.
// Thread: the thread that loads, saves and restores it, unless a getter's object says more.
class IAudioPlugin : public virtual Serialization::ISerializable
{
public:
    virtual DSP::IConstFilterProductInfo const& GetProductInfo() const = 0;
    virtual IAudioProcessor& GetAudioProcessor() = 0;
    // Null when the plug-in has no editor of its own.
    virtual IPluginEditor* GetEditor() = 0;
    virtual Containers::IVector<IPreset>& GetPresets() = 0;
};
}
