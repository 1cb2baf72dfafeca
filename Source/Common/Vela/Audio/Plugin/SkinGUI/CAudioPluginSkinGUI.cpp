#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinModelUtilities.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Audio/Plugin/SkinGUI/CurrentPresetValues.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include <memory>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using Self = CAudioPluginSkinGUI;

Core::CCharString ModuleDataFolder()
{
    char* folder = nullptr;
    GetModuleDataFolderPath(folder);
    return Core::CCharString(folder, true);
}
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_Openings({m_GUILock, m_Editor, m_Connections, m_IsolationView},
                 {[this](char const* message, bool error, int connection, std::function<void()> then)
                  { return OpenBox(message, error, connection, std::move(then)); }})
    , m_SkinFiles(ModuleDataFolder())
    , m_SkinLoader({m_GUILock, m_Editor, m_SkinFiles, m_StateKeys, m_Connections, m_SkinWindow, m_IsolationView,
                    m_SkinNotice, m_Windows},
                   {[this](char const* file) { return BuildSkin(file); },
                    [this](char const* message, bool error, int connection, std::function<void()> then)
                    { return OpenBox(message, error, connection, std::move(then)); },
                    [this] { return GetProductName(); }})
    , m_PresetCommands(
          {m_GUILock,
           m_Editor,
           m_Connections,
           m_PresetStatus,
           m_SkinWindow,
           m_IsolationView,
           m_Windows,
           {m_Actions.Get(CEditorActions::EAction::LoadPreset), m_Actions.Get(CEditorActions::EAction::SavePresetAs),
            m_Actions.Get(CEditorActions::EAction::CopyPreset), m_Actions.Get(CEditorActions::EAction::PastePreset),
            m_Actions.Get(CEditorActions::EAction::SaveAsDefault),
            m_Actions.Get(CEditorActions::EAction::ResetDefault)},
           m_Liveness},
          {[this](char const* message, bool error, int connection, std::function<void()> then)
           { return OpenBox(message, error, connection, std::move(then)); },
           [this](std::shared_ptr<GUI::CPopupMenu> menu) { ShowMenu(std::move(menu)); }})
    , m_SettingsCommands(
          {m_GUILock, m_Editor, m_Connections, m_SkinFiles, m_SkinWindow, m_SkinEdits, m_Windows, m_Liveness},
          {[this](CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)
           { return BeginSettingsDialog(dialog, std::move(onEnded)); },
           [this](CSkinLoaded loaded) { LoadSkinWithFallback(std::move(loaded)); }, [this] { RecordPresetEdit(); }})
{
    // The main menu opens from the skin's background unless the skin sets its own right click.
    m_SkinWindow.SetDefaultRightClickCommand(&m_Actions.Get(CEditorActions::EAction::OpenMenu));
    // A user's skin, wherever it lies, may use the data folder's shared pictures.
    m_SkinWindow.GetParser().SetOtherAllowedFolder(m_SkinFiles.GetDataFolder());
    // Its parse reports are the editor's boxes: one at a time among the others, closed with it.
    m_SkinWindow.SetReportBoxes(&m_Windows);
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    m_Liveness.Revoke();
    // First: destroying the views below tells nobody of a refresh, an edit or a new size.
    m_SkinEdits.Stop();
    m_EditorSizeSubscription.Reset();
    DestroyViews();
    SetConnections(nullptr);
    m_SkinLifetimeObjects.clear();
    m_RetiredTimedObjects = {};
}

