#pragma once

#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "Platform/VST2/AudioEffect.h"
#include "VSTTestHost/CHostedPlugin.h"

namespace VelaExt::VSTPlugin::Testing
{
// The effect behind a plug-in made in this process (CHostedPlugin::Create with the entry
// that this test executable links): the record's object is the effect itself.
inline CVSTPlug& EffectOf(VSTTestHost::CHostedPlugin& plugin)
{
    return static_cast<CVSTPlug&>(*static_cast<Platform::VST2::AudioEffect*>(plugin.GetEffect()->object));
}

// The adapters as the engine holds them: the input parameters ("Bypass" first) and the
// extra parameters.
inline CVSTParamAdapter& InputAdapter(VSTTestHost::CHostedPlugin& plugin, int index)
{
    return dynamic_cast<CVSTParamAdapter&>(
        EffectOf(plugin).GetEngine().GetConnections().GetInputParams()->GetAt(index));
}

inline CVSTParamAdapter& ExtraAdapter(VSTTestHost::CHostedPlugin& plugin, int index)
{
    return dynamic_cast<CVSTParamAdapter&>(
        EffectOf(plugin).GetEngine().GetConnections().GetPrivateOutputParams()->GetAt(index));
}
}
