/*
 * Lays out UTF-8 text once as positioned Cairo glyphs and keeps them with their measures, so that
 * carets, bounds and drawing need no further layout. CreateTextLine validates the input, makes a
 * scaled font at the font's size under an identity matrix, and lets Measure fill in the bounds,
 * the ink box and the underline. DrawTextLine later places the same glyphs through the context's
 * text matrix, text position and transformation. The line holds a reference to its font until it
 * is freed.
 */
#include "Platform/Graphics/TextLine.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontFaces.h"
#include "Platform/Graphics/NativeContext.h"
#include "Platform/Graphics/TextEncoding.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace Platform::Graphics
{
namespace
{
struct CScaledFontDeleter
{
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};

struct COptionsDeleter
{
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

using COptions = std::unique_ptr<cairo_font_options_t, COptionsDeleter>;

// Unhinted outlines and metrics: advances stay the face's own, scaled, whatever the
// transformation, as the layout is made once and drawn under any matrix.
COptions CreateOptions(bool antialias)
{
    COptions options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    return options;
}

// True when Cairo can invert the matrix. The reciprocal is tested too, because a tiny determinant
// such as 1e-310 is not zero but its reciprocal overflows to infinity.
bool IsUsable(cairo_matrix_t const& matrix)
{
    double const determinant = matrix.xx * matrix.yy - matrix.xy * matrix.yx;
    return std::isfinite(matrix.x0) && std::isfinite(matrix.y0) && std::isfinite(determinant) && determinant != 0.0 &&
           std::isfinite(1.0 / determinant);
}
}

// A laid-out line: the glyphs with their positions (Cairo's y-down glyph space), its
// measures, and the font and colour it is drawn with.
class CTextLine : public CRefCounted
{
public:
    // Expects a font that is not null and finite colours, since std::clamp would let NaN through;
    // CreateTextLine checks both. The font is retained here, so the caller may release its own
    // reference afterwards.
    CTextLine(CTextAttributes const& attributes, std::vector<cairo_glyph_t> glyphs)
        : m_Font(RetainObject(attributes.font))
        , m_Color{std::clamp(attributes.red, 0.0, 1.0), std::clamp(attributes.green, 0.0, 1.0),
                  std::clamp(attributes.blue, 0.0, 1.0)}
        , m_Underline(attributes.underline)
        , m_Glyphs(std::move(glyphs))
    {
    }

    CNativeFont const& GetFont() const { return *m_Font; }
    double const (&GetColor() const)[3] { return m_Color; }
    bool IsUnderlined() const { return m_Underline; }
    std::vector<cairo_glyph_t> const& GetGlyphs() const { return m_Glyphs; }

    CTypographicBounds bounds;
    // The ink box in text space (y upwards).
    CRect ink;
    // The underline's centre below the baseline and its thickness.
    double underlinePosition = 0.0;
    double underlineThickness = 0.0;

private:
    ~CTextLine() override { ReleaseObject(m_Font); }

    CNativeFont* const m_Font;
    double const m_Color[3];
    bool const m_Underline;
    std::vector<cairo_glyph_t> const m_Glyphs;
};

namespace
{
// Fills the line's public measures from the scaled font it was laid out with. On false the line is
// incomplete and must be released.
bool Measure(cairo_scaled_font_t* scaled, CTextLine& line)
{
    std::vector<cairo_glyph_t> const& glyphs = line.GetGlyphs();
    cairo_font_extents_t font{};
    cairo_scaled_font_extents(scaled, &font);
    cairo_text_extents_t text{};
    cairo_scaled_font_glyph_extents(scaled, glyphs.data(), static_cast<int>(glyphs.size()), &text);
    // Leading is what the line height leaves over: height 24, ascent 18 and descent 5 give 1. A
    // height below the sum of the two gives 0, not a negative gap.
    line.bounds = {text.x_advance, font.ascent, font.descent, std::max(0.0, font.height - font.ascent - font.descent)};
    if (text.width > 0.0 && text.height > 0.0)
        line.ink = {text.x_bearing, -(text.y_bearing + text.height), text.width, text.height};

    FT_Face const face = cairo_ft_scaled_font_lock_face(scaled);
    if (face == nullptr)
        return false;
    // A face without an em size would divide by zero; its underline measures stay 0, and
    // DrawTextLine then draws no underline.
    if (face->units_per_EM > 0)
    {
        double const scale = line.GetFont().GetSize() / face->units_per_EM;
        // FreeType measures upwards from the baseline, hence the sign. With 1000 units per em,
        // size 20, position -100 and thickness 50, the centre lies 2 below the baseline and the
        // thickness is 1.
        line.underlinePosition = -face->underline_position * scale;
        line.underlineThickness = face->underline_thickness * scale;
    }
    cairo_ft_scaled_font_unlock_face(scaled);
    // A scaled font keeps its first error, so this one test also covers the extents calls above.
    return cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
}
}

CTextLine* CreateTextLine(char const* text, CTextAttributes const& attributes)
{
    if (text == nullptr || attributes.font == nullptr || !IsValidUTF8(text) || !std::isfinite(attributes.red) ||
        !std::isfinite(attributes.green) || !std::isfinite(attributes.blue))
        return nullptr;
    double const size = attributes.font->GetSize();
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_t identity;
    // With an identity matrix the advances come out in user-space units, independent of any
    // context.
    cairo_matrix_init_identity(&identity);
    COptions const options = CreateOptions(true);
    std::unique_ptr<cairo_scaled_font_t, CScaledFontDeleter> const scaled(
        cairo_scaled_font_create(attributes.font->GetCairoFace(), &fontMatrix, &identity, options.get()));
    if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;

    cairo_glyph_t* cairoGlyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled.get(), 0.0, 0.0, text, -1, &cairoGlyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Copied so that the line owns its glyphs; Cairo's array has to go back through
    // cairo_glyph_free.
    std::vector<cairo_glyph_t> glyphs(cairoGlyphs, cairoGlyphs + count);
    cairo_glyph_free(cairoGlyphs);

    auto* const line = new (std::nothrow) CTextLine(attributes, std::move(glyphs));
    if (line != nullptr && !Measure(scaled.get(), *line))
    {
        // Gives back the only reference, which frees the line and with it the reference to the
        // font.
        line->Release();
        return nullptr;
    }
    return line;
}

CTextLine* Retain(CTextLine* line)
{
    return RetainObject(line);
}

void Release(CTextLine* line)
{
    ReleaseObject(line);
}

CTypographicBounds GetLineTypographicBounds(CTextLine const* line)
{
    return line != nullptr ? line->bounds : CTypographicBounds();
}

std::vector<double> GetLineCaretOffsets(CTextLine const* line)
{
    std::vector<double> offsets;
    if (line == nullptr)
        return offsets;
    // Cairo gives each character one glyph, placed at the sum of the advances before it: the
    // sum that the width of a line of those characters alone adds up in the same order.
    std::vector<cairo_glyph_t> const& glyphs = line->GetGlyphs();
    offsets.reserve(glyphs.size() + 1);
    offsets.push_back(0.0);
    // Advances of 5, 7 and 4 place the glyphs at 0, 5 and 12, and the width closes the list: 0, 5,
    // 12, 16. Empty text yields the single 0.
    for (std::size_t index = 1; index < glyphs.size(); ++index)
        offsets.push_back(glyphs[index].x - glyphs.front().x);
    if (!glyphs.empty())
        offsets.push_back(line->bounds.width);
    return offsets;
}

CRect GetLineImageBounds(CTextLine const* line, CNativeContext const* context)
{
    if (line == nullptr || line->ink.width <= 0.0)
        return CRect();
    CPoint const position = context != nullptr ? context->GetTextPosition() : CPoint();
    return {line->ink.x + position.x, line->ink.y + position.y, line->ink.width, line->ink.height};
}

void DrawTextLine(CNativeContext* context, CTextLine const* line)
{
    if (context == nullptr || line == nullptr)
        return;
    CDrawingScope const drawing(*context);
    cairo_t* const cairo = drawing.GetCairo();
    if (cairo == nullptr)
        return;
    // Text space is y-up, Cairo's glyph space y-down: the flip sits between the text matrix
    // and the glyphs. Cairo refuses a matrix it cannot invert, for good.
    CTransform const& text = context->GetTextMatrix();
    CPoint const& position = context->GetTextPosition();
    // Negating the second column turns y-down glyph coordinates into y-up text coordinates. The
    // text matrix (1, 0, 0, -1) therefore gives the identity here, which keeps glyphs upright in a
    // top-down space.
    cairo_matrix_t const glyphSpace = {text.a, text.b, -text.c, -text.d, 0.0, 0.0};
    cairo_matrix_t current;
    cairo_get_matrix(cairo, &current);
    cairo_matrix_t origin;
    cairo_matrix_init_translate(&origin, position.x, position.y);
    cairo_matrix_t placed;
    // Cairo applies the first factor first: a glyph point goes through the flipped text matrix,
    // then the move to the text position, then the context's transformation. Swapping factors
    // would send the text position through the text matrix as well.
    cairo_matrix_multiply(&placed, &origin, &current);
    cairo_matrix_t matrix;
    cairo_matrix_multiply(&matrix, &glyphSpace, &placed);
    cairo_matrix_t sized = matrix;
    cairo_matrix_scale(&sized, line->GetFont().GetSize(), line->GetFont().GetSize());
    // The matrix including the font size is tested as well, since a very small size can make an
    // invertible matrix collapse. Returning here leaves the Cairo context unchanged.
    if (!IsUsable(matrix) || !IsUsable(sized))
        return;

    cairo_save(cairo);
    cairo_set_matrix(cairo, &matrix);
    cairo_set_font_face(cairo, line->GetFont().GetCairoFace());
    cairo_set_font_size(cairo, line->GetFont().GetSize());
    // The switch is read at drawing time. It does not move the glyphs, as the layout used the same
    // unhinted metrics.
    COptions const options = CreateOptions(context->GetState().antialias);
    cairo_set_font_options(cairo, options.get());
    double const(&color)[3] = line->GetColor();
    cairo_set_source_rgba(cairo, color[0], color[1], color[2], context->GetState().alpha);
    std::vector<cairo_glyph_t> const& glyphs = line->GetGlyphs();
    if (!glyphs.empty())
        cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
    if (line->IsUnderlined() && line->bounds.width > 0.0 && line->underlineThickness > 0.0)
    {
        // Clears a path that may remain on the context; otherwise it would be filled together with
        // the underline.
        cairo_new_path(cairo);
        // The stored position is the centre, so the rectangle begins half a thickness above it:
        // centre 2 and thickness 1 cover 1.5 to 2.5.
        cairo_rectangle(cairo, 0.0, line->underlinePosition - line->underlineThickness / 2.0, line->bounds.width,
                        line->underlineThickness);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}
}
