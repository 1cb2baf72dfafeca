#pragma once

#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSingletonInstance.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CMTEventProvider.h"
#include "Vela/System/CMessageLoopThread.h"

#include <memory>
#include <vector>

namespace Vela::AppEngine
{
class CSkinModel;
}

namespace Vela::Audio::Plugin
{
// The engine's holder of the plug-in's skin models, read from the "Model" folder of the data
// folder: its own model ("model.model"), rebuilt at every connection; the model that every
// instance of the process shares ("shared.model"); and the global one ("global.model"), whose
// persistent objects are also kept in the preferences folder. The shared and global models
// live in a process-wide table keyed by file path, counted by the instances that hold them.
// All work on the models runs on one process-wide message-loop thread, the model thread,
// started by the first instance that loads a model and stopped when the last one goes; the
// callers wait for it. The engine owns one, connects it, enables it around state loads and
// saves it inside the plug-in state.
// Thread: host for the engine's calls (connection, shutdown, state), one call at a time; none
// of them may come from the model thread's own timers.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Vela::Serialization::ISerializable
{
public:
    // No model is loaded and the model thread is not acquired yet.
    CAudioPluginModel();
    // Unloads the models still loaded (the engine's shutdown has unloaded them all), then lets
    // go of the model thread.
    // Thread: host; waits for the model thread.
    ~CAudioPluginModel() override;
    CAudioPluginModel(CAudioPluginModel const&) = delete;
    CAudioPluginModel& operator=(CAudioPluginModel const&) = delete;

    // True without a plug-in model, else the model's state.
    // Thread: any; waits for the model thread while a plug-in model is loaded.
    bool IsEnabled() const override;
    // Notified on the thread that switched the plug-in model.
    // Thread: any.
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override;
    // Switches the plug-in model, if any.
    // Thread: any; waits for the model thread while a plug-in model is loaded.
    void SetEnabled(bool enabled) override;

    // The models as loaded, null when absent; read without a thread change.
    // Thread: the engine's (host), or the model thread.
    AppEngine::ISkinModel const* GetModel() const override;
    AppEngine::ISkinModel* GetModel() override;
    AppEngine::ISkinModel const* GetSharedModel() const override;
    AppEngine::ISkinModel* GetSharedModel() override;
    AppEngine::ISkinModel const* GetGlobalModel() const override;
    AppEngine::ISkinModel* GetGlobalModel() override;
    // Notified on the thread of whatever change triggers them.
    // Thread: any.
    Vela::Core::IEventProvider& GetObjectsChangedEventProvider() override;
    Vela::Core::IEventProvider& GetParamsChangedEventProvider() override;

    // Writes the plug-in model under its name ("model" when unnamed). True also when the
    // write fails or there is no plug-in model, so a model never fails the plug-in state.
    // Thread: host; waits for the model thread while a plug-in model is loaded.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // Reads the plug-in model under its name; from a complete stream that lacks it the
    // persistent objects go back to their defaults, an incremental one leaves them. Always
    // true.
    // Thread: host; waits for the model thread while a plug-in model is loaded.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

    // Each empties path and then, when the connections hold the data paths, sets it to the
    // model file of that kind.
    // Thread: host, or the model thread while the host waits.
    void GetModelFilePath(Vela::Core::CCharString& path) const;
    void GetSharedModelFilePath(Vela::Core::CCharString& path) const;
    void GetGlobalModelFilePath(Vela::Core::CCharString& path) const;

    // Copies the engine's connections and, with connections, loads the global and the
    // shared model when their files exist and none is loaded yet, then rebuilds the plug-in
    // model from its file; null unloads the plug-in, shared and global models in that order.
    // A model file that logs an error is dropped without a message.
    // Thread: host; waits for the model thread.
    void SetConnections(IPluginGUIConnections const* connections);

private:
    // The lock under which the model thread is made and ended: the shared loop thread's lock.
    class CModelThreadLock : public Vela::System::CCriticalSection
    {
    public:
        CModelThreadLock()
            : CCriticalSection(Platform::Locks::ELock::LoopThreadShare)
        {
        }
    };
    using CModelThread = Vela::Core::TSingletonInstance<Vela::System::CMessageLoopThread, CModelThreadLock>;

    // Acquires the model thread when this holder has not yet, then runs the call there and
    // waits for it.
    template <class Call>
    void RunOnModelThread(Call&& call) const;

    // Unloads the plug-in, shared and global models that are loaded, in that order, each on
    // the model thread.
    void UnloadAll();

    // The bodies below run on the model thread.
    void LoadModel();
    void LoadSharedModel();
    void LoadGlobalModel();
    void UnloadModel();
    void UnloadSharedModel();
    void UnloadGlobalModel();
    // Gives the new global model the keeper of its state file in the preferences folder;
    // none when the data paths name no preferences folder.
    void KeepGlobalModelState(AppEngine::CSkinModel& model) const;

    void NotifyObjectsChanged();
    void NotifyParamsChanged();
    void NotifyEnableChanged();

    std::unique_ptr<AppEngine::CSkinModel> m_Model;
    // Shared through the process-wide table, under the paths below.
    AppEngine::CSkinModel* m_SharedModel = nullptr;
    AppEngine::CSkinModel* m_GlobalModel = nullptr;
    CGUIConnections m_Connections;
    mutable CModelThread m_ModelThread;
    Vela::Core::CCharString m_SharedModelPath;
    Vela::Core::CCharString m_GlobalModelPath;
    Vela::System::CMTEventProvider m_ObjectsChanged;
    Vela::Core::TCommand<CAudioPluginModel> m_ObjectsCommand{&CAudioPluginModel::NotifyObjectsChanged, this};
    Vela::System::CMTEventProvider m_ParamsChanged;
    Vela::Core::TCommand<CAudioPluginModel> m_ParamsCommand{&CAudioPluginModel::NotifyParamsChanged, this};
    Vela::System::CMTEventProvider m_EnableChanged;
    Vela::Core::TCommand<CAudioPluginModel> m_EnableCommand{&CAudioPluginModel::NotifyEnableChanged, this};
    // Made and ended on the model thread, with the models they follow.
    std::vector<Vela::Core::CSubscription> m_ModelSubscriptions;
    std::vector<Vela::Core::CSubscription> m_SharedModelSubscriptions;
};
}
