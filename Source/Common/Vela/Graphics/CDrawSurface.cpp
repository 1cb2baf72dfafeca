/*
 * Turns drawing calls into native calls on one owned context. Images and bitmaps meet in
 * DrawNativeImage, text becomes a line in CreateLine and needs a SetFont first, and the overloads
 * with an alpha wrap the plain ones in SaveState and RestoreState. The pen colour lives twice, in
 * the context for strokes and in m_PenColor for text, so both copies must be set, saved and
 * restored together. The bitmap view refers to the same context and is dropped before that context
 * is released, replaced or handed out.
 */
#include "Vela/Graphics/CDrawSurface.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Layer.h"
#include "Platform/Graphics/TextLine.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CBitmapAdapter.h"
#include "Vela/Graphics/IFont.h"
#include "Vela/Graphics/IImage.h"
#include "Vela/Graphics/ILayer.h"
#include "Vela/Graphics/NativeFonts.h"
#include "Vela/Graphics/NativeGeometry.h"
#include "Vela/Graphics/NativeImage.h"

#include <cmath>

namespace Vela::Graphics
{
using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;
namespace Native = Platform::Graphics;

namespace
{
// Quality 3 asks for text without anti-aliasing.
int constexpr kQualityNotAntialiased = 3;

// A font angle in degrees turned into radians as the text code has always computed it:
// degrees × (1/180 in single precision), then × π, back in single precision.
float AngleToRadians(float degrees)
{
    // For example 90 degrees gives about 0.5 after the first product and about 1.5708 after the
    // second.
    return float(double(degrees * 0.0055555557F) * M_PI);
}

// A stroke through the centres of the pixels at the two points.
void StrokeThroughCentres(Native::CNativeContext* context, double fromX, double fromY, double toX, double toY)
{
    // Whole coordinates lie on pixel corners, hence the half: a line from (2, 3) to (5, 3) runs
    // from (2.5, 3.5) to (5.5, 3.5), along the middle of row 3.
    Native::CPoint const points[2] = {{fromX + 0.5, fromY + 0.5}, {toX + 0.5, toY + 0.5}};
    Native::StrokeLineSegments(context, points, 2);
}

// Half a pixel long, ending on the pixel's centre.
void StrokePoint(Native::CNativeContext* context, double x, double y)
{
    // StrokeThroughCentres adds its own half: the point (4, 7) becomes a stroke from (5, 7.5) to
    // (4.5, 7.5).
    StrokeThroughCentres(context, x + 0.5, y, x, y);
}

C2DSize TextSize(Native::CTypographicBounds const& bounds)
{
    // Ascent and descent are added before rounding up: 9.2 and 2.3 give 12, while rounding each
    // would give 13.
    return {TruncateToInt(std::ceil(bounds.width)), TruncateToInt(std::ceil(bounds.ascent + bounds.descent))};
}
}

CDrawSurface::CDrawSurface(Native::CNativeContext* context)
    : m_Context(context)
{
}

CDrawSurface::~CDrawSurface()
{
    // The view must let go while the surface still holds its reference to the context.
    DropBitmapView();
    Native::Release(m_Context);
}

Native::CNativeContext* CDrawSurface::GetNativeContext() const
{
    return m_Context;
}

void CDrawSurface::SetPenColor(CRGBColor const& color)
{
    Native::SetStrokeColor(m_Context, ToNativeComponent(color.GetRed()), ToNativeComponent(color.GetGreen()),
                           ToNativeComponent(color.GetBlue()));
    // Strokes take the colour from the context, but CreateLine reads this copy for text.
    m_PenColor = color;
}

void CDrawSurface::SetPenStyle(int) {}

void CDrawSurface::DrawLine(C2DPoint const& from, C2DPoint const& to)
{
    StrokeThroughCentres(m_Context, from.GetX(), from.GetY(), to.GetX(), to.GetY());
}

void CDrawSurface::DrawPolyline(C2DPoint const* points, int count)
{
    // Each segment is stroked on its own, so three points give two strokes, and fewer than two
    // points draw nothing.
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(C2DPoint const& point)
{
    StrokePoint(m_Context, point.GetX(), point.GetY());
}

void CDrawSurface::DrawPoints(C2DPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawLine(points[i], points[i]);
}

void CDrawSurface::DrawRectangle(C2DRectangle const& rectangle)
{
    // With a width of 0 the right edge computed below would fall at x - 1, outside the rectangle.
    if (rectangle.GetWidth() == 0 || rectangle.GetHeight() == 0)
        return;
    int const x = rectangle.GetX();
    int const y = rectangle.GetY();
    // The last column and row inside the rectangle: x 10 and width 5 give 14, so the outline does
    // not grow past the area.
    int const right = x + rectangle.GetWidth() - 1;
    int const bottom = y + rectangle.GetHeight() - 1;
    DrawLine(C2DPoint(x, y), C2DPoint(right, y));
    DrawLine(C2DPoint(right, y), C2DPoint(right, bottom));
    DrawLine(C2DPoint(right, bottom), C2DPoint(x, bottom));
    DrawLine(C2DPoint(x, bottom), C2DPoint(x, y));
}

void CDrawSurface::DrawLine(C2DFloatPoint const& from, C2DFloatPoint const& to)
{
    StrokeThroughCentres(m_Context, from.GetX(), from.GetY(), to.GetX(), to.GetY());
}

void CDrawSurface::DrawPolyline(C2DFloatPoint const* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(C2DFloatPoint const& point)
{
    StrokePoint(m_Context, point.GetX(), point.GetY());
}

void CDrawSurface::DrawPoints(C2DFloatPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawPoint(points[i]);
}

void CDrawSurface::SetFillColor(CRGBColor const& color)
{
    Native::SetFillColor(m_Context, ToNativeComponent(color.GetRed()), ToNativeComponent(color.GetGreen()),
                         ToNativeComponent(color.GetBlue()));
}

void CDrawSurface::FillRectangle(C2DRectangle const& rectangle)
{
    Native::FillRect(m_Context, ToNativeRect(rectangle));
}

void CDrawSurface::DrawImage(IImage const& image, C2DPoint const& source, C2DPoint const& destination,
                             C2DSize const& size)
{
    // Both rectangles get the same size, so the pixels are drawn without scaling.
    DrawNativeImage(image.GetNativeImage(), C2DRectangle(source, size), C2DRectangle(destination, size));
}

void CDrawSurface::DrawImage(IImage const& image, C2DPoint const& source, C2DPoint const& destination,
                             C2DSize const& size, unsigned char alpha)
{
    // The alpha belongs to the context's state, so the restore ends its effect and later draws
    // keep the alpha they had.
    SaveState();
    SetAlpha(alpha);
    DrawImage(image, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawImage(IImage const& image, C2DRectangle const& source, C2DRectangle const& destination)
{
    DrawNativeImage(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(IBitmap const& bitmap, C2DPoint const& source, C2DPoint const& destination,
                              C2DSize const& size)
{
    DrawBitmapPixels(bitmap, C2DRectangle(source, size), C2DRectangle(destination, size));
}

void CDrawSurface::DrawBitmap(IBitmap const& bitmap, C2DPoint const& source, C2DPoint const& destination,
                              C2DSize const& size, unsigned char alpha)
{
    SaveState();
    SetAlpha(alpha);
    DrawBitmap(bitmap, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawBitmap(IBitmap const& bitmap, C2DRectangle const& source, C2DRectangle const& destination)
{
    DrawBitmapPixels(bitmap, source, destination);
}

void CDrawSurface::DrawLayer(ILayer const& layer, C2DPoint const& position)
{
    // Flipped like an image, so that the layer comes out upright on the top-down surface.
    Native::SaveContextState(m_Context);
    // A layer 30 high at y 20 moves the origin to 50; after the flip its rows 0 to 30 land on 50
    // up to 20. Only y is mirrored, so x goes to the draw call unchanged.
    Native::TranslateContext(m_Context, 0.0, double(position.GetY()) + layer.GetSize().GetHeight());
    // The flip must follow the translation, since the other way round the offset itself would be
    // mirrored.
    Native::ScaleContext(m_Context, 1.0, -1.0);
    Native::DrawLayerAtPoint(m_Context, {double(position.GetX()), 0.0}, layer.GetNativeLayer());
    Native::RestoreContextState(m_Context);
}

void CDrawSurface::DrawLayer(ILayer const& layer, C2DPoint const& position, unsigned char alpha)
{
    SaveState();
    SetAlpha(alpha);
    DrawLayer(layer, position);
    RestoreState();
}

void CDrawSurface::DrawLayer(ILayer const& layer, C2DRectangle const& rectangle)
{
    Native::DrawLayerInRect(m_Context, ToNativeRect(rectangle), layer.GetNativeLayer());
}

void CDrawSurface::DrawText(char const* text, C2DPoint const& position)
{
    if (m_Font == nullptr || m_Context == nullptr)
        return;
    Native::CTextLine* const line = CreateLine(text, true);
    // Leaving before the background is filled means that text which gives no line changes nothing
    // on the surface.
    if (line == nullptr)
        return;
    Native::CTypographicBounds const bounds = Native::GetLineTypographicBounds(line);
    // The background takes the context's current fill colour, not the pen colour, and covers the
    // size that MeasureText reports for the unturned text.
    if (!m_TransparentTextBackground)
        FillRectangle(C2DRectangle(position, TextSize(bounds)));
    // Left set on purpose: the switch stays in the context's state after the call.
    Native::SetAntialiasing(m_Context, m_Font->GetQuality() != kQualityNotAntialiased);
    // The position is the text's top left corner, while the native side wants the baseline: y 10
    // with an ascent of 11.5 gives 21.5.
    Native::SetTextPosition(m_Context, position.GetX(), double(float(position.GetY() + bounds.ascent)));
    Native::DrawTextLine(m_Context, line);
    Native::Release(line);
}

void CDrawSurface::DrawText(char const* text, C2DRectangle const& rectangle, CTextFormat const& format)
{
    // A format for several lines draws nothing, just as GetTextSize gives an empty size for it.
    if (!format.IsSingleLine() || m_Font == nullptr || m_Context == nullptr)
        return;
    Native::CTextLine* const line = CreateLine(text, true);
    if (line == nullptr)
        return;
    // Filled before any turn, so the background is the upright rectangle even when the text is at
    // an angle.
    if (!m_TransparentTextBackground)
        FillRectangle(rectangle);
    // The plain native save is enough here, because the pen colour does not change before the
    // matching restore.
    Native::SaveContextState(m_Context);
    Native::TranslateContext(m_Context, rectangle.GetX(), rectangle.GetY());
    double const width = rectangle.GetWidth();
    double const height = rectangle.GetHeight();
    // Without an angle the text is aligned in the rectangle itself; the turned case replaces both
    // values.
    double availableWidth = width;
    double availableHeight = height;
    float const angle = m_Font->GetAngle();
    if (angle != 0.0F)
    {
        float const radians = AngleToRadians(angle);
        // Only the sizes of cosine and sine matter for the box; the quadrant is dealt with when
        // the starting corner is chosen.
        double const c = std::fabs(std::cos(radians));
        double const s = std::fabs(std::sin(radians));
        // The divisor below is c² - s², which goes to zero as c and s meet.
        if (std::fabs(c - s) >= 1e-6)
        {
            // The box whose bounding box, once turned, is exactly the rectangle.
            double const d = c * c - s * s;
            // A box a × b turned this way is a·c + b·s wide and a·s + b·c high; these lines solve
            // that for a and b. With c 0.8, s 0.6 and a 46 × 38 rectangle, the box is 50 × 10.
            availableWidth = (c * width - height * s) / d;
            availableHeight = (c * height - width * s) / d;
        }
        else
        {
            // Near 45°, 135°... that box has no single answer: the line's ink height decides.
            double const inkHeight = Native::GetLineImageBounds(line, m_Context).height;
            // With c equal to s the turned height is (a + b)·c, so a fixed b gives a = height / c
            // - b. For c 0.7071, height 70.71 and ink 10, the box is about 90 wide. The
            // rectangle's width plays no part here.
            availableHeight = inkHeight;
            availableWidth = height / c - inkHeight;
        }
        // The corner the turned box starts from, so that it stays inside the rectangle.
        double const m = std::fmod(double(angle + 360.0F), 360.0);
        // Adding 360 before the remainder brings small negative angles into range: -30 becomes 330
        // and takes the last branch. At 30 the text climbs to the right, so its start moves down
        // by availableWidth × s and its top edge ends at the top of the rectangle.
        if (m <= 90.0)
            Native::TranslateContext(m_Context, 0.0, availableWidth * s);
        else if (m <= 180.0)
            Native::TranslateContext(m_Context, availableWidth * c, height);
        else if (m <= 270.0)
            Native::TranslateContext(m_Context, width, height - availableWidth * s);
        else
            Native::TranslateContext(m_Context, width - availableWidth * c, 0.0);
        // The sign is turned because y grows downwards here, so positive angles run
        // counter-clockwise on screen. The rotation follows the corner's translation, which is
        // measured along the rectangle's own sides.
        Native::RotateContext(m_Context, double(angle * -0.0055555557F) * M_PI);
    }
    // From here on x and y are measured along the turned axes, inside the box of availableWidth by
    // availableHeight.
    Native::CTypographicBounds const bounds = Native::GetLineTypographicBounds(line);
    double y = 0.0;
    // y is the distance from the top of the box to the baseline, not to the top of the text.
    switch (format.m_VAlign)
    {
    case Core::Align::EVAlign::Top:
        y = bounds.ascent;
        break;
    case Core::Align::EVAlign::Bottom:
        y = availableHeight - bounds.descent;
        break;
    default:
        // The line's height is centred, then the ascent leads down to the baseline: height 40,
        // ascent 12 and descent 4 give 12 + 12 = 24.
        y = (availableHeight - bounds.ascent - bounds.descent) * 0.5 + bounds.ascent;
        break;
    }
    double x = 0.0;
    switch (format.m_HAlign)
    {
    case Core::Align::EHAlign::Left:
        x = 0.0;
        break;
    case Core::Align::EHAlign::Right:
        // Text wider than the box gives a negative x: it keeps its right end on the edge and runs
        // out at the left.
        x = availableWidth - bounds.width;
        break;
    default:
        // Text that is too wide runs out equally on both sides: 120 in a box of 100 starts at -10.
        x = (availableWidth - bounds.width) * 0.5;
        break;
    }
    Native::TranslateContext(m_Context, x, y);
    // Set between the save and the restore, so here the switch does not outlast the call, unlike
    // in the overload for a point.
    Native::SetAntialiasing(m_Context, m_Font->GetQuality() != kQualityNotAntialiased);
    Native::SetTextPosition(m_Context, 0.0, 0.0);
    Native::DrawTextLine(m_Context, line);
    Native::RestoreContextState(m_Context);
    Native::Release(line);
}

void CDrawSurface::SetFont(IFont const& font)
{
    // The result is not used; on a CFont this call makes a stale native font again, while its
    // clone copies only the description and makes its own.
    font.GetNativeFont();
    // The surface keeps its own clone, so later changes to a CFont passed in reach it only through
    // another SetFont.
    m_Font.reset(font.Clone());
}

void CDrawSurface::SetTransparentTextBackground(bool transparent)
{
    m_TransparentTextBackground = transparent;
}

C2DSize CDrawSurface::GetTextSize(char const* text) const
{
    C2DSize const size = MeasureText(text);
    if (m_Font == nullptr || m_Font->GetAngle() == 0.0F)
        return size;
    float const radians = AngleToRadians(m_Font->GetAngle());
    double const c = std::fabs(std::cos(radians));
    double const s = std::fabs(std::sin(radians));
    double const w = float(size.GetWidth());
    double const h = float(size.GetHeight());
    // The bounding box of the turned text: 50 × 10 with c 0.8 and s 0.6 gives 46 × 38. DrawText
    // solves the same equations the other way round.
    return {RoundHalfUp(w * c + h * s), RoundHalfUp(w * s + h * c)};
}

C2DSize CDrawSurface::GetTextSize(char const* text, CTextFormat const& format, int) const
{
    // The width limit has no effect on the result, as the text is measured as one line.
    return format.IsSingleLine() ? GetTextSize(text) : C2DSize();
}

void CDrawSurface::Translate(C2DVector const& vector)
{
    Native::TranslateContext(m_Context, vector.GetDX(), vector.GetDY());
}

C2DVector CDrawSurface::GetOrigin() const
{
    Native::CTransform const transform = Native::GetContextTransform(m_Context);
    // Only the translation is read: tx 10 and ty 4 give an origin of (-10, -4), whatever the scale
    // or rotation.
    C2DVector origin(RoundHalfUp(transform.tx), RoundHalfUp(transform.ty));
    origin.Negate();
    return origin;
}

C2DRectangle CDrawSurface::GetClipRect() const
{
    return FromNativeBounds(Native::GetClipBoundingBox(m_Context));
}

void CDrawSurface::ClipToRect(C2DRectangle const& rectangle)
{
    Native::ClipToRect(m_Context, ToNativeRect(rectangle));
}

void CDrawSurface::SaveState()
{
    Native::SaveContextState(m_Context);
    // One colour is pushed for each native save, which keeps this stack in step with the context's
    // own.
    m_SavedPenColors.push_back(m_PenColor);
}

void CDrawSurface::RestoreState()
{
    // The native stroke colour comes back with the context's state.
    Native::RestoreContextState(m_Context);
    // Taking the last element of an empty vector is undefined, so a restore without a save must
    // stop here.
    if (m_SavedPenColors.empty())
        return;
    m_PenColor = m_SavedPenColors.back();
    m_SavedPenColors.pop_back();
}

IBitmap* CDrawSurface::GetBitmap()
{
    // A context without bitmap data gives no view, so callers must be ready for null.
    if (GetBitmapContextData(m_Context) == nullptr)
        return nullptr;
    if (m_BitmapView == nullptr)
    {
        m_BitmapView = std::make_unique<CBitmapAdapter>(m_Context);
    }
    else if (m_BitmapView->GetNativeContext() != m_Context)
    {
        // The same view object is attached again instead of being replaced, so pointers handed out
        // earlier still point to a live view.
        m_BitmapView->Detach();
        m_BitmapView->Attach(m_Context);
    }
    return m_BitmapView.get();
}

IBitmap const* CDrawSurface::GetBitmap() const
{
    // The view is the surface's own cache of its context, made on first use.
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

Native::CNativeContext* CDrawSurface::DetachNativeContext()
{
    DropBitmapView();
    Native::CNativeContext* const context = m_Context;
    // The reference now belongs to the caller; clearing the member keeps the destructor from
    // releasing it a second time.
    m_Context = nullptr;
    return context;
}

C2DSize CDrawSurface::MeasureText(char const* text) const
{
    Native::CTextLine* const line = CreateLine(text, false);
    if (line == nullptr)
        return {};
    // The size is taken by value, so the line can be released before it is returned.
    C2DSize const size = TextSize(Native::GetLineTypographicBounds(line));
    Native::Release(line);
    return size;
}

void CDrawSurface::SetNativeContext(Native::CNativeContext* context)
{
    // The view goes before the old context is released, which ends the life of pointers that
    // GetBitmap gave out.
    DropBitmapView();
    Native::Release(m_Context);
    // No reference is added here, so the caller must hand one over, even when it passes the
    // context that is already held.
    m_Context = context;
}

Native::CTextLine* CDrawSurface::CreateLine(char const* text, bool forDrawing) const
{
    if (text == nullptr || m_Font == nullptr)
        return nullptr;
    Native::CTextAttributes attributes;
    attributes.font = GetTextFont(m_Font->GetNativeFont());
    // Measuring skips the colour and the underline, so the size does not depend on the pen.
    if (forDrawing)
    {
        attributes.red = ToNativeComponent(m_PenColor.GetRed());
        attributes.green = ToNativeComponent(m_PenColor.GetGreen());
        attributes.blue = ToNativeComponent(m_PenColor.GetBlue());
        attributes.underline = m_Font->IsUnderline();
    }
    return Native::CreateTextLine(text, attributes);
}

void CDrawSurface::DrawNativeImage(Native::CNativeImage* image, C2DRectangle const& source,
                                   C2DRectangle const& destination)
{
    if (source.GetWidth() == 0 || source.GetHeight() == 0)
        return;
    Native::CNativeImage* part = nullptr;
    // The whole image is retained and a part is created, so either way one reference is owned here
    // and the single release at the end fits both.
    if (source.GetPosition() == C2DPoint() && source.GetSize() == GetNativeImageSize(image))
        part = Native::Retain(image);
    else
        part = Native::CreateSubImage(image, ToNativeRect(source));
    // Leaving before the state is saved keeps the saves and restores in pairs.
    if (part == nullptr)
        return;
    // The native side puts an image's top row along the larger y: flipped around the draw,
    // the image comes out upright on the top-down surface.
    Native::SaveContextState(m_Context);
    // A destination at y 5 and 40 high puts the origin at 45, from where the flipped image reaches
    // up to 5.
    Native::TranslateContext(m_Context, 0.0, double(destination.GetY()) + destination.GetHeight());
    Native::ScaleContext(m_Context, 1.0, -1.0);
    // The vertical place is already in the translation, so y is 0 here. The destination's size
    // sets the scale: a 16 × 16 part in a 32 × 32 rectangle is doubled.
    Native::DrawImage(
        m_Context, {double(destination.GetX()), 0.0, double(destination.GetWidth()), double(destination.GetHeight())},
        part);
    Native::RestoreContextState(m_Context);
    Native::Release(part);
}

void CDrawSurface::DrawBitmapPixels(IBitmap const& bitmap, C2DRectangle const& source, C2DRectangle const& destination)
{
    Native::CNativeImage* const image =
        CreateImageFromBitmapContext(bitmap.GetNativeContext(), false, nullptr, nullptr);
    DrawNativeImage(image, source, destination);
    // The image shares the bitmap's pixels, so it is given up as soon as the draw is done.
    Native::Release(image);
}

void CDrawSurface::SetAlpha(unsigned char alpha)
{
    // Maps 0 to 0.0, 128 to about 0.502 and 255 to exactly 1.0.
    Native::SetGlobalAlpha(m_Context, double(float(alpha) / 255.0F));
}

void CDrawSurface::DropBitmapView()
{
    if (m_BitmapView == nullptr)
        return;
    // Only the view lets go here; m_Context keeps its reference, and the calling method decides
    // what becomes of it.
    m_BitmapView->Detach();
    m_BitmapView.reset();
}
}
