/*
 * Wraps getters of the preset status as read-only values and registers them with the skin model,
 * each only if the pre-parsed skin refers to its identifier. A wrapper pairs the getter with the
 * status event for that same value, so a change of the name and a change of the modified state are
 * announced separately.
 */
#include "Vela/Audio/Plugin/SkinGUI/CurrentPresetValues.h"

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
using CPresetNameValue =
    DataModel::TConstCaptureValueWrapper<CPresetStatus, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo, char const*, Core::IEventProvider>;
using CPresetModifiedValue =
    DataModel::TConstCaptureValueWrapper<CPresetStatus, DataModel::Objects::IConstParamInfo,
                                         DataModel::Objects::CParamInfo, bool, Core::IEventProvider>;

// Each identifier is the key for the reference test, the registration and the flags lookup alike.
// Skins spell the same text, so changing it here leaves their references without a value.
char const* const kNameIdentifier = "current_preset.name";
char const* const kModifiedIdentifier = "current_preset.modified";
}

void PublishCurrentPresetValues(CPresetStatus& status, AppEngine::ISkinModel& skinModel,
                                AppEngine::ISkinModelExposure const& preParsedSkin)
{
    if (preParsedSkin.IsReferenced(kNameIdentifier))
    {
        // The wrapper is described through its writable info before the model gets it; release
        // then hands over the ownership.
        auto name = std::make_unique<CPresetNameValue>(&status, &CPresetStatus::GetName, &status.GetNameChangedEvent());
        name->GetWritableInfo().SetName("Preset Name");
        // This default belongs to the description; the value itself comes from GetName.
        name->GetWritableInfo().SetDefault("No Name");
        skinModel.AddConstStringWrapper(kNameIdentifier, name.release(),
                                        preParsedSkin.GetReferenceFlags(kNameIdentifier), true);
    }
    // Tested apart from the name: a skin may refer to either value, both or none.
    if (preParsedSkin.IsReferenced(kModifiedIdentifier))
    {
        auto modified =
            std::make_unique<CPresetModifiedValue>(&status, &CPresetStatus::IsChanged, &status.GetChangedEvent());
        // A real description retyped boolean keeps its two-decimal formatter. Its range reaches
        // 1: over an empty range every viewer would stand at 0.
        DataModel::Objects::CParamInfo& info = modified->GetWritableInfo();
        info.SetName("Preset Modified");
        info.SetType(DataModel::Objects::kParamTypeBoolean);
        info.SetMax(1.0);
        skinModel.AddConstParamWrapper(kModifiedIdentifier, modified.release(),
                                       preParsedSkin.GetParamReferenceFlags(kModifiedIdentifier), true);
    }
}
}
