/*
 * Connects the parameters of a hosted plug-in with the host's own controls, as a table kept in a
 * property says: entry i names a plug-in property and a parameter for control i, and the name
 * strings and enabled flags use the same index. Edits from the menu or from learning change a copy
 * of the table in AssignParameter, which is then stored in the property. ApplyMapping drops the
 * old listeners and builds new ones from the stored table. Nothing can be mapped before Bind, and
 * ReleasePlugin or Unbind disconnects the listeners of the current plug-in.
 */
#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/Runtime/Guids.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Vela::Audio::PluginHost
{
namespace
{
using Self = CHostedParamsMapping;

char const* const kLearnFailed = "Mapping failed: no control available.";
char const* const kMapAllShort = "Not enough controls for all parameters.";

char const* TextOrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}

template <class Object>
std::string NameOf(Object const& object)
{
    return TextOrEmpty(object.GetObjectInfo().GetName());
}

// One change of the object, as an edit of its own.
void WriteCaptured(CHostedParamsMapping::CParam& param, double value)
{
    param.BeginCapture();
    param.SetValue(value);
    param.EndCapture();
}

void WriteCaptured(CHostedParamsMapping::CString& string, char const* text)
{
    string.BeginCapture();
    string.SetValue(text);
    string.EndCapture();
}

// An entry that some plug-in uses.
bool IsInUse(CParamsMappingTable const* table, int index)
{
    if (table == nullptr || index >= table->GetCount())
        return false;
    CParamsMappingTable::PluginParamIndex const& entry = table->GetAt(index);
    return entry.pluginPropIndex >= 0 && entry.paramIndex >= 0;
}

// A copy to change and store back; empty without a table.
CParamsMappingTable CopyOf(CParamsMappingTable const* table)
{
    return table != nullptr ? CParamsMappingTable(*table) : CParamsMappingTable();
}

int AddEntry(GUI::IMenu& menu, std::string const& title, Core::ICommand* command)
{
    auto* const action = new DataModel::Objects::CAction(command, true);
    action->GetWritableInfo().SetName(title.c_str());
    return menu.AddAction(action, true);
}
}

CHostedParamsMapping::CHostedParamsMapping(CLoadAudioPluginReferences const& references)
    : m_References(references)
{
}

CHostedParamsMapping::~CHostedParamsMapping() = default;

void CHostedParamsMapping::Bind(CBindings bindings)
{
    m_Bindings = std::move(bindings);
}

void CHostedParamsMapping::Unbind()
{
    // Listeners go at once, and the table is not read any more.
    m_Bindings.m_ThreadInvoker = nullptr;
    // Cleared before ReleasePlugin, so that ResetMappedControls returns once the listeners are
    // gone and writes no default names or flags.
    m_Bindings.m_MappingProperty = nullptr;
    ReleasePlugin();
    m_Bindings.m_PluginProperty = nullptr;
    m_Bindings.m_PluginPropertyIndex = -1;
    m_Bindings.m_MessageString = nullptr;
    m_Bindings.m_Controls.clear();
    m_Bindings.m_NameStrings.clear();
    m_Bindings.m_EnabledParams.clear();
}

void CHostedParamsMapping::ReleasePlugin()
{
    m_LearnMode = false;
    ClearLearners();
    ResetMappedControls();
    // What the listeners of that plug-in queued and still waits does nothing.
    m_Liveness = std::make_unique<System::CLivenessToken>();
}

void CHostedParamsMapping::ResetMappedControls()
{
    // No parameter is connected from here on, so the learners all listen again; ApplyMapping then
    // switches off those of the parameters it connects.
    for (std::unique_ptr<CParamLearner> const& learner : m_Learners)
        learner->SetActive(true);
    for (std::unique_ptr<CMappedParameter>& mapped : m_MappedParameters)
    {
        mapped->Disconnect();
        CParameterListener::Destroy(std::move(mapped), m_Bindings.m_ThreadInvoker);
    }
    m_MappedParameters.clear();

    if (m_Bindings.m_MappingProperty == nullptr)
        return;
    CParamsMappingTable const* const table = GetTable();
    int const controls = static_cast<int>(m_Bindings.m_Controls.size());
    // With 4 controls and a table of 2 entries, the first in use and the second unmapped, controls
    // 1 to 3 get their default name and a flag of 0, while control 0 keeps what it shows.
    for (int index = 0; index < controls; ++index)
    {
        // Another action's plug-in may show its parameter there.
        if (IsInUse(table, index))
            continue;
        if (CString* const name = At(m_Bindings.m_NameStrings, index))
            WriteCaptured(*name, TextOrEmpty(name->GetInfo().GetDefault()));
        if (CParam* const enabled = At(m_Bindings.m_EnabledParams, index))
            WriteCaptured(*enabled, 0.0);
    }
}

