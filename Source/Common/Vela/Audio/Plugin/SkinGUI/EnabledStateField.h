#pragma once

#include "Vela/Audio/Plugin/SkinGUI/MIDICCSettingFields.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

namespace Vela::Audio::Plugin
{
// The enabled state of an editor or a link, with its getter and setter on one class for the
// field wrapper (the interface reads it through a virtual base).
// Thread: GUI.
class CEnabledState
{
public:
    explicit CEnabledState(Core::IEnable& enable)
        : m_Enable(enable)
    {
    }
    bool IsEnabled() const { return m_Enable.IsEnabled(); }
    void SetEnabled(bool enabled) { m_Enable.SetEnabled(enabled); }

private:
    Core::IEnable& m_Enable;
};

// Made before the wrapper that reads it.
struct CEnabledStateHolder
{
    CEnabledState m_State;
};

// The enabled state as a switch parameter, which the settings panes put among the targets of
// their reversed use-global links. It announces the writes made through it, not the state's
// own changes.
class CEnabledField : private CEnabledStateHolder, public TFieldWrapper<CEnabledState, bool>
{
public:
    explicit CEnabledField(Core::IEnable& enable)
        : CEnabledStateHolder{CEnabledState(enable)}
        , TCaptureValueWrapper(&m_State, &CEnabledState::IsEnabled, &CEnabledState::SetEnabled)
    {
        GetWritableInfo() = MakeSwitchFieldInfo();
    }
};
}
