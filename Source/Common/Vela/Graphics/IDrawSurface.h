#pragma once

#include "Vela/Core/C2DFloatPoint.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/CTextFormat.h"

namespace Platform::Graphics
{
class CNativeContext;
}

namespace Vela::Graphics
{
class IBitmap;
class IFont;
class IImage;
class ILayer;

// What everything the GUI paints draws into, in integer top-down coordinates: origin at the
// top left, y downwards, one unit per pixel. Pixel (x, y) covers the square from (x, y) to
// (x + 1, y + 1); strokes run through pixel centres, fills cover whole pixels. Made for one
// drawing pass by whoever draws (a view's paint, a bitmap, a measurement), who deletes it.
// Thread: GUI.
class IDrawSurface
{
public:
    // Not retained for the caller.
    virtual Platform::Graphics::CNativeContext* GetNativeContext() const = 0;
    // The colour of lines, points and text.
    virtual void SetPenColor(CRGBColor const& color) = 0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; every surface draws solid lines.
    virtual void SetPenStyle(int style) = 0;
    // One pixel wide, both end pixels included.
    virtual void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) = 0;
    // Lines from each point to the next; nothing for fewer than two points.
    virtual void DrawPolyline(Core::C2DPoint const* points, int count) = 0;
    virtual void DrawPoint(Core::C2DPoint const& point) = 0;
    // Each point as a line from the point to itself.
    virtual void DrawPoints(Core::C2DPoint const* points, int count) = 0;
    // The outline on the rectangle's outermost pixels; nothing for a width or height of 0.
    virtual void DrawRectangle(Core::C2DRectangle const& rectangle) = 0;
    // The float forms keep the fractions of their coordinates.
    virtual void DrawLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) = 0;
    virtual void DrawPolyline(Core::C2DFloatPoint const* points, int count) = 0;
    virtual void DrawPoint(Core::C2DFloatPoint const& point) = 0;
    virtual void DrawPoints(Core::C2DFloatPoint const* points, int count) = 0;
    // The colour of filled rectangles and of opaque text backgrounds.
    virtual void SetFillColor(CRGBColor const& color) = 0;
    virtual void FillRectangle(Core::C2DRectangle const& rectangle) = 0;
    // The size-sized part of the image whose top left is source, unscaled at destination.
    virtual void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                           Core::C2DSize const& size) = 0;
    // The same with a constant opacity of alpha / 255.
    virtual void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                           Core::C2DSize const& size, unsigned char alpha) = 0;
    // The source part scaled into the destination.
    virtual void DrawImage(IImage const& image, Core::C2DRectangle const& source,
                           Core::C2DRectangle const& destination) = 0;
    // The DrawImage forms for a bitmap's current pixels.
    virtual void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                            Core::C2DSize const& size) = 0;
    virtual void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                            Core::C2DSize const& size, unsigned char alpha) = 0;
    virtual void DrawBitmap(IBitmap const& bitmap, Core::C2DRectangle const& source,
                            Core::C2DRectangle const& destination) = 0;
    // The whole layer, upright, its top left at the position.
    virtual void DrawLayer(ILayer const& layer, Core::C2DPoint const& position) = 0;
    virtual void DrawLayer(ILayer const& layer, Core::C2DPoint const& position, unsigned char alpha) = 0;
    // The layer scaled into the rectangle as the native context draws it, without a flip.
    virtual void DrawLayer(ILayer const& layer, Core::C2DRectangle const& rectangle) = 0;
    // One line of UTF-8 text whose top left is the position. Nothing without a font.
    virtual void DrawText(char const* text, Core::C2DPoint const& position) = 0;
    // One line aligned in the rectangle and turned by the font's angle, neither clipped nor
    // wrapped; nothing unless the format is single-line.
    virtual void DrawText(char const* text, Core::C2DRectangle const& rectangle, CTextFormat const& format) = 0;
    // The surface keeps its own clone; fonts are not part of the saved state.
    virtual void SetFont(IFont const& font) = 0;
    // False: text boxes are first filled with the fill colour.
    virtual void SetTransparentTextBackground(bool transparent) = 0;
    // The text as one line, bounding box after turning by the font's angle.
    virtual Core::C2DSize GetTextSize(char const* text) const = 0;
    // 0 × 0 unless the format is single-line; the maximum width is not used.
    virtual Core::C2DSize GetTextSize(char const* text, CTextFormat const& format, int maximumWidth) const = 0;
    virtual void Translate(Core::C2DVector const& vector) = 0;
    virtual Core::C2DVector GetOrigin() const = 0;
    // The clip's bounding rectangle in current coordinates.
    virtual Core::C2DRectangle GetClipRect() const = 0;
    virtual void ClipToRect(Core::C2DRectangle const& rectangle) = 0;
    // Saves the native graphics state and the pen colour; the caller balances the calls.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    // A bitmap over the surface's pixels, owned by the surface; null when the pixels cannot
    // be reached. Valid until the surface is destroyed or its context replaced or detached.
    virtual IBitmap* GetBitmap() = 0;
    virtual IBitmap const* GetBitmap() const = 0;
    virtual ~IDrawSurface() = default;
};
}
