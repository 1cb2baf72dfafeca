#pragma once

#include "Vela/Core/CEventProvider.h"

#include <cstddef>

namespace Platform::Graphics
{
class CNativeContext;
class CNativeImage;
}

namespace Vela::Graphics
{
// The record that every bitmap and image over one native context shares: it owns one
// reference to the context and counts its users (a plain integer). It does not own the
// pixels: the last user frees them (CBitmap's destructor and Attach, ReleaseSharedPixels).
// Thread: GUI.
class CBitmapContextHolder
{
public:
    // Count 1; takes over one reference to the context, which may be null.
    explicit CBitmapContextHolder(Platform::Graphics::CNativeContext* context);
    CBitmapContextHolder(CBitmapContextHolder const&) = delete;
    CBitmapContextHolder& operator=(CBitmapContextHolder const&) = delete;

    Platform::Graphics::CNativeContext* GetContext() const { return m_Context; }
    // Replaces the context without releasing the old one (adapters give it back this way).
    void SetContext(Platform::Graphics::CNativeContext* context) { m_Context = context; }
    int GetCount() const { return m_Count; }
    // Notified after every change of the count.
    Core::CEventProvider& GetEvent() { return m_Event; }

    void AddReference();
    // One user fewer; at 0 the context is released and the holder destroyed.
    void Release();
    // An image sharing the pixels, which keeps the holder (and so the pixels) until it goes;
    // null without pixels.
    Platform::Graphics::CNativeImage* CreateImage();

private:
    ~CBitmapContextHolder();

    Core::CEventProvider m_Event;
    Platform::Graphics::CNativeContext* m_Context;
    int m_Count = 1;
};

// The release of an image made by CBitmapContextHolder::CreateImage: gives back the
// image's use of the holder (info) and frees the pixels when that use was the last.
// Thread: GUI.
void ReleaseSharedPixels(void* info, void const* pixels, std::size_t size);
}
