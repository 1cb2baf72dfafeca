/*
 * Makes the pixel context before the base class takes it, or passes null when a side is zero or
 * negative; the depth asked for is then the answer.
 */
#include "Vela/Graphics/CDIBBitmap.h"

#include "Vela/Graphics/BitmapContext.h"

namespace Vela::Graphics
{
namespace
{
Platform::Graphics::CNativeContext* MakeContext(Core::C2DSize const& size, int depth)
{
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        return CreateBitmapContext(size, depth);
    return nullptr;
}
}

CDIBBitmap::CDIBBitmap(Core::C2DSize const& size, int depth)
    : CSharedBitmap(MakeContext(size, depth))
    , m_Depth(depth)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
    if (GetNativeContext() != nullptr)
        m_Depth = GetBitmapContextBitsPerPixel(GetNativeContext());
    return m_Depth;
}
}
