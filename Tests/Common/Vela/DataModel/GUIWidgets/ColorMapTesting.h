#pragma once

#include "Support/CDrawerListeners.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/INotify.h"
#include "Vela/Core/TIArgNotify.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Math/TBinaryFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// What the colour-map tests share: axes, a canvas to draw into, pixel reads, recorders and
// tables of redraws.
namespace Vela::DataModel::GUIWidgets::Testing
{
using Core::C2DRectangle;
using Core::C2DSize;

inline Objects::CParamInfo MakeAxis(double min, double max, int type = Objects::kParamTypeReal)
{
    return Objects::CParamInfo(type, nullptr, nullptr, nullptr, nullptr, nullptr, min, max, min);
}

// The surface z = x - y over x and y in [0, 1] and z in [-1, 1]: from black to white, the bottom
// left (0, 0) is middle grey, the top left (0, 1) black, the bottom right (1, 0) white.
inline void SetUpDifferenceSurface(Objects::CCaptureSurface& surface)
{
    surface.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    surface.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
    surface.GetWritableInfo().SetZAxisInfo(MakeAxis(-1.0, 1.0));
    surface.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::Difference>());
}

// The 32-bit word of an opaque pixel: alpha in bits 31-24, then red, green and blue.
inline std::uint32_t Opaque(int red, int green, int blue)
{
    return 0xFF000000U | std::uint32_t(red) << 16U | std::uint32_t(green) << 8U | std::uint32_t(blue);
}

inline std::uint32_t Grey(int level)
{
    return Opaque(level, level, level);
}

// The word of the bitmap's pixel; the point lies inside.
inline std::uint32_t PixelOf(Graphics::IBitmap const& bitmap, int x, int y)
{
    std::uint32_t word = 0;
    std::memcpy(&word,
                static_cast<std::uint8_t const*>(bitmap.GetBits()) +
                    (std::size_t(y) * std::size_t(bitmap.GetSize().GetWidth()) + std::size_t(x)) * 4U,
                4U);
    return word;
}

inline int CountOpaque(Graphics::IBitmap const& bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap.GetSize().GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetSize().GetWidth(); ++x)
            count += (PixelOf(bitmap, x, y) >> 24U) != 0 ? 1 : 0;
    return count;
}

// Whether each channel lies within 3 of the expected one: stretching blends the cells' edges
// and reaches the centres of large cells by a hair. Words without alpha compare as well.
inline bool IsNear(std::uint32_t expected, std::uint32_t actual)
{
    for (unsigned shift : {24U, 16U, 8U, 0U})
    {
        if (std::abs(int((expected >> shift) & 0xFFU) - int((actual >> shift) & 0xFFU)) > 3)
            return false;
    }
    return true;
}

// A 32-bit bitmap of the size, every pixel the marker colour, with the surface over it.
class CCanvas
{
public:
    static std::uint32_t constexpr kMarker = 0xFF123456U;

    CCanvas(int width, int height)
        : m_Bitmap(Core::C2DSize(width, height), 32)
        , m_Surface(m_Bitmap.GetDrawSurface())
    {
        auto* const words = static_cast<std::uint32_t*>(m_Bitmap.GetBits());
        std::fill(words, words + std::size_t(width) * std::size_t(height), kMarker);
    }

    Graphics::IDrawSurface& GetSurface() { return *m_Surface; }
    std::uint32_t At(int x, int y) const { return PixelOf(m_Bitmap, x, y); }
    // The number of pixels that no longer show the marker.
    int CountDrawn() const
    {
        int count = 0;
        for (int y = 0; y < m_Bitmap.GetSize().GetHeight(); ++y)
            for (int x = 0; x < m_Bitmap.GetSize().GetWidth(); ++x)
                count += At(x, y) != kMarker ? 1 : 0;
        return count;
    }

private:
    Graphics::CDIBBitmap m_Bitmap;
    // Deleted before its bitmap.
    std::unique_ptr<Graphics::IDrawSurface> m_Surface;
};

using CNotifyCounter = Vela::Testing::CCounter;
using Vela::Testing::CRedrawRecorder;

// A change of a drawer's settings or of what it shows, and the redraws it asks for.
struct CRedrawCase
{
    char const* m_What;
    std::function<void()> m_Change;
    std::size_t m_Redraws;
};

// Makes each change in turn: each must ask for that many redraws, each of the whole drawer.
inline void ExpectRedraws(Graphics::C2DGraphicsBase& drawer, std::vector<CRedrawCase> const& cases)
{
    CRedrawRecorder redraws;
    drawer.GetRedrawEvent().AddListener(&redraws);
    for (CRedrawCase const& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        redraws.m_Rectangles.clear();
        c.m_Change();
        EXPECT_EQ(c.m_Redraws, redraws.m_Rectangles.size());
        for (Core::C2DRectangle const& rectangle : redraws.m_Rectangles)
            EXPECT_EQ(Core::C2DRectangle(Core::C2DPoint(), drawer.GetSize()), rectangle);
    }
    Core::TIArgNotify<Core::C2DRectangle const&>* listener = &redraws;
    drawer.GetRedrawEvent().RemoveListener(listener, false);
}
}
