#pragma once

#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Vela/Audio/PluginHost/CParameterListener.h"
#include "Vela/Audio/PluginHost/CParamsMappingTable.h"
#include "Vela/GUI/COwnedMessageBox.h"
#include "Vela/GUI/IMenu.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/IThreadInvoker.h"

#include <memory>
#include <vector>

namespace Vela::Audio::PluginHost
{
// The mapping of a load-plugin action's hosted parameters onto the skin's controls: the
// controls follow the hosted parameters that the mapping table (the value of the mapping
// property, shared by every action of the skin) assigns to them, show their names and flag
// themselves in use. Assignments come from the "Params Map" sub-menu or from learning: in
// learn mode the first unmapped hosted parameter that the user moves is mapped onto the next
// free control. Every change of the table goes through a copy stored back into the property,
// so it is one change of the skin's state.
// The action owns it and binds it to what its link found; it owns its listeners.
// Thread: GUI. The listeners' events come on any thread and reach it through the GUI thread's
// queue; none runs once it is unbound.
class CHostedParamsMapping
{
public:
    using CParam = CLoadAudioPluginAction::CParam;
    using CString = CLoadAudioPluginAction::CString;
    using CProperty = CLoadAudioPluginAction::CProperty;
    using CHostedParam = CParameterListener::CHostedParam;
    using CMappedParameter = CLoadAudioPluginAction::CMappedParameter;
    using CParamLearner = CLoadAudioPluginAction::CParamLearner;

    // What the action's link found; every pointer is borrowed and may be null. Control i goes
    // with name string i and enabled parameter i; the lists may differ in length.
    struct CBindings
    {
        CProperty* m_PluginProperty = nullptr;
        // The action's plug-in in the table; -1: no mapping, no learning.
        int m_PluginPropertyIndex = -1;
        CProperty* m_MappingProperty = nullptr;
        CString* m_MessageString = nullptr;
        std::vector<CParam*> m_Controls;
        std::vector<CString*> m_NameStrings;
        std::vector<CParam*> m_EnabledParams;
        // The GUI thread's; null: listeners are deleted at once and their events do nothing.
        System::IThreadInvoker* m_ThreadInvoker = nullptr;
    };

    explicit CHostedParamsMapping(CLoadAudioPluginReferences const& references);
    // Deletes the listeners left; calls of theirs still queued do nothing.
    ~CHostedParamsMapping();
    CHostedParamsMapping(CHostedParamsMapping const&) = delete;
    CHostedParamsMapping& operator=(CHostedParamsMapping const&) = delete;

    // Takes what a link found; nothing is mapped until ApplyMapping.
    void Bind(CBindings bindings);
    // Stops learning, deletes every listener at once and forgets the bindings (the control
    // lists keep their memory). No call queued before runs afterwards; deletions queued before
    // still free their listeners.
    void Unbind();
    // The hosted plug-in goes: learn mode off, learners and mapped parameters dropped.
    void ReleasePlugin();

    // Re-arms every learner and drops the mapped parameters (deleted through the queue, after
    // their queued calls); controls whose table entry no plug-in uses get their name string's
    // default text and enabled 0.
    void ResetMappedControls();
    // Maps this plug-in's table entries that name one of its parameters onto their bound
    // controls, names the controls and sets their enabled parameters to 1; disarms the
    // learners of mapped parameters.
    void ApplyMapping();
    // Arms one learner per hosted parameter that the table does not map; nothing while
    // learners exist or nothing can be mapped.
    void StartLearning();
    void ClearLearners();
    // Switches learn mode, starting or stopping learning.
    void ToggleLearnMode();
    bool IsLearnMode() const { return m_LearnMode; }

    // On a table the caller owns: -1 removes every assignment of this plug-in; an assigned
    // parameter loses its assignment; otherwise the parameter takes the first free entry, or
    // a new one while the table is shorter than the control list. False only when no control
    // is free. A new assignment moves its control to the hosted parameter's position and
    // reports "<param> mapped to <control>" in the message string.
    bool AssignParameter(CParamsMappingTable& table, int index);
    // AssignParameter on a copy of the property's table, stored back as one change inside a
    // capture on the property. False without a mapping property or a free control.
    bool LearnParameter(int index);
    // What a learner does when its hosted parameter moves: one learn inside a capture of the
    // skin, and "Mapping failed: no control available." in the message string on failure.
    bool LearnFromHostedEdit(int index);
    // A "Params Map" entry: LearnParameter, with the critical box "Parameter Mapping Failed"
    // when no control is free; -1 is "Reset All Assignments".
    void AssignParameterFromMenu(int index);
    // "Map All Params": this plug-in's assignments are replaced by its parameters in index
    // order up to the first that finds no control, reported in the message string or, without
    // one, in the warning box "Not Enough Controls for All Parameters" once the table is stored.
    void MapAllParams();
    // The "Params Map" sub-menu: "Map All Params", the learn mode, "Reset All Assignments", a
    // separator and one entry per hosted parameter, ticked and followed by " (<control>)" or
    // " (Assign # <entry>)" while assigned. Null when nothing can be mapped (no plug-in, no
    // mapping property, no plug-in property number). Its entries call this mapping, which
    // must outlive the menu.
    std::unique_ptr<GUI::IMenu> CreateParamsMapMenu();

    // The mapped parameters and learners, in the order made.
    std::vector<std::unique_ptr<CMappedParameter>> const& GetMappedParameters() const { return m_MappedParameters; }
    std::vector<std::unique_ptr<CParamLearner>> const& GetLearners() const { return m_Learners; }

    // The value for the control at the hosted parameter's relative position: the hosted
    // parameter's mapper to a position, the control's mapper back to a value.
    static double MapValue(CHostedParam const& hosted, CParam const& control);

private:
    Plugin::IAudioPlugin* GetLoadedPlugin() const;
    int GetHostedParamCount() const;
    CParamsMappingTable const* GetTable() const;
    // Each of this plug-in's first count parameters' entry in the table, -1 where it has none;
    // the last entry wins.
    std::vector<int> GetAssignedEntries(int count) const;
    bool CanMap() const;
    template <class Item>
    static Item* At(std::vector<Item*> const& items, int index);
    void WriteMessage(char const* text);
    // The skin window's, over which the boxes open; null without one.
    Platform::ObjC::Object* GetOwningWindow() const;

    CLoadAudioPluginReferences m_References;
    CBindings m_Bindings;
    bool m_LearnMode = false;
    std::vector<std::unique_ptr<CMappedParameter>> m_MappedParameters;
    std::vector<std::unique_ptr<CParamLearner>> m_Learners;
    // Watched by every listener's queued calls; replaced when unbound or the plug-in goes.
    std::unique_ptr<System::CLivenessToken> m_Liveness = std::make_unique<System::CLivenessToken>();
    // The boxes of the two entries return at once; one still open closes with the mapping.
    GUI::COwnedMessageBox m_Box;
};
}
