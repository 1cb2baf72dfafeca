/*
 * Counts the users of one native context and releases it with the last. An image made here is a
 * user too: the holder travels as the callback's info, and ReleaseSharedPixels gives that use
 * back.
 */
#include "Vela/Graphics/CBitmapContextHolder.h"

#include "Platform/Graphics/Context.h"
#include "Vela/Graphics/BitmapContext.h"

#include <cstdint>

namespace Vela::Graphics
{
CBitmapContextHolder::CBitmapContextHolder(Platform::Graphics::CNativeContext* context)
    : m_Context(context)
{
}

CBitmapContextHolder::~CBitmapContextHolder() = default;

void CBitmapContextHolder::AddReference()
{
    ++m_Count;
    m_Event.Notify();
}

void CBitmapContextHolder::Release()
{
    --m_Count;
    m_Event.Notify();
    if (m_Count > 0)
        return;
    Platform::Graphics::Release(m_Context);
    delete this;
}

Platform::Graphics::CNativeImage* CBitmapContextHolder::CreateImage()
{
    Platform::Graphics::CNativeImage* const image =
        CreateImageFromBitmapContext(m_Context, false, ReleaseSharedPixels, this);
    if (image != nullptr)
        AddReference();
    return image;
}

void ReleaseSharedPixels(void* info, void const* pixels, std::size_t)
{
    auto* const holder = static_cast<CBitmapContextHolder*>(info);
    if (holder == nullptr)
        return;
    // Read before Release, which may destroy the holder. A count of 1 means this use is the last,
    // so the pixels are freed, after the context over them.
    int const count = holder->GetCount();
    holder->Release();
    if (count == 1)
        delete[] static_cast<std::uint8_t const*>(pixels);
}
}
