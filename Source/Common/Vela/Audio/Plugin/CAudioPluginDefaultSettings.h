#pragma once

#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>

namespace Vela::Audio::Plugin
{
class IAudioPluginDataPath;

// The global settings document "global.pref" (root "GlobalSettings") and the values it
// holds. One lives in the process-wide static settings; the engines copy its MIDI CC
// defaults and refresh rate and follow its change events, and the GUI's settings dialog
// and skin menu change and save it.
// Thread: any (see IAudioPluginDefaultSettings). The refresh rates are atomics.
class CAudioPluginDefaultSettings : public virtual Vela::Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    // The paths are not owned and must outlive the settings. Empty MIDI CC defaults,
    // refresh rates 50 Hz, the factory default skin file.
    explicit CAudioPluginDefaultSettings(IAudioPluginDataPath const& dataPaths);
    CAudioPluginDefaultSettings(CAudioPluginDefaultSettings const&) = delete;
    CAudioPluginDefaultSettings& operator=(CAudioPluginDefaultSettings const&) = delete;
    ~CAudioPluginDefaultSettings() override = default;

    // Writes version 3, the skin file (relative to the data folder when it lies inside it),
    // both MIDI CC vectors (item prefix "item") and the refresh rate. True only when every
    // write succeeded.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // Reads a document of any version into the current number of settings (the stored
    // counts are not read). A relative skin file that would leave the data folder gives
    // the factory default skin; a refresh rate is read only from version 3 on, and one
    // that is not finite or lies outside 1 to 500 Hz gives the default rate. True when
    // every read succeeded, otherwise the stream's IsIncremental answer. No event fires.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

    void LoadGlobalSettings() override;
    bool SaveGlobalSettings() override;
    void SetSkinFile(char const* path) override;
    void SetInputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings) override;
    void SetOutputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings) override;
    void SetOutputRefreshRate(double rate) override;
    void GetSkinFile(char*& path) const override;
    void GetWebSite(char*& address) const override;
    void GetInputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const override;
    double GetOutputRefreshRate() const override;
    void GetDefaultSkinFile(char*& path) const override;
    void ResetInputCCSettingsToDefaults(Vela::Containers::IVector<IMIDICCSetting>& settings) const override;
    void ResetOutputCCSettingsToDefaults(Vela::Containers::IVector<IMIDICCSetting>& settings) const override;
    // Stores the product's default rate, without an event. A rate that is not finite or
    // lies outside 1 to 500 Hz is ignored.
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const override;
    Vela::Core::IEventProvider& GetInputCCSettingsChangedEvents() override { return m_InputChanged; }
    Vela::Core::IEventProvider& GetOutputCCSettingsChangedEvents() override { return m_OutputChanged; }
    Vela::Core::IEventProvider& GetSkinFileChangedEvents() override { return m_SkinFileChanged; }
    Vela::Core::IEventProvider& GetOutputRefreshRateChangedEvents() override { return m_RefreshRateChanged; }

    // Thread: host, once per process, from the first engine. Copies the descriptions of the
    // input and extra parameters (null means none), sizes the MIDI CC defaults to them and
    // writes the factory mappings into them.
    void PrepareForParameters(Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* inputs,
                              Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* extras);

    // Refresh rates outside this range would stall the outputs or flood the model.
    static constexpr double kMinOutputRefreshRate = 1.0;
    static constexpr double kMaxOutputRefreshRate = 500.0;

private:
    using CParamInfos = Vela::CoreUtilities::TDynamicCollection<
        Vela::DataModel::Objects::CParamInfo, Vela::DataModel::Objects::IConstParamInfo,
        Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>>;

    static bool IsAcceptableRate(double rate);
    // The data folder's "webSite": an http or https address with a trailing "/", else empty.
    void LoadWebSite();
    static void CopyDescriptions(
        Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* source,
        CParamInfos& destination);

    CMIDICCSettings m_InputSettings;
    CMIDICCSettings m_OutputSettings;
    Vela::Core::CCharString m_SkinFile;
    // The maker's web address, from the data folder's settings only; under the skin file's lock.
    Vela::Core::CCharString m_WebSite;
    IAudioPluginDataPath const& m_DataPaths;
    mutable Vela::System::CMTEventProvider m_InputChanged;
    mutable Vela::System::CMTEventProvider m_OutputChanged;
    mutable Vela::System::CMTEventProvider m_SkinFileChanged;
    mutable Vela::System::CMTEventProvider m_RefreshRateChanged;
    CParamInfos m_InputParams;
    CParamInfos m_ExtraParams;
    mutable Vela::System::CCriticalSection m_InputLock{Platform::Locks::ELock::DefaultSettingsValues};
    mutable Vela::System::CCriticalSection m_OutputLock{Platform::Locks::ELock::DefaultSettingsValues};
    mutable Vela::System::CCriticalSection m_SkinFileLock{Platform::Locks::ELock::DefaultSkinFile};
    Vela::Core::CCharString m_DataFolder;
    std::atomic<double> m_OutputRefreshRate;
    std::atomic<double> m_DefaultOutputRefreshRate;
};
}
