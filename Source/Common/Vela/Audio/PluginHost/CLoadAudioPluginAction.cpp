/*
 * Runs a hosted VST plug-in for a skin: the value of one property decides which plug-in is in use,
 * and the menu entries change it by storing a new value there. Link finds the skin's objects,
 * binds the parameter mapping and subscribes; after that OnPluginPropertyChanged takes or releases
 * the plug-in, writes its name and state out and keeps the editor window in step. The plug-in's
 * own edits are posted to the GUI thread, where they report a state change and, with undo
 * tracking, end as one captured edit per gesture. Unlink takes down what Link set up.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "Vela/AppEngine/CAppNamedObjectsMTProxyFactory.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"
#include "Vela/Audio/PluginHost/VSTFolders.h"
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"
#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Vela/DataModel/Objects/TActionWrapper.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CObjectClipboard.h"
#include "Vela/System/MacOSX/CClipboard.h"

#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::PluginHost
{
namespace
{
using Self = CLoadAudioPluginAction;
namespace Guid = Runtime::InterfaceGuid;

char const* const kNoPlugin = "No Plug-in";
char const* const kPluginMissing = "Plug-In Missing!";
char const* const kPluginPropertyPrefix = "dsp.input_property";
// Where the editor window goes when no position is stored: the centre.
double constexpr kNoPosition = 9999999.0;
// The bundle kind of this build, in the dialog's title, its filter and the messages.
char const* const kPluginTypeName = "VST Plug-In (64-bit)";

// Applies one of the hosted plug-in's programs; its result is not shown.
class CApplyPresetCommand : public Core::ICommand
{
public:
    explicit CApplyPresetCommand(Plugin::IPreset& preset)
        : m_Preset(preset)
    {
    }
    void Execute() override { m_Preset.Apply(); }

private:
    // Borrowed from the plug-in's program list, so the menu holding this command must be cancelled
    // before the plug-in is released; ReleasePlugin does that first.
    Plugin::IPreset& m_Preset;
};

// An entry of the main menu, alive while the menu is shown.
class CMenuEntry : public DataModel::Objects::TActionWrapper<CLoadAudioPluginAction>
{
public:
    CMenuEntry(CLoadAudioPluginAction* action, void (CLoadAudioPluginAction::*execute)(), char const* title,
               bool enabled)
        : TActionWrapper(action, execute)
    {
        GetWritableInfo().SetName(title);
        SetEnabled(enabled);
    }
};

// The number in the identifier once every "dsp.input_property" is taken out; -1 without one.
int ReadPluginPropertyIndex(Core::CCharString const& identifier)
{
    Core::CCharString digits(identifier);
    digits.Replace(kPluginPropertyPrefix, "");
    int index = -1;
    // "dsp.input_property3" leaves "3" and gives 3; text that does not read as a number gives -1,
    // which switches the parameter mapping off.
    return digits.ToInt(index) ? index : -1;
}

// The looked-up identifier's object as the interface of that kind, reporting what failed.
template <class Interface>
Interface* Find(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log, Core::CCharString const& identifier,
                char const* interfaceGuid)
{
    Runtime::IDynamicObject* const object = connection.GetObject(identifier.GetString());
    // The object is asked for its interface by GUID, so Interface must be the type that goes with
    // interfaceGuid: the cast itself checks nothing.
    auto* const found = object != nullptr ? static_cast<Interface*>(object->GetProperty(interfaceGuid)) : nullptr;
    if (found == nullptr)
        AppEngine::ReportUnresolvedActionObject(log, identifier.GetString(), object != nullptr ? "object" : nullptr);
    return found;
}

// Only a text that names something is looked up.
template <class Interface>
Interface* FindOptional(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log,
                        Core::CCharString const& identifier, char const* interfaceGuid)
{
    return identifier.GetLength() > 0 ? Find<Interface>(connection, log, identifier, interfaceGuid) : nullptr;
}

template <class Interface>
std::vector<Interface*> FindAll(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log,
                                std::vector<Core::CCharString> const& identifiers, char const* interfaceGuid)
{
    // A failed lookup stays in the list as null. Dropping it would shift the later entries, and
    // control i would no longer go with name string i and enabled parameter i.
    std::vector<Interface*> found;
    for (Core::CCharString const& identifier : identifiers)
        found.push_back(Find<Interface>(connection, log, identifier, interfaceGuid));
    return found;
}

// Follows the object's value changes until the subscriptions end; nothing without it.
template <class Object>
void Follow(std::vector<Core::CSubscription>& subscriptions, Object* object, Core::ICommand& command)
{
    if (object != nullptr)
        subscriptions.emplace_back(&object->GetValueChangedEventProvider(), &command);
}

// Null without a property and also when the property holds a value of another kind, such as the
// empty one RemovePlugin stores. A value found here may still have no loaded plug-in; that is the
// "missing" case.
IAudioPluginPropertyValue const* GetPluginValue(CLoadAudioPluginAction::CProperty const* property)
{
    if (property == nullptr)
        return nullptr;
    return static_cast<IAudioPluginPropertyValue const*>(
        property->GetValue().GetConstProperty(Guid::IAudioPluginPropertyValue));
}
}

CLoadAudioPluginAction::CLoadAudioPluginAction(CIdentifiers identifiers, CLoadAudioPluginReferences const& references)
    : m_Ids(std::move(identifiers))
    , m_Mapping(std::make_unique<CHostedParamsMapping>(references))
    , m_References(references)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction()
{
    // The menu's entries point here: it must not outlive the action open.
    CloseMenuAndDialogs();
}

Core::IMessageLog* CLoadAudioPluginAction::SetMessageLog(Core::IMessageLog* log)
{
    // Returns the log set before, so the caller can put it back afterwards.
    return std::exchange(m_MessageLog, log);
}

bool CLoadAudioPluginAction::Link(AppEngine::IAppModelConnect& connection)
{
    // Linking again starts from nothing: subscriptions left from an earlier link would run each
    // handler twice.
    Unlink();
    m_ThreadInvoker.store(connection.GetThreadInvoker());
    Core::IMessageLog* const log = m_MessageLog;

    m_PluginProperty = Find<CProperty>(connection, log, m_Ids.m_PluginPropertyId, Guid::TICaptureObjectCustomProperty);
    m_PluginPropertyIndex = ReadPluginPropertyIndex(m_Ids.m_PluginPropertyId);
    m_SampleRateParam = Find<CConstParam>(connection, log, m_Ids.m_SampleRateParamId, Guid::TIConstCaptureObjectParam);
    m_MaxBlockSizeParam =
        Find<CConstParam>(connection, log, m_Ids.m_MaxBlockSizeParamId, Guid::TIConstCaptureObjectParam);
    m_InputsCountParam =
        Find<CConstParam>(connection, log, "dsp.connected_inputs_count", Guid::TIConstCaptureObjectParam);
    m_OutputsCountParam =
        Find<CConstParam>(connection, log, "dsp.connected_outputs_count", Guid::TIConstCaptureObjectParam);
    m_AliveParam = Find<CConstParam>(connection, log, "alive", Guid::TIConstCaptureObjectParam);
    m_PluginNameString =
        FindOptional<CString>(connection, log, m_Ids.m_PluginNameStringId, Guid::TICaptureObjectString);
    m_PluginErrorParam = FindOptional<CParam>(connection, log, m_Ids.m_PluginErrorParamId, Guid::TICaptureObjectParam);
    m_PluginLoadedParam =
        FindOptional<CParam>(connection, log, m_Ids.m_PluginLoadedParamId, Guid::TICaptureObjectParam);
    m_PluginBypassParam =
        FindOptional<CParam>(connection, log, m_Ids.m_PluginBypassParamId, Guid::TICaptureObjectParam);
    m_ShowEditorParam = FindOptional<CParam>(connection, log, m_Ids.m_ShowEditorParamId, Guid::TICaptureObjectParam);
    m_EditorHPositionParam =
        FindOptional<CParam>(connection, log, m_Ids.m_EditorHPositionParamId, Guid::TICaptureObjectParam);
    m_EditorVPositionParam =
        FindOptional<CParam>(connection, log, m_Ids.m_EditorVPositionParamId, Guid::TICaptureObjectParam);
    m_TrackUndoParam = FindOptional<CParam>(connection, log, m_Ids.m_TrackUndoParamId, Guid::TICaptureObjectParam);
    // Only read: the folder where the file dialog starts.
    m_VstPathString = FindOptional<CString>(connection, log, m_Ids.m_VstPathStringId, Guid::TICaptureObjectString);
    m_MappingProperty =
        FindOptional<CProperty>(connection, log, m_Ids.m_MappingPropertyId, Guid::TICaptureObjectCustomProperty);
    // Bound before the plug-in property is handled below, because OnPluginPropertyChanged already
    // calls ApplyMapping, which needs the controls and the table.
    CHostedParamsMapping::CBindings mapping;
    mapping.m_PluginProperty = m_PluginProperty;
    mapping.m_PluginPropertyIndex = m_PluginPropertyIndex;
    mapping.m_MappingProperty = m_MappingProperty;
    mapping.m_MessageString =
        FindOptional<CString>(connection, log, m_Ids.m_MessageStringId, Guid::TICaptureObjectString);
    mapping.m_Controls = FindAll<CParam>(connection, log, m_Ids.m_MappingParameterIds, Guid::TICaptureObjectParam);
    mapping.m_NameStrings =
        FindAll<CString>(connection, log, m_Ids.m_MappingNameStringIds, Guid::TICaptureObjectString);
    mapping.m_EnabledParams =
        FindAll<CParam>(connection, log, m_Ids.m_MappingEnabledParamIds, Guid::TICaptureObjectParam);
    mapping.m_ThreadInvoker = connection.GetThreadInvoker();
    m_Mapping->Bind(std::move(mapping));

    if (m_PluginProperty != nullptr)
    {
        Follow(m_LinkSubscriptions, m_PluginProperty, m_PluginPropertyCommand);
        // Handles the value that is already there as if it had just been set, so a plug-in stored
        // in the skin is taken up without waiting for a change.
        OnPluginPropertyChanged();
    }
    if (m_MappingProperty != nullptr)
    {
        Follow(m_LinkSubscriptions, m_MappingProperty, m_MappingPropertyCommand);
        m_Mapping->ApplyMapping();
    }
    // These subscriptions come after the first OnPluginPropertyChanged, so the bypass value it
    // writes while linking does not come back through OnBypassChanged.
    Follow(m_LinkSubscriptions, m_AliveParam, m_AliveCommand);
    Follow(m_LinkSubscriptions, m_TrackUndoParam, m_TrackUndoCommand);
    Follow(m_LinkSubscriptions, m_PluginBypassParam, m_BypassCommand);
    Follow(m_LinkSubscriptions, m_ShowEditorParam, m_ShowEditorCommand);
    Follow(m_LinkSubscriptions, m_EditorHPositionParam, m_PositionCommand);
    Follow(m_LinkSubscriptions, m_EditorVPositionParam, m_PositionCommand);
    if (m_References.m_SkinWindow != nullptr)
        m_LinkSubscriptions.emplace_back(&m_References.m_SkinWindow->GetWindowChangedEvent(), &m_SkinWindowCommand);
    // Just these three objects decide whether the link succeeded. Other lookups that fail are
    // reported to the log and leave a null pointer, which their users check for.
    return m_PluginProperty != nullptr && m_SampleRateParam != nullptr && m_AliveParam != nullptr;
}

void CLoadAudioPluginAction::Unlink()
{
    CloseMenuAndDialogs();
    // Goes first among the linked state: the subscriptions refer to the events of objects whose
    // pointers are dropped next, and no handler should run halfway through.
    m_LinkSubscriptions.clear();

    m_PluginProperty = nullptr;
    m_SampleRateParam = nullptr;
    m_MaxBlockSizeParam = nullptr;
    m_InputsCountParam = nullptr;
    m_OutputsCountParam = nullptr;
    m_PluginErrorParam = nullptr;
    m_PluginLoadedParam = nullptr;
    m_PluginBypassParam = nullptr;
    m_ShowEditorParam = nullptr;
    m_EditorHPositionParam = nullptr;
    m_EditorVPositionParam = nullptr;
    m_TrackUndoParam = nullptr;
    m_AliveParam = nullptr;
    m_MappingProperty = nullptr;

    // Runs while the plug-in is still held, since the window shows that plug-in's editor. The
    // parameter pointers are null by now, so closing writes nothing into the skin.
    CloseEditorWindow(true);
    // From here on PostToGUIThread finds no invoker, and edits the plug-in still makes until
    // ReleasePlugin ends their subscriptions are dropped.
    m_ThreadInvoker.store(nullptr);
    // Its listeners go at once; what they queued does nothing.
    m_Mapping->Unbind();
    ReleasePlugin();

    m_PluginNameString = nullptr;
    m_VstPathString = nullptr;
}

void CLoadAudioPluginAction::Execute()
{
    if (m_PluginProperty == nullptr || m_SampleRateParam == nullptr)
        return;
    // Having a value and having a plug-in are separate: a stored plug-in that could not be loaded
    // gives true here and a null plugin, and the entries below tell the two apart.
    bool const hasValue = GetPluginValue(m_PluginProperty) != nullptr;
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    bool const editorShown = IsEditorWanted();
    // With a value but no plug-in the entry reads "More Info": ToggleEditor then has no editor to
    // show, and ShowEditorOrReportMissing opens the box that names the missing plug-in.
    char const* const editorTitle = hasValue && plugin == nullptr ? "More Info"
                                    : editorShown                 ? "Hide Editor"
                                                                  : "Show Editor";
    auto const entry = [this](void (CLoadAudioPluginAction::*execute)(), char const* title, bool enabled)
    { return new CMenuEntry(this, execute, title, enabled); };
    auto menu = std::make_shared<GUI::CPopupMenu>();
    // Keeps the item's number for the tick set further down, which is made when a plug-in is
    // loaded; -1 while no Bypass entry was added.
    int bypassItem = -1;
    if (hasValue)
    {
        menu->AddAction(entry(&Self::ToggleEditor, editorTitle, hasValue), true);
        bypassItem = menu->AddAction(entry(&Self::ToggleBypass, "Bypass", plugin != nullptr), true);
    }
    if (plugin != nullptr)
    {
        auto presets = std::make_unique<GUI::CMenu>("Presets");
        Containers::IVector<Plugin::IPreset>& programs = plugin->GetPresets();
        for (int index = 0; index < programs.GetCount(); ++index)
        {
            auto* const preset = new DataModel::Objects::CAction(new CApplyPresetCommand(programs.GetAt(index)), true);
            preset->GetWritableInfo().SetName(programs.GetAt(index).GetName());
            presets->AddAction(preset, true);
        }
        int const presetsItem = menu->AddSubMenu(presets.release(), true);
        // A plug-in without programs keeps its "Presets" entry, greyed out.
        menu->SetItemEnabled(presetsItem, programs.GetCount() > 0);
        menu->AddAction(entry(&Self::CopyPlugin, "Copy", true), true);
        menu->AddAction(entry(&Self::CenterEditor, "Center Editor", true), true);
    }
    if (hasValue)
        menu->AddSeparator();
    menu->AddAction(entry(&Self::LoadPluginFromFile, "Load VST...", true), true);
    menu->AddAction(entry(&Self::PastePlugin, "Paste", CanPaste()), true);
    if (hasValue)
        menu->SetItemChecked(menu->AddAction(entry(&Self::RemovePlugin, "No Plug-in", true), true), false);
    menu->AddSeparator();
    // Matches the conditions for mapping; CreateParamsMapMenu may still return null, and the
    // sub-menu is then left out.
    if (plugin != nullptr && m_MappingProperty != nullptr && m_PluginPropertyIndex != -1)
    {
        if (std::unique_ptr<GUI::IMenu> paramsMap = m_Mapping->CreateParamsMapMenu())
        {
            int const mapItem = menu->AddSubMenu(paramsMap.release(), true);
            menu->SetItemEnabled(mapItem, plugin->GetAudioProcessor().GetParams().GetCount() > 0);
        }
    }
    menu->SetItemChecked(menu->AddAction(entry(&Self::ToggleTrackUndo, "Track Undo", true), true), m_TrackUndo.load());
    if (plugin != nullptr)
        menu->SetItemChecked(bypassItem, plugin->GetAudioProcessor().IsBypassed());
    // The menu keeps itself while it is open; Unlink cancels it before its entries' action
    // goes. The chosen entry runs as it closes.
    m_Menu = menu;
    GUI::CPopupMenu::ShowAsync(std::move(menu), m_References.m_SkinWindow, GUI::GetMenuScreenPosition(), {});
}

void CLoadAudioPluginAction::ToggleEditor()
{
    // Asks for the opposite of what IsEditorWanted reports and writes the result to the parameter.
    // Without a loaded plug-in the parameter becomes 0 either way, and the missing plug-in is
    // reported.
    ShowEditorOrReportMissing(!IsEditorWanted(), true);
}

void CLoadAudioPluginAction::CenterEditor()
{
    // A closed editor is opened first. It stays closed when no plug-in is loaded, and then there
    // is nothing to centre.
    if (!IsEditorWindowOpen())
        SetEditorShown(true, true);
    if (!IsEditorWindowOpen())
        return;
    GUI::CWindow::Center(*m_EditorWindow);
    m_EditorWindow->BringToFront();
}

void CLoadAudioPluginAction::ToggleBypass()
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    if (GetPluginValue(m_PluginProperty) == nullptr || plugin == nullptr)
        return;
    // The plug-in's own state is flipped, not the parameter's, so the toggle is right even without
    // a bypass parameter. Writing the parameter afterwards brings OnBypassChanged round with the
    // state already set.
    bool const bypassed = !plugin->GetAudioProcessor().IsBypassed();
    plugin->GetAudioProcessor().SetBypass(bypassed);
    WriteParam(m_PluginBypassParam, bypassed ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::LoadPluginFromFile()
{
    // One choice at a time: while the file dialog or the shell list that may follow it is open, a
    // second request is ignored.
    if (m_PluginProperty == nullptr || m_FileDialog != nullptr || m_ShellChoice != nullptr)
        return;
    m_FileDialog = std::make_unique<GUI::Dialogs::CFileOpenDialog>();
    m_FileDialog->SetTitle((std::string("Open ") + kPluginTypeName).c_str());
    // A Linux plug-in is one file: there is no bundle to look into.
    m_FileDialog->SetTreatPackagesAsFolders(0);
    m_FileDialog->SetExtraOption(true);
    char const* const folder = m_VstPathString != nullptr ? m_VstPathString->GetValue() : nullptr;
    // A missing or empty path string falls back to the default VST folder.
    m_FileDialog->SetFolder(folder != nullptr && folder[0] != '\0' ? folder : GetDefaultVSTFolder().GetString());
    m_FileDialog->AddFilter(kPluginTypeName, (std::string("*.") + GetVSTFileExtension()).c_str());
    // Unlink ends the dialog, dropping this: the action is there whenever it runs.
    bool const begun = m_FileDialog->Begin(
        [this](Core::CCharString const& path)
        {
            m_FileDialog.reset();
            if (path.GetLength() > 0)
                ChoosePluginOfFile(path.GetString());
        });
    // A dialog that did not begin must not stay in the member, or the check at the top would
    // refuse every later request.
    if (!begun)
        m_FileDialog.reset();
}

void CLoadAudioPluginAction::ChoosePluginOfFile(std::string const& path)
{
    std::vector<VSTHost::ShellPluginInfo> const plugins = VSTHost::ListShellPlugins(path.c_str());
    // Nothing to choose between: with no listed plug-in or a single one the file is loaded
    // straight away with plugin ID 0. From two on the user picks one, and its own unique ID is
    // passed.
    if (plugins.size() < 2)
    {
        LoadPluginFile(path, 0);
        return;
    }
    m_ShellChoice = std::make_unique<GUI::Dialogs::CDropDownDialog>();
    m_ShellChoice->SetTitle("VST Plug-In Shell - Select");
    m_ShellChoice->SetMessage("Please select the plug-in to insert:");
    for (VSTHost::ShellPluginInfo const& plugin : plugins)
        m_ShellChoice->AddItem(plugin.m_Name);
    // Without a skin window the list is created with no native parent instead of being refused.
    bool const created = m_References.m_SkinWindow != nullptr
                             ? m_ShellChoice->CreateInWidget(*m_References.m_SkinWindow)
                             : m_ShellChoice->CreateInNativeParent(nullptr);
    // The path and the list are captured by value because the answer can come after this method
    // has returned. Cancelling, or an index outside the list, loads nothing.
    bool const begun = created && m_ShellChoice->Begin(
                                      [this, path, plugins](bool ok, int index)
                                      {
                                          m_ShellChoice.reset();
                                          if (ok && index >= 0 && index < static_cast<int>(plugins.size()))
                                              LoadPluginFile(path, plugins[static_cast<std::size_t>(index)].m_UniqueID);
                                      });
    if (!begun)
        m_ShellChoice.reset();
}

// Needs a plug-in property: LoadPluginFromFile checks for one before it opens a dialog, and Unlink
// drops the dialogs as it clears the pointer.
void CLoadAudioPluginAction::LoadPluginFile(std::string const& path, std::int32_t pluginID)
{
    // The plug-in is tried in a local value first, so a failed load leaves the property and the
    // current plug-in as they were.
    CVSTAudioPluginPropertyValue value;
    // Must come before LoadPlugin, so that the value has the preferences and the audio setup when
    // it creates the plug-in.
    PrepareValue(value);
    if (!value.LoadPlugin(path.c_str(), pluginID))
    {
        std::string const text = std::string("Could not load \"") + value.GetPluginName().GetString() +
                                 "\"\n\nPlease check that this is a compatible 64-bit VST plug-in.";
        m_Box.BeginError(GetSkinOwningWindow(), text.c_str(), "Error Loading the Plug-In");
        return;
    }
    // Choosing the plug-in that is already there changes nothing; in particular its parameter
    // assignments survive, as they are removed just below.
    if (value.IsEqual(m_PluginProperty->GetValue()))
        return;
    // The table stores parameter numbers, and these would be applied to the new plug-in's
    // unrelated parameters. They go before the value is set, because setting it runs
    // OnPluginPropertyChanged and with it ApplyMapping.
    m_Mapping->LearnParameter(-1);
    m_PluginProperty->BeginCapture();
    m_PluginProperty->SetValue(value);
    m_PluginProperty->EndCapture();
    // An editor window that is already open was given the new plug-in's editor by
    // OnPluginPropertyChanged, so just a closed one is opened here.
    if (!IsEditorWindowOpen())
        ShowEditorOrReportMissing(true, true);
}

// Each of these can call back into the action, so this runs both on Unlink and in the destructor.
// The menu is held weakly and may be gone already.
void CLoadAudioPluginAction::CloseMenuAndDialogs()
{
    if (std::shared_ptr<GUI::CPopupMenu> const menu = m_Menu.lock())
        menu->Cancel();
    m_FileDialog.reset();
    m_ShellChoice.reset();
    m_Box.Close();
}

void CLoadAudioPluginAction::CopyPlugin()
{
    IAudioPluginPropertyValue const* const value = GetPluginValue(m_PluginProperty);
    if (value == nullptr)
        return;
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    clipboard.Clear();
    clipboard.CopyObject(*value, Guid::IAudioPluginPropertyValue, nullptr);
}

bool CLoadAudioPluginAction::CanPaste() const
{
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    // Looks at the kind of object on the clipboard and does not read it, so PastePlugin can still
    // turn the data down although the entry was enabled.
    return clipboard.IsObjectAvailable(Guid::IAudioPluginPropertyValue, nullptr);
}

void CLoadAudioPluginAction::PastePlugin()
{
    if (m_PluginProperty == nullptr)
        return;
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    std::unique_ptr<IAudioPluginPropertyValue> const value(static_cast<IAudioPluginPropertyValue*>(
        clipboard.CreatePastedObject(Guid::IAudioPluginPropertyValue, nullptr)));
    if (value == nullptr)
        return;
    // Comes before PasteData because reading the data is what loads the plug-in, and it needs the
    // preferences and the audio setup by then.
    PrepareValue(*value);
    // The text may come from another program: a value that reads but loads no plug-in (a
    // path refused by the value's checks, a library that is not there) would only replace a
    // working plug-in by a missing one.
    if (!clipboard.PasteData(*value, Guid::IAudioPluginPropertyValue, nullptr) || value->GetPlugin() == nullptr)
        return;
    // Reached once the pasted plug-in has really loaded: a refused paste keeps the current
    // assignments.
    m_Mapping->LearnParameter(-1);
    m_PluginProperty->SetValue(*value);
    if (!IsEditorWindowOpen())
        ShowEditorOrReportMissing(true, true);
}

void CLoadAudioPluginAction::RemovePlugin()
{
    if (m_PluginProperty == nullptr)
        return;
    m_Mapping->LearnParameter(-1);
    m_PluginProperty->BeginCapture();
    // Storing the empty value is enough: OnPluginPropertyChanged then closes the editor, releases
    // the plug-in and writes "No Plug-in" as its name.
    m_PluginProperty->SetValue(DataModel::Objects::CEmptyDynamicPropertyValue());
    m_PluginProperty->EndCapture();
}

void CLoadAudioPluginAction::ToggleTrackUndo()
{
    bool const tracking = !m_TrackUndo.load();
    // The flag is what the edit handlers read, on whichever thread they run, so tracking works
    // without a parameter too. With one, OnTrackUndoChanged stores the same value again.
    m_TrackUndo.store(tracking);
    WriteParamCaptured(m_TrackUndoParam, tracking ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::InitAudioSetup(DSP::IAudioInit& target) const
{
    // Without a sample rate the target gets no InitAudio call at all rather than one with a
    // made-up rate.
    if (m_SampleRateParam == nullptr)
        return;
    DSP::CAudioSetup setup{};
    setup.sampleRate = m_SampleRateParam->GetValue();
    // A missing block size is passed as 0 but a missing channel count as -1, so a linked count of
    // 0 stays distinct from an unknown one. Fractions are cut off: 512.9 gives 512.
    setup.maxBlockSize = m_MaxBlockSizeParam != nullptr ? Core::TruncateToInt(m_MaxBlockSizeParam->GetValue()) : 0;
    setup.inputCount = m_InputsCountParam != nullptr ? Core::TruncateToInt(m_InputsCountParam->GetValue()) : -1;
    setup.outputCount = m_OutputsCountParam != nullptr ? Core::TruncateToInt(m_OutputsCountParam->GetValue()) : -1;
    target.InitAudio(setup);
}

void CLoadAudioPluginAction::PrepareValue(IAudioPluginPropertyValue& value) const
{
    if (m_References.m_PreferencesModel != nullptr)
    {
        AppEngine::CAppNamedObjectsMTProxyFactory preferences(m_References.m_PreferencesModel, nullptr);
        value.ConnectPreferences(preferences);
    }
    InitAudioSetup(value);
}

void CLoadAudioPluginAction::ShowEditorOrReportMissing(bool show, bool writeParameter)
{
    // The editor is tried first; the box follows only if there is still no plug-in. With show
    // false and a plug-in missing the box opens as well.
    SetEditorShown(show, writeParameter);
    if (GetLoadedPlugin() != nullptr || m_PluginProperty == nullptr)
        return;
    // Asked for by the VST class's GUID: an empty property gives null and no box, and the cast to
    // the VST class further down relies on this query.
    auto const* const value = static_cast<CAudioPluginPropertyValue const*>(
        m_PluginProperty->GetValue().GetConstProperty(Runtime::ClassGuid::CVSTAudioPluginPropertyValue));
    if (value == nullptr)
        return;
    auto const& vst = static_cast<CVSTAudioPluginPropertyValue const&>(*value);
    std::string const title = std::string("Error Loading ") + vst.GetPluginName().GetString();
    std::string const text = std::string("Could not load the following plug-in:\n") + vst.GetPath().GetString() +
                             "\n\nPlease check that your VST plug-in is properly installed and 64-bit compatible."
                             "\n\nYou may also want to verify your vst plug-ins directory in the preferences.";
    m_Box.BeginInformation(GetSkinOwningWindow(), text.c_str(), title.c_str());
}

void CLoadAudioPluginAction::SetEditorShown(bool show, bool writeParameter)
{
    bool const loaded = GetLoadedPlugin() != nullptr;
    if (loaded && show)
        ShowEditor(GetSkinOwningWindow());
    else if (loaded)
        CloseEditorWindow(false);
    if (!writeParameter || m_ShowEditorParam == nullptr)
        return;
    // OnShowEditorChanged ignores changes while the flag is off; otherwise the write below would
    // show or close the window a second time. The old value is put back, not simply true, so
    // nested calls keep it off.
    bool const sync = std::exchange(m_ShowEditorSync, false);
    // Tells what happened, not what was asked: show with no plug-in loaded writes 0.
    WriteParamCaptured(m_ShowEditorParam, show && loaded ? 1.0 : 0.0);
    m_ShowEditorSync = sync;
}

void CLoadAudioPluginAction::OnPluginPropertyChanged()
{
    // Read before the steps below close the window or write its parameter, since either would
    // change the answer.
    bool const editorWanted = IsEditorWanted();

    IAudioPluginPropertyValue const* const value = GetPluginValue(m_PluginProperty);
    IAudioPluginPropertyValue::CPluginHolder* const holder = value != nullptr ? value->GetPlugin() : nullptr;
    // A new value around the same plug-in keeps the listeners, the window and a running gesture.
    // Two nulls do not stop here: at the first link with an empty property the name and the state
    // parameters still have to be written.
    if (holder != nullptr && holder == m_Plugin)
        return;

    if (m_Plugin != nullptr)
    {
        // The plug-in goes and none follows: window and stored position are dropped. If another
        // follows, the window object stays and just lets go of the old editor. Either way the
        // editor is detached before ReleasePlugin.
        if (m_EditorWindow != nullptr && holder == nullptr)
        {
            CloseEditorWindow(true);
            WriteParamCaptured(m_EditorHPositionParam, kNoPosition);
            WriteParamCaptured(m_EditorVPositionParam, kNoPosition);
            // Called by hand, because deleting the window has ended the subscription that would
            // report it closed; this sets the show parameter to 0.
            OnEditorWindowClosed();
        }
        else if (m_EditorWindow != nullptr)
            m_EditorWindow->SetEditor(nullptr, nullptr, nullptr);
        ReleasePlugin();
    }

    if (value != nullptr && holder != nullptr)
    {
        // The holder is shared with the property's value, so the action takes its own reference;
        // the plug-in then outlives a replaced value until ReleasePlugin gives it back.
        m_Plugin = holder;
        m_Plugin->AddRef();
    }

    // A holder can exist without a plug-in in it, so this asks for the plug-in itself; an empty
    // holder goes the "missing" way below.
    if (Plugin::IAudioPlugin* const plugin = GetLoadedPlugin())
    {
        SubscribeEditListeners(true);
        if (m_PluginNameString != nullptr)
            m_PluginNameString->SetValue(plugin->GetProductInfo().GetName());
        WriteParam(m_PluginErrorParam, 0.0);
        WriteParam(m_PluginBypassParam, plugin->GetAudioProcessor().IsBypassed() ? 1.0 : 0.0);
        if (m_Mapping->IsLearnMode())
            m_Mapping->StartLearning();
        m_Mapping->ApplyMapping();
    }
    else if (m_PluginProperty != nullptr)
    {
        // A stored plug-in that did not load writes "Plug-In Missing!" and error 1; an empty
        // property writes "No Plug-in" and error 0.
        bool const missing = value != nullptr;
        if (m_PluginNameString != nullptr)
            m_PluginNameString->SetValue(missing ? kPluginMissing : kNoPlugin);
        WriteParam(m_PluginErrorParam, missing ? 1.0 : 0.0);
        WriteParam(m_PluginBypassParam, 0.0);
    }
    WriteParam(m_PluginLoadedParam, GetLoadedPlugin() != nullptr ? 1.0 : 0.0);

    if (GetLoadedPlugin() == nullptr)
        return;
    if (editorWanted)
        ShowEditor(GetSkinOwningWindow());
    else
        CloseEditorWindow(false);
}

void CLoadAudioPluginAction::OnMappingPropertyChanged()
{
    m_Mapping->ApplyMapping();
}

void CLoadAudioPluginAction::OnTrackUndoChanged()
{
    if (m_TrackUndoParam != nullptr)
        m_TrackUndo.store(m_TrackUndoParam->GetValue() != 0.0);
}

void CLoadAudioPluginAction::OnBypassChanged()
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    // Without a plug-in the change is not kept for later: the next plug-in to load overwrites the
    // parameter with its own bypass state.
    if (m_PluginBypassParam != nullptr && plugin != nullptr)
        plugin->GetAudioProcessor().SetBypass(m_PluginBypassParam->GetValue() != 0.0);
}

void CLoadAudioPluginAction::ReleasePlugin()
{
    // The host may replace the plug-in while the menu is open: its presets and mapping entries
    // are that plug-in's.
    if (std::shared_ptr<GUI::CPopupMenu> const menu = m_Menu.lock())
        menu->Cancel();
    // The learners and mapped parameters listen to this plug-in's parameters, so they go while the
    // reference is still held.
    m_Mapping->ReleasePlugin();
    if (m_Plugin != nullptr)
    {
        if (GetLoadedPlugin() != nullptr)
            SubscribeEditListeners(false);
        // The member is cleared before the reference is given up, so anything called during
        // Release already finds no plug-in.
        std::exchange(m_Plugin, nullptr)->Release();
    }
    // No listener of that plug-in runs any more: what its edits posted and what still waits
    // must not reach the next plug-in's gestures.
    m_Liveness = std::make_unique<System::CLivenessToken>();
    // An end that the replaced token discards would never be counted: a depth left at 1 would keep
    // the next plug-in's gestures from ever getting back to 0.
    m_GestureDepth = 0;
    m_PendingChange = false;
}

void CLoadAudioPluginAction::SubscribeEditListeners(bool subscribe)
{
    // Clearing first lets a repeated call replace the subscriptions instead of doubling them.
    // Subscribing needs a loaded plug-in, which is not checked here, and adds three entries per
    // parameter: 10 parameters make 30.
    m_EditSubscriptions.clear();
    if (!subscribe)
        return;
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = GetLoadedPlugin()->GetAudioProcessor().GetParams();
    for (int index = 0; index < params.GetCount(); ++index)
    {
        Plugin::IAudioProcessor::CParam& param = params.GetAt(index);
        m_EditSubscriptions.emplace_back(&param.GetBeginCaptureEventProvider(), &m_BeginEditCommand);
        m_EditSubscriptions.emplace_back(&param.GetValueChangedEventProvider(), &m_ChangedCommand);
        m_EditSubscriptions.emplace_back(&param.GetEndCaptureEventProvider(), &m_EndEditCommand);
    }
}

Plugin::IAudioPlugin* CLoadAudioPluginAction::GetLoadedPlugin() const
{
    return m_Plugin != nullptr ? m_Plugin->GetValue() : nullptr;
}

bool CLoadAudioPluginAction::IsEditorWindowOpen() const
{
    // CloseEditorWindow(false) destroys the window but keeps the object, so a non-null pointer
    // alone does not mean open.
    return m_EditorWindow != nullptr && m_EditorWindow->IsCreated();
}

bool CLoadAudioPluginAction::IsEditorWanted() const
{
    // A linked parameter has the last word even while no window exists, so an editor saved as
    // shown opens as soon as its plug-in loads.
    return m_ShowEditorParam != nullptr ? m_ShowEditorParam->GetValue() != 0.0 : IsEditorWindowOpen();
}

void CLoadAudioPluginAction::ShowEditor(Platform::ObjC::Object* parent)
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    if (plugin == nullptr)
        return;
    if (m_EditorWindow == nullptr)
    {
        m_EditorWindow = std::make_unique<CPluginEditorWindow>();
        SubscribeEditorWindow(true);
        m_EditorWindow->SetTitlePrefix(m_Ids.m_DisplayPrefix);
    }
    // Hidden while the editor is exchanged and placed, so the user does not see it at an interim
    // size or position.
    m_EditorWindow->Show(false);
    // The new window's first size and place are not the user's moves.
    FollowEditorWindowMoves(false);
    m_EditorWindow->SetEditor(plugin->GetEditor(), &plugin->GetProductInfo(), parent);
    FollowEditorWindowMoves(true);
    PlaceEditorWindow();
    // While "alive" is 0 the window is prepared but stays hidden, and PlaceEditorWindow leaves it
    // where it is; OnAliveChanged later does both.
    if (m_AliveParam == nullptr || m_AliveParam->GetValue() != 0.0)
        m_EditorWindow->Show(true);
}

void CLoadAudioPluginAction::PlaceEditorWindow()
{
    if (m_EditorWindow == nullptr || m_WritingPosition)
        return;
    if (m_AliveParam != nullptr && m_AliveParam->GetValue() == 0.0)
        return;
    Core::C2DPoint const current = m_EditorWindow->GetPosition();
    int const x =
        m_EditorHPositionParam != nullptr ? Core::TruncateToInt(m_EditorHPositionParam->GetValue()) : current.GetX();
    int const y =
        m_EditorVPositionParam != nullptr ? Core::TruncateToInt(m_EditorVPositionParam->GetValue()) : current.GetY();
    if (x == current.GetX() && y == current.GetY())
        return;
    // Moving the window here must not be taken for the user's move. The former state is restored
    // instead of simply switched on, as the caller may have had it off.
    bool const following = m_FollowingMoves;
    FollowEditorWindowMoves(false);
    // One coordinate at the mark is enough to centre: 9999999 and 40 does not give a window at
    // height 40. The centred position is not written back, so the mark stays stored until the user
    // moves the window.
    if (x == kNoPosition || y == kNoPosition)
        GUI::CWindow::Center(*m_EditorWindow);
    else
        m_EditorWindow->SetPosition(Core::C2DPoint(x, y));
    FollowEditorWindowMoves(following);
}

void CLoadAudioPluginAction::CloseEditorWindow(bool deleteWindow)
{
    if (m_EditorWindow == nullptr)
        return;
    // The subscriptions refer to the window's events, so they end before the object is deleted.
    // When it is kept they stay too, ready for ShowEditor to use it again.
    if (deleteWindow)
        SubscribeEditorWindow(false);
    m_EditorWindow->Destroy();
    if (deleteWindow)
        m_EditorWindow.reset();
}

void CLoadAudioPluginAction::OnShowEditorChanged()
{
    if (!m_ShowEditorSync || m_ShowEditorParam == nullptr || GetLoadedPlugin() == nullptr)
        return;
    // Changes made elsewhere in the skin arrive here; the action's own writes switch the flag off
    // first and are passed over.
    if (m_ShowEditorParam->GetValue() == 0.0)
        CloseEditorWindow(false);
    else
        ShowEditor(GetSkinOwningWindow());
}

void CLoadAudioPluginAction::OnAliveChanged()
{
    if (m_AliveParam == nullptr || m_AliveParam->GetValue() == 0.0 || m_EditorWindow == nullptr)
        return;
    PlaceEditorWindow();
    m_EditorWindow->Show(true);
}

void CLoadAudioPluginAction::OnSkinWindowChanged()
{
    Platform::ObjC::Object* const owner = GetSkinOwningWindow();
    // An open editor moves over to the skin's new owning window; while the skin has none it keeps
    // the owner it has.
    if (!IsEditorWindowOpen() || owner == nullptr)
        return;
    m_EditorWindow->SetOwnerWindow(owner, true);
    m_EditorWindow->BringToFront();
}

void CLoadAudioPluginAction::OnEditorWindowClosed()
{
    if (m_ShowEditorParam == nullptr)
        return;
    // One edit of the skin, which the action's own listener leaves alone.
    bool const sync = std::exchange(m_ShowEditorSync, false);
    Core::ICapture* const skin = m_References.m_SkinCapture;
    if (skin != nullptr)
        skin->BeginCapture();
    WriteParamCaptured(m_ShowEditorParam, 0.0);
    if (skin != nullptr)
        skin->EndCapture();
    m_ShowEditorSync = sync;
}

void CLoadAudioPluginAction::OnEditorWindowMoved()
{
    if (!IsEditorWindowOpen())
        return;
    Core::C2DPoint const position = m_EditorWindow->GetPosition();
    // The parameters follow the window; the window does not follow them back.
    m_WritingPosition = true;
    // The two writes are separate changes. For a window dragged from 100, 100 to 300, 200, the
    // first leaves 300, 100 stored, and placing the window from that would pull it back up; the
    // flag makes PlaceEditorWindow wait.
    WriteParamCaptured(m_EditorHPositionParam, position.GetX());
    WriteParamCaptured(m_EditorVPositionParam, position.GetY());
    m_WritingPosition = false;
}

void CLoadAudioPluginAction::FollowEditorWindowMoves(bool follow)
{
    // Asking for the current state does nothing, so callers can suspend and resume without
    // counting, and m_FollowingMoves agrees with the subscription.
    if (m_EditorWindow == nullptr || follow == m_FollowingMoves)
        return;
    m_FollowingMoves = follow;
    if (follow)
        m_EditorMovedSubscription.Subscribe(&m_EditorWindow->GetWindowFrameEvent(), &m_EditorMovedCommand);
    else
        m_EditorMovedSubscription.Reset();
}

void CLoadAudioPluginAction::SubscribeEditorWindow(bool subscribe)
{
    if (subscribe)
        m_EditorClosedSubscription.Subscribe(&m_EditorWindow->GetUserClosedEvent(), &m_EditorClosedCommand);
    else
        m_EditorClosedSubscription.Reset();
    FollowEditorWindowMoves(subscribe);
}

Platform::ObjC::Object* CLoadAudioPluginAction::GetSkinOwningWindow() const
{
    return m_References.m_SkinWindow != nullptr ? m_References.m_SkinWindow->GetOwningWindow() : nullptr;
}

// Writes without a capture, for values that mirror the plug-in's state: loaded, error and bypass.
// Changes meant as edits of the skin use WriteParamCaptured.
void CLoadAudioPluginAction::WriteParam(CParam* param, double value)
{
    if (param != nullptr)
        param->SetValue(value);
}

void CLoadAudioPluginAction::WriteParamCaptured(CParam* param, double value)
{
    if (param == nullptr)
        return;
    param->BeginCapture();
    param->SetValue(value);
    param->EndCapture();
}

void CLoadAudioPluginAction::OnPluginParamBeginEdit()
{
    // May run on any thread, so it just reads the atomic flag and posts; the gesture count is
    // touched on the GUI thread alone and needs no lock.
    if (m_TrackUndo.load())
        PostToGUIThread(&Self::BeginGesture);
}

void CLoadAudioPluginAction::OnPluginParamChanged()
{
    PostToGUIThread(&Self::NotifyStateChanged);
}

void CLoadAudioPluginAction::OnPluginParamEndEdit()
{
    if (m_TrackUndo.load())
        PostToGUIThread(&Self::EndGesture);
}

void CLoadAudioPluginAction::PostToGUIThread(void (CLoadAudioPluginAction::*member)())
{
    // Loaded once into a local: Unlink can store null between a check and a second load.
    System::IThreadInvoker* const invoker = m_ThreadInvoker.load();
    if (invoker == nullptr)
        return;
    // The token discards the call if ReleasePlugin has replaced it in the meantime. Reading
    // m_Liveness here relies on ReleasePlugin ending the edit subscriptions before it swaps the
    // token.
    System::PostGuarded(*invoker, *m_Liveness, *this, member);
}

void CLoadAudioPluginAction::BeginGesture()
{
    ++m_GestureDepth;
}

void CLoadAudioPluginAction::NotifyStateChanged()
{
    // The change is reported at once in any case; with tracking on it is also remembered, so that
    // EndGesture can close it as an undoable edit.
    if (m_TrackUndo.load())
        m_PendingChange = true;
    if (m_References.m_StateChangedCommand != nullptr)
        m_References.m_StateChangedCommand->Execute();
}

void CLoadAudioPluginAction::EndGesture()
{
    // Tracking switched on in the middle of a gesture posts an end whose begin was never counted;
    // the check keeps the depth from going below 0.
    if (m_GestureDepth > 0)
        --m_GestureDepth;
    // Overlapping gestures make one edit: begin A, begin B, a change, end A leaves depth 1 and
    // returns, end B reaches 0 and goes on. A gesture that changed nothing stops here and leaves
    // no edit.
    if (m_GestureDepth != 0 || !m_PendingChange)
        return;
    m_PendingChange = false;
    if (!m_TrackUndo.load() || m_References.m_SkinCapture == nullptr)
        return;
    // The state change is reported again inside a capture of the skin, which makes the whole
    // gesture one edit there.
    m_References.m_SkinCapture->BeginCapture();
    if (m_References.m_StateChangedCommand != nullptr)
        m_References.m_StateChangedCommand->Execute();
    m_References.m_SkinCapture->EndCapture();
}
}
