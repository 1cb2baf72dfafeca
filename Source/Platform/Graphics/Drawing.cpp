/*
 * Turns drawing calls on a context into Cairo calls. The setters only record colour, alpha and
 * edge smoothing in the context's state, which is read again when something is painted. Strokes
 * and fills check their input, then share one routine that opens a drawing scope and paints inside
 * it; images open a scope of their own. Clipping puts down no pixels and works on the context's
 * Cairo handle directly.
 */
#include "Platform/Graphics/Drawing.h"

#include "Platform/Graphics/NativeContext.h"
#include "Platform/Graphics/Objects.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace Platform::Graphics
{
namespace
{
bool IsFinite(CRect const& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

void SetColor(double (&color)[3], double red, double green, double blue)
{
    // One bad component rejects the whole colour, so the old one stays complete. The test comes
    // before the clamp because std::clamp hands a NaN straight back.
    if (!std::isfinite(red) || !std::isfinite(green) || !std::isfinite(blue))
        return;
    color[0] = std::clamp(red, 0.0, 1.0);
    color[1] = std::clamp(green, 0.0, 1.0);
    color[2] = std::clamp(blue, 0.0, 1.0);
}

void SetSource(cairo_t* cairo, double const (&color)[3], double alpha)
{
    cairo_set_source_rgba(cairo, color[0], color[1], color[2], alpha);
}

// Paints the path that layPath lays down, in one drawing on the context: paint fills or
// strokes it in the colour with the state's alpha.
template <typename PathLayer>
void PaintPath(CNativeContext& context, double const (&color)[3], void (*paint)(cairo_t*), PathLayer const& layPath)
{
    CDrawingScope const drawing(context);
    cairo_t* const cairo = drawing.GetCairo();
    if (cairo == nullptr)
        return;
    cairo_new_path(cairo);
    layPath(cairo);
    SetSource(cairo, color, context.GetState().alpha);
    paint(cairo);
}
}

void SetStrokeColor(CNativeContext* context, double red, double green, double blue)
{
    if (context != nullptr)
        SetColor(context->GetState().stroke, red, green, blue);
}

void SetFillColor(CNativeContext* context, double red, double green, double blue)
{
    if (context != nullptr)
        SetColor(context->GetState().fill, red, green, blue);
}

void SetGlobalAlpha(CNativeContext* context, double alpha)
{
    if (context != nullptr && std::isfinite(alpha))
        context->GetState().alpha = std::clamp(alpha, 0.0, 1.0);
}

void SetAntialiasing(CNativeContext* context, bool on)
{
    if (context != nullptr)
        context->GetState().antialias = on;
}

void StrokeLineSegments(CNativeContext* context, CPoint const* points, int count)
{
    if (context == nullptr || points == nullptr || count < 2)
        return;
    // Rounds down to whole pairs: 5 points give 5 / 2 * 2 = 4, so the fifth is neither checked nor
    // drawn.
    int const used = count / 2 * 2;
    for (int i = 0; i < used; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return;
    PaintPath(*context, context->GetState().stroke, cairo_stroke,
              [points, used](cairo_t* cairo)
              {
                  for (int i = 0; i < used; i += 2)
                  {
                      // The move starts a new subpath for each pair, so neighbouring segments are
                      // never joined.
                      cairo_move_to(cairo, points[i].x, points[i].y);
                      cairo_line_to(cairo, points[i + 1].x, points[i + 1].y);
                  }
                  // The width is in user space: a horizontal segment at y = 5 covers 4.5 to 5.5,
                  // and a scaling transformation thickens it too.
                  cairo_set_line_width(cairo, 1.0);
                  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
              });
}

void FillRect(CNativeContext* context, CRect const& rect)
{
    if (context == nullptr || !IsFinite(rect))
        return;
    PaintPath(*context, context->GetState().fill, cairo_fill,
              [&rect](cairo_t* cairo) { cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height); });
}

void ClipToRects(CNativeContext* context, CRect const* rects, int count)
{
    if (context == nullptr || (rects == nullptr && count > 0))
        return;
    // All rectangles are checked before the clip is touched, so one bad entry leaves it as it was
    // rather than cut to part of the list.
    for (int index = 0; index < count; ++index)
    {
        if (!IsFinite(rects[index]))
            return;
    }
    cairo_t* const cairo = context->GetCairo();
    if (cairo == nullptr)
        return;
    // Cairo fixes the smoothing of a clip's edges when cairo_clip runs, so the state's setting has
    // to be in place before that.
    cairo_set_antialias(cairo, context->GetState().antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cairo);
    for (int index = 0; index < count; ++index)
        cairo_rectangle(cairo, rects[index].x, rects[index].y, rects[index].width, rects[index].height);
    cairo_clip(cairo);
}

void ClipToRect(CNativeContext* context, CRect const& rect)
{
    ClipToRects(context, &rect, 1);
}

CRect GetClipBoundingBox(CNativeContext const* context)
{
    cairo_t* const cairo = context != nullptr ? context->GetCairo() : nullptr;
    if (cairo == nullptr)
        return CRect();
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    return {left, top, right - left, bottom - top};
}

void DrawImage(CNativeContext* context, CRect const& rect, CNativeImage const* image)
{
    if (context == nullptr || image == nullptr || !IsFinite(rect) || !(rect.width > 0.0) || !(rect.height > 0.0))
        return;
    // The pattern's matrix maps user space onto the image's pixels, its top row at the
    // rectangle's larger y. Cairo refuses a matrix it cannot invert, for good.
    double const scaleX = image->GetWidth() / rect.width;
    double const scaleY = image->GetHeight() / rect.height;
    // Image x is (x - rect.x) * scaleX and image y is (rect.y + rect.height - y) * scaleY. A 100
    // by 50 image in the rectangle (10, 20, 200, 100) has both scales 0.5 and offsets -5 and 60,
    // so user point (10, 120) maps to (0, 0) and (210, 20) to (100, 50).
    cairo_matrix_t const matrix = {scaleX, 0.0, 0.0, -scaleY, -rect.x * scaleX, (rect.y + rect.height) * scaleY};
    double const determinant = -scaleX * scaleY;
    // Extreme sizes can overflow an offset, or shrink the determinant to 0 or so far that its
    // reciprocal is infinite.
    if (!std::isfinite(matrix.x0) || !std::isfinite(matrix.y0) || !std::isfinite(determinant) || determinant == 0.0 ||
        !std::isfinite(1.0 / determinant))
        return;
    CDrawingScope const drawing(*context);
    cairo_t* const cairo = drawing.GetCairo();
    if (cairo == nullptr)
        return;
    // The context's own pixel range is passed so that an image lying over it is copied first;
    // otherwise painting could read pixels it has just written.
    cairo_surface_t* const source = CreateSourceSurface(*image, context->GetPixels(), context->GetPixelsEnd());
    if (source == nullptr)
        return;
    cairo_pattern_t* const pattern = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Scaled edges take the edge pixels, not a fade into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // Save and restore confine the clip and the source to this call. The restore also drops the
    // context's hold on the pattern before the surface is given up.
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cairo);
    cairo_set_source(cairo, pattern);
    cairo_paint_with_alpha(cairo, context->GetState().alpha);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(source);
}
}
