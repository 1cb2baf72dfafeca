/*
 * Both directions succeed without touching the stream, so neither can report a failure.
 */
#include "Vela/Math/CStatelessSerializable.h"

namespace Vela::Math
{
bool CStatelessSerializable::SerializeTo(Serialization::IWriteDataStream&) const
{
    return true;
}

bool CStatelessSerializable::DeSerializeFrom(Serialization::IReadDataStream const&)
{
    return true;
}
}
