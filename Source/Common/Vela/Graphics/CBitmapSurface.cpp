#include "Vela/Graphics/CBitmapSurface.h"

#include "Platform/Graphics/Context.h"

#include <cmath>

namespace Vela::Graphics
{
CBitmapSurface::CBitmapSurface(Platform::Graphics::CNativeContext* context)
    : CDrawSurface(nullptr)
    , m_BitmapView(context)
{
    SetNativeContext(context);
}

CBitmapSurface::~CBitmapSurface()
{
    // The reference is the base's to release: the view only borrowed the context.
    m_BitmapView.Detach();
}

Core::C2DVector CBitmapSurface::GetOrigin() const
{
    Platform::Graphics::CTransform const transform = Platform::Graphics::GetContextTransform(GetNativeContext());
    // Rounded half up: a truncation towards zero would put every negative translation one
    // pixel off the platform's drawing.
    int const x = static_cast<int>(std::floor(transform.tx + 0.5));
    int const y = m_BitmapView.GetSize().GetHeight() - static_cast<int>(std::floor(transform.ty + 0.5));
    return {x, y};
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return m_BitmapView.GetNativeContext() != nullptr ? &m_BitmapView : nullptr;
}

IBitmap const* CBitmapSurface::GetBitmap() const
{
    return m_BitmapView.GetNativeContext() != nullptr ? &m_BitmapView : nullptr;
}

Platform::Graphics::CNativeContext* CBitmapSurface::DetachNativeContext()
{
    m_BitmapView.Detach();
    return CDrawSurface::DetachNativeContext();
}
}
