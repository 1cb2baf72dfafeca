#pragma once

#include "Vela/AppEngine/CCustomActionWrapper.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Vela::Audio::PluginHost::Testing
{
// The load-plug-in action that a skin model files under the identifier; null without one.
inline CLoadAudioPluginAction* FindLoadAction(AppEngine::ISkinDynamicObjectsDictionary& objects, char const* identifier)
{
    auto* const wrapper = dynamic_cast<AppEngine::CCustomActionWrapper*>(
        AppEngine::FindModelObject<DataModel::Objects::IConstAction>(objects, identifier, false));
    return wrapper != nullptr ? dynamic_cast<CLoadAudioPluginAction*>(&wrapper->GetCustomAction()) : nullptr;
}
}
