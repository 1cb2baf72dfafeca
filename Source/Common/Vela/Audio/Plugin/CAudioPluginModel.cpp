/*
 * Loads, shares, saves and unloads a plug-in's skin models, handing the work on them to the model
 * thread. SetConnections drives the life cycle: it stores the connections, acquires the global and
 * shared models from the process-wide table and rebuilds the instance's own model on top of them.
 * Model events travel through subscriptions and commands to the Notify methods, which pass them on
 * to this object's listeners. Unloading goes the other way, from the instance's own model to the
 * ones it was built on.
 */
#include "Vela/Audio/Plugin/CAudioPluginModel.h"

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/SkinModelUtilities.h"
#include "Vela/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/FileSystem.h"
#include "Vela/System/RunOnThread.h"

#include <map>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
// One shared or global model of the process and the number of plug-in models holding it.
struct CSharedModelRecord
{
    // Owned here; the plug-in models hold plain pointers, which stay valid while their count is in
    // the table.
    std::unique_ptr<AppEngine::CSkinModel> model;
    int count = 0;
};
using CSharedModels = std::map<std::string, CSharedModelRecord>;

// The process's shared and global models by file path. Only the model thread reads or
// writes it, so it takes no lock.
CSharedModels& SharedModels()
{
    static CSharedModels models;
    return models;
}

bool IsModelFile(char const* path)
{
    return System::FileExists(path) && !System::IsFolder(path);
}

char const* GetStateName(AppEngine::ISkinModel const& model)
{
    // Saving and loading both take the name from here, so a state is found again under the name it
    // was written with. The name must not be null, since its first character is read.
    return model.GetName()[0] != '\0' ? model.GetName() : "model";
}

// A skin model served by the model thread: its timers and its thread invoker.
std::unique_ptr<AppEngine::CSkinModel> CreateThreadModel(System::CMessageLoopThread& thread)
{
    return std::make_unique<AppEngine::CSkinModel>(&thread.GetTimerSerializer(), &thread, nullptr);
}

bool HasErrors(CoreUtilities::CMemMessageLog const& log)
{
    return log.GetMessagesCountByType(Core::IMessageLog::kError) != 0;
}

// The model of the file from the table, counted once more, or read from the file and
// entered with a count of 1; null, with nothing entered, when reading it logs an error.
// Thread: model.
AppEngine::CSkinModel* AcquireSharedModel(char const* path, System::CMessageLoopThread& thread)
{
    CSharedModels& models = SharedModels();
    // The key is the path's text, so two spellings of one file would give two separate models.
    auto const found = models.find(path);
    if (found != models.end())
    {
        ++found->second.count;
        return found->second.model.get();
    }
    // Declared before the model, so that it outlives every report the model makes.
    CoreUtilities::CMemMessageLog log;
    std::unique_ptr<AppEngine::CSkinModel> model = CreateThreadModel(thread);
    model->SetMessageLog(&log);
    AppEngine::LoadSkinModelFile(path, *model, &log);
    thread.GetTimerSerializer().ResetTimers();
    // The log ends with this function while the model may live on, so the model has to let go of
    // it first.
    model->SetMessageLog(nullptr);
    if (HasErrors(log))
        return nullptr;
    // The entry is made after the error check, so a failed file leaves no empty record and the
    // next attempt reads it again.
    CSharedModelRecord& record = models[path];
    record.model = std::move(model);
    record.count = 1;
    return record.model.get();
}

// Counts the file's model down and deletes it when no plug-in model holds it any more.
// Thread: model.
void ReleaseSharedModel(char const* path)
{
    CSharedModels& models = SharedModels();
    auto const found = models.find(path);
    // With two holders the first release takes the count from 2 to 1 and keeps the model; the
    // second reaches 0, and erasing the record destroys it. Holders must drop their pointers
    // before this.
    if (found != models.end() && --found->second.count == 0)
        models.erase(found);
}
}

template <class Call>
void CAudioPluginModel::RunOnModelThread(Call&& call) const
{
    // Callers' lambdas capture locals by reference and hand results back through them, which works
    // because the call has finished when this returns.
    System::RunOnThread(*m_ModelThread.GetInstance(), call);
}

CAudioPluginModel::CAudioPluginModel() = default;

// Members are destroyed in reverse order of declaration, so m_ModelThread goes before m_Model; the
// plug-in model must therefore be gone by the end of this body.
CAudioPluginModel::~CAudioPluginModel()
{
    // The global model is normally gone with the connections already; one left in the table
    // would outlive the model thread whose timers and invoker it keeps.
    UnloadAll();
}

