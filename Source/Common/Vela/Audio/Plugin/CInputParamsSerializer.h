#pragma once

#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

#include <utility>
#include <vector>

namespace Vela::Audio::Plugin
{
// The plug-in state's list of exposed input parameters: "count", then each parameter's value
// in its own unit as "p0", "p1", ... An empty list writes nothing. Refers to the list, which
// must outlive it; lives for one write.
// Thread: host or GUI, whichever saves the state; the parameter objects are thread-safe.
class CInputParamsSerializer : public virtual Vela::Serialization::ISerialize
{
public:
    explicit CInputParamsSerializer(IPluginGUIConnections::CInputParams const& params);

    // Every value is attempted; true only when all were written.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;

private:
    IPluginGUIConnections::CInputParams const& m_Params;
};

// Some of the list's values, each under the name the list above gives it, without the count:
// what the undo history lays over its steps (CEditorHistory). Refers to the values, which
// must outlive it; lives for one write.
// Thread: any.
class CInputParamValuesSerializer : public virtual Vela::Serialization::ISerialize
{
public:
    // Each value in its parameter's unit, by the parameter's index in the list.
    using CValues = std::vector<std::pair<int, double>>;

    explicit CInputParamValuesSerializer(CValues const& values);

    // Every value is attempted; true only when all were written.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;

private:
    CValues const& m_Values;
};

// Reads the list back over the parameters the engine has now, whatever count was stored: each
// parameter gets its stored value, or its default when the value is absent from a complete
// stream, each inside its own capture so that listeners see one gesture per parameter. A value
// absent from an incremental stream leaves its parameter alone.
// Thread: host or GUI, whichever restores the state.
class CInputParamsDeSerializer : public virtual Vela::Serialization::IDeSerialize
{
public:
    explicit CInputParamsDeSerializer(IPluginGUIConnections::CInputParams& params);

    // True when "count" was stored, else the stream's IsIncremental; an empty list reads
    // nothing and is true.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

private:
    IPluginGUIConnections::CInputParams& m_Params;
};
}