void CHostedParamsMapping::ApplyMapping()
{
    // The reset comes before the test, so a missing plug-in or table still leaves no old
    // connection behind.
    ResetMappedControls();
    CParamsMappingTable const* const table = GetTable();
    if (!CanMap() || table == nullptr)
        return;
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = GetLoadedPlugin()->GetAudioProcessor().GetParams();
    int const count = std::min(static_cast<int>(m_Bindings.m_Controls.size()), table->GetCount());
    for (int index = 0; index < count; ++index)
    {
        CParamsMappingTable::PluginParamIndex const& entry = table->GetAt(index);
        CParam* const control = m_Bindings.m_Controls[static_cast<std::size_t>(index)];
        // Other plug-in properties share the table, and an entry may name a parameter that this
        // plug-in lacks. With own index 1 and the entries (0,2), (1,5), (1,-1), only control 1 is
        // connected, to parameter 5, provided the plug-in has at least 6.
        if (entry.pluginPropIndex != m_Bindings.m_PluginPropertyIndex || entry.paramIndex < 0 ||
            entry.paramIndex >= params.GetCount() || control == nullptr)
            continue;
        CHostedParam& hosted = params.GetAt(entry.paramIndex);
        m_MappedParameters.push_back(
            std::make_unique<CMappedParameter>(hosted, *control, m_Bindings.m_ThreadInvoker, m_Liveness->Watch()));
        // The learner of a mapped parameter rests, since learning a parameter again would take its
        // assignment away. Without learners the list is empty and this is skipped.
        if (entry.paramIndex < static_cast<int>(m_Learners.size()))
            m_Learners[static_cast<std::size_t>(entry.paramIndex)]->SetActive(false);
        if (CString* const name = At(m_Bindings.m_NameStrings, index))
            WriteCaptured(*name, NameOf(hosted).c_str());
        if (CParam* const enabled = At(m_Bindings.m_EnabledParams, index))
            WriteCaptured(*enabled, 1.0);
    }
}

void CHostedParamsMapping::StartLearning()
{
    if (!m_Learners.empty() || !CanMap())
        return;
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = GetLoadedPlugin()->GetAudioProcessor().GetParams();
    std::vector<int> const entries = GetAssignedEntries(params.GetCount());
    // The learners stand in parameter order, because ApplyMapping finds them by parameter index.
    // Those of parameters that already have an entry start inactive.
    for (int index = 0; index < params.GetCount(); ++index)
        m_Learners.push_back(std::make_unique<CParamLearner>(params.GetAt(index), m_Bindings.m_ThreadInvoker,
                                                             m_Liveness->Watch(), *this, index,
                                                             entries[static_cast<std::size_t>(index)] < 0));
}

void CHostedParamsMapping::ClearLearners()
{
    for (std::unique_ptr<CParamLearner>& learner : m_Learners)
    {
        learner->Disconnect();
        CParameterListener::Destroy(std::move(learner), m_Bindings.m_ThreadInvoker);
    }
    m_Learners.clear();
}

void CHostedParamsMapping::ToggleLearnMode()
{
    m_LearnMode = !m_LearnMode;
    if (m_LearnMode)
        StartLearning();
    else
        ClearLearners();
}

// Edits the caller's table, not the stored one, and works as a toggle: -1 frees the entries of
// this plug-in property, an assigned parameter loses its entry, and another one gets the first
// free slot. With own index 0 and the entries (0,3), unmapped, (1,2), parameter 4 goes to slot 1,
// while parameter 3 frees slot 0. False means that no control was left, and the table is
// unchanged.
bool CHostedParamsMapping::AssignParameter(CParamsMappingTable& table, int index)
{
    int const own = m_Bindings.m_PluginPropertyIndex;
    if (index == -1)
    {
        for (int entry = 0; entry < table.GetCount(); ++entry)
            if (table.GetAt(entry).pluginPropIndex == own)
                table.GetAt(entry).Reset();
        return true;
    }

    bool found = false;
    int slot = -1;
    // The scan goes on after a free slot is found, because the parameter's own entry may come
    // later.
    for (int entry = 0; entry < table.GetCount(); ++entry)
    {
        CParamsMappingTable::PluginParamIndex& pair = table.GetAt(entry);
        if (pair.pluginPropIndex == own && pair.paramIndex == index)
        {
            pair.Reset();
            found = true;
        }
        else if (slot == -1 && pair.IsUnmapped())
            slot = entry;
    }
    // Assigning an assigned parameter takes its assignment away.
    if (found)
        return true;
    if (slot == -1)
    {
        // The table grows only while a control exists for the new entry: 3 full entries and 4
        // controls give slot 3 and a count of 4, whereas with 3 controls the call fails.
        slot = table.GetCount();
        if (slot >= static_cast<int>(m_Bindings.m_Controls.size()))
            return false;
        table.SetCount(slot + 1);
    }
    table.GetAt(slot).pluginPropIndex = own;
    table.GetAt(slot).paramIndex = index;

    CParam* const control = At(m_Bindings.m_Controls, slot);
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    if (control == nullptr || plugin == nullptr || index < 0 || index >= GetHostedParamCount())
        return true;
    CHostedParam const& hosted = plugin->GetAudioProcessor().GetParams().GetAt(index);
    // The caller stores the table after this, so the control already stands at the parameter's
    // position when the mapping is applied.
    WriteCaptured(*control, MapValue(hosted, *control));
    WriteMessage((NameOf(hosted) + " mapped to " + NameOf(*control)).c_str());
    return true;
}

