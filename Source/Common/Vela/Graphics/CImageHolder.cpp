/*
 * Tells listeners of each change in the user count and gives up the native image on destruction.
 */
#include "Vela/Graphics/CImageHolder.h"

#include "Platform/Graphics/Image.h"

namespace Vela::Graphics
{
CImageHolder::CImageHolder(Platform::Graphics::CNativeImage* image)
    : m_Image(image)
{
}

CImageHolder::~CImageHolder()
{
    Platform::Graphics::Release(m_Image);
}

void CImageHolder::AddReference()
{
    ++m_Count;
    m_Event.Notify();
}

void ReleaseImageHolder(CImageHolder* holder)
{
    --holder->m_Count;
    // Comes before the delete because the event lives inside the holder.
    holder->m_Event.Notify();
    if (holder->m_Count == 0)
        delete holder;
}
}
