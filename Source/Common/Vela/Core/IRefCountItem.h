#pragma once

namespace Vela::Core
{
// A shared, never-changing value whose holders each keep one reference; the last Release
// deletes the item. Value is char const* (never null), an object reference or a pointer.
template <class Value>
class IRefCountItem
{
public:
    virtual void AddRef() = 0;
    // Deletes the item when the count falls to 0: the caller must not touch it afterwards.
    virtual void Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual Value GetValue() const = 0;

    Value operator*() const { return GetValue(); }

protected:
    // Items end through Release only.
    virtual ~IRefCountItem() = default;
};
}
