#pragma once

#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IEventProvider.h"

namespace Vela::Audio::Plugin
{
// The plug-in's global settings, shared by every instance in the process: the default
// MIDI CC settings of the input and extra parameters, the output refresh rate and the
// global skin file, kept in "global.pref" in the preferences folder.
// Thread: any. Each group (input settings, output settings, skin file) has its own lock;
// the change events are thread-safe and call listeners on the changing thread.
class IAudioPluginDefaultSettings
{
public:
    // Resets every value to its factory default, then reads "global.pref" over it; a
    // missing or unreadable file leaves the factory defaults. The maker's web address is read
    // from the data folder's "global.pref" alone. No event fires.
    virtual void LoadGlobalSettings() = 0;
    // Writes "global.pref" whole, through a temporary file; false when it was not written
    // (the old file then stays).
    virtual bool SaveGlobalSettings() = 0;
    // Stores the global skin file (an absolute path) and, when it changed, notifies the
    // skin-file event.
    virtual void SetSkinFile(char const* path) = 0;
    // Copies the first min(count) settings into the defaults through their setters, then
    // notifies the input event, still under the input lock.
    virtual void SetInputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings) = 0;
    // As SetInputCCSettings, for the extra parameters' defaults and the output event.
    virtual void SetOutputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings) = 0;
    // Stores the rate in Hz and notifies, only when it differs; a rate that is not finite or
    // lies outside 1 to 500 Hz is ignored.
    virtual void SetOutputRefreshRate(double rate) = 0;
    // A new[] copy of the global skin file, freed by the caller.
    virtual void GetSkinFile(char*& path) const = 0;
    // Copies the first min(count) defaults into settings through their setters.
    virtual void GetInputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;
    // A new[] copy of the maker's web address (http or https, ending in "/"), freed by the
    // caller; empty when the data folder names none.
    virtual void GetWebSite(char*& address) const = 0;
    // A new[] copy of the factory default skin file in the data folder, freed by the caller.
    virtual void GetDefaultSkinFile(char*& path) const = 0;
    // Writes the factory input mapping into the first min(count, input parameters)
    // settings: up to 128 inputs on channel 0 (any) with number i; beyond that channels 1
    // to 16 in turn, numbers 0 to 127 on each; MIDI off, automation on, the parameter's range.
    virtual void ResetInputCCSettingsToDefaults(Vela::Containers::IVector<IMIDICCSetting>& settings) const = 0;
    // Writes the factory output mapping: from channel 1 number 1 upwards (number 0 again
    // on each following channel, channel 1 again after 16), MIDI and automation off, the
    // extra parameter's range.
    virtual void ResetOutputCCSettingsToDefaults(Vela::Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;
    virtual Vela::Core::IEventProvider& GetInputCCSettingsChangedEvents() = 0;
    virtual Vela::Core::IEventProvider& GetOutputCCSettingsChangedEvents() = 0;
    virtual Vela::Core::IEventProvider& GetSkinFileChangedEvents() = 0;
    virtual Vela::Core::IEventProvider& GetOutputRefreshRateChangedEvents() = 0;
    virtual ~IAudioPluginDefaultSettings() = default;
};
}
