#pragma once

#include "Vela/Graphics/IBitmap.h"

namespace Vela::Graphics
{
class CBitmapContextHolder;

// A bitmap over a context whose pixel buffer the framework allocated (CreateBitmapContext):
// it frees the buffer when it is the context's last user. Contexts from elsewhere go into a
// CBitmapAdapter instead.
// Thread: GUI.
class CBitmap : public virtual IBitmap
{
public:
    // Takes over one reference to the context, which may be null.
    explicit CBitmap(Platform::Graphics::CNativeContext* context);
    ~CBitmap() override;
    CBitmap(CBitmap const&) = delete;
    CBitmap& operator=(CBitmap const&) = delete;

    Platform::Graphics::CNativeContext* GetNativeContext() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    void* GetBits() override;
    void const* GetBits() const override;
    IDrawSurface* GetDrawSurface() override;
    IDrawSurface* GetDrawSurface() const override;
    void Clear() override;
    ISharedImage* CreateImage() const override;
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreatePixelAccess() const override;
    // Lets go of the current pixels as the destructor does, then takes over one reference to
    // the given context.
    virtual void Attach(Platform::Graphics::CNativeContext* context);

    // A new zeroed context of the size at the current depth (none for an empty size); the
    // same size changes nothing.
    void Resize(Core::C2DSize const& size);

protected:
    // Another user of the holder, whose count the caller has already raised.
    explicit CBitmap(CBitmapContextHolder* holder);

    CBitmapContextHolder* GetHolder() const { return m_Holder; }

private:
    void DropHolder();

    CBitmapContextHolder* m_Holder;
};
}
