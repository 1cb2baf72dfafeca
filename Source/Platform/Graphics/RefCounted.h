#pragma once

namespace Platform::Graphics
{
// The reference count under every object of this module (internal to it): an object starts
// with one reference and deletes itself when the last one is given back. Counts are plain
// integers: objects stay on the GUI thread.
class CRefCounted
{
public:
    CRefCounted() = default;
    CRefCounted(CRefCounted const&) = delete;
    CRefCounted& operator=(CRefCounted const&) = delete;

    // Thread: GUI.
    void Retain() { ++m_Count; }
    // Thread: GUI.
    void Release()
    {
        if (--m_Count == 0)
            delete this;
    }

protected:
    virtual ~CRefCounted() = default;

private:
    int m_Count = 1;
};

// The Retain and Release calls of the public headers, for any object of this module; both
// accept null.
// Thread: GUI.
template <typename Object>
Object* RetainObject(Object* object)
{
    if (object != nullptr)
        object->Retain();
    return object;
}

// Thread: GUI.
inline void ReleaseObject(CRefCounted* object)
{
    if (object != nullptr)
        object->Release();
}
}
