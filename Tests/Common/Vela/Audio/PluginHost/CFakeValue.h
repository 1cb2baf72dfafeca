/*
 * Gives CAudioPluginPropertyValue fixed answers for its path, identifiers, preferences and
 * serialization, and makes SetPlugin public so that a test can hand over a plug-in without loading
 * one.
 */
#pragma once

#include "Vela/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Vela/Core/CCharString.h"

namespace Vela::Audio::PluginHost::Testing
{
// The format-free part of a plug-in value, given a plug-in built over a fake effect in process.
class CFakeValue : public CAudioPluginPropertyValue
{
public:
    using CAudioPluginPropertyValue::SetPlugin;

    // The copy keeps the plug-in of the original, which is why both compare equal; the caller owns
    // it.
    IDynamicPropertyValue* Clone() const override { return new CFakeValue(*this); }
    char const* GetClassGUID() const override { return "{fake}"; }
    void ConnectPreferences(Vela::Runtime::INamedObjectsFactory&) override {}
    void DisconnectPreferences() override {}
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

protected:
    Vela::Core::CCharString const& GetPath() const override { return m_Path; }
    int GetPluginID() const override { return 0; }

private:
    Vela::Core::CCharString m_Path;
};
}
