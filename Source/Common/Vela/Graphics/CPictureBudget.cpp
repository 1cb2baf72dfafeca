/*
 * Adds up the pixel bytes of distinct pictures against a bound. Admit checks a size without
 * counting it, Take counts a picture, and both go through Fits, where a refusal sticks until
 * Clear.
 */
#include "Vela/Graphics/CPictureBudget.h"

#include "Vela/Graphics/IBitmap.h"
#include "Vela/Graphics/IImage.h"

namespace Vela::Graphics
{
namespace
{
std::uint64_t CountBytes(Core::C2DSize const& size, int bitsPerPixel)
{
    // Negative sides or depths count as 0 instead of wrapping to huge unsigned values; 100 × 50 at
    // 32 bits gives 20000 bytes.
    auto const positive = [](int value) { return std::uint64_t(value > 0 ? value : 0); };
    // Sides and depth are capped by the decoders: the product stays well inside 64 bits.
    return positive(size.GetWidth()) * positive(size.GetHeight()) * positive(bitsPerPixel) / 8U;
}
}

bool CPictureBudget::Admit(Core::C2DSize const& size, int bitsPerPixel)
{
    return !m_Spent && Fits(CountBytes(size, bitsPerPixel));
}

bool CPictureBudget::Take(IImage const& image)
{
    return Take(image.GetNativeImage(), image.GetSize(), image.GetBitsPerPixel());
}

bool CPictureBudget::Take(IBitmap const& bitmap)
{
    return Take(bitmap.GetNativeContext(), bitmap.GetSize(), bitmap.GetBitsPerPixel());
}

void CPictureBudget::Clear()
{
    m_Bytes = 0;
    m_Spent = false;
    m_Counted.clear();
}

bool CPictureBudget::Take(void const* picture, Core::C2DSize const& size, int bitsPerPixel)
{
    // Tested before the lookup, so even a picture already counted is refused once the budget is
    // spent.
    if (m_Spent)
        return false;
    // A null picture passes uncounted.
    if (picture == nullptr || m_Counted.count(picture) != 0)
        return true;
    std::uint64_t const bytes = CountBytes(size, bitsPerPixel);
    if (!Fits(bytes))
        return false;
    m_Bytes += static_cast<std::size_t>(bytes);
    m_Counted.insert(picture);
    return true;
}

bool CPictureBudget::Fits(std::uint64_t bytes)
{
    // A bound lowered below what is counted takes nothing more.
    if (m_Bytes <= m_MostBytes && bytes <= m_MostBytes - m_Bytes)
        return true;
    m_Spent = true;
    return false;
}
}
