#pragma once

#include "Vela/Graphics/DIBIterators.h"
#include "Vela/Graphics/IRGBPixelAccess.h"

namespace Vela::Graphics
{
// Pixel access over a bitmap's buffer in one layout. Iterator is one of the layouts of
// DIBIterators.h: it provides Unit, kUnitsPerPixel, Stride, Read and Write. The access does
// not own the buffer.
// Thread: GUI.
template <class Iterator>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
    using Unit = typename Iterator::Unit;

    // The stride is in units of the layout.
    TDIBPixelAccess(void* bits, int width, int height, int stride)
        : m_Bits(static_cast<Unit*>(bits))
        , m_Width(width)
        , m_Height(height)
        , m_Stride(stride)
    {
    }

    CRGBColor GetPixel(Core::C2DPoint const& point) const override { return Iterator::Read(Address(point)); }
    void SetPixel(Core::C2DPoint const& point, CRGBColor const& color) override
    {
        Iterator::Write(Address(point), color);
    }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    Unit* Address(Core::C2DPoint const& point) const
    {
        return m_Bits + static_cast<std::ptrdiff_t>(point.GetY()) * m_Stride +
               static_cast<std::ptrdiff_t>(point.GetX()) * Iterator::kUnitsPerPixel;
    }

    Unit* const m_Bits;
    int const m_Width;
    int const m_Height;
    int const m_Stride;
};

extern template class TDIBPixelAccess<CDIB8MonoIterator>;
extern template class TDIBPixelAccess<CDIB16BGRIterator>;
extern template class TDIBPixelAccess<CDIB24BGRIterator>;
extern template class TDIBPixelAccess<CDIB32BGRIterator>;
}
