#pragma once

#include "Vela/Core/IVoid.h"

#include <type_traits>

namespace Vela::Core
{
// A pointer that records whether it owns its object. Object may be a const type, for values
// that are only read. Copying would delete twice, so only TOwnershipWithClone copies.
template <class Object>
class TOwnership : public IVoid
{
public:
    explicit TOwnership(Object* pointer = nullptr, bool owned = true)
        : m_Pointer(pointer)
        , m_Owned(owned)
    {
    }

    // Deletes the object when owned, through its virtual destructor, and leaves the holder
    // empty (null, owned).
    ~TOwnership() override { Set(nullptr, true); }

    void* Get() override
    {
        if constexpr (std::is_const_v<Object>)
            return nullptr;
        else
            return m_Pointer;
    }

    void const* GetConst() const override { return m_Pointer; }

    // Replaces the held object. The current one is deleted first when it is owned and is not
    // the new one, so setting the same object again never frees it.
    void Set(Object* pointer, bool owned)
    {
        if (m_Owned && m_Pointer != nullptr && m_Pointer != pointer)
            delete m_Pointer;
        m_Pointer = pointer;
        m_Owned = owned;
    }

    Object* GetPointer() const { return m_Pointer; }

    bool IsOwned() const { return m_Owned; }

    TOwnership(TOwnership const&) = delete;
    TOwnership& operator=(TOwnership const&) = delete;

private:
    Object* m_Pointer;
    bool m_Owned;
};
}