bool CAudioPluginModel::IsEnabled() const
{
    if (m_Model == nullptr)
        return true;
    bool enabled = true;
    RunOnModelThread([&] { enabled = m_Model->IsEnabled(); });
    return enabled;
}

Core::IEventProvider& CAudioPluginModel::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CAudioPluginModel::SetEnabled(bool enabled)
{
    // Without a plug-in model the request is dropped, not kept for a model loaded later.
    if (m_Model != nullptr)
        RunOnModelThread([&] { m_Model->SetEnabled(enabled); });
}

AppEngine::ISkinModel const* CAudioPluginModel::GetModel() const
{
    return m_Model.get();
}

AppEngine::ISkinModel* CAudioPluginModel::GetModel()
{
    return m_Model.get();
}

AppEngine::ISkinModel const* CAudioPluginModel::GetSharedModel() const
{
    return m_SharedModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetSharedModel()
{
    return m_SharedModel;
}

AppEngine::ISkinModel const* CAudioPluginModel::GetGlobalModel() const
{
    return m_GlobalModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetGlobalModel()
{
    return m_GlobalModel;
}

Core::IEventProvider& CAudioPluginModel::GetObjectsChangedEventProvider()
{
    return m_ObjectsChanged;
}

Core::IEventProvider& CAudioPluginModel::GetParamsChangedEventProvider()
{
    return m_ParamsChanged;
}

bool CAudioPluginModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // The shared and global models are not part of the plug-in state.
    if (m_Model != nullptr)
        RunOnModelThread([&] { stream.WriteObject(GetStateName(*m_Model), *m_Model); });
    return true;
}

bool CAudioPluginModel::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    if (m_Model == nullptr)
        return true;
    RunOnModelThread(
        [&]
        {
            if (stream.ReadObject(GetStateName(*m_Model), *m_Model) || stream.IsIncremental())
                return;
            // The reset uses the model's ordinary reading path with a data object that holds
            // nothing.
            Serialization::CMemDataObject const empty;
            m_Model->DeSerializeFrom(empty);
        });
    return true;
}

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetModelFilePath() : "";
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetSharedModelFilePath() : "";
}

void CAudioPluginModel::GetGlobalModelFilePath(Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetGlobalModelFilePath() : "";
}

void CAudioPluginModel::SetConnections(IPluginGUIConnections const* connections)
{
    // Copied first, because the load bodies take their file paths from m_Connections.
    m_Connections.CopyFrom(connections);
    if (connections == nullptr)
    {
        UnloadAll();
        return;
    }

    Core::CCharString path;
    GetGlobalModelFilePath(path);
    // The global and shared models come before the plug-in model, which is given pointers to both.
    // One already loaded stays, even if the new connections name another file.
    if (m_GlobalModel == nullptr && IsModelFile(path))
        RunOnModelThread([this] { LoadGlobalModel(); });
    GetSharedModelFilePath(path);
    if (m_SharedModel == nullptr && IsModelFile(path))
        RunOnModelThread([this] { LoadSharedModel(); });
    // The old model goes even when the new connections name no model file, and its subscriptions
    // must be cleared before LoadModel adds new ones.
    if (m_Model != nullptr)
        RunOnModelThread([this] { UnloadModel(); });
    GetModelFilePath(path);
    if (IsModelFile(path))
        RunOnModelThread([this] { LoadModel(); });
}

void CAudioPluginModel::UnloadAll()
{
    // The plug-in model was built with pointers to the other two, so it goes first. The null
    // checks make a repeated call do nothing, as when the destructor follows a null connection.
    if (m_Model != nullptr)
        RunOnModelThread([this] { UnloadModel(); });
    if (m_SharedModel != nullptr)
        RunOnModelThread([this] { UnloadSharedModel(); });
    if (m_GlobalModel != nullptr)
        RunOnModelThread([this] { UnloadGlobalModel(); });
}

