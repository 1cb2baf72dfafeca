#pragma once

#include "Vela/Core/CEventProvider.h"

namespace Platform::Graphics
{
class CNativeImage;
}

namespace Vela::Graphics
{
// The record that every image object showing one native image shares: it owns one reference
// to the native image and counts its users (a plain integer).
// Thread: GUI.
class CImageHolder
{
public:
    // Count 1; takes over the caller's reference to the image, which may be null.
    explicit CImageHolder(Platform::Graphics::CNativeImage* image);
    CImageHolder(CImageHolder const&) = delete;
    CImageHolder& operator=(CImageHolder const&) = delete;

    Platform::Graphics::CNativeImage* GetImage() const { return m_Image; }
    int GetCount() const { return m_Count; }
    // Notified after every change of the count.
    Core::CEventProvider& GetEvent() { return m_Event; }
    void AddReference();

private:
    friend void ReleaseImageHolder(CImageHolder* holder);
    ~CImageHolder();

    Core::CEventProvider m_Event;
    Platform::Graphics::CNativeImage* const m_Image;
    int m_Count = 1;
};

// One user fewer; the last one releases the native image and destroys the holder.
// Thread: GUI.
void ReleaseImageHolder(CImageHolder* holder);
}