void CAudioPluginSkinGUI::SetConnections(IPluginGUIConnections const* connections)
{
    if (!m_IsolationView.IsGUIThread())
    {
        // The editor's views go first, without the GUI lock: their invoker's cancel waits for a
        // command running on the GUI thread (a deferred action, maybe in a menu or dialog),
        // which takes the GUI lock to learn that its connection went and then stops.
        {
            Core::CAutoLock const lock(&m_GUILock);
            m_Editor.Connect();
        }
        // A loaded skin's model and queue run on the GUI thread's timers, which only that
        // thread may stop: the views go there, as a call that waits for its next run-loop pass
        // (also inside a modal loop or a menu). Without a GUI thread to run it they go here.
        Core::TCommand<CAudioPluginSkinGUI> destroyViews(&Self::DestroyViews, this);
        if (!m_SkinWindow.IsLoaded() || !m_IsolationView.GetThreadInvoker().Invoke(&destroyViews, false))
            DestroyViews();
    }
    else
    {
        DestroyViews();
    }
    Core::CAutoLock const lock(&m_GUILock);
    m_Editor.Connect();
    bool const onGUIThread = m_IsolationView.IsGUIThread();

    m_ModelObjectsSubscription.Reset();
    m_ModelParamsSubscription.Reset();
    m_Actions.ReleaseHistory();
    m_SkinLifetimeObjects.clear();
    ReleaseTimedObjects(onGUIThread);

    m_Connections.CopyFrom(connections);
    m_SkinWindow.SetHistoryManager(m_Connections.GetHistoryManager());
    if (connections == nullptr)
        return;

    if (IAudioPluginModel* const model = m_Connections.GetPluginModel())
    {
        m_ModelObjectsSubscription.Subscribe(&model->GetObjectsChangedEventProvider(),
                                             &m_SkinWindow.GetModelChangedCommand());
        m_ModelParamsSubscription.Subscribe(&model->GetParamsChangedEventProvider(),
                                            &m_SkinWindow.GetTrackedChangeCommand());
    }
    m_Actions.Connect();
    if (IPresetsManager* const presets = m_Connections.GetPresetsManager())
        m_PresetStatus.TakeName(Core::CCharString(presets->GetCurrentPresetName(), true));
    TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
}

void CAudioPluginSkinGUI::DestroyViews()
{
    m_IsolationView.Destroy();
    m_SkinWindow.Destroy();
    {
        Core::CAutoLock const lock(&m_GUILock);
        // The control set-up actions listen to the MIDI message proxy, whose timer is this thread's.
        m_SkinLifetimeObjects.clear();
        m_Editor.SetOpen(false);
        // Its posted call went with the views; the next read posts its own.
        m_PendingState.reset();
    }
    // Once the editor counts as gone: the callbacks of the menu, the box and the dialog stop
    // there. A disconnection on another thread closes them on the GUI thread's next pass.
    CloseMenusAndDialogs();
}

void CAudioPluginSkinGUI::CloseMenusAndDialogs()
{
    {
        Core::CAutoLock const lock(&m_GUILock);
        m_SkinLoader.ForgetChoiceWindow();
    }
    m_Windows.CloseAll();
}

void CAudioPluginSkinGUI::ShowMenu(std::shared_ptr<GUI::CPopupMenu> menu)
{
    m_Windows.ShowMenu(std::move(menu), &m_SkinWindow, GUI::GetMouseScreenPosition());
}

bool CAudioPluginSkinGUI::BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)
{
    return dialog.Begin(std::move(onEnded));
}

void CAudioPluginSkinGUI::RecordPresetEdit()
{
    m_PresetStatus.SetChanged(true);
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
        history->SaveState();
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    if (parentView == nullptr)
        return false;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        if (m_IsolationView.IsCreated() && m_SkinWindow.IsCreated())
        {
            // The host hands the open editor a new parent without closing it first.
            GUI::OSXGUIUtils::SetViewParent(m_IsolationView.GetNativeView(),
                                            static_cast<Platform::ObjC::Object*>(parentView));
            m_IsolationView.SetSize(m_SkinWindow.GetSize());
            m_SkinWindow.ApplyOpacity();
            return true;
        }
        m_EditorSizeSubscription.Reset();
    }
    // An earlier Open whose skin did not load may have left the isolation view and its
    // objects: they are made anew.
    DestroyViews();
    m_Windows.BindToCurrentThread();
    {
        Core::CAutoLock const lock(&m_GUILock);
        ReleaseTimedObjects(true);
        m_RetiredTimedObjects = {};
        m_IsolationView.SetPosition({0, 0});
        m_IsolationView.Show(false);
        if (!m_IsolationView.CreateInNativeParent(static_cast<Platform::ObjC::Object*>(parentView)))
            return false;
        m_Editor.SetOpen(true);
        m_Windows.SetBoxView(m_IsolationView.GetNativeView());
        GUI::SetMessageBoxWindowTitle(GetProductName());
        m_EditorSizeSubscription.Subscribe(&m_SkinWindow.GetFrameChangedEvent(), &m_EditorSizeCommand);
        MakeTimedObjects();
        connection = m_Editor.GetConnection();
    }
    // Without the lock: a host thread restoring a state must not wait for the build.
    CEditorTracker::CLock const lock = m_Editor.RunUnlocked(connection, [this] { LoadSkinWithoutAsking(); });
    // Closed or disconnected meanwhile: the views are gone, as after a load that built nothing.
    if (lock.IsEditorGone())
        return true;
    m_IsolationView.SetSize(m_SkinWindow.GetSize());
    m_IsolationView.BringToFront();
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
        history->UpdateCurrentState();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    {
        Core::CAutoLock const lock(&m_GUILock);
        m_EditorSizeSubscription.Reset();
    }
    DestroyViews();
    m_Openings.Forget();
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinLifetimeObjects.clear();
    ReleaseTimedObjects(true);
    m_RetiredTimedObjects = {};
}