void CAudioPluginModel::LoadModel()
{
    System::CMessageLoopThread& thread = *m_ModelThread.GetInstance();
    Core::CCharString path;
    GetModelFilePath(path);
    // Declared before the model, so that it outlives every report the model makes.
    CoreUtilities::CMemMessageLog log;
    std::unique_ptr<AppEngine::CSkinModel> model = CreateThreadModel(thread);
    model->SetMessageLog(&log);
    LoadPluginSkinModel(path, *model, m_Connections, &log, &m_ObjectsCommand, &m_ParamsCommand, m_SharedModel,
                        m_GlobalModel);
    thread.GetTimerSerializer().ResetTimers();
    model->SetMessageLog(nullptr);
    if (HasErrors(log))
        return;
    // Subscribed after the error check, so a rejected model leaves no subscription to an event
    // that dies with it.
    m_ModelSubscriptions.emplace_back(&model->GetStateChangedEvent(), &m_ObjectsCommand);
    m_ModelSubscriptions.emplace_back(&model->GetMarkedStateChangedEvent(), &m_ParamsCommand);
    m_ModelSubscriptions.emplace_back(&model->GetEnableChangedEventProvider(), &m_EnableCommand);
    // Moving the pointer leaves the model at its address, so the event addresses taken above stay
    // valid.
    m_Model = std::move(model);
}

void CAudioPluginModel::LoadSharedModel()
{
    // Kept in a member because the release needs the same key as the acquire, and by then
    // SetConnections may have replaced the connections that supplied it.
    GetSharedModelFilePath(m_SharedModelPath);
    m_SharedModel = AcquireSharedModel(m_SharedModelPath, *m_ModelThread.GetInstance());
    if (m_SharedModel == nullptr)
    {
        m_SharedModelPath.Clear(true);
        return;
    }
    // These subscriptions belong to this instance, so a change in the shared model reaches every
    // instance that holds it.
    m_SharedModelSubscriptions.emplace_back(&m_SharedModel->GetStateChangedEvent(), &m_ObjectsCommand);
    m_SharedModelSubscriptions.emplace_back(&m_SharedModel->GetMarkedStateChangedEvent(), &m_ParamsCommand);
}

void CAudioPluginModel::LoadGlobalModel()
{
    GetGlobalModelFilePath(m_GlobalModelPath);
    // Asked before the acquire, which enters the path itself. The first instance finds 0 and adds
    // the state keeper; a second finds 1 and must not add another to the same model.
    bool const isNew = SharedModels().count(m_GlobalModelPath.GetString()) == 0;
    m_GlobalModel = AcquireSharedModel(m_GlobalModelPath, *m_ModelThread.GetInstance());
    if (m_GlobalModel == nullptr)
        m_GlobalModelPath.Clear(true);
    else if (isNew)
        KeepGlobalModelState(*m_GlobalModel);
}

void CAudioPluginModel::KeepGlobalModelState(AppEngine::CSkinModel& model) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    char const* const folder = paths != nullptr ? paths->GetPreferencesPath() : "";
    if (folder[0] == '\0')
        return;
    System::CreateFolder(folder);
    Core::CCharString const file =
        CGlobalModelAutoLoadSaveUtility::MakeStateFilePath(folder, model.GetName(), m_GlobalModelPath);
    // The model owns the keeper, which therefore lasts until the last holder releases the model,
    // possibly after this instance is gone; it is given the model and the file, not this object.
    model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<CGlobalModelAutoLoadSaveUtility>(
        new CGlobalModelAutoLoadSaveUtility(model, file)));
}

void CAudioPluginModel::UnloadModel()
{
    // The subscriptions refer to events inside the model, so they end before it is destroyed.
    m_ModelSubscriptions.clear();
    m_Model.reset();
}

void CAudioPluginModel::UnloadSharedModel()
{
    m_SharedModelSubscriptions.clear();
    // Cleared before the release, which may delete the model; the path is cleared after it, since
    // the release looks the record up by it.
    m_SharedModel = nullptr;
    ReleaseSharedModel(m_SharedModelPath);
    m_SharedModelPath.Clear(true);
}

void CAudioPluginModel::UnloadGlobalModel()
{
    // LoadGlobalModel makes no subscriptions, so there are none to end here.
    m_GlobalModel = nullptr;
    ReleaseSharedModel(m_GlobalModelPath);
    m_GlobalModelPath.Clear(true);
}

void CAudioPluginModel::NotifyObjectsChanged()
{
    // The plug-in model and the shared model both lead here, and the notification does not say
    // which of them changed.
    m_ObjectsChanged.Notify();
}

void CAudioPluginModel::NotifyParamsChanged()
{
    m_ParamsChanged.Notify();
}

void CAudioPluginModel::NotifyEnableChanged()
{
    m_EnableChanged.Notify();
}
}
