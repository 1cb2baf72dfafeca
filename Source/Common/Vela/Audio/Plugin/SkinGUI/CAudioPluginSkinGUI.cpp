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
#include "Vela/Audio/Plugin/SkinGUI/CurrentPresetValues.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/Graphics/TextAbbreviation.h"
#include "Vela/System/FileSystem.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using Self = CAudioPluginSkinGUI;

char const* const kCouldNotLoadSkin = "Could not load skin. Please choose a valid skin file.";

// The skin window's parse report stays quiet for the length of a load inside a host call: its
// boxes would hold the host's thread until somebody answered them.
class CQuietReport
{
public:
    explicit CQuietReport(AppEngine::CGUISkinWindow& window)
        : m_Window(window)
        , m_Shown(window.GetShowReport())
    {
        window.SetShowReport(false);
    }
    ~CQuietReport() { m_Window.SetShowReport(m_Shown); }
    CQuietReport(CQuietReport const&) = delete;
    CQuietReport& operator=(CQuietReport const&) = delete;

private:
    AppEngine::CGUISkinWindow& m_Window;
    bool const m_Shown;
};

Core::CCharString ModuleDataFolder()
{
    char* folder = nullptr;
    GetModuleDataFolderPath(folder);
    return Core::CCharString(folder, true);
}

// The path's folder and file name, which the notice names ("mine/skin.xml": most skins are
// called "skin.xml"); the whole path is in the message log.
std::string FolderAndNameOf(char const* path)
{
    std::string const text(path != nullptr ? path : "");
    std::size_t const slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return text;
    std::size_t const folder = text.rfind('/', slash - 1);
    return folder == std::string::npos ? text : text.substr(folder + 1);
}

// A reason quotes what failed (a formula, a value) whole: the notice keeps an excerpt, ending
// in "…" after a whole character; the message log has the rest.
constexpr int kMostReasonBytes = 240;

// The first error, with the skin's full path shortened to its folder and name, and without it
// in front: the notice names the file already.
std::string FirstError(Core::CCharString const& errors, char const* path)
{
    std::string text(errors.GetString());
    text = text.substr(0, text.find('\n'));
    std::string const full(path != nullptr ? path : "");
    if (!full.empty())
        for (std::size_t found = text.find(full); found != std::string::npos; found = text.find(full))
            text.replace(found, full.size(), FolderAndNameOf(path));
    std::string const named = FolderAndNameOf(path) + ": ";
    if (text.compare(0, named.size(), named) == 0)
        text.erase(0, named.size());
    if (text.size() <= kMostReasonBytes)
        return text;
    Core::CCharString excerpt(text.c_str());
    Graphics::TruncateWholeCharacters(excerpt, kMostReasonBytes);
    return std::string(excerpt.GetString()) + "\xE2\x80\xA6";
}
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_SkinFiles(ModuleDataFolder())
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
    // An opener that fails after the close tells nobody.
    m_Openings.clear();
    m_IsolationView.GetTimerProvider().RemoveTimer(&m_OpeningsCheck, false);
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
    CSkinChoice choice;
    {
        Core::CAutoLock const lock(&m_GUILock);
        if (m_SkinFiles.GetCurrent().GetLength() == 0 || m_SkinFiles.IsGlobalUsed())
        {
            TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
            m_SkinFiles.SetGlobalUsed(true);
        }
        choice = {m_Editor.GetConnection(), m_StateKeys.GetReadCount(), !m_SkinFiles.IsGlobalUsed()};
    }
    // Every end of the chain passes here.
    CSkinLoaded const ended = [this, loaded = std::move(loaded)](bool built)
    {
        if (built)
            StoreGlobalSkin();
        if (loaded)
            loaded(built);
    };
    if (BuildSkin())
    {
        ended(true);
        return;
    }
    OpenSkinChoiceBox(kCouldNotLoadSkin, true, choice,
                      [this, choice, ended]
                      {
                          OfferSkinFile(choice,
                                        [this, choice, ended](bool built)
                                        {
                                            if (built)
                                                ended(true);
                                            else
                                                FallBackToGlobalSkin(choice, ended);
                                        });
                      });
}

