#pragma once

#include <cstdint>

namespace Vela::Core
{
// Bytes to read, held by the buffer for as long as it lives; the caller that received it
// destroys it.
class IConstBuffer
{
public:
    // The first byte; null for an empty buffer.
    virtual void const* GetBytes() const = 0;
    virtual std::int32_t GetSize() const = 0;
    virtual ~IConstBuffer() = default;
};
}
