#pragma once

#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/TCommand.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vela::AppEngine
{
class CGUISkinWindow;
class CSkinModelFactory;
class ISkinModel;
class ISkinModelExposure;
}

namespace Vela::DataModel::Objects
{
class IConstAction;
}

namespace Vela::GUI
{
class CIsolationWidget;
}

namespace Vela::System
{
class CCriticalSection;
}

namespace Vela::Audio::Plugin
{
class CConstMIDICCMessageTimerProxy;
class CEditorTracker;
class CGUIConnections;
class CPresetStatus;
class CSkinFiles;
class CSkinNotice;
class CTimedObjects;
class IMIDIController;
class IPluginGUIConnections;

// The editor's skin build: the skin variables, the pre-parse, the GUI's and the engine's objects
// that the skin refers to, then the skin window's view; and what a build makes that goes with
// the built skin. The editor owns it, declared after its skin window, and tells it which file
// to build (the skin loader's choice).
// Thread: GUI unless a method says otherwise.
class CSkinBuilder
{
public:
    // The editor's hooks for a product's GUI, called with the editor lock held: more variables,
    // after the "PLUGIN_" ones and before the skin attributes; the skin's references once
    // pre-parsed; the skin model once the GUI published its objects (only with a MIDI
    // controller); the built skin.
    struct CEditorCalls
    {
        std::function<void(Containers::INamedAttributes& variables)> variablesDefined;
        std::function<void(AppEngine::ISkinModelExposure& preParsedSkin)> preParsed;
        std::function<void(AppEngine::ISkinModelExposure& preParsedSkin, AppEngine::ISkinModel& skinModel)> modelReady;
        std::function<void()> built;
    };
    // The editor's parts that the build works on; all outlive the builder.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CGUIConnections& connections;
        CSkinFiles& skinFiles;
        AppEngine::CGUISkinWindow& skinWindow;
        GUI::CIsolationWidget& isolationView;
        CSkinNotice& notice;
        CEditorActions& actions;
        CPresetStatus& presetStatus;
        CTimedObjects const& timedObjects;
    };

    CSkinBuilder(CParts const& parts, CEditorCalls calls);
    CSkinBuilder(CSkinBuilder const&) = delete;
    CSkinBuilder& operator=(CSkinBuilder const&) = delete;
    ~CSkinBuilder();

    // Builds the file (null: the current skin file) into the skin window in place of the shown
    // skin and its notice: the variables, the pre-parse (its report shown as the skin window's
    // settings ask), the GUI's and the engine's objects that the skin refers to, then the skin
    // window's view. A file stands in for the current skin: the skin window keeps the current
    // skin's values for saves instead of the file's. True when the view was created; false too
    // when the editor it began in was closed or emptied by a new connection meanwhile.
    // Thread: GUI, without the editor lock.
    bool BuildSkin(char const* file = nullptr);

    // Steps of the build. The caller holds the editor lock.
    // The "PLUGIN_" variables, the hook, then the skin attributes over them.
    void DefineSkinVariables();
    // The engine's objects that the pre-parsed skin refers to, the listed actions (borrowed;
    // null ones skipped) and the objects of each model through multi-thread proxies. The four
    // commands run when the published objects change: plug-in object, plug-in state, MIDI
    // input setting, MIDI output setting.
    static void PublishPluginObjects(AppEngine::ISkinModel& skinModel, IPluginGUIConnections& connections,
                                     AppEngine::ISkinModelExposure* preParsedSkin,
                                     std::vector<AppEngine::ISkinModel*> const& models,
                                     std::vector<CEditorActions::CNamedAction> const& actions,
                                     Core::ICommand* const (&commands)[4]);

    // A skin attribute, which replaces a variable of its name at the next build.
    void SetAttribute(char const* name, char const* value) { m_Attributes.SetValue(name, value); }
    // The skin window's model factory, with the load-plugin action registered first.
    AppEngine::CSkinModelFactory& GetModelFactory();
    // Deletes what went with the built skin. Thread: any (the GUI thread while the skin
    // shows); the caller holds the editor lock, or none while the editor goes.
    void ReleaseSkinObjects() { m_SkinObjects.clear(); }

private:
    // The actions that the skin refers to and the values of the current preset, into the
    // skin model; then the engine's objects.
    void PublishGUIObjects(AppEngine::ISkinModelExposure& preParsedSkin);
    // Each control's set-up action that the skin refers to, into the skin model; the actions
    // go with the built skin.
    void PublishControlSetupActions(AppEngine::ISkinModelExposure& preParsedSkin, IMIDIController& controller,
                                    CConstMIDICCMessageTimerProxy& message);
    // What the skin's objects run when the engine's objects changed: the skin window's two
    // change commands.
    void RelayModelChange();

    CParts const m_Parts;
    CEditorCalls const m_Calls;
    Core::TCommand<CSkinBuilder> m_ModelChangeRelay{&CSkinBuilder::RelayModelChange, this};
    // Registered once with the skin window's model factory, which borrows it; each build gives
    // it that build's references before the pre-parse.
    PluginHost::CLoadAudioPluginActionFactory m_LoadPluginActionFactory{{}};
    // Whether the skin window's model factory, made at its first use, has it.
    bool m_LoadPluginActionRegistered = false;
    Containers::CNamedAttributes m_Attributes;
    // What a build makes that must go with the built skin. The editor lock guards it.
    std::vector<std::unique_ptr<DataModel::Objects::IConstAction>> m_SkinObjects;
};
}