void CAudioPluginSkinGUI::FallBackToGlobalSkin(CSkinChoice const& choice, CSkinLoaded const& loaded)
{
    bool presetSkinFailed = false;
    {
        Core::CAutoLock const lock(&m_GUILock);
        if (!EndSkinChoiceStep(choice))
            return;
        presetSkinFailed = !m_SkinFiles.IsGlobalUsed();
        m_SkinFiles.SetGlobalUsed(true);
    }
    if (!presetSkinFailed)
    {
        FallBackToFactorySkin(choice, loaded);
        return;
    }
    OpenSkinChoiceBox("Loading global skin.", false, choice,
                      [this, choice, loaded]
                      {
                          {
                              Core::CAutoLock const lock(&m_GUILock);
                              TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
                          }
                          if (BuildSkin())
                          {
                              loaded(true);
                              return;
                          }
                          OpenSkinChoiceBox("Could not load global skin. Loading factory default skin instead.", true,
                                            choice, [this, choice, loaded] { FallBackToFactorySkin(choice, loaded); });
                      });
}

void CAudioPluginSkinGUI::FallBackToFactorySkin(CSkinChoice const& choice, CSkinLoaded const& loaded)
{
    {
        Core::CAutoLock const lock(&m_GUILock);
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetDefaultSkinFile);
    }
    if (BuildSkin())
    {
        loaded(true);
        return;
    }
    OpenSkinChoiceBox("Could not load factory default skin. Please reinstall the software.", true, choice,
                      [loaded] { loaded(false); });
}

bool CAudioPluginSkinGUI::LoadSkinWithoutAsking()
{
    int connection = 0;
    Core::CCharString wanted;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (m_SkinFiles.GetCurrent().GetLength() == 0 || m_SkinFiles.IsGlobalUsed())
        {
            TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
            m_SkinFiles.SetGlobalUsed(true);
        }
        wanted = m_SkinFiles.GetCurrent();
    }
    CQuietReport const quiet(m_SkinWindow);
    if (BuildSkin())
    {
        {
            Core::CAutoLock const lock(&m_GUILock);
            m_LoggedFallback.clear();
        }
        StoreGlobalSkin();
        return true;
    }
    Core::CCharString const errors(m_SkinWindow.GetLastErrors());
    Core::CCharString factory;
    {
        CEditorTracker::CLock const lock(m_Editor, connection);
        if (lock.IsEditorGone())
            return false;
        factory =
            CSkinFiles::ReadFrom(m_Connections.GetDefaultSettings(), &IAudioPluginDefaultSettings::GetDefaultSkinFile);
    }
    bool const built = factory.GetLength() > 0 && factory != wanted && BuildSkin(factory);
    TellSkinFallback(wanted, errors, built, connection);
    return built;
}

void CAudioPluginSkinGUI::TellSkinFallback(Core::CCharString const& failed, Core::CCharString const& errors,
                                           bool factoryShown, int connection)
{
    CEditorTracker::CLock const lock(m_Editor, connection);
    if (lock.IsEditorGone())
        return;
    Core::CCharString const name = GetProductName();
    std::string reason = errors.GetLength() > 0 ? FirstError(errors, failed) : "it could not be built";
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    std::string const instead = factoryShown ? "Showing the factory skin instead."
                                             : "The factory skin failed too: please reinstall the plug-in.";
    std::string const notice =
        "The skin \"" + FolderAndNameOf(failed) + "\" cannot be used: " + reason + ". " + instead;
    std::string const logged = std::string(failed.GetString()) + '\n' + errors.GetString();
    if (logged != m_LoggedFallback)
        std::fprintf(stderr, "%s: the skin \"%s\" cannot be used. %s\n%s\n", name.GetString(), failed.GetString(),
                     instead.c_str(), errors.GetLength() > 0 ? errors.GetString() : reason.c_str());
    m_LoggedFallback = logged;
    m_SkinNotice.ShowIn(m_IsolationView, notice.c_str(), m_SkinWindow.GetSize());
}

void CAudioPluginSkinGUI::ChooseSkinFile(bool forPreset, CSkinLoaded loaded)
{
    CSkinChoice choice;
    {
        Core::CAutoLock const lock(&m_GUILock);
        choice = {m_Editor.GetConnection(), m_StateKeys.GetReadCount(), forPreset || !m_SkinFiles.IsGlobalUsed()};
    }
    OfferSkinFile(choice, loaded);
}

