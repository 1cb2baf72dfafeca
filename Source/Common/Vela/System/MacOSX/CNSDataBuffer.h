#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/IConstBuffer.h"

namespace Vela::System
{
// The bytes of one NSData, which it retains while it lives; made by the system clipboard.
class CNSDataBuffer : public virtual Vela::Core::IConstBuffer
{
public:
    // Nil gives an empty buffer.
    // Thread: any.
    explicit CNSDataBuffer(Platform::ObjC::Object* data);
    ~CNSDataBuffer() override;
    CNSDataBuffer(CNSDataBuffer const&) = delete;
    CNSDataBuffer& operator=(CNSDataBuffer const&) = delete;

    void const* GetBytes() const override;
    std::int32_t GetSize() const override;

private:
    Platform::ObjC::Object* m_Data;
};
}
