#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/IConstValueIterator.h"

#include <cstdint>

namespace Vela::System
{
// A walk over an NSArray of pasteboard type names, which it retains while it lives; made by
// the system clipboard. An element that is no string reads as the empty text.
// Thread: GUI.
class COSXClipboardFormatsIter : public virtual Vela::Containers::IConstValueIterator<char const*>
{
public:
    explicit COSXClipboardFormatsIter(Platform::ObjC::Object* types);
    ~COSXClipboardFormatsIter() override;
    COSXClipboardFormatsIter(COSXClipboardFormatsIter const&) = delete;
    COSXClipboardFormatsIter& operator=(COSXClipboardFormatsIter const&) = delete;

    bool IsEnd() const override { return m_Index == -1; }
    void Reset() override;
    void First() override;
    void Next() override;
    char const* GetValue() const override { return m_Current; }

private:
    void MoveTo(std::int32_t index);

    Platform::ObjC::Object* m_Types;
    Vela::Core::CCharString m_Current;
    std::int32_t m_Index = -1;
};
}