void CAudioPluginSkinGUI::OfferSkinFile(CSkinChoice const& choice, CSkinLoaded const& loaded)
{
    CFileChoice fileChoice;
    fileChoice.m_FileType = "Skin Files (*.xml)";
    fileChoice.m_Pattern = "*.xml";
    // The shown skin is the one to start at; a file that just failed would only start the chain
    // again on a plain "OK".
    Core::CCharString offered;
    {
        Core::CAutoLock const lock(&m_GUILock);
        if (!EndSkinChoiceStep(choice))
            return;
        fileChoice.m_Title = choice.m_ForPreset ? "Choose skin for current preset" : "Choose global skin";
        if (m_SkinFiles.GetCurrent() == m_SkinFiles.GetBuilt())
            offered = m_SkinFiles.GetBuilt();
    }
    fileChoice.m_PresetFile = offered.GetLength() > 0 && System::FileExists(offered) ? offered.GetString() : "";
    CFileChosen chosen = [this, choice, loaded](Core::CCharString const& path)
    {
        {
            Core::CAutoLock const lock(&m_GUILock);
            if (!EndSkinChoiceStep(choice))
                return;
            if (path.GetLength() > 0)
                m_SkinFiles.SetCurrent(path);
        }
        if (path.GetLength() == 0)
            loaded(false);
        else if (BuildSkin())
            loaded(true);
        else
            OpenSkinChoiceBox(kCouldNotLoadSkin, true, choice,
                              [this, choice, loaded] { OfferSkinFile(choice, loaded); });
    };
    if (m_SkinFileChooser)
        m_SkinFileChooser(fileChoice, std::move(chosen));
    else
        ChooseInFileDialog(fileChoice, std::move(chosen));
}

void CAudioPluginSkinGUI::ChooseInFileDialog(CFileChoice const& choice, CFileChosen chosen)
{
    auto dialog = std::make_shared<GUI::Dialogs::CFileOpenDialog>();
    dialog->SetTitle(choice.m_Title);
    if (choice.m_PresetFile[0] != '\0')
        dialog->SetFileName(choice.m_PresetFile);
    dialog->AddFilter(choice.m_FileType, choice.m_Pattern);
    // As the editor keeps it: the base class's address.
    GUI::Dialogs::CFileDialog const* const shown = dialog.get();
    // Another file dialog open (a skin's "Load..."): the choice goes on as after a cancel.
    if (!m_Windows.BeginFileDialog(std::move(dialog), chosen))
    {
        chosen({});
        return;
    }
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinChoiceWindow = shown;
}

bool CAudioPluginSkinGUI::EndSkinChoiceStep(CSkinChoice const& choice)
{
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinChoiceWindow = nullptr;
    return !m_Editor.IsGone(choice.m_Connection) && choice.m_Read == m_StateKeys.GetReadCount();
}

void CAudioPluginSkinGUI::OpenSkinChoiceBox(char const* message, bool error, CSkinChoice const& choice,
                                            std::function<void()> then)
{
    void const* const box = OpenBox(message, error, choice.m_Connection,
                                    [this, choice, then = std::move(then)]
                                    {
                                        if (EndSkinChoiceStep(choice))
                                            then();
                                    });
    if (box == nullptr)
        return;
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinChoiceWindow = box;
}

void CAudioPluginSkinGUI::CloseSkinChoice()
{
    void const* window = nullptr;
    {
        Core::CAutoLock const lock(&m_GUILock);
        window = std::exchange(m_SkinChoiceWindow, nullptr);
    }
    // Its callback finds the choice overtaken; the reports of its loads go with it.
    m_Windows.Close(window);
    m_Windows.CloseReports();
}

void CAudioPluginSkinGUI::StoreGlobalSkin()
{
    Core::CAutoLock const lock(&m_GUILock);
    IAudioPluginDefaultSettings* const settings = m_Connections.GetDefaultSettings();
    if (!m_SkinFiles.IsGlobalUsed() || settings == nullptr)
        return;
    if (CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile) == m_SkinFiles.GetCurrent())
        return;
    settings->SetSkinFile(m_SkinFiles.GetCurrent());
    settings->SaveGlobalSettings();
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
