#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Platform/Cocoa/GUILock.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/Serialization/IHistoryManager.h"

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

// What boxes and the message log call the product: its name, "This Plug-in" without one. The
// caller holds the editor lock.
Core::CCharString ProductNameOf(CGUIConnections const& connections)
{
    DSP::IConstFilterProductInfo const* const product = connections.GetProductInfo();
    char const* const name = product != nullptr ? product->GetName() : nullptr;
    return name != nullptr && name[0] != '\0' ? name : "This Plug-in";
}
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_Openings({m_EditorLock, m_Editor, m_Connections, m_IsolationView},
                 {[this](char const* message, char const* title, bool error, int connection, std::function<void()> then)
                  { return OpenBox(message, title, error, connection, std::move(then)); }})
    , m_SkinFiles(ModuleDataFolder())
    , m_SkinBuilder({m_EditorLock, m_Editor, m_Connections, m_SkinFiles, m_SkinWindow, m_IsolationView, m_SkinNotice,
                     m_Actions, m_PresetStatus, m_TimedObjects},
                    {[this](Containers::INamedAttributes& variables) { OnSkinVariablesDefined(variables); },
                     [this](AppEngine::ISkinModelExposure& preParsedSkin) { OnSkinPreParsed(preParsedSkin); },
                     [this](AppEngine::ISkinModelExposure& preParsedSkin, AppEngine::ISkinModel& skinModel)
                     { OnSkinModelReady(preParsedSkin, skinModel); },
                     [this] { OnSkinBuilt(); }})
    , m_SkinLoader(
          {m_EditorLock, m_Editor, m_SkinFiles, m_StateKeys, m_Connections, m_SkinWindow, m_IsolationView, m_SkinNotice,
           m_Windows},
          {[this](char const* file) { return m_SkinBuilder.BuildSkin(file); },
           [this](char const* message, char const* title, bool error, int connection, std::function<void()> then)
           { return OpenBox(message, title, error, connection, std::move(then)); },
           [this] { return ProductNameOf(m_Connections); }, [this] { RecordPresetEdit(); }})
    , m_State({m_EditorLock, m_Editor, m_Connections, m_SkinFiles, m_StateKeys, m_PresetStatus, m_SkinWindow,
               m_IsolationView, m_SkinLoader, m_Windows, m_Liveness})
    , m_PresetCommands(
          {m_EditorLock,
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
          {[this](char const* message, char const* title, bool error, int connection, std::function<void()> then)
           { return OpenBox(message, title, error, connection, std::move(then)); },
           [this](std::shared_ptr<GUI::CPopupMenu> menu)
           { m_Windows.ShowMenu(std::move(menu), &m_SkinWindow, GUI::GetMenuScreenPosition()); }})
    , m_SettingsCommands(
          {m_EditorLock, m_Editor, m_Connections, m_SkinFiles, m_SkinWindow, m_SkinEdits, m_Windows, m_Liveness},
          {[this](CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)
           { return BeginSettingsDialog(dialog, std::move(onEnded)); },
           [this](CSkinLoader::CSkinLoaded loaded) { m_SkinLoader.LoadSkinWithFallback(std::move(loaded)); },
           [this] { RecordPresetEdit(); }})
{
    // The main menu opens from the skin's background unless the skin sets its own right click.
    m_SkinWindow.SetDefaultRightClickCommand(&m_Actions.Get(CEditorActions::EAction::OpenMenu));
    // A user's skin, wherever it lies, may use the data folder's shared pictures.
    m_SkinWindow.GetParser().SetOtherAllowedFolder(m_SkinFiles.GetDataFolder());
    // Its parse reports are the editor's boxes: one at a time among the others, closed with it.
    m_SkinWindow.SetReportBoxes(&m_Windows);
    m_SkinWindow.GetSkinData().GetModel().SetThreadRule([this] { return MayTouchSkinModel(); });
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    m_Liveness.Revoke();
    // First: destroying the views below tells nobody of a refresh, an edit or a new size.
    m_SkinEdits.Stop();
    m_SizeRelay.Stop();
    DestroyViews();
    SetConnections(nullptr);
    m_SkinBuilder.ReleaseSkinObjects();
    // The views are gone: whatever thread this is deletes them.
    m_TimedObjects.Release(true);
    // The rule reads members that go before the model.
    m_SkinWindow.GetSkinData().GetModel().SetThreadRule({});
}

void CAudioPluginSkinGUI::SetConnections(IPluginGUIConnections const* connections)
{
    if (!m_IsolationView.IsGUIThread())
    {
        // The editor's views go first, without the editor lock: their invoker's cancel waits for a
        // command running on the GUI thread (a deferred action, maybe in a menu or dialog),
        // which takes the editor lock to learn that its connection went and then stops.
        {
            Core::CAutoLock const lock(&m_EditorLock);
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
    Core::CAutoLock const lock(&m_EditorLock);
    m_Editor.Connect();
    bool const onGUIThread = m_IsolationView.IsGUIThread();

    m_ModelObjectsSubscription.Reset();
    m_ModelParamsSubscription.Reset();
    m_Actions.ReleaseHistory();
    m_SkinBuilder.ReleaseSkinObjects();
    m_TimedObjects.Release(onGUIThread);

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
    m_TimedObjects.UpdateCurrentPresetName();
    // A state read before keeps its preset's own skin: the effect's factory connects again
    // after the engine applied the default preset, which may name one.
    if (m_SkinFiles.IsGlobalUsed())
        m_SkinFiles.TakeFrom(m_Connections.GetDefaultSettings(), &IAudioPluginDefaultSettings::GetSkinFile);
}

void CAudioPluginSkinGUI::DestroyViews()
{
    m_IsolationView.Destroy();
    m_SkinWindow.Destroy();
    {
        Core::CAutoLock const lock(&m_EditorLock);
        // The control set-up actions listen to the MIDI message proxy, whose timer is this thread's.
        m_SkinBuilder.ReleaseSkinObjects();
        m_Editor.SetOpen(false);
        // Its posted call went with the views; the next read posts its own. So did a posted
        // history restart, which the next Open makes in its place, and the posted following of
        // the state loads, which the next load's begin or end posts again.
        m_State.ForgetWaitingRead();
        m_HistoryRestartPosted = false;
        m_StateLoadsPosted = false;
        m_SkinLoader.ForgetChoiceWindow();
    }
    // Once the editor counts as gone: the callbacks of the menu, the box and the dialog stop
    // there. A disconnection on another thread closes them on the GUI thread's next pass.
    m_Windows.CloseAll();
}

bool CAudioPluginSkinGUI::BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)
{
    return dialog.Begin(std::move(onEnded));
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    if (parentView == nullptr)
        return false;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_EditorLock);
        if (m_IsolationView.IsCreated() && m_SkinWindow.IsCreated())
        {
            // The host hands the open editor a new parent without closing it first.
            GUI::OSXGUIUtils::SetViewParent(m_IsolationView.GetNativeView(),
                                            static_cast<Platform::ObjC::Object*>(parentView));
            m_IsolationView.SetSize(m_SizeRelay.GetEditorSize());
            m_SkinWindow.ApplyOpacity();
            return true;
        }
        m_SizeRelay.Stop();
    }
    // An earlier Open whose skin did not load may have left the isolation view and its
    // objects: they are made anew.
    DestroyViews();
    m_Windows.BindToCurrentThread();
    {
        Core::CAutoLock const lock(&m_EditorLock);
        m_TimedObjects.Release(true);
        m_IsolationView.SetPosition({0, 0});
        m_IsolationView.Show(false);
        if (!m_IsolationView.CreateInNativeParent(static_cast<Platform::ObjC::Object*>(parentView)))
            return false;
        m_Editor.SetOpen(true);
        m_Windows.SetBoxView(m_IsolationView.GetNativeView());
        GUI::SetMessageBoxWindowTitle(ProductNameOf(m_Connections));
        m_SizeRelay.Follow();
        m_TimedObjects.Make(m_SkinWindow.GetTimerProvider(), m_IsolationView.GetTimerProvider());
        // The name follows the presets manager's changes only while the editor is open: a preset
        // or a project loaded while it was closed named another one.
        m_TimedObjects.UpdateCurrentPresetName();
        connection = m_Editor.GetConnection();
    }
    // Without the lock: a host thread restoring a state must not wait for the build.
    bool restart = false;
    {
        CEditorTracker::CLock const lock =
            m_Editor.RunUnlocked(connection, [this] { m_SkinLoader.LoadWithoutAsking(); });
        // Closed or disconnected meanwhile: the views are gone, as after a load that built nothing.
        if (lock.IsEditorGone())
            return true;
        m_IsolationView.SetSize(m_SizeRelay.GetEditorSize());
        m_IsolationView.BringToFront();
        restart = m_HistoryRestartPending;
    }
    if (restart)
    {
        StartHistoryHere();
        return true;
    }
    // Without the editor lock: the snapshot takes the engine's state lock (order: Source/LOCKS.md).
    Core::CAutoLock const historyLock(&m_HistoryLock);
    if (Serialization::IHistoryManager* const history = FindHistory())
        history->UpdateCurrentState();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    {
        Core::CAutoLock const lock(&m_EditorLock);
        m_SizeRelay.Stop();
    }
    DestroyViews();
    m_Openings.Forget();
    Core::CAutoLock const lock(&m_EditorLock);
    m_SkinBuilder.ReleaseSkinObjects();
    m_TimedObjects.Release(true);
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
    m_SkinWindow.SetSize(m_SizeRelay.GetSkinSize(size));
}

