/*
 * Lends a context to the bitmap functions and hands it back unreleased, leaving a null context for
 * which destruction frees nothing.
 */
#include "Vela/Graphics/CBitmapAdapter.h"

#include "Vela/Graphics/CBitmapContextHolder.h"

namespace Vela::Graphics
{
CBitmapAdapter::CBitmapAdapter(Platform::Graphics::CNativeContext* context)
    : CBitmap(context)
{
}

Platform::Graphics::CNativeContext* CBitmapAdapter::Detach()
{
    Platform::Graphics::CNativeContext* const context = GetHolder()->GetContext();
    GetHolder()->SetContext(nullptr);
    return context;
}
}
