#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/PixelFormats.h"

#include <cstdint>

namespace Platform::Graphics
{
// A drawing context: what the framework draws into, over pixels that someone else owns.
// Reference counted: a create call gives one reference, Release gives one back, and the
// last one frees the context (never its pixels). Device space is bottom-up: the origin at
// the bottom left of the picture, y upwards, one unit per pixel; user space starts equal
// to it, and the transformation calls below move it. Every call accepts a null context and
// then does nothing and answers null, 0 or the identity. Used on the GUI thread.
class CNativeContext;
class CNativeImage;

// Bitmap contexts draw into a caller's pixel buffer in one of the formats of
// PixelFormats.h; window contexts into a window's back buffer.
enum class EContextKind
{
    Bitmap,
    Window,
};

// A bitmap context over the pixels, which the caller allocated and keeps until the last
// release (the context never frees them). The format comes from the colour space, the bits
// per component and the bitmap info: grey 8 with kBitmapInfoGrey, RGB 5 with
// kBitmapInfoRGB555 or RGB 8 with kBitmapInfoPremultipliedARGB. A row takes rowBytes bytes,
// at least the format's width in bytes (a multiple of 4 for 32 bits, whose pixels must sit
// on 4-byte boundaries). Null for any other format, null pixels, a side outside 1 to 32,767,
// too few row bytes, or without memory. Grey and 16-bit pictures are drawn through 32-bit
// pixels and converted back after each drawing call, by the rules of PixelFormats.h.
// Thread: GUI.
CNativeContext* CreateContextForPixels(void* pixels, int width, int height, int bitsPerComponent, int rowBytes,
                                       CColorSpace const* colorSpace, std::uint32_t bitmapInfo);
// A window context over a window's back buffer: 32-bit premultiplied pixels as in
// PixelFormats.h, owned by the window layer, which keeps them until the last release.
// Null on the same conditions as a bitmap context.
// Thread: GUI.
CNativeContext* CreateContextForWindow(void* pixels, int width, int height, int rowBytes);
// Adds a reference and returns the context; null gives null.
// Thread: GUI.
CNativeContext* Retain(CNativeContext* context);
// Gives back a reference; the last one frees the context, never its pixels. Null does nothing.
// Thread: GUI.
void Release(CNativeContext* context);

// Window for null, which has no pixels either.
// Thread: GUI.
EContextKind GetContextKind(CNativeContext const* context);
// The pixels of a bitmap context; null for a window context.
// Thread: GUI.
void* GetContextPixels(CNativeContext const* context);
// The size in pixels of a bitmap context; 0 for a window context.
// Thread: GUI.
int GetContextWidth(CNativeContext const* context);
// Thread: GUI.
int GetContextHeight(CNativeContext const* context);
// 8, 16 or 32 for a bitmap context; 0 for a window context.
// Thread: GUI.
int GetContextBitsPerPixel(CNativeContext const* context);
// Direct access to a bitmap context's pixels between drawing calls. BeginPixelAccess hands
// whatever Cairo still holds to the pixels before the caller reads or writes them;
// EndPixelAccess tells Cairo that the caller changed them. Grey and 16-bit pictures reach
// their 32-bit scratch copy from the pixels at each drawing call, so direct writes and
// drawing calls mix in any order. Nothing for a window context.
// Thread: GUI.
void BeginPixelAccess(CNativeContext* context);
// Thread: GUI.
void EndPixelAccess(CNativeContext* context);
// An image copied from a context: always null. Every bitmap context this module makes has a
// format that images share without copying (CreateImage), and window contexts give none.
// Thread: GUI.
CNativeImage* CopyContextImage(CNativeContext const* context);

// The graphics state: transformation, stroke and fill colours, clip, global alpha and the
// anti-alias switch. SaveContextState pushes it, RestoreContextState pops it; a restore
// without a save is ignored. The text matrix and the text position are not part of it.
// Thread: GUI.
void SaveContextState(CNativeContext* context);
// Thread: GUI.
void RestoreContextState(CNativeContext* context);

// The transformation from user space to device space. Each call below puts its own step in
// front of it, so that the step applies to user coordinates first: translate (x, y) makes
// the old user point (x, y) the new origin. Calls with a value that is not finite, or whose
// result would not be, are ignored. A transformation that cannot be inverted (a scale of 0)
// is kept, and the context draws and clips nothing until the restore of a state saved
// before it, as no later step can make it invertible.
// Thread: GUI.
void TranslateContext(CNativeContext* context, double x, double y);
// Thread: GUI.
void ScaleContext(CNativeContext* context, double x, double y);
// Turns user space by the angle in radians, counter-clockwise in a bottom-up space.
// Thread: GUI.
void RotateContext(CNativeContext* context, double angle);
// The current transformation; the identity for a new context.
// Thread: GUI.
CTransform GetContextTransform(CNativeContext const* context);

// The text matrix, which text drawing applies before the transformation; the identity for a
// new context. Kept by the context, outside the saved state. A matrix with a value that is not
// finite is ignored.
// Thread: GUI.
void SetTextMatrix(CNativeContext* context, CTransform const& matrix);
// Thread: GUI.
CTransform GetTextMatrix(CNativeContext const* context);
// Where the next text starts, in user space; (0, 0) for a new context. Kept by the context,
// outside the saved state. Values that are not finite are ignored.
// Thread: GUI.
void SetTextPosition(CNativeContext* context, double x, double y);
// Thread: GUI.
CPoint GetTextPosition(CNativeContext const* context);
}
