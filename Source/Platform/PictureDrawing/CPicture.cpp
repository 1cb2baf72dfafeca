/*
 * Draws antialiased shapes on a Cairo image surface and writes the result as a PNG. The
 * constructor makes the surface and its context together, or leaves both null for a refused size.
 * Every drawing method first asks IsValid and does nothing when it fails, then sets its own path
 * and colour. Line caps and antialiasing are set once, in the constructor, and hold for all
 * strokes.
 */
#include "Platform/PictureDrawing/CPicture.h"

#include <cairo.h>

#include <cmath>

namespace Platform::PictureDrawing
{
namespace
{
// Cairo's image surfaces address their rows with 32-bit strides.
constexpr int kMaxSide = 16384;

// Takes one byte per channel and ignores the bits above them: 0xFF8000 gives 1.0, about 0.502 and
// 0.0.
void SetColour(cairo_t* context, std::uint32_t colour)
{
    cairo_set_source_rgb(context, ((colour >> 16) & 0xFFU) / 255.0, ((colour >> 8) & 0xFFU) / 255.0,
                         (colour & 0xFFU) / 255.0);
}

// Degrees clockwise from straight up to Cairo's radians (clockwise from the x axis, y down).
double ToRadians(double degrees)
{
    // 0 degrees gives -pi/2 (up), 90 gives 0 (right) and 180 gives pi/2 (down).
    return (degrees - 90.0) * M_PI / 180.0;
}
}

struct CPicture::CImpl
{
    cairo_surface_t* m_Surface = nullptr;
    cairo_t* m_Context = nullptr;
};

CPicture::CPicture(int width, int height)
    : m_Impl(std::make_unique<CImpl>())
    , m_Width(width)
    , m_Height(height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return;
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not null, so the status is what tells.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return;
    }
    m_Impl->m_Surface = surface;
    m_Impl->m_Context = cairo_create(surface);
    cairo_set_antialias(m_Impl->m_Context, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_cap(m_Impl->m_Context, CAIRO_LINE_CAP_ROUND);
}

CPicture::~CPicture()
{
    if (m_Impl->m_Context != nullptr)
        cairo_destroy(m_Impl->m_Context);
    if (m_Impl->m_Surface != nullptr)
        cairo_surface_destroy(m_Impl->m_Surface);
}

bool CPicture::IsValid() const
{
    // A Cairo context keeps its first error, so one failed drawing call makes the picture invalid
    // for good and WritePNG then refuses it.
    return m_Impl->m_Context != nullptr && cairo_status(m_Impl->m_Context) == CAIRO_STATUS_SUCCESS;
}

void CPicture::FillCircle(double centreX, double centreY, double radius, std::uint32_t colour)
{
    if (!IsValid())
        return;
    cairo_t* const context = m_Impl->m_Context;
    cairo_new_path(context);
    cairo_arc(context, centreX, centreY, radius, 0.0, 2.0 * M_PI);
    SetColour(context, colour);
    cairo_fill(context);
}

void CPicture::StrokeCircle(double centreX, double centreY, double radius, double lineWidth, std::uint32_t colour)
{
    if (!IsValid())
        return;
    cairo_t* const context = m_Impl->m_Context;
    cairo_new_path(context);
    cairo_arc(context, centreX, centreY, radius, 0.0, 2.0 * M_PI);
    cairo_close_path(context);
    cairo_set_line_width(context, lineWidth);
    SetColour(context, colour);
    cairo_stroke(context);
}

void CPicture::StrokeArc(double centreX, double centreY, double radius, double fromDegrees, double toDegrees,
                         double lineWidth, std::uint32_t colour)
{
    // cairo_arc raises an end angle below the start by full turns, so 90 to 0 would draw three
    // quarters of a circle. The negated test refuses NaN as well.
    if (!IsValid() || !(toDegrees > fromDegrees))
        return;
    cairo_t* const context = m_Impl->m_Context;
    cairo_new_path(context);
    cairo_arc(context, centreX, centreY, radius, ToRadians(fromDegrees), ToRadians(toDegrees));
    cairo_set_line_width(context, lineWidth);
    SetColour(context, colour);
    cairo_stroke(context);
}

void CPicture::StrokeLine(double fromX, double fromY, double toX, double toY, double lineWidth, std::uint32_t colour)
{
    if (!IsValid())
        return;
    cairo_t* const context = m_Impl->m_Context;
    cairo_new_path(context);
    cairo_move_to(context, fromX, fromY);
    cairo_line_to(context, toX, toY);
    cairo_set_line_width(context, lineWidth);
    SetColour(context, colour);
    cairo_stroke(context);
}

void CPicture::FillRoundedRect(double x, double y, double width, double height, double cornerRadius,
                               std::uint32_t colour)
{
    if (!IsValid() || width <= 0.0 || height <= 0.0)
        return;
    // Capped at half the shorter side so that corners never overlap: 100 by 20 with radius 30 gets
    // 10, which makes half-round ends.
    double const radius = std::fmin(cornerRadius, std::fmin(width, height) / 2.0);
    cairo_t* const context = m_Impl->m_Context;
    cairo_new_path(context);
    // The corners run clockwise from the top right. cairo_arc joins each start to the previous end
    // with a straight line, which makes three of the sides; closing the path adds the left one.
    cairo_arc(context, x + width - radius, y + radius, radius, -M_PI / 2.0, 0.0);
    cairo_arc(context, x + width - radius, y + height - radius, radius, 0.0, M_PI / 2.0);
    cairo_arc(context, x + radius, y + height - radius, radius, M_PI / 2.0, M_PI);
    cairo_arc(context, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(context);
    SetColour(context, colour);
    cairo_fill(context);
}

bool CPicture::WritePNG(std::string const& path) const
{
    if (!IsValid())
        return false;
    // Finishes any pending drawing before the pixels are read.
    cairo_surface_flush(m_Impl->m_Surface);
    return cairo_surface_write_to_png(m_Impl->m_Surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
}
