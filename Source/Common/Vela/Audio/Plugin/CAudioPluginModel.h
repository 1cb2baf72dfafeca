#pragma once

#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CMTEventProvider.h"

namespace Vela::Audio::Plugin
{
// The engine's holder of the plug-in's skin models (per instance, shared, global). Until the
// skin models exist it loads none: it is always enabled, saves and restores nothing, and
// only keeps the engine's connections, from which it answers the model file paths.
// Thread: host (the engine's connection, shut-down and state calls).
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Vela::Serialization::ISerializable
{
public:
    CAudioPluginModel() = default;
    CAudioPluginModel(CAudioPluginModel const&) = delete;
    CAudioPluginModel& operator=(CAudioPluginModel const&) = delete;
    ~CAudioPluginModel() override = default;

    bool IsEnabled() const override { return true; }
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    void SetEnabled(bool) override {}
    AppEngine::ISkinModel const* GetModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetModel() override { return nullptr; }
    AppEngine::ISkinModel const* GetSharedModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    AppEngine::ISkinModel const* GetGlobalModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetGlobalModel() override { return nullptr; }
    Vela::Core::IEventProvider& GetObjectsChangedEventProvider() override { return m_ObjectsChanged; }
    Vela::Core::IEventProvider& GetParamsChangedEventProvider() override { return m_ParamsChanged; }

    // Without a loaded model there is nothing to write or read, which is a success.
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    // Each empties path and then, when the connections hold the data paths, sets it to the
    // model file of that kind.
    void GetModelFilePath(Vela::Core::CCharString& path) const;
    void GetSharedModelFilePath(Vela::Core::CCharString& path) const;
    void GetGlobalModelFilePath(Vela::Core::CCharString& path) const;

    // Copies the engine's connections; null clears them.
    void SetConnections(IPluginGUIConnections const* connections);

private:
    CGUIConnections m_Connections;
    Vela::System::CMTEventProvider m_ObjectsChanged;
    Vela::System::CMTEventProvider m_ParamsChanged;
    Vela::System::CMTEventProvider m_EnableChanged;
};
}
