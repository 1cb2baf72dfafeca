/*
 * Wraps caller-owned pixels in a Cairo surface and context, and keeps a bottom-up transformation
 * beside Cairo's top-down matrix. 32-bit premultiplied pixels are drawn in place; the other
 * formats go through a 32-bit scratch surface, which BeginDrawing fills from the caller's pixels
 * and EndDrawing converts back. The free functions check their arguments and null contexts, then
 * forward to the context object. Transformation steps all end in SetTransform, which decides
 * whether drawing is possible at all. The saved states and Cairo's own state stack move in step,
 * so one save and one restore cover both.
 */
#include "Platform/Graphics/Context.h"

#include "Platform/Graphics/NativeContext.h"
#include "Platform/Graphics/Objects.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <new>

// Cairo's 32-bit pixels are native-endian words; the formats promise little-endian ones.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the 32-bit pixel format needs a little-endian machine");

namespace Platform::Graphics
{
namespace
{
// Cairo's largest image surface side.
int constexpr kMaximumSide = 32767;

bool IsFinite(CTransform const& transform)
{
    return std::isfinite(transform.a) && std::isfinite(transform.b) && std::isfinite(transform.c) &&
           std::isfinite(transform.d) && std::isfinite(transform.tx) && std::isfinite(transform.ty);
}

// The transformation that applies first, then second.
CTransform Concatenate(CTransform const& first, CTransform const& second)
{
    // Points are row vectors: x' = a * x + c * y + tx and y' = b * x + d * y + ty. The order
    // matters: a translation by (10, 0) followed by a scale of 2 gives tx = 10 * 2 = 20, while the
    // scale followed by the translation gives tx = 10.
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
}

// What a bitmap context of the colour space and bitmap info stores per pixel; 0 when no
// context format has them.
int GetContextFormatBits(CColorSpace const* colorSpace, std::uint32_t bitmapInfo)
{
    if (colorSpace == nullptr)
        return 0;
    // A grey colour space settles the depth by itself; the bitmap info still reaches
    // FindPixelFormat, which sees both.
    if (colorSpace->IsGrey())
        return 8;
    if (bitmapInfo == kBitmapInfoRGB555)
        return 16;
    if (bitmapInfo == kBitmapInfoPremultipliedARGB)
        return 32;
    return 0;
}

bool HasContextLayout(void const* pixels, int width, int height, int rowBytes, EPixelFormat format)
{
    // The upper bound on the sides also keeps the row size computed next within an int: 32767 * 4
    // is 131068.
    if (pixels == nullptr || width < 1 || height < 1 || width > kMaximumSide || height > kMaximumSide)
        return false;
    // Padding after the pixels of a row is allowed, a short row is not: 10 pixels of 16 bits need
    // at least 20 bytes. A negative row size fails here too.
    if (rowBytes < width * GetBytesPerPixel(format))
        return false;
    // Cairo draws 32-bit pixels in place, as words.
    return format != EPixelFormat::PremultipliedARGB32 ||
           (rowBytes % 4 == 0 && reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0);
}
}

// Leaves the surface and the Cairo context to Create, which attaches them once both are known to
// work.
CNativeContext::CNativeContext(EContextKind kind, std::uint8_t* pixels, int width, int height, int rowBytes,
                               EPixelFormat format)
    : m_Kind(kind)
    , m_Pixels(pixels)
    , m_Width(width)
    , m_Height(height)
    , m_RowBytes(rowBytes)
    , m_Format(format)
{
}

CNativeContext::~CNativeContext()
{
    cairo_destroy(m_Cairo);
    cairo_surface_destroy(m_Surface);
}

// Pixels that Cairo cannot draw in place get a surface of Cairo's own with the same sides, used as
// scratch. The arguments must have passed HasContextLayout, as nothing is checked again here.
CNativeContext* CNativeContext::Create(EContextKind kind, std::uint8_t* pixels, int width, int height, int rowBytes,
                                       EPixelFormat format)
{
    cairo_surface_t* const surface =
        format == EPixelFormat::PremultipliedARGB32
            ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, rowBytes)
            : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed surface through the context made on it, so the one status check below
    // covers both objects.
    cairo_t* const cairo = cairo_create(surface);
    if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* const context = new (std::nothrow) CNativeContext(kind, pixels, width, height, rowBytes, format);
    if (context == nullptr)
    {
        // The new object does not own them yet, so its destructor cannot release them.
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    context->m_Surface = surface;
    context->m_Cairo = cairo;
    // Installs the flip: a fresh Cairo matrix is top-down. With a height of 100, the identity
    // sends user point (0, 0) to Cairo's y = 100, the bottom edge.
    context->SetTransform(CTransform());
    return context;
}

std::uint8_t const* CNativeContext::GetPixelsEnd() const
{
    // One past the last row, padding included. The factors are widened first, so that the product
    // is not computed as an int.
    return m_Pixels + static_cast<std::size_t>(m_RowBytes) * static_cast<std::size_t>(m_Height);
}

// Null means that the current transformation cannot be inverted and nothing may be drawn.
// EndDrawing belongs only after a non-null result: the scratch was not reloaded otherwise, and
// converting it back would put old content over the caller's pixels.
cairo_t* CNativeContext::BeginDrawing()
{
    if (!m_State.drawable)
        return nullptr;
    if (m_Format != EPixelFormat::PremultipliedARGB32)
    {
        // The caller may have written its pixels since the last drawing: start from them.
        cairo_surface_flush(m_Surface);
        std::uint8_t* const scratch = cairo_image_surface_get_data(m_Surface);
        int const stride = cairo_image_surface_get_stride(m_Surface);
        for (int y = 0; y < m_Height; ++y)
            ExpandRow(m_Format, m_Pixels + static_cast<std::size_t>(y) * m_RowBytes,
                      reinterpret_cast<std::uint32_t*>(scratch + static_cast<std::size_t>(y) * stride), m_Width);
    }
    // Cairo must drop what it remembers of the surface, since either the scratch was just
    // rewritten or the caller may have changed the shared pixels.
    cairo_surface_mark_dirty(m_Surface);
    cairo_set_antialias(m_Cairo, m_State.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    return m_Cairo;
}

void CNativeContext::EndDrawing()
{
    // Pending drawing has to land in memory before the rows are read, or before the caller looks
    // at shared pixels.
    cairo_surface_flush(m_Surface);
    if (m_Format == EPixelFormat::PremultipliedARGB32)
        return;
    std::uint8_t const* const scratch = cairo_image_surface_get_data(m_Surface);
    int const stride = cairo_image_surface_get_stride(m_Surface);
    // The two buffers have their own row sizes, so each side steps by its own. Whole rows are
    // converted, not just the area drawn.
    for (int y = 0; y < m_Height; ++y)
        CollapseRow(m_Format, reinterpret_cast<std::uint32_t const*>(scratch + static_cast<std::size_t>(y) * stride),
                    m_Pixels + static_cast<std::size_t>(y) * m_RowBytes, m_Width);
}

void CNativeContext::BeginPixelAccess()
{
    cairo_surface_flush(m_Surface);
}

void CNativeContext::EndPixelAccess()
{
    // The scratch copy of grey and 16-bit pictures is refreshed from the pixels at the next
    // drawing call; only a surface over the pixels themselves has a view to renew.
    if (m_Format == EPixelFormat::PremultipliedARGB32)
        cairo_surface_mark_dirty(m_Surface);
}

void CNativeContext::Save()
{
    m_SavedStates.push_back(m_State);
    cairo_save(m_Cairo);
}

void CNativeContext::Restore()
{
    // Cairo treats an unbalanced restore as an error it never recovers from.
    if (m_SavedStates.empty())
        return;
    // Brings back Cairo's matrix along with the rest of its state; the drawable flag returns with
    // m_State, so a context blocked by a scale of 0 draws again.
    cairo_restore(m_Cairo);
    m_State = m_SavedStates.back();
    m_SavedStates.pop_back();
}

void CNativeContext::SetTransform(CTransform const& transform)
{
    if (!IsFinite(transform))
        return;
    // Kept even when it cannot be inverted, so that later steps build on it: a determinant of 0
    // stays 0 whatever is multiplied in.
    m_State.transform = transform;
    // Cairo's device space is top-down: its matrix is ours followed by the flip
    // (x, y) -> (x, height - y).
    cairo_matrix_t const matrix = {transform.a,  -transform.b, transform.c,
                                   -transform.d, transform.tx, m_Height - transform.ty};
    // Cairo refuses a matrix whose determinant is 0 or not finite, and divides by it.
    double const determinant = matrix.xx * matrix.yy - matrix.yx * matrix.xy;
    // The reciprocal is tested as well because a tiny determinant such as 1e-310 is not 0, yet its
    // reciprocal overflows to infinity. When this fails, Cairo keeps its last valid matrix.
    m_State.drawable = std::isfinite(determinant) && determinant != 0.0 && std::isfinite(1.0 / determinant);
    if (m_State.drawable)
        cairo_set_matrix(m_Cairo, &matrix);
}

CNativeContext* CreateContextForPixels(void* pixels, int width, int height, int bitsPerComponent, int rowBytes,
                                       CColorSpace const* colorSpace, std::uint32_t bitmapInfo)
{
    EPixelFormat format = EPixelFormat::PremultipliedARGB32;
    // The order counts: FindPixelFormat sets the format by which HasContextLayout then measures
    // the rows.
    if (!FindPixelFormat(colorSpace, bitsPerComponent, GetContextFormatBits(colorSpace, bitmapInfo), bitmapInfo,
                         format) ||
        !HasContextLayout(pixels, width, height, rowBytes, format))
        return nullptr;
    return CNativeContext::Create(EContextKind::Bitmap, static_cast<std::uint8_t*>(pixels), width, height, rowBytes,
                                  format);
}

CNativeContext* CreateContextForWindow(void* pixels, int width, int height, int rowBytes)
{
    if (!HasContextLayout(pixels, width, height, rowBytes, EPixelFormat::PremultipliedARGB32))
        return nullptr;
    return CNativeContext::Create(EContextKind::Window, static_cast<std::uint8_t*>(pixels), width, height, rowBytes,
                                  EPixelFormat::PremultipliedARGB32);
}

CNativeContext* Retain(CNativeContext* context)
{
    return RetainObject(context);
}

void Release(CNativeContext* context)
{
    ReleaseObject(context);
}

EContextKind GetContextKind(CNativeContext const* context)
{
    return context != nullptr ? context->GetKind() : EContextKind::Window;
}

void* GetContextPixels(CNativeContext const* context)
{
    // The other bitmap queries and the pixel access calls use this as their test, which is why
    // they need no null check of their own.
    if (context == nullptr || context->GetKind() != EContextKind::Bitmap)
        return nullptr;
    return context->GetPixels();
}

int GetContextWidth(CNativeContext const* context)
{
    return GetContextPixels(context) != nullptr ? context->GetWidth() : 0;
}

int GetContextHeight(CNativeContext const* context)
{
    return GetContextPixels(context) != nullptr ? context->GetHeight() : 0;
}

int GetContextBitsPerPixel(CNativeContext const* context)
{
    return GetContextPixels(context) != nullptr ? 8 * GetBytesPerPixel(context->GetFormat()) : 0;
}

void BeginPixelAccess(CNativeContext* context)
{
    if (GetContextPixels(context) != nullptr)
        context->BeginPixelAccess();
}

void EndPixelAccess(CNativeContext* context)
{
    if (GetContextPixels(context) != nullptr)
        context->EndPixelAccess();
}

CNativeImage* CopyContextImage(CNativeContext const*)
{
    return nullptr;
}

void SaveContextState(CNativeContext* context)
{
    if (context != nullptr)
        context->Save();
}

void RestoreContextState(CNativeContext* context)
{
    if (context != nullptr)
        context->Restore();
}

void TranslateContext(CNativeContext* context, double x, double y)
{
    // The step comes first, so its offset goes through the current transformation: under a scale
    // of 2, moving by (10, 0) shifts the origin 20 pixels.
    if (context != nullptr)
        context->SetTransform(Concatenate({1.0, 0.0, 0.0, 1.0, x, y}, context->GetState().transform));
}

void ScaleContext(CNativeContext* context, double x, double y)
{
    // The step has no offset, so the origin stays where it is: after a translation by (10, 5), tx
    // and ty remain 10 and 5.
    if (context != nullptr)
        context->SetTransform(Concatenate({x, 0.0, 0.0, y, 0.0, 0.0}, context->GetState().transform));
}

void RotateContext(CNativeContext* context, double angle)
{
    if (context == nullptr || !std::isfinite(angle))
        return;
    double const cosine = std::cos(angle);
    double const sine = std::sin(angle);
    // User point (1, 0) goes to (cosine, sine), so a quarter turn takes it to about (0, 1), which
    // is up in this space.
    context->SetTransform(Concatenate({cosine, sine, -sine, cosine, 0.0, 0.0}, context->GetState().transform));
}

CTransform GetContextTransform(CNativeContext const* context)
{
    return context != nullptr ? context->GetState().transform : CTransform();
}

void SetTextMatrix(CNativeContext* context, CTransform const& matrix)
{
    if (context != nullptr && IsFinite(matrix))
        context->SetTextMatrix(matrix);
}

CTransform GetTextMatrix(CNativeContext const* context)
{
    return context != nullptr ? context->GetTextMatrix() : CTransform();
}

void SetTextPosition(CNativeContext* context, double x, double y)
{
    // One bad coordinate rejects the pair, so the position does not end up half changed.
    if (context != nullptr && std::isfinite(x) && std::isfinite(y))
        context->SetTextPosition({x, y});
}

CPoint GetTextPosition(CNativeContext const* context)
{
    return context != nullptr ? context->GetTextPosition() : CPoint();
}
}
