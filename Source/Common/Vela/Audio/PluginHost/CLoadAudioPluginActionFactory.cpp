/*
 * Turns the attributes of a skin element into a load-plugin action. Each attribute is read as text
 * or as a list into one set of identifiers, which is then moved into a new action together with
 * the borrowed references given at construction. No identifier is looked up here, so a misspelt
 * one shows up only when the action is linked.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

#include "Vela/Core/CCharStringTokenizer.h"

namespace Vela::Audio::PluginHost
{
namespace
{
// Link needs the sample-rate parameter to succeed, so an element that leaves its identifier out
// still gets one to look up. The plug-in property is needed as well but has no default.
char const* const kDefaultSampleRateParamId = "dsp.sample_rate";
char const* const kDefaultMaxBlockSizeParamId = "dsp.max_block_size";

// The attribute's text; the fallback when it is absent or empty.
Core::CCharString ReadText(Containers::IConstNamedAttributes const& attributes, char const* name,
                           char const* fallback = nullptr)
{
    char const* const value = attributes.GetValue(name);
    // An empty attribute counts as absent only when there is a fallback: sample_rate_param_id=""
    // yields "dsp.sample_rate", while display_prefix="" stays empty.
    if ((value == nullptr || *value == '\0') && fallback != nullptr)
        return fallback;
    return value;
}

// The ';'-separated items of the attribute, in order; none when it is absent.
std::vector<Core::CCharString> ReadList(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    // "a;b" gives two items, a then b.
    std::vector<Core::CCharString> items;
    char const* const value = attributes.GetValue(name);
    if (value == nullptr)
        return items;
    Core::CCharString const text(value);
    Core::CCharStringTokenizer tokens(text, ';');
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        items.push_back(tokens.GetToken());
    return items;
}
}

CLoadAudioPluginActionFactory::CLoadAudioPluginActionFactory(CLoadAudioPluginReferences const& references)
    : m_References(references)
{
}

// The log is ignored, as creating an action reports nothing; lookup failures go to the log set on
// the action itself.
Core::IMessageLog* CLoadAudioPluginActionFactory::SetMessageLog(Core::IMessageLog*)
{
    return nullptr;
}

std::unique_ptr<AppEngine::ICustomAction> CLoadAudioPluginActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    CLoadAudioPluginAction::CIdentifiers ids;
    ids.m_PluginPropertyId = ReadText(attributes, "plugin_property_id");
    ids.m_SampleRateParamId = ReadText(attributes, "sample_rate_param_id", kDefaultSampleRateParamId);
    ids.m_MaxBlockSizeParamId = ReadText(attributes, "max_block_size_param_id", kDefaultMaxBlockSizeParamId);
    ids.m_PluginNameStringId = ReadText(attributes, "plugin_name_string_id");
    ids.m_PluginErrorParamId = ReadText(attributes, "plugin_error_param_id");
    ids.m_PluginBypassParamId = ReadText(attributes, "plugin_bypass_param_id");
    ids.m_ShowEditorParamId = ReadText(attributes, "plugin_show_editor_param_id");
    ids.m_EditorHPositionParamId = ReadText(attributes, "plugin_editor_h_position_param_id");
    ids.m_EditorVPositionParamId = ReadText(attributes, "plugin_editor_v_position_param_id");
    ids.m_PluginLoadedParamId = ReadText(attributes, "plugin_loaded_param_id");
    ids.m_TrackUndoParamId = ReadText(attributes, "track_plugin_undo_param_id");
    ids.m_VstPathStringId = ReadText(attributes, "vst_path_string_id");
    ids.m_MessageStringId = ReadText(attributes, "message_string_id");
    ids.m_MappingPropertyId = ReadText(attributes, "param_mapping_property_id");
    ids.m_DisplayPrefix = ReadText(attributes, "display_prefix");
    // The three mapping lists are read independently, and their lengths are not compared here.
    ids.m_MappingParameterIds = ReadList(attributes, "mapping_parameters_ids");
    ids.m_MappingNameStringIds = ReadList(attributes, "mapping_parameters_names_strings_ids");
    ids.m_MappingEnabledParamIds = ReadList(attributes, "mapping_enabled_param_ids");
    // The action is returned unlinked and owned by the caller, who must call Link before executing
    // it.
    return std::make_unique<CLoadAudioPluginAction>(std::move(ids), m_References);
}
}
