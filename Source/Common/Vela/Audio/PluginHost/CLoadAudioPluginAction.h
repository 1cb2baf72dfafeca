#pragma once

#include "Vela/AppEngine/ICustomAction.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/PluginHost/CPluginEditorWindow.h"
#include "Vela/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/GUI/COwnedMessageBox.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/IThreadInvoker.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vela::Audio::PluginHost
{
class CHostedParamsMapping;

// What the skin window's GUI lends each load-plugin action: the skin window (owner of the
// editor window, its owning window), the loaded skin's capture, the command that tells the
// editor that the skin's state changed, and the application model holding the preferences
// (null without one). All borrowed; they outlive the actions made with them.
struct CLoadAudioPluginReferences
{
    AppEngine::CGUISkinWindow* m_SkinWindow = nullptr;
    Core::ICapture* m_SkinCapture = nullptr;
    Core::ICommand* m_StateChangedCommand = nullptr;
    AppEngine::ISkinModel* m_PreferencesModel = nullptr;
};

// The skin action "load_plugin_action": it keeps the model objects its element names in step
// with the hosted plug-in held in a custom property. When the property changes it lets go of
// the plug-in it had (closing its editor window when the plug-in went), takes the new one,
// publishes its name, error, loaded and bypass state, shows its editor when asked to, and
// follows the edits the hosted plug-in reports so that they reach the editor's undo history.
// Executing it pops up its menu: load a plug-in from a file, show, hide or centre its editor,
// bypass it, apply its programs, copy and paste it through the clipboard, remove it, map its
// parameters and switch undo tracking. The editor window follows the skin's show-editor and
// position parameters, and they follow the window.
// Its menu, dialogs and boxes open and return at once; what follows them runs when they close,
// and Unlink closes them as cancelled, dropping what would have followed.
// Its mapping (CHostedParamsMapping) maps the plug-in's parameters onto the skin's controls.
// The skin model's wrapper owns it; it keeps one reference on the plug-in's holder while it
// holds a plug-in, and owns its editor window and its mapping.
// Thread: GUI for everything but the three edit listeners of the hosted parameters, which
// may run on any thread and only post to the GUI thread.
class CLoadAudioPluginAction : public AppEngine::ICustomAction
{
public:
    using CParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CConstParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CString = DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
    using CConstString = DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
    using CProperty = DataModel::TICaptureObject<DataModel::Objects::IDynamicPropertyValue const&,
                                                 DataModel::Objects::IConstCustomPropertyInfo>;
    // The listeners of the mapping (CParameterListener.h).
    class CMappedParameter;
    class CParamLearner;

    // The identifiers the action looks up, as its element gives them.
    struct CIdentifiers
    {
        Core::CCharString m_PluginPropertyId;
        Core::CCharString m_SampleRateParamId;
        Core::CCharString m_MaxBlockSizeParamId;
        Core::CCharString m_PluginNameStringId;
        Core::CCharString m_PluginErrorParamId;
        Core::CCharString m_PluginBypassParamId;
        Core::CCharString m_PluginLoadedParamId;
        Core::CCharString m_ShowEditorParamId;
        Core::CCharString m_EditorHPositionParamId;
        Core::CCharString m_EditorVPositionParamId;
        Core::CCharString m_TrackUndoParamId;
        Core::CCharString m_VstPathStringId;
        Core::CCharString m_MappingPropertyId;
        Core::CCharString m_MessageStringId;
        std::vector<Core::CCharString> m_MappingParameterIds;
        std::vector<Core::CCharString> m_MappingNameStringIds;
        std::vector<Core::CCharString> m_MappingEnabledParamIds;
        Core::CCharString m_DisplayPrefix;
    };

    // Unlinked, holding no plug-in; undo tracking on.
    CLoadAudioPluginAction(CIdentifiers identifiers, CLoadAudioPluginReferences const& references);
    // Frees the action; it must have been unlinked (an open menu, dialog or box closes as
    // cancelled all the same). Commands it posted and that still wait on the GUI thread do
    // nothing.
    ~CLoadAudioPluginAction() override;
    CLoadAudioPluginAction(CLoadAudioPluginAction const&) = delete;
    CLoadAudioPluginAction& operator=(CLoadAudioPluginAction const&) = delete;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // Unlinks, then looks every identifier up (failures go to the message log), subscribes to
    // what it found, takes the property's plug-in and applies the mapping table. True when the
    // plug-in property, the sample-rate parameter and "alive" were found; the objects found
    // stay bound either way.
    bool Link(AppEngine::IAppModelConnect& connection) override;
    // Closes the open menu, dialog or box as cancelled, unsubscribes, forgets every object,
    // closes and deletes the editor window and lets go of the plug-in. Commands posted before
    // and still waiting do nothing.
    void Unlink() override;
    // Pops the menu up over the skin window where menus open (GUI::GetMenuScreenPosition) and
    // returns at once; the chosen entry runs as the menu closes. Nothing without the plug-in
    // property or the sample-rate parameter, or while a menu is open.
    void Execute() override;

    // The menu's entries.
    void ToggleEditor();
    // Shows the editor window (at its stored place) when it is not open, then centres it and
    // brings it to the front.
    void CenterEditor();
    void ToggleBypass();
    // Asks for a plug-in library, and for one plug-in of a shell, loads it into a new value
    // and stores that in the property as one edit, then shows its editor. Cancelling changes
    // nothing; a library that does not load is reported and changes nothing either. Returns
    // once the file dialog shows; nothing while it or the shell choice is open.
    void LoadPluginFromFile();
    // Puts the property's value, with the hosted plug-in's state, on the system clipboard.
    void CopyPlugin();
    // Stores the plug-in value on the clipboard in the property and shows its editor. Text that
    // reads as no value, or whose plug-in does not load, changes nothing.
    void PastePlugin();
    // Empties the property as one edit, dropping this plug-in's mapping entries.
    void RemovePlugin();
    void ToggleTrackUndo();
    // Whether the clipboard holds a plug-in value.
    bool CanPaste() const;

    // The engine's set-up as the bound parameters give it: sample rate, maximum block size (0
    // without that parameter) and the connected channel counts (-1 without them).
    void InitAudioSetup(DSP::IAudioInit& target) const;
    // Shows or hides the editor; with write, the show-editor parameter follows as one edit.
    // A value whose plug-in did not load is reported in an information box.
    void ShowEditorOrReportMissing(bool show, bool writeParameter);
    void SetEditorShown(bool show, bool writeParameter);

    // The number after "dsp.input_property" in the plug-in property's identifier; -1 without one.
    int GetPluginPropertyIndex() const { return m_PluginPropertyIndex; }
    CIdentifiers const& GetIdentifiers() const { return m_Ids; }
    CLoadAudioPluginReferences const& GetReferences() const { return m_References; }
    // Null until the editor was first shown, and again once the plug-in went.
    CPluginEditorWindow* GetEditorWindow() const { return m_EditorWindow.get(); }
    // Bound to what the link found; its operations and sub-menu are the action's mapping.
    CHostedParamsMapping& GetMapping() { return *m_Mapping; }

private:
    // Thread: GUI. The steps of LoadPluginFromFile once the file was chosen: the shell choice
    // when the library holds several plug-ins, then the load.
    void ChoosePluginOfFile(std::string const& path);
    void LoadPluginFile(std::string const& path, std::int32_t pluginID);
    // Closes the menu, the dialogs and the box as cancelled; what would have followed is dropped.
    void CloseMenuAndDialogs();
    void OnPluginPropertyChanged();
    void OnMappingPropertyChanged();
    void OnTrackUndoChanged();
    void OnBypassChanged();
    void ReleasePlugin();
    void SubscribeEditListeners(bool subscribe);
    Plugin::IAudioPlugin* GetLoadedPlugin() const;
    bool IsEditorWindowOpen() const;
    // The show-editor parameter's state; without the parameter, whether the window is open.
    bool IsEditorWanted() const;
    // Shows the plug-in's editor in the editor window (made on first use) owned by the
    // parent, placed by the position parameters, unless the skin model sleeps ("alive" is 0).
    void ShowEditor(Platform::ObjC::Object* parent);
    // Moves the window where the position parameters say (9999999 centres it); nothing while
    // the skin model sleeps.
    void PlaceEditorWindow();
    void CloseEditorWindow(bool deleteWindow);
    void OnShowEditorChanged();
    void OnAliveChanged();
    void OnSkinWindowChanged();
    // The editor window's user-closed and moved (frame) events.
    void OnEditorWindowClosed();
    void OnEditorWindowMoved();
    void FollowEditorWindowMoves(bool follow);
    void SubscribeEditorWindow(bool subscribe);
    Platform::ObjC::Object* GetSkinOwningWindow() const;
    // The value with the preferences and the audio set-up, before it loads a plug-in.
    void PrepareValue(IAudioPluginPropertyValue& value) const;
    void WriteParam(CParam* param, double value);
    void WriteParamCaptured(CParam* param, double value);

    // The hosted parameters' edit listeners. Thread: any; they only post.
    void OnPluginParamBeginEdit();
    void OnPluginParamChanged();
    void OnPluginParamEndEdit();
    void PostToGUIThread(void (CLoadAudioPluginAction::*member)());
    // What the listeners post. Thread: GUI.
    void BeginGesture();
    void NotifyStateChanged();
    void EndGesture();

    CIdentifiers m_Ids;
    Core::TCommand<CLoadAudioPluginAction> m_PluginPropertyCommand{&CLoadAudioPluginAction::OnPluginPropertyChanged,
                                                                   this};
    Core::TCommand<CLoadAudioPluginAction> m_MappingPropertyCommand{&CLoadAudioPluginAction::OnMappingPropertyChanged,
                                                                    this};
    Core::TCommand<CLoadAudioPluginAction> m_TrackUndoCommand{&CLoadAudioPluginAction::OnTrackUndoChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_BypassCommand{&CLoadAudioPluginAction::OnBypassChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_ShowEditorCommand{&CLoadAudioPluginAction::OnShowEditorChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_PositionCommand{&CLoadAudioPluginAction::PlaceEditorWindow, this};
    Core::TCommand<CLoadAudioPluginAction> m_AliveCommand{&CLoadAudioPluginAction::OnAliveChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_SkinWindowCommand{&CLoadAudioPluginAction::OnSkinWindowChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_EditorClosedCommand{&CLoadAudioPluginAction::OnEditorWindowClosed, this};
    Core::TCommand<CLoadAudioPluginAction> m_EditorMovedCommand{&CLoadAudioPluginAction::OnEditorWindowMoved, this};
    Core::TCommand<CLoadAudioPluginAction> m_BeginEditCommand{&CLoadAudioPluginAction::OnPluginParamBeginEdit, this};
    Core::TCommand<CLoadAudioPluginAction> m_ChangedCommand{&CLoadAudioPluginAction::OnPluginParamChanged, this};
    Core::TCommand<CLoadAudioPluginAction> m_EndEditCommand{&CLoadAudioPluginAction::OnPluginParamEndEdit, this};
    Core::IMessageLog* m_MessageLog = nullptr;
    // Read by the edit listeners on any thread.
    std::atomic<System::IThreadInvoker*> m_ThreadInvoker{nullptr};

    CProperty* m_PluginProperty = nullptr;
    CConstParam* m_SampleRateParam = nullptr;
    CConstParam* m_MaxBlockSizeParam = nullptr;
    CConstParam* m_InputsCountParam = nullptr;
    CConstParam* m_OutputsCountParam = nullptr;
    CString* m_PluginNameString = nullptr;
    CParam* m_PluginErrorParam = nullptr;
    CParam* m_PluginLoadedParam = nullptr;
    CParam* m_PluginBypassParam = nullptr;
    CParam* m_ShowEditorParam = nullptr;
    CParam* m_EditorHPositionParam = nullptr;
    CParam* m_EditorVPositionParam = nullptr;
    CParam* m_TrackUndoParam = nullptr;
    CConstString* m_VstPathString = nullptr;
    CConstParam* m_AliveParam = nullptr;
    CProperty* m_MappingProperty = nullptr;

    std::unique_ptr<CHostedParamsMapping> m_Mapping;
    std::unique_ptr<CPluginEditorWindow> m_EditorWindow;
    IAudioPluginPropertyValue::CPluginHolder* m_Plugin = nullptr;
    CLoadAudioPluginReferences m_References;
    int m_GestureDepth = 0;
    bool m_PendingChange = false;
    // Cleared while the action writes the show-editor parameter itself.
    bool m_ShowEditorSync = true;
    // Set while the action writes the window's position into the parameters.
    bool m_WritingPosition = false;
    bool m_FollowingMoves = false;
    // Read by the edit listeners on any thread.
    std::atomic<bool> m_TrackUndo{true};
    int m_PluginPropertyIndex = -1;
    // Watched by every posted command; a new token each time the plug-in is let go, once no
    // listener of the old plug-in can run any more.
    std::unique_ptr<System::CLivenessToken> m_Liveness = std::make_unique<System::CLivenessToken>();

    // Link's: the bound objects' changes and the skin window's window changes.
    std::vector<Core::CSubscription> m_LinkSubscriptions;
    // The loaded plug-in's parameters' edits.
    std::vector<Core::CSubscription> m_EditSubscriptions;
    // The editor window's close by hand while it exists, its moves while they are followed.
    Core::CSubscription m_EditorClosedSubscription;
    Core::CSubscription m_EditorMovedSubscription;
    // While open: the menu (which holds itself), the dialogs and a box.
    std::weak_ptr<GUI::CPopupMenu> m_Menu;
    std::unique_ptr<GUI::Dialogs::CFileOpenDialog> m_FileDialog;
    std::unique_ptr<GUI::Dialogs::CDropDownDialog> m_ShellChoice;
    GUI::COwnedMessageBox m_Box;
};
}
