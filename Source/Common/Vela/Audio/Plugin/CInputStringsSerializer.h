#pragma once

#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

namespace Vela::Audio::Plugin
{
// The plug-in state's list of input texts: "count", then each text as "s0", "s1", ... An
// empty list writes nothing. Refers to the list, which must outlive it; lives for one write.
// Thread: host or GUI, whichever saves the state; the factories take their own locks.
class CInputStringsSerializer : public virtual Vela::Serialization::ISerialize
{
public:
    explicit CInputStringsSerializer(IPluginGUIConnections::CInputStrings const& strings);

    // Every text is attempted; true only when all were written.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;

private:
    IPluginGUIConnections::CInputStrings const& m_Strings;
};

// Reads the texts back over the entries the engine has now: a text absent from a complete
// stream becomes its description's default, one absent from an incremental stream stays.
// Thread: host or GUI, whichever restores the state.
class CInputStringsDeSerializer : public virtual Vela::Serialization::IDeSerialize
{
public:
    explicit CInputStringsDeSerializer(IPluginGUIConnections::CInputStrings& strings);

    // True when "count" was stored, else the stream's IsIncremental.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

private:
    IPluginGUIConnections::CInputStrings& m_Strings;
};
}