bool CHostedParamsMapping::LearnParameter(int index)
{
    CProperty* const property = m_Bindings.m_MappingProperty;
    if (property == nullptr)
        return false;
    CParamsMappingTable const* const table = GetTable();
    property->BeginCapture();
    CParamsMappingTable copy = CopyOf(table);
    bool const ok = AssignParameter(copy, index);
    // The property keeps its own copy; its change applies the mapping.
    if (ok)
        property->SetValue(copy);
    property->EndCapture();
    return ok;
}

bool CHostedParamsMapping::LearnFromHostedEdit(int index)
{
    Core::ICapture* const skin = m_References.m_SkinCapture;
    // The skin's capture encloses the property's own, so the new table or the failure text falls
    // within it.
    if (skin != nullptr)
        skin->BeginCapture();
    bool const ok = LearnParameter(index);
    if (!ok)
        WriteMessage(kLearnFailed);
    if (skin != nullptr)
        skin->EndCapture();
    return ok;
}

void CHostedParamsMapping::AssignParameterFromMenu(int index)
{
    // LearnParameter also returns false without a property, which is no shortage of controls, so
    // that case leaves before the box.
    if (m_Bindings.m_MappingProperty == nullptr || LearnParameter(index))
        return;
    m_Box.BeginError(GetOwningWindow(), "Could not map parameter: all controls are already assigned.",
                     "Parameter Mapping Failed");
}

void CHostedParamsMapping::MapAllParams()
{
    CProperty* const property = m_Bindings.m_MappingProperty;
    if (property == nullptr)
        return;
    CParamsMappingTable const* const table = GetTable();
    property->BeginCapture();
    CParamsMappingTable copy = CopyOf(table);
    // The own entries are freed first, since AssignParameter would otherwise take an already
    // assigned parameter off. Entries of other plug-in properties stay.
    AssignParameter(copy, -1);
    bool shortage = false;
    if (m_Bindings.m_PluginProperty != nullptr && m_Bindings.m_PluginPropertyIndex != -1 &&
        GetLoadedPlugin() != nullptr)
    {
        int const count = GetHostedParamCount();
        int index = 0;
        // Stops at the first parameter without a control, so index is then the number mapped: 10
        // parameters and 8 controls, 2 of them taken by another plug-in, give 6.
        while (index < count && AssignParameter(copy, index))
            ++index;
        // Written after the loop, so that it replaces the last text of AssignParameter; the box
        // serves when there is no message string.
        if (index < count && m_Bindings.m_MessageString != nullptr)
            WriteMessage(kMapAllShort);
        else if (index < count)
            shortage = true;
    }
    // The parameters assigned before a shortage stay assigned.
    property->SetValue(copy);
    property->EndCapture();
    // The box only reports: the table is stored before it opens, so that no edit stays open
    // while the host goes on.
    if (shortage)
        m_Box.BeginWarning(GetOwningWindow(), "All parameters could not be mapped: not enough controls available.",
                           "Not Enough Controls for All Parameters");
}

Platform::ObjC::Object* CHostedParamsMapping::GetOwningWindow() const
{
    return m_References.m_SkinWindow != nullptr ? m_References.m_SkinWindow->GetOwningWindow() : nullptr;
}

