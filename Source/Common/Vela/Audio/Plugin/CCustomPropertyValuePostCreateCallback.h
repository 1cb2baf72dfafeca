#pragma once

#include "Vela/Audio/DSP/CAudioSetup.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Core/TIArgCommand.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

namespace Vela::Audio::Plugin
{
// Prepares each custom-property value that a state restore creates, before its content is
// read: a value that keeps preferences is connected to the global model's objects, a value
// that follows the sample rate gets the engine's rate when it differs, and a value that
// processes audio gets the whole audio set-up. Lives for one restore, owns nothing.
// Thread: host or GUI, whichever restores the state; connecting preferences waits for the
// global model's thread.
class CCustomPropertyValuePostCreateCallback : public Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>
{
public:
    // Neither is owned; both must outlive the callback. Without a set-up record the value gets
    // no rate and no set-up.
    CCustomPropertyValuePostCreateCallback(IAudioPluginModel* model, DSP::CAudioSetup const* setup);

    // A null value is ignored; each interface is looked up afresh, and a value that answers
    // none is left untouched.
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override;

private:
    // While the plug-in model has a global model, lends a value that keeps preferences a
    // factory of proxies of that model's strings for the length of its ConnectPreferences.
    void ConnectPreferences(DataModel::Objects::IDynamicPropertyValue& value);

    IAudioPluginModel* m_Model;
    DSP::CAudioSetup const* m_Setup;
};
}
