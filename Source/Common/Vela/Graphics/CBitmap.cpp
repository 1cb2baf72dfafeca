/*
 * Gives access to the pixels of a native context: raw bytes, a drawing surface, pixel access and
 * images. Everything goes through a counted holder that other bitmaps and images may share. The
 * holder may carry a null context, and then the pixel functions return null or do nothing. Attach
 * and Resize give up this bitmap's use of the holder and start a new one, while other users keep
 * the old pixels.
 */
#include "Vela/Graphics/CBitmap.h"

#include "Platform/Graphics/Context.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CBitmapContextHolder.h"
#include "Vela/Graphics/CSharedImage.h"
#include "Vela/Graphics/SurfaceFunctions.h"
#include "Vela/Graphics/TDIBPixelAccess.h"

#include <cstdint>
#include <cstring>

namespace Vela::Graphics
{
namespace
{
template <class Iterator>
IRGBPixelAccess* MakePixelAccess(void* bits, Core::C2DSize const& size)
{
    // The accessor gets the bare pointer and no use of the holder, so it must be gone before
    // Attach, Resize or the destructor frees the buffer.
    return new TDIBPixelAccess<Iterator>(bits, size.GetWidth(), size.GetHeight(), Iterator::Stride(size.GetWidth()));
}
}

CBitmap::CBitmap(Platform::Graphics::CNativeContext* context)
    : m_Holder(new CBitmapContextHolder(context))
{
}

CBitmap::CBitmap(CBitmapContextHolder* holder)
    : m_Holder(holder)
{
}

CBitmap::~CBitmap()
{
    DropHolder();
}

Platform::Graphics::CNativeContext* CBitmap::GetNativeContext() const
{
    return m_Holder->GetContext();
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(m_Holder->GetContext());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(m_Holder->GetContext());
}

void* CBitmap::GetBits()
{
    return GetBitmapContextData(m_Holder->GetContext());
}

void const* CBitmap::GetBits() const
{
    return GetBitmapContextData(m_Holder->GetContext());
}

IDrawSurface* CBitmap::GetDrawSurface()
{
    if (GetBits() == nullptr)
        return nullptr;
    // The surface's own reference, which it releases when deleted.
    return CreateDrawSurface(Platform::Graphics::Retain(m_Holder->GetContext()));
}

IDrawSurface* CBitmap::GetDrawSurface() const
{
    return const_cast<CBitmap*>(this)->GetDrawSurface();
}

void CBitmap::Clear()
{
    void* const bits = GetBits();
    if (bits == nullptr)
        return;
    Core::C2DSize const size = GetSize();
    // Clears whole rows, padding included: an 8-bit bitmap of 5 by 3 clears 8 * 3 = 24 bytes.
    std::memset(bits, 0, GetBitmapRowLength(GetBitsPerPixel(), size.GetWidth()) * std::size_t(size.GetHeight()));
}

ISharedImage* CBitmap::CreateImage() const
{
    return new CSharedImage(m_Holder->CreateImage());
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    void* const bits = GetBits();
    if (bits == nullptr)
        return nullptr;
    Core::C2DSize const size = GetSize();
    switch (GetBitsPerPixel())
    {
    case 8:
        return MakePixelAccess<CDIB8MonoIterator>(bits, size);
    case 16:
        return MakePixelAccess<CDIB16BGRIterator>(bits, size);
    case 24:
        return MakePixelAccess<CDIB24BGRIterator>(bits, size);
    case 32:
        return MakePixelAccess<CDIB32BGRIterator>(bits, size);
    default:
        return nullptr;
    }
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    return const_cast<CBitmap*>(this)->CreatePixelAccess();
}

void CBitmap::Attach(Platform::Graphics::CNativeContext* context)
{
    // The current buffer may be freed here, so the new context must not be the one already held.
    DropHolder();
    m_Holder = new CBitmapContextHolder(context);
}

void CBitmap::Resize(Core::C2DSize const& size)
{
    if (size == GetSize())
        return;
    // The depth is read from the old context before Attach drops it, and the old picture is not
    // copied. If context stays null, the depth reads 0 afterwards and only Attach can bring pixels
    // back.
    Platform::Graphics::CNativeContext* context = nullptr;
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        context = CreateBitmapContext(size, GetBitsPerPixel());
    Attach(context);
}

void CBitmap::DropHolder()
{
    // The last user frees the buffer, after the context over it is gone.
    void* pixels = nullptr;
    // Fetched before Release, which at count 1 destroys the holder and with it the way to the
    // pixels. With other users left, the pointer stays null and the delete below does nothing.
    if (m_Holder->GetCount() == 1)
        pixels = GetBitmapContextData(m_Holder->GetContext());
    m_Holder->Release();
    m_Holder = nullptr;
    delete[] static_cast<std::uint8_t*>(pixels);
}
}
