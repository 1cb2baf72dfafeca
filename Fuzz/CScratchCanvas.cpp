/*
 * Wraps a 32 by 32 pixel buffer in a drawing context; the context is released before the buffer it
 * draws into goes.
 */
#include "CScratchCanvas.h"

#include "FuzzSupport.h"

#include "Platform/Graphics/Context.h"

namespace Fuzz
{
CScratchCanvas::CScratchCanvas()
    : m_Pixels(kSide * kSide)
    , m_Context(Platform::Graphics::CreateContextForWindow(m_Pixels.data(), kSide, kSide, kSide * 4))
{
    Require(m_Context != nullptr, "a small window context is made");
}

CScratchCanvas::~CScratchCanvas()
{
    Platform::Graphics::Release(m_Context);
}
}