// The commands keep a plain pointer to this object, which must therefore outlive the menu. Titles
// and check marks show the state at the time of the call. Choosing a checked parameter takes its
// assignment away.
std::unique_ptr<GUI::IMenu> CHostedParamsMapping::CreateParamsMapMenu()
{
    if (!CanMap())
        return nullptr;
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = GetLoadedPlugin()->GetAudioProcessor().GetParams();
    int const count = params.GetCount();
    std::vector<int> const slots = GetAssignedEntries(count);

    using CIndexCommand = Core::TArgCommandWrapper<Core::TArgCommand<Self, int>>;
    auto menu = std::make_unique<GUI::CMenu>("Params Map");
    AddEntry(*menu, "Map All Params", new Core::TCommand<Self>(&Self::MapAllParams, this));
    int const learnItem = AddEntry(*menu, m_LearnMode ? "Learn Mode (On)" : "Learn Mode (Off)",
                                   new Core::TCommand<Self>(&Self::ToggleLearnMode, this));
    menu->SetItemChecked(learnItem, m_LearnMode);
    AddEntry(*menu, "Reset All Assignments",
             new CIndexCommand(Core::TArgCommand<Self, int>(&Self::AssignParameterFromMenu, this), -1, false));
    menu->AddSeparator();
    for (int index = 0; index < count; ++index)
    {
        int const slot = slots[static_cast<std::size_t>(index)];
        std::string title = NameOf(params.GetAt(index));
        if (CParam* const control = slot >= 0 ? At(m_Bindings.m_Controls, slot) : nullptr)
            title += " (" + NameOf(*control) + ")";
        else if (slot >= 0)
            title += " (Assign # " + std::to_string(slot) + ")";
        int const item = AddEntry(
            *menu, title,
            new CIndexCommand(Core::TArgCommand<Self, int>(&Self::AssignParameterFromMenu, this), index, false));
        menu->SetItemChecked(item, slot >= 0);
    }
    return menu;
}

// Goes through the position, so the two ranges may differ. With linear mappers over positions 0 to
// 1, a hosted 2.5 in 0 to 10 gives 0.25, and a control from -24 to 24 then gets -12.
double CHostedParamsMapping::MapValue(CHostedParam const& hosted, CParam const& control)
{
    double const position = hosted.GetInfo().GetPositionMapper()->ValueToPosition(hosted.GetValue());
    return control.GetInfo().GetPositionMapper()->PositionToValue(position);
}

// Null as soon as the property, a value of this kind or its holder is absent. No reference is
// added, so the pointer serves only while something else, such as the property's value, keeps the
// holder.
Plugin::IAudioPlugin* CHostedParamsMapping::GetLoadedPlugin() const
{
    if (m_Bindings.m_PluginProperty == nullptr)
        return nullptr;
    auto const* const value = static_cast<IAudioPluginPropertyValue const*>(
        m_Bindings.m_PluginProperty->GetValue().GetConstProperty(Runtime::InterfaceGuid::IAudioPluginPropertyValue));
    IAudioPluginPropertyValue::CPluginHolder* const holder = value != nullptr ? value->GetPlugin() : nullptr;
    return holder != nullptr ? holder->GetValue() : nullptr;
}

int CHostedParamsMapping::GetHostedParamCount() const
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    return plugin != nullptr ? plugin->GetAudioProcessor().GetParams().GetCount() : 0;
}

CParamsMappingTable const* CHostedParamsMapping::GetTable() const
{
    if (m_Bindings.m_MappingProperty == nullptr)
        return nullptr;
    return static_cast<CParamsMappingTable const*>(
        m_Bindings.m_MappingProperty->GetValue().GetConstProperty(Runtime::ClassGuid::CParamsMappingTable));
}

// Turns the table round, to give the entry of each parameter. With own index 0, a count of 3 and
// the entries (0,2), (1,0), (0,0), the result is 2, -1, 0; if a parameter stands twice, the later
// entry wins.
std::vector<int> CHostedParamsMapping::GetAssignedEntries(int count) const
{
    std::vector<int> entries(static_cast<std::size_t>(count), -1);
    if (CParamsMappingTable const* const table = GetTable())
        for (int entry = 0; entry < table->GetCount(); ++entry)
        {
            CParamsMappingTable::PluginParamIndex const& pair = table->GetAt(entry);
            if (pair.pluginPropIndex == m_Bindings.m_PluginPropertyIndex && pair.paramIndex >= 0 &&
                pair.paramIndex < count)
                entries[static_cast<std::size_t>(pair.paramIndex)] = entry;
        }
    return entries;
}

// Callers use GetLoadedPlugin without a null check once this returns true.
bool CHostedParamsMapping::CanMap() const
{
    return m_Bindings.m_PluginProperty != nullptr && m_Bindings.m_MappingProperty != nullptr &&
           m_Bindings.m_PluginPropertyIndex != -1 && GetLoadedPlugin() != nullptr;
}

// Null outside the list, as the name and flag lists may be shorter than the list of controls.
template <class Item>
Item* CHostedParamsMapping::At(std::vector<Item*> const& items, int index)
{
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
}

void CHostedParamsMapping::WriteMessage(char const* text)
{
    if (m_Bindings.m_MessageString != nullptr)
        WriteCaptured(*m_Bindings.m_MessageString, text);
}
}
