#pragma once

#include "Platform/Graphics/Geometry.h"

namespace Platform::Graphics
{
class CNativeContext;
class CNativeImage;

// Drawing into a context, in its user space. Every call below ignores a value that is not
// finite, a null context or image, and draws nothing while the transformation cannot be
// inverted (Context.h); the context stays usable either way. Colours are opaque red, green
// and blue from 0 to 1 (clamped); global alpha scales what every drawing puts down; pixels
// are composited source over, premultiplied.

// The colour of strokes; black for a new context. Part of the saved state.
// Thread: GUI.
void SetStrokeColor(CNativeContext* context, double red, double green, double blue);
// The colour of fills; black for a new context. Part of the saved state.
// Thread: GUI.
void SetFillColor(CNativeContext* context, double red, double green, double blue);
// The opacity of everything drawn, clamped to 0 to 1; 1 for a new context. Part of the
// saved state.
// Thread: GUI.
void SetGlobalAlpha(CNativeContext* context, double alpha);
// Smooth edges (on, as a new context starts) or whole pixels only. Part of the saved state.
// Thread: GUI.
void SetAntialiasing(CNativeContext* context, bool on);

// Strokes the segments from point 0 to point 1, 2 to 3 and so on (an odd last point is
// left out), 1 unit wide with flat ends at the points: a segment of length 0 leaves no mark.
// Thread: GUI.
void StrokeLineSegments(CNativeContext* context, CPoint const* points, int count);
// Fills the rectangle on its own edges: the framework's integer rectangles cover whole pixels.
// Thread: GUI.
void FillRect(CNativeContext* context, CRect const& rect);
// Intersects the clip with the rectangle. Part of the saved state.
// Thread: GUI.
void ClipToRect(CNativeContext* context, CRect const& rect);
// Intersects the clip with the union of the rectangles (none: nothing stays drawable). Part
// of the saved state.
// Thread: GUI.
void ClipToRects(CNativeContext* context, CRect const* rects, int count);
// The bounding box of the clip in user space, never beyond the picture: the whole picture
// for a new context, (0, 0, 0, 0) while the transformation cannot be inverted. It covers
// the clip's device pixels whole, so it matches the clip exactly when the clip's edges lie
// on pixel edges, as the framework's integer rectangles do after its flip and translations.
// Thread: GUI.
CRect GetClipBoundingBox(CNativeContext const* context);

// Draws the image scaled into the rectangle, its top row along the rectangle's larger y:
// upright in a bottom-up space, so a top-down one flips around the call. An image of the
// rectangle's size at whole coordinates lands pixel for pixel. Nothing for a rectangle of no
// area or a null image. Pixels are read at the call, so an image over a bitmap's pixels shows
// the bitmap as it is then; grey, 16-bit and 24-bit images are converted to 32 bits by the
// rules of PixelFormats.h, their missing alpha opaque.
// Thread: GUI.
void DrawImage(CNativeContext* context, CRect const& rect, CNativeImage const* image);
}
