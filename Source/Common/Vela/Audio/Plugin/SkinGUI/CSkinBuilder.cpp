/*
 * Builds a skin into the editor's skin window in two steps, a pre-parse that finds what the skin
 * refers to and the creation of the view, and publishes the plug-in's objects into the skin model
 * between them. BuildSkin drives this: under the editor lock it clears what the last build left
 * and defines the variables, then it runs both steps without the lock and checks after each
 * whether the editor it began in is still there. The set-up actions that a build makes are kept in
 * m_SkinObjects, because the model is given plain pointers to them.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinBuilder.h"

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinModelUtilities.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CMIDIAutomSetupCommand.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/Audio/Plugin/SkinGUI/CTimedObjects.h"
#include "Vela/Audio/Plugin/SkinGUI/CurrentPresetValues.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
// The factory skin stands in for a skin that failed, one past the build's time limit too: its
// own build has no limit.
class CUnboundedBuild
{
public:
    // Reads the limit before changing it, so that the destructor can put it back on every way out
    // of the build. With unbounded false the parser keeps its limit.
    CUnboundedBuild(AppEngine::CGUISkinWindow& window, bool unbounded)
        : m_Parser(window.GetParser())
        , m_Limit(m_Parser.GetBuildTimeLimit())
    {
        if (unbounded)
            m_Parser.SetBuildTimeLimit(0);
    }
    ~CUnboundedBuild() { m_Parser.SetBuildTimeLimit(m_Limit); }
    CUnboundedBuild(CUnboundedBuild const&) = delete;
    CUnboundedBuild& operator=(CUnboundedBuild const&) = delete;

private:
    // Must stay declared before m_Limit, whose initializer reads the limit through it.
    AppEngine::CSkinParser& m_Parser;
    int const m_Limit;
};
}

CSkinBuilder::CSkinBuilder(CParts const& parts, CEditorCalls calls)
    : m_Parts(parts)
    , m_Calls(std::move(calls))
{
}

// Defined here because destroying m_SkinObjects needs the complete action type, which the header
// only forward-declares.
CSkinBuilder::~CSkinBuilder() = default;

AppEngine::CSkinModelFactory& CSkinBuilder::GetModelFactory()
{
    AppEngine::CSkinModelFactory& factory = m_Parts.skinWindow.GetModelFactory();
    if (!m_LoadPluginActionRegistered)
    {
        // The flag keeps the same member from being registered again, since this method runs at
        // every build through DefineSkinVariables.
        factory.RegisterCustomAction(PluginHost::CLoadAudioPluginActionFactory::kTypeName, &m_LoadPluginActionFactory,
                                     false);
        m_LoadPluginActionRegistered = true;
    }
    return factory;
}

void CSkinBuilder::DefineSkinVariables()
{
    // The order of the writes is the precedence: an attribute named like a "PLUGIN_" variable wins
    // because it is set last. Going through GetModelFactory also ensures that the load-plugin
    // action is registered before the pre-parse.
    Containers::INamedAttributes& variables = GetModelFactory().GetVariables();
    DefinePluginSkinVariables(m_Parts.connections, variables);
    m_Calls.variablesDefined(variables);
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const names(m_Attributes.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const values(m_Attributes.CreateValuesIterator());
    // Two iterators over the same container advance in step, so each value is paired with the name
    // at its own position.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        variables.SetValue(names->GetValue(), values->GetValue());
}

void CSkinBuilder::PublishPluginObjects(AppEngine::ISkinModel& skinModel, IPluginGUIConnections& connections,
                                        AppEngine::ISkinModelExposure* preParsedSkin,
                                        std::vector<AppEngine::ISkinModel*> const& models,
                                        std::vector<CEditorActions::CNamedAction> const& actions,
                                        Core::ICommand* const (&commands)[4])
{
    // The array reference fixes the length at four, so a caller with fewer commands does not
    // compile. Only the position tells the commands apart.
    CreatePluginModelObjects(connections, skinModel, preParsedSkin, commands[0], commands[1], commands[2], commands[3]);
    for (auto const& [name, action] : actions)
        if (action != nullptr)
            skinModel.AddAction(name, action, false);
    for (AppEngine::ISkinModel* const model : models)
        if (model != nullptr)
            AppEngine::CreateModelMTProxies(skinModel, *model, preParsedSkin);
}

bool CSkinBuilder::BuildSkin(char const* file)
{
    AppEngine::CGUISkinWindow& window = m_Parts.skinWindow;
    CEditorTracker const& editor = m_Parts.editor;
    Core::CCharString path;
    bool factorySkin = false;
    int connection = 0;
    {
        // One hold of the lock covers the whole reset, so nobody who takes the lock sees the
        // emptied window with the old file still recorded as built.
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = editor.GetConnection();
        // Checked before anything is torn down: for an editor that is gone, the call changes
        // nothing.
        if (editor.IsGone(connection))
            return false;
        m_Parts.notice.Destroy();
        window.Destroy();
        window.SetStandIn(file != nullptr);
        // Stays empty until the view exists, so a build that fails or is cut short leaves no file
        // recorded as shown.
        m_Parts.skinFiles.SetBuilt({});
        // Cleared only after the window was destroyed, since the old skin's model was given plain
        // pointers to these actions.
        m_SkinObjects.clear();
        DefineSkinVariables();
        // A copy taken under the lock, because both steps below use the path after the lock is
        // released.
        path = file != nullptr ? Core::CCharString(file) : m_Parts.skinFiles.GetCurrent();
        factorySkin = path == CSkinFiles::ReadFrom(m_Parts.connections.GetDefaultSettings(),
                                                   &IAudioPluginDefaultSettings::GetDefaultSkinFile);
        IAudioPluginModel* const model = m_Parts.connections.GetPluginModel();
        m_LoadPluginActionFactory.SetReferences({&window, &window.GetSkinData(), &m_ModelChangeRelay,
                                                 model != nullptr ? model->GetGlobalModel() : nullptr});
    }
    // Lives until the function returns and so covers the pre-parse and the view alike; each return
    // restores the limit.
    CUnboundedBuild const unbounded(window, factorySkin);
    // The pre-parse shows its report in a box as the skin window's settings ask.
    AppEngine::CSkinModelExposure* preParsedSkin = nullptr;
    {
        // The returned lock holds the editor lock again after the unlocked call, so the hook and
        // the publishing below run under it.
        CEditorTracker::CLock const lock =
            editor.RunUnlocked(connection, [&] { preParsedSkin = window.PreParseSkin(path); });
        if (preParsedSkin == nullptr || lock.IsEditorGone())
            return false;
        m_Calls.preParsed(*preParsedSkin);
        PublishGUIObjects(*preParsedSkin);
    }
    // Creating the view parses and builds the skin, and may show the report in a box too.
    bool created = false;
    // This lock lasts to the end of the function: recording the built file and the built hook
    // happen under it.
    CEditorTracker::CLock const lock =
        editor.RunUnlocked(connection, [&] { created = window.Create(m_Parts.isolationView, path, true); });
    // Comes before the look at created: a view made for an editor that has gone is taken down
    // again and reported as false.
    if (lock.IsEditorGone())
    {
        // What was published for a view that never came must not outlive the connection.
        window.Destroy();
        window.GetSkinData().Release();
        return false;
    }
    if (created)
    {
        m_Parts.skinFiles.SetBuilt(path);
        m_Calls.built();
    }
    return created;
}

// Collects the connection's models, the actions that the skin refers to and the four commands, and
// hands them to PublishPluginObjects. It has to run before the view is created, because the view
// is built from the model filled here.
void CSkinBuilder::PublishGUIObjects(AppEngine::ISkinModelExposure& preParsedSkin)
{
    AppEngine::ISkinModel& skinModel = m_Parts.skinWindow.GetSkinData().GetModel();
    CGUIConnections& connections = m_Parts.connections;
    std::vector<AppEngine::ISkinModel*> models;
    if (IAudioPluginModel* const model = connections.GetPluginModel())
        for (AppEngine::ISkinModel* const each : {model->GetModel(), model->GetSharedModel(), model->GetGlobalModel()})
            if (each != nullptr)
                models.push_back(each);

    std::vector<CEditorActions::CNamedAction> const actions =
        m_Parts.actions.GetReferencedBy(preParsedSkin, connections.GetPresetsManager() != nullptr);

    IMIDIController* const controller = connections.GetMIDIController();
    CConstMIDICCMessageTimerProxy* const message = m_Parts.timedObjects.GetMIDIMessageProxy();
    // Without a controller or a message proxy, the set-up actions, the preset values and the
    // modelReady hook are all left out; the plug-in objects below are published regardless.
    if (controller != nullptr && message != nullptr)
    {
        PublishControlSetupActions(preParsedSkin, *controller, *message);
        PublishCurrentPresetValues(m_Parts.presetStatus, skinModel, preParsedSkin);
        m_Calls.modelReady(preParsedSkin, skinModel);
    }

    // PublishPluginObjects passes these on by index, so their order must stay: object change,
    // state change, input setting, output setting.
    Core::ICommand* const commands[4] = {
        &m_Parts.skinWindow.GetModelChangedCommand(), &m_Parts.skinWindow.GetTrackedChangeCommand(),
        &m_Parts.actions.GetClearDefaultMIDIInputCommand(), &m_Parts.actions.GetClearDefaultMIDIOutputCommand()};
    PublishPluginObjects(skinModel, connections, &preParsedSkin, models, actions, commands);
}

void CSkinBuilder::PublishControlSetupActions(AppEngine::ISkinModelExposure& preParsedSkin, IMIDIController& controller,
                                              CConstMIDICCMessageTimerProxy& message)
{
    CGUIConnections& connections = m_Parts.connections;
    AppEngine::CGUISkinWindow& window = m_Parts.skinWindow;
    AppEngine::ISkinModel& skinModel = window.GetSkinData().GetModel();

    // Serves both directions. The type of params is deduced, so the input and output lists need
    // not share one.
    auto const publish = [&](char const* prefix, Containers::IVector<IMIDICCSetting>& settings, auto* params,
                             Core::TIValue<bool>* useDefault, bool output)
    {
        // A setting without a parameter has no description to show: the lists are read only as
        // far as both go.
        int const count = params != nullptr ? std::min(settings.GetCount(), params->GetCount()) : 0;
        // With 8 settings and 5 parameters, i runs from 0 to 4; without a parameter list nothing
        // is published.
        for (int i = 0; i < count; ++i)
        {
            // The index counts from 0: the fourth input gives "Show_dsp.input3_ControlSetup", the
            // name a skin must use to get the action.
            std::string const identifier = "Show_" + std::string(prefix) + std::to_string(i) + "_ControlSetup";
            if (!preParsedSkin.IsReferenced(identifier.c_str()))
                continue;
            auto* const command = new CAudioPluginSkinGUI::CMIDIAutomSetupCommand(
                window, m_Parts.editorLock, settings.GetAt(i), message, params->GetAt(i).GetInfo(), window.GetSkinData(),
                useDefault, output, m_ModelChangeRelay);
            auto action = std::make_unique<DataModel::Objects::CAction>(command, true);
            // The model gets the plain pointer and m_SkinObjects the ownership. Moving the
            // unique_ptr leaves the action at its address, so the pointer stays valid until the
            // objects are released.
            skinModel.AddAction(identifier.c_str(), action.get(), false);
            m_SkinObjects.push_back(std::move(action));
        }
    };
    publish("dsp.input", controller.GetInputSettings(), connections.GetInputParams(), connections.GetMIDIInputDefault(),
            false);
    publish("dsp.output", controller.GetOutputSettings(), connections.GetOutputParams(),
            connections.GetMIDIOutputDefault(), true);
}

void CSkinBuilder::RelayModelChange()
{
    // The load-plugin action and the control set-up commands are given one relay command each,
    // which therefore has to run both window commands.
    m_Parts.skinWindow.GetModelChangedCommand().Execute();
    m_Parts.skinWindow.GetTrackedChangeCommand().Execute();
}
}
