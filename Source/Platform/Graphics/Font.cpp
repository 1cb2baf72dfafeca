/*
 * Makes reference-counted fonts out of the faces that the face lookup resolves. A create call
 * looks up a face and wraps it with a size, giving null when either step fails. A font keeps its
 * own copies of the family and traits and its own reference to Cairo's face, and its constructor
 * and destructor keep the count of live fonts.
 */
#include "Platform/Graphics/Font.h"

#include "Platform/Graphics/FontFaces.h"
#include "Platform/Graphics/TextEncoding.h"

#include <cairo.h>
#include <cmath>
#include <new>

namespace Platform::Graphics
{
namespace
{
// The user interface font: the default family at 13 units, whose height in the framework's
// description reads 17 (13 × 4/3, truncated).
double const kSystemUIFontSize = 13.0;

int s_LiveFonts = 0;

CNativeFont* MakeFont(CFontFace const* face, double size)
{
    return face != nullptr ? new (std::nothrow) CNativeFont(*face, size) : nullptr;
}
}

CNativeFont::CNativeFont(CFontFace const& face, double size)
    : m_Family(face.family)
    , m_Traits(face.traits)
    , m_Size(size)
    , m_CairoFace(cairo_font_face_reference(face.cairoFace))
{
    ++s_LiveFonts;
}

CNativeFont::~CNativeFont()
{
    cairo_font_face_destroy(m_CairoFace);
    --s_LiveFonts;
}

CNativeFont* CreateFont(char const* family, double size)
{
    if (family == nullptr || !IsValidUTF8(family) || !std::isfinite(size) || size < 0.0)
        return nullptr;
    // Minus zero passes the check above and equals 0.0, so it gives the default size as well.
    return MakeFont(FindFontFace(family, CFontTraits(), false), size == 0.0 ? kDefaultFontSize : size);
}

CNativeFont* CreateFontCopyWithTraits(CNativeFont const* font, CFontTraits const& traits)
{
    if (font == nullptr)
        return nullptr;
    // The search uses the family the font really got, so a font that fell back to DejaVu Sans is
    // looked up there. The traits replace the font's own: bold alone, asked of an italic font,
    // means bold upright.
    return MakeFont(FindFontFace(font->GetFamily(), traits, true), font->GetSize());
}

CNativeFont* CreateSystemUIFont()
{
    return CreateFont("DejaVu Sans", kSystemUIFontSize);
}

CNativeFont* Retain(CNativeFont* font)
{
    return RetainObject(font);
}

void Release(CNativeFont* font)
{
    ReleaseObject(font);
}

std::string GetFontFamilyName(CNativeFont const* font)
{
    if (font == nullptr)
        return std::string();
    // Where char is signed, the byte 0xC3 reads as -61 and would pass for ASCII without the cast.
    for (char const c : font->GetFamily())
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::string();
    return font->GetFamily();
}

double GetFontSize(CNativeFont const* font)
{
    return font != nullptr ? font->GetSize() : 0.0;
}

CFontTraits GetFontTraits(CNativeFont const* font)
{
    return font != nullptr ? font->GetTraits() : CFontTraits();
}

bool RegisterFontFile(char const* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    return AddFontFile(path);
}

int CountLiveFonts()
{
    return s_LiveFonts;
}
}