void CAudioPluginSkinGUI::Redraw() {}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_SizeRelay.GetEditorSize();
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
    Core::CAutoLock const lock(&m_EditorLock);
    ++m_StateLoads;
    FollowStateLoads();
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    Core::CAutoLock const lock(&m_EditorLock);
    --m_StateLoads;
    FollowStateLoads();
}

void CAudioPluginSkinGUI::FollowStateLoads()
{
    // While the editor is open the GUI thread builds and destroys the skin without the lock, up
    // to the moment its views are gone: another thread never touches the skin model then, not
    // even its proxies, and leaves the suspension to the GUI thread.
    if (!m_Editor.IsOpen() || m_IsolationView.IsGUIThread())
    {
        ApplyStateLoads();
        return;
    }
    // One posted call at a time follows the loads of every thread, however fast a host loads.
    if (m_StateLoadsPosted)
        return;
    m_StateLoadsPosted = true;
    System::PostGuarded(m_IsolationView.GetThreadInvoker(), m_Liveness, *this, &Self::ApplyPostedStateLoads);
}

void CAudioPluginSkinGUI::ApplyPostedStateLoads()
{
    Core::CAutoLock const lock(&m_EditorLock);
    m_StateLoadsPosted = false;
    ApplyStateLoads();
}

void CAudioPluginSkinGUI::ApplyStateLoads()
{
    if (m_StateLoads > 0)
        SuspendSkinModel();
    else
        ResumeSkinModel();
}