void CAudioPluginSkinGUI::Show(bool visible)
{
    if (m_SkinWindow.IsVisible() != visible)
        m_IsolationView.Show(visible);
}

void CAudioPluginSkinGUI::SetRectangle(CRectangle const& rectangle)
{
    m_IsolationView.SetPosition({rectangle.left, rectangle.top});
    Core::C2DSize const size(rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);
    m_IsolationView.SetSize(size);
    m_SkinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Redraw() {}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_SkinWindow.GetSize();
}

char const* CAudioPluginSkinGUI::GetText() const
{
    return "";
}

void* CAudioPluginSkinGUI::GetNativeView() const
{
    return m_IsolationView.GetNativeView();
}

double CAudioPluginSkinGUI::GetOpacity() const
{
    return m_SkinWindow.GetOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent()
{
    return m_SkinWindow.GetOpacityChangedEvent();
}

void CAudioPluginSkinGUI::BeginStateLoad()
{
    Core::CAutoLock const lock(&m_GUILock);
    // The GUI thread may be building the skin without the lock: only the editor's open flag
    // tells another thread whether the skin model is the GUI thread's.
    if (!m_Editor.IsOpen() || m_IsolationView.IsGUIThread())
    {
        SuspendSkinModel();
        return;
    }
    // The skin's proxies stop before the engine's values start changing on this thread.
    m_SkinWindow.GetSkinData().GetModel().SetProxiesUpdateEnabled(false);
    PostToGUIThread(&Self::SuspendSkinModel);
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    Core::CAutoLock const lock(&m_GUILock);
    if (!m_Editor.IsOpen() || m_IsolationView.IsGUIThread())
        ResumeSkinModel();
    else
        PostToGUIThread(&Self::ResumeSkinModel);
}

void CAudioPluginSkinGUI::SuspendSkinModel()
{
    Core::CAutoLock const lock(&m_GUILock);
    AppEngine::ISkinModel& model = m_SkinWindow.GetSkinData().GetModel();
    model.SetEnabled(false);
    model.SetProxiesUpdateEnabled(true);
}

void CAudioPluginSkinGUI::ResumeSkinModel()
{
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinWindow.GetSkinData().GetModel().SetEnabled(true);
}

bool CAudioPluginSkinGUI::RegisterCustomAction(char const* typeName, AppEngine::ICustomActionFactory* factory,
                                               bool owned)
{
    return GetSkinModelFactory().RegisterCustomAction(typeName, factory, owned);
}

bool CAudioPluginSkinGUI::RegisterCustomWidget(char const* typeName, AppEngine::ICustomWidgetFactory* factory,
                                               bool owned)
{
    return m_SkinWindow.GetUIFactory().RegisterCustomWidget(typeName, factory, owned);
}

void CAudioPluginSkinGUI::SetSkinAttribute(char const* name, char const* value)
{
    m_SkinAttributes.SetValue(name, value);
}

AppEngine::CSkinModelFactory& CAudioPluginSkinGUI::GetSkinModelFactory()
{
    AppEngine::CSkinModelFactory& factory = m_SkinWindow.GetModelFactory();
    if (!m_LoadPluginActionRegistered)
    {
        factory.RegisterCustomAction(PluginHost::CLoadAudioPluginActionFactory::kTypeName, &m_LoadPluginActionFactory,
                                     false);
        m_LoadPluginActionRegistered = true;
    }
    return factory;
}

void CAudioPluginSkinGUI::DefineSkinVariables()
{
    Containers::INamedAttributes& variables = GetSkinModelFactory().GetVariables();
    DefinePluginSkinVariables(m_Connections, variables);
    OnSkinVariablesDefined(variables);
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const names(m_SkinAttributes.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const values(m_SkinAttributes.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        variables.SetValue(names->GetValue(), values->GetValue());
}

void CAudioPluginSkinGUI::PublishPluginObjects(AppEngine::ISkinModel& skinModel, IPluginGUIConnections& connections,
                                               AppEngine::ISkinModelExposure* preParsedSkin,
                                               std::vector<AppEngine::ISkinModel*> const& models,
                                               std::vector<CNamedAction> const& actions,
                                               Core::ICommand* const (&commands)[4])
{
    CreatePluginModelObjects(connections, skinModel, preParsedSkin, commands[0], commands[1], commands[2], commands[3]);
    for (auto const& [name, action] : actions)
        if (action != nullptr)
            skinModel.AddAction(name, action, false);
    for (AppEngine::ISkinModel* const model : models)
        if (model != nullptr)
            AppEngine::CreateModelMTProxies(skinModel, *model, preParsedSkin);
}

void CAudioPluginSkinGUI::OnSkinVariablesDefined(Containers::INamedAttributes&) {}

void CAudioPluginSkinGUI::OnSkinPreParsed(AppEngine::ISkinModelExposure&) {}

void CAudioPluginSkinGUI::OnSkinModelReady(AppEngine::ISkinModelExposure&, AppEngine::ISkinModel&) {}

void CAudioPluginSkinGUI::OnSkinBuilt() {}

bool CAudioPluginSkinGUI::IsGlobalSkinUsed() const
{
    Core::CAutoLock const lock(&m_GUILock);
    return m_SkinFiles.IsGlobalUsed();
}

Core::CCharString CAudioPluginSkinGUI::GetCurrentSkinFile() const
{
    Core::CAutoLock const lock(&m_GUILock);
    return m_SkinFiles.GetCurrent();
}

bool CAudioPluginSkinGUI::BuildSkin(char const* file)
{
    Core::CCharString path;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (m_Editor.IsGone(connection))
            return false;
        m_SkinNotice.Destroy();
        m_SkinWindow.Destroy();
        m_SkinWindow.SetStandIn(file != nullptr);
        m_SkinFiles.SetBuilt({});
        m_SkinLifetimeObjects.clear();
        DefineSkinVariables();
        path = file != nullptr ? Core::CCharString(file) : m_SkinFiles.GetCurrent();
        IAudioPluginModel* const model = m_Connections.GetPluginModel();
        m_LoadPluginActionFactory.SetReferences({&m_SkinWindow, &m_SkinWindow.GetSkinData(), &m_ModelChangeRelay,
                                                 model != nullptr ? model->GetGlobalModel() : nullptr});
    }
    // The pre-parse shows its report in a box as the skin window's settings ask.
    AppEngine::CSkinModelExposure* preParsedSkin = nullptr;
    {
        CEditorTracker::CLock const lock =
            m_Editor.RunUnlocked(connection, [&] { preParsedSkin = m_SkinWindow.PreParseSkin(path); });
        if (preParsedSkin == nullptr || lock.IsEditorGone())
            return false;
        OnSkinPreParsed(*preParsedSkin);
        PublishGUIObjects(*preParsedSkin);
    }
    // Creating the view parses and builds the skin, and may show the report in a box too.
    bool created = false;
    CEditorTracker::CLock const lock =
        m_Editor.RunUnlocked(connection, [&] { created = m_SkinWindow.Create(m_IsolationView, path, true); });
    if (lock.IsEditorGone())
    {
        // What was published for a view that never came must not outlive the connection.
        m_SkinWindow.Destroy();
        m_SkinWindow.GetSkinData().Release();
        return false;
    }
    if (created)
    {
        m_SkinFiles.SetBuilt(path);
        OnSkinBuilt();
    }
    return created;
}

void CAudioPluginSkinGUI::PublishGUIObjects(AppEngine::ISkinModelExposure& preParsedSkin)
{
    AppEngine::ISkinModel& skinModel = m_SkinWindow.GetSkinData().GetModel();
    std::vector<AppEngine::ISkinModel*> models;
    if (IAudioPluginModel* const model = m_Connections.GetPluginModel())
        for (AppEngine::ISkinModel* const each : {model->GetModel(), model->GetSharedModel(), model->GetGlobalModel()})
            if (each != nullptr)
                models.push_back(each);

    std::vector<CNamedAction> const actions =
        m_Actions.GetReferencedBy(preParsedSkin, m_Connections.GetPresetsManager() != nullptr);

    if (m_Connections.GetMIDIController() != nullptr && m_TimedObjects.midiMessageProxy != nullptr)
    {
        PublishControlSetupActions(preParsedSkin);
        PublishCurrentPresetValues(*this, skinModel, preParsedSkin);
        OnSkinModelReady(preParsedSkin, skinModel);
    }

    Core::ICommand* const commands[4] = {
        &m_SkinWindow.GetModelChangedCommand(), &m_SkinWindow.GetTrackedChangeCommand(),
        &m_Actions.GetClearDefaultMIDIInputCommand(), &m_Actions.GetClearDefaultMIDIOutputCommand()};
    PublishPluginObjects(skinModel, m_Connections, &preParsedSkin, models, actions, commands);
}

void CAudioPluginSkinGUI::LoadSkinWithFallback(CSkinLoaded loaded)
{
    m_SkinLoader.LoadWithFallback(std::move(loaded));
}

bool CAudioPluginSkinGUI::LoadSkinWithoutAsking()
{
    return m_SkinLoader.LoadWithoutAsking();
}

void CAudioPluginSkinGUI::ChooseSkinFile(bool forPreset, CSkinLoaded loaded)
{
    m_SkinLoader.ChooseFile(forPreset, std::move(loaded));
}

void CAudioPluginSkinGUI::TakeSkinFileFrom(void (IAudioPluginDefaultSettings::*getter)(char*&) const)
{
    m_SkinFiles.TakeFrom(m_Connections.GetDefaultSettings(), getter);
}

Core::CCharString CAudioPluginSkinGUI::GetProductName() const
{
    DSP::IConstFilterProductInfo const* const product = m_Connections.GetProductInfo();
    char const* const name = product != nullptr ? product->GetName() : nullptr;
    return name != nullptr && name[0] != '\0' ? name : "This Plug-in";
}

void const* CAudioPluginSkinGUI::OpenBox(char const* message, bool error, int connection, std::function<void()> then)
{
    Core::CCharString title;
    {
        CEditorTracker::CLock const lock(m_Editor, connection);
        if (lock.IsEditorGone())
            return nullptr;
        title = GetProductName();
    }
    return m_Windows.OpenBox(message, title.GetString(),
                             error ? CEditorWindows::EBoxStyle::Error : CEditorWindows::EBoxStyle::Information,
                             [this, connection, then = std::move(then), alive = m_Liveness.Watch()]
                             {
                                 if (!System::CLivenessToken::IsAlive(alive))
                                     return;
                                 {
                                     CEditorTracker::CLock const lock(m_Editor, connection);
                                     if (lock.IsEditorGone())
                                         return;
                                 }
                                 if (then)
                                     then();
                             });
}

void CAudioPluginSkinGUI::MakeTimedObjects()
{
    if (IMIDIController* const controller = m_Connections.GetMIDIController())
        m_TimedObjects.midiMessageProxy = std::make_unique<CConstMIDICCMessageTimerProxy>(
            controller->GetCCMessage(), m_SkinWindow.GetTimerProvider());
    if (IPresetsManager* const presets = m_Connections.GetPresetsManager())
    {
        m_TimedObjects.presetNameUpdater = std::make_unique<System::CTimerCommandAdapter>(
            &m_IsolationView.GetTimerProvider(), new Core::TCommand<Self>(&Self::UpdateCurrentPresetName, this), true);
        m_TimedObjects.presetNameSubscription.Subscribe(&presets->GetPresetChangedEvents(),
                                                        m_TimedObjects.presetNameUpdater.get());
    }
}

void CAudioPluginSkinGUI::ReleaseTimedObjects(bool onGUIThread)
{
    // Also when the updater waits for the GUI thread: the presets manager tells it nothing more.
    m_TimedObjects.presetNameSubscription.Reset();
    if (onGUIThread)
        m_TimedObjects = {};
    else if (m_TimedObjects.midiMessageProxy != nullptr || m_TimedObjects.presetNameUpdater != nullptr)
        m_RetiredTimedObjects = std::move(m_TimedObjects);
}

bool CAudioPluginSkinGUI::PostToGUIThread(void (CAudioPluginSkinGUI::*member)())
{
    return m_IsolationView.GetThreadInvoker().Post(
        new System::TGuardedCommand<Self>(m_Liveness.Watch(), Core::TCommand<Self>(member, this)), true);
}

void CAudioPluginSkinGUI::FitEditorToSkin()
{
    if (!m_SkinWindow.IsCreated())
        return;
    m_IsolationView.SetSize(m_SkinWindow.GetSize());
    PostToGUIThread(&Self::NotifySizeChanged);
}

void CAudioPluginSkinGUI::RelayModelChange()
{
    m_SkinWindow.GetModelChangedCommand().Execute();
    m_SkinWindow.GetTrackedChangeCommand().Execute();
}

void CAudioPluginSkinGUI::UpdateCurrentPresetName()
{
    Core::CAutoLock const lock(&m_GUILock);
    IPresetsManager* const presets = m_Connections.GetPresetsManager();
    if (presets != nullptr)
        m_PresetStatus.TakeName(Core::CCharString(presets->GetCurrentPresetName(), true));
}

}
