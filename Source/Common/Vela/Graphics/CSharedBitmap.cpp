/*
 * Makes bitmaps that share one context holder, whose count tells how many use it.
 */
#include "Vela/Graphics/CSharedBitmap.h"

#include "Vela/Graphics/CBitmapContextHolder.h"

namespace Vela::Graphics
{
CSharedBitmap::CSharedBitmap(Platform::Graphics::CNativeContext* context)
    : CBitmap(context)
{
}

CSharedBitmap::CSharedBitmap(CBitmapContextHolder* holder)
    : CBitmap(holder)
{
}

ISharedBitmap* CSharedBitmap::CreateShared()
{
    // The cast to const picks the overload below; without it this method would call itself without
    // end.
    return static_cast<CSharedBitmap const*>(this)->CreateShared();
}

ISharedBitmap* CSharedBitmap::CreateShared() const
{
    GetHolder()->AddReference();
    return new CSharedBitmap(GetHolder());
}

int CSharedBitmap::GetShareCount() const
{
    return GetHolder()->GetCount();
}
}