bool CAudioPluginSkinGUI::MayTouchSkinModel() const
{
    return m_IsolationView.IsGUIThread() || Platform::Cocoa::CGUILock::IsHeldByCurrentThread() || !m_Editor.IsOpen();
}

void CAudioPluginSkinGUI::RestartHistory()
{
    bool closed = false;
    {
        Core::CAutoLock const lock(&m_EditorLock);
        m_HistoryRestartPending = true;
        closed = !m_Editor.IsOpen();
        // The history's listeners are the editor's: while it shows, only its thread may tell
        // them. Posted after the state's own deferred part, the first snapshot holds the skin's
        // state too. One posted restart at a time: it snapshots the state it finds when it runs,
        // the newest load's, so that a host loading states back to back never buries the GUI
        // thread under restarts.
        if (!closed && !m_IsolationView.IsGUIThread())
        {
            if (!m_HistoryRestartPosted)
            {
                m_HistoryRestartPosted = true;
                System::PostGuarded(m_IsolationView.GetThreadInvoker(), m_Liveness, *this, &Self::StartHistoryHere);
            }
            return;
        }
    }
    // Nothing undoes while the editor is closed: its next Open restarts the history. Only a
    // history that holds steps already is restarted now (a host restoring a project with no
    // editor ever opened pays for no snapshot), so that no Undo reaches past the load.
    Core::CAutoLock const historyLock(&m_HistoryLock);
    if (closed)
    {
        Serialization::IHistoryManager* const history = FindHistory();
        if (history == nullptr || (!history->CanUndo() && !history->CanRedo()))
            return;
    }
    StartHistoryHere();
}

