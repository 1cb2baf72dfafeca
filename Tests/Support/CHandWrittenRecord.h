#pragma once

#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <functional>
#include <utility>

namespace Vela::Testing
{
// Writes whatever its function writes: stored data shaped by hand, such as records no object
// would write.
class CHandWrittenRecord final : public Vela::Serialization::ISerialize
{
public:
    explicit CHandWrittenRecord(std::function<void(Vela::Serialization::IWriteDataStream&)> write)
        : m_Write(std::move(write))
    {
    }
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        m_Write(stream);
        return true;
    }

private:
    std::function<void(Vela::Serialization::IWriteDataStream&)> m_Write;
};
}
