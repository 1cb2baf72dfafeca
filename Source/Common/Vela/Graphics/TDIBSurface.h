#pragma once

#include "Vela/Graphics/CBitmapSurface.h"
#include "Vela/Graphics/DIBIterators.h"
#include "Vela/Graphics/DIBPixelWriters.h"

#include <array>
#include <cstdint>

namespace Vela::Graphics
{
// A bitmap surface that draws its lines and points straight into the bitmap's pixels, one
// instance per pixel layout (Iterator: a type of DIBIterators.h): integer lines by Bresenham
// stepping, float lines anti-aliased by Xiaolin Wu's rule, float points spread over 2 × 2
// pixels. Everything else goes through the platform on the same context. Origin and clip are
// read from the context at the start of every primitive, and the clip is kept inside the
// pixels; a primitive allocates nothing. After DetachNativeContext the primitives draw nothing.
// Thread: GUI.
template <class Iterator>
class TDIBSurface : public CBitmapSurface
{
public:
    // Takes over the caller's reference to the context, a bitmap context in the layout.
    explicit TDIBSurface(Platform::Graphics::CNativeContext* context);

    void SetPenColor(CRGBColor const& color) override;
    // A line draws as a polyline of two points, a point as a list of one.
    void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) override
    {
        DrawPolyline(std::array<Core::C2DPoint, 2>{from, to}.data(), 2);
    }
    void DrawPolyline(Core::C2DPoint const* points, int count) override;
    void DrawPoint(Core::C2DPoint const& point) override { DrawPoints(&point, 1); }
    void DrawPoints(Core::C2DPoint const* points, int count) override;
    // A coordinate that is not finite draws nothing, here and in the three below.
    void DrawLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) override
    {
        DrawPolyline(std::array<Core::C2DFloatPoint, 2>{from, to}.data(), 2);
    }
    void DrawPolyline(Core::C2DFloatPoint const* points, int count) override;
    void DrawPoint(Core::C2DFloatPoint const& point) override { DrawPoints(&point, 1); }
    void DrawPoints(Core::C2DFloatPoint const* points, int count) override;
    void RestoreState() override;
    Platform::Graphics::CNativeContext* DetachNativeContext() override;

private:
    using Writer = TDIBPixelWriter<Iterator>;
    using Unit = typename Iterator::Unit;

    class CPrimitive;

    // Calls draw with every run of Span neighbouring points (1: each point, 2: each segment
    // of a polyline) inside one primitive; nothing when there are fewer than Span points.
    template <int Span, class Point, class Draw>
    void ForEachRun(Point const* points, int count, Draw const& draw);
    // Reads origin and clip and readies the pixels for direct access; false when nothing
    // can be drawn.
    bool Prepare();
    Unit* PixelAt(int x, int y) const;
    // Device coordinates, wide enough that moving by the origin cannot overflow.
    bool IsInClip(std::int64_t x, std::int64_t y) const;
    void DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void DrawSmoothLine(float x0, float y0, float x1, float y1);
    void DrawSmoothPoint(float x, float y);
    // Blends the pixel (major, minor) of a line, written at (minor, major) for a steep one;
    // a weight whose low 8 bits are 0 leaves it untouched.
    void BlendLinePixel(bool steep, int major, int minor, int weight);

    Unit* m_Pixels = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    // In units of the layout: bytes for grey and 24 bits, words for 16 and 32 bits.
    int m_Stride = 0;
    CRGBColor m_PenColor;
    typename Writer::Pen m_Pen{};
    Core::C2DVector m_Origin;
    float m_OriginX = 0.0F;
    float m_OriginY = 0.0F;
    // The device clip, inside the pixels, and its inclusive edges.
    Core::C2DRectangle m_Clip;
    float m_ClipLeft = 0.0F;
    float m_ClipRight = -1.0F;
    float m_ClipTop = 0.0F;
    float m_ClipBottom = -1.0F;
};

extern template class TDIBSurface<CDIB8MonoIterator>;
extern template class TDIBSurface<CDIB16BGRIterator>;
extern template class TDIBSurface<CDIB24BGRIterator>;
extern template class TDIBSurface<CDIB32BGRIterator>;

// The surface for a bitmap context by its depth: 8, 16, 24 and 32 bits get the TDIBSurface
// of their layout, any other depth a plain CBitmapSurface. Null, with the reference left to
// the caller, for a null context or one without pixels; otherwise the surface takes over the
// caller's reference, and the caller owns the surface.
// Thread: GUI.
IDrawSurface* CreateBitmapSurface(Platform::Graphics::CNativeContext* context);
}