Serialization::IHistoryManager* CAudioPluginSkinGUI::FindHistory()
{
    Core::CAutoLock const lock(&m_EditorLock);
    return m_Connections.GetHistoryManager();
}

void CAudioPluginSkinGUI::StartHistoryHere()
{
    // Without the editor lock: the snapshot takes the engine's state lock (order: Source/LOCKS.md).
    Core::CAutoLock const historyLock(&m_HistoryLock);
    Serialization::IHistoryManager* history = nullptr;
    {
        Core::CAutoLock const lock(&m_EditorLock);
        m_HistoryRestartPending = false;
        m_HistoryRestartPosted = false;
        history = m_Connections.GetHistoryManager();
    }
    if (history != nullptr)
    {
        history->Clear();
        history->SaveState();
    }
}

void CAudioPluginSkinGUI::RecordPresetEdit()
{
    m_PresetStatus.RecordEdit(FindHistory());
}

void CAudioPluginSkinGUI::SuspendSkinModel()
{
    Core::CAutoLock const lock(&m_EditorLock);
    AppEngine::ISkinModel& model = m_SkinWindow.GetSkinData().GetModel();
    model.SetEnabled(false);
    model.SetProxiesUpdateEnabled(true);
}

void CAudioPluginSkinGUI::ResumeSkinModel()
{
    Core::CAutoLock const lock(&m_EditorLock);
    m_SkinWindow.GetSkinData().GetModel().SetEnabled(true);
}

bool CAudioPluginSkinGUI::RegisterCustomAction(char const* typeName, AppEngine::ICustomActionFactory* factory,
                                               bool owned)
{
    return m_SkinBuilder.GetModelFactory().RegisterCustomAction(typeName, factory, owned);
}

bool CAudioPluginSkinGUI::RegisterCustomWidget(char const* typeName, AppEngine::ICustomWidgetFactory* factory,
                                               bool owned)
{
    return m_SkinWindow.GetUIFactory().RegisterCustomWidget(typeName, factory, owned);
}

void CAudioPluginSkinGUI::SetSkinAttribute(char const* name, char const* value)
{
    m_SkinBuilder.SetAttribute(name, value);
}

void CAudioPluginSkinGUI::OnSkinVariablesDefined(Containers::INamedAttributes&) {}

void CAudioPluginSkinGUI::OnSkinPreParsed(AppEngine::ISkinModelExposure&) {}

void CAudioPluginSkinGUI::OnSkinModelReady(AppEngine::ISkinModelExposure&, AppEngine::ISkinModel&) {}

void CAudioPluginSkinGUI::OnSkinBuilt() {}

void const* CAudioPluginSkinGUI::OpenBox(char const* message, char const* title, bool error, int connection,
                                         std::function<void()> then)
{
    Core::CCharString heading(title);
    {
        CEditorTracker::CLock const lock(m_Editor, connection);
        if (lock.IsEditorGone())
            return nullptr;
        if (title == nullptr)
            heading = ProductNameOf(m_Connections);
    }
    return m_Windows.OpenBox(message, heading.GetString(),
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
}
