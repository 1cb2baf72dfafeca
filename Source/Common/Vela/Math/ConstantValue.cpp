#include "Vela/Math/ConstantValue.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

namespace Vela::Math::ConstantValue
{
namespace
{
constexpr char kValueName[] = "value";
}

bool Write(Serialization::IWriteDataStream& stream, double value)
{
    return stream.WriteDouble(kValueName, value);
}

bool Read(Serialization::IReadDataStream const& stream, double& value)
{
    if (stream.ReadDouble(kValueName, value))
        return true;
    // An incremental stream holds only what changed: an absent value did not change.
    if (stream.IsIncremental())
        return true;
    value = 0.0;
    return false;
}
}
