#pragma once

#include "Vela/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Vela/Core/RefCountItemPtr.h"

namespace Vela::Audio::PluginHost
{
// What every plug-in property value shares whatever the plug-in format: the host's audio
// set-up, the shared plug-in holder, the interface look-up, comparison and name. Loading,
// saving and the preferences belong to the format's class.
class CAudioPluginPropertyValue : public virtual IAudioPluginPropertyValue
{
public:
    // The value itself under its class identifiers, its interfaces under theirs, and the
    // hosted plug-in under IAudioPlugin's (null without one); null for any other name.
    void* GetProperty(char const* name) override;
    void const* GetConstProperty(char const* name) const override;
    // Two values are equal when they share one plug-in, or when neither holds one and both
    // name the same plug-in.
    bool IsEqual(DataModel::Objects::IDynamicPropertyValue const& other) const override;
    Core::CCharString GetPluginName() const override;
    CPluginHolder* GetPlugin() const override { return m_Plugin.Get(); }
    // Sets the plug-in up again when any of the four values changed.
    // Thread: host (the engine's processing set-up) or the thread that restores state.
    void InitAudio(DSP::CAudioSetup const& setup) override;

protected:
    CAudioPluginPropertyValue() = default;
    CAudioPluginPropertyValue(CAudioPluginPropertyValue const&) = default;

    // The plug-in's audio side, set up for the host's rate and block size, with no more
    // channels than the host has on its wider side. Nothing without a plug-in.
    void InitializePlugin(bool applyDefaults);
    // Whether a sample rate was given yet: a plug-in loaded before waits for it.
    bool HasAudioSetup() const { return m_Setup.sampleRate != -1.0; }
    // Takes the plug-in over in a new holder of its own (null drops the current one).
    void SetPlugin(Plugin::IAudioPlugin* plugin);
    // What the subclass reports as the origin of the plug-in, for the comparison of values
    // without one and for the name.
    virtual Core::CCharString const& GetPath() const = 0;
    virtual int GetPluginID() const = 0;

private:
    DSP::CAudioSetup m_Setup{-1.0, 0, -1, -1};
    Core::RefCountItemPtr<Plugin::IAudioPlugin*> m_Plugin;
};
}
