#include "Vela/Graphics/CPictureBudget.h"

#include "Vela/Graphics/IBitmap.h"
#include "Vela/Graphics/IImage.h"

#include <cstdint>

namespace Vela::Graphics
{
bool CPictureBudget::Take(IImage const& image)
{
    Core::C2DSize const size = image.GetSize();
    return Take(image.GetNativeImage(), size.GetWidth(), size.GetHeight(), image.GetBitsPerPixel());
}

bool CPictureBudget::Take(IBitmap const& bitmap)
{
    Core::C2DSize const size = bitmap.GetSize();
    return Take(bitmap.GetNativeContext(), size.GetWidth(), size.GetHeight(), bitmap.GetBitsPerPixel());
}

void CPictureBudget::Clear()
{
    m_Bytes = 0;
    m_Spent = false;
    m_Counted.clear();
}

bool CPictureBudget::Take(void const* picture, int width, int height, int bitsPerPixel)
{
    if (m_Spent)
        return false;
    if (picture == nullptr || m_Counted.count(picture) != 0)
        return true;
    // Sides and depth are capped by the decoders: the product stays well inside 64 bits.
    std::uint64_t const bytes = std::uint64_t(width > 0 ? width : 0) * std::uint64_t(height > 0 ? height : 0) *
                                std::uint64_t(bitsPerPixel > 0 ? bitsPerPixel : 0) / 8U;
    if (bytes > m_MostBytes - m_Bytes)
    {
        m_Spent = true;
        return false;
    }
    m_Bytes += static_cast<std::size_t>(bytes);
    m_Counted.insert(picture);
    return true;
}
}
