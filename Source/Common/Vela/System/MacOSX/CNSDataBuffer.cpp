/*
 * Presents an NSData as a constant buffer without copying, holding one reference from construction
 * to destruction.
 */
#include "Vela/System/MacOSX/CNSDataBuffer.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vela::System
{
CNSDataBuffer::CNSDataBuffer(Platform::ObjC::Object* data)
    : m_Data(Platform::ObjC::Send<Platform::ObjC::Object*>(data, Platform::ObjC::RegisterSelector("retain")))
{
}

CNSDataBuffer::~CNSDataBuffer()
{
    Platform::ObjC::Send<void>(m_Data, Platform::ObjC::RegisterSelector("release"));
}

void const* CNSDataBuffer::GetBytes() const
{
    // Points into the NSData, so the caller must keep this buffer while it reads.
    return Platform::ObjC::Send<void const*>(m_Data, Platform::ObjC::RegisterSelector("bytes"));
}

std::int32_t CNSDataBuffer::GetSize() const
{
    // The clipboard reads far less than 2 GB; a larger one would be cut, never wrapped.
    std::int64_t const length = Platform::ObjC::Send<std::int64_t>(m_Data, Platform::ObjC::RegisterSelector("length"));
    // A length of 3000000000 gives 2147483647; a bare cast would turn it negative.
    return static_cast<std::int32_t>(std::min<std::int64_t>(length, std::numeric_limits<std::int32_t>::max()));
}
}
