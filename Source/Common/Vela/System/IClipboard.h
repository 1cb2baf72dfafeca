#pragma once

#include "Vela/Core/Containers/IConstValueIterator.h"
#include "Vela/Core/IConstBuffer.h"

#include <cstdint>
#include <memory>

namespace Vela::System
{
// The system clipboard: bytes under named formats, which this program or another one put
// there. Every failure is a false or a null.
// Thread: GUI.
class IClipboard
{
public:
    // Empties the clipboard and makes this program its owner.
    virtual bool Clear() = 0;
    // Stores a copy of the bytes under the format, added to the formats already there.
    virtual bool SetData(void const* bytes, std::int32_t size, char const* format) = 0;
    virtual bool IsFormatAvailable(char const* format) = 0;
    // The bytes under the format; null when there are none.
    virtual std::unique_ptr<Vela::Core::IConstBuffer> GetFormatData(char const* format) = 0;
    // A walk over the names of the formats there now; null when none can be made.
    virtual std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> CreateFormatsIterator() = 0;
    virtual ~IClipboard() = default;
};
}
