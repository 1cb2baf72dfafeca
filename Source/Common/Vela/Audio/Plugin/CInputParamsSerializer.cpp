/*
 * Stores input parameter values as doubles in items named from a common key and the parameter's
 * index, and reads them back. One writer puts out the whole set with its count, the other only the
 * listed values without a count. The reader takes both forms and lets the stream's incremental
 * flag decide what a missing item means.
 */
#include "Vela/Audio/Plugin/CInputParamsSerializer.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kCountName[] = "count";
// Shared by both writers and the reader; changing it makes stored values unreadable under their
// old names.
constexpr char kInputItemKey[] = "p";
}

CInputParamsSerializer::CInputParamsSerializer(IPluginGUIConnections::CInputParams const& params)
    : m_Params(params)
{
}

bool CInputParamsSerializer::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    int const count = m_Params.GetCount();
    // Without parameters not even the count is written, and the reader likewise succeeds without
    // looking for one.
    if (count == 0)
        return true;
    bool written = stream.WriteInt(kCountName, static_cast<std::int32_t>(count));
    Core::CCharString name;
    for (int i = 0; i < count; ++i)
    {
        Serialization::MakeItemName(kInputItemKey, i, name);
        // The write stands before the && so that one failure is remembered but the remaining items
        // are still written.
        written = stream.WriteDouble(name, m_Params.GetAt(i).GetValue()) && written;
    }
    return written;
}

CInputParamValuesSerializer::CInputParamValuesSerializer(CValues const& values)
    : m_Values(values)
{
}

// Writes no count, so with parameters present the reader accepts such a record only from an
// incremental stream. An empty list writes nothing and succeeds.
bool CInputParamValuesSerializer::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = true;
    Core::CCharString name;
    for (auto const& [index, value] : m_Values)
    {
        Serialization::MakeItemName(kInputItemKey, index, name);
        written = stream.WriteDouble(name, value) && written;
    }
    return written;
}

CInputParamsDeSerializer::CInputParamsDeSerializer(IPluginGUIConnections::CInputParams& params)
    : m_Params(params)
{
}

bool CInputParamsDeSerializer::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    int const count = m_Params.GetCount();
    if (count == 0)
        return true;
    bool const incremental = stream.IsIncremental();
    Core::CCharString name;
    for (int i = 0; i < count; ++i)
    {
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = m_Params.GetAt(i);
        Serialization::MakeItemName(kInputItemKey, i, name);
        DataModel::Objects::IConstParamInfo const& info = param.GetInfo();
        double value = info.GetDefault();
        // A missing item leaves the parameter untouched in an incremental stream; in a full one it
        // goes on with the default set above.
        if (!stream.ReadDouble(name, value) && incremental)
            continue;
        // A hand-edited or corrupted value reaches the engine inside the parameter's range, so
        // that the host's value, its text and what the filter hears agree; a NaN is no value.
        value = std::isnan(value) ? info.GetDefault() : std::clamp(value, info.GetMin(), info.GetMax());
        param.BeginCapture();
        param.SetValue(value);
        param.EndCapture();
    }
    std::int32_t storedCount = 0;
    // Only the count's presence matters, not its number: a full state with 3 values read into 5
    // parameters succeeds, the last two taking their defaults. The parameters are already set by
    // now, so false does not mean that nothing changed.
    return stream.ReadInt(kCountName, storedCount) || incremental;
}
}
