#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/RefCounted.h"

#include <string>
#include <vector>

struct _cairo_font_face;

namespace Platform::Graphics
{
// A family and traits resolved to a face: the file and face index that Cairo opens.
struct CFontFace
{
    std::string family;
    CFontTraits traits;
    // Cairo's face over the file, made from a pattern holding only the file and the index,
    // so that Cairo opens and owns whatever it caches. Owned by the face cache.
    _cairo_font_face* cairoFace = nullptr;
};

// Resolves families through a private fontconfig configuration (never made the current one:
// the host's fontconfig state is left alone) and keeps the answers, by family and traits, and
// Cairo's faces, by file and face index, until the module is unloaded. Internal to this
// module and its tests.

// The face for the family and traits. With exact false, a family the configuration lacks
// gives the default face; with exact true, only a face of that family with those traits
// answers. Null when nothing answers.
// Thread: GUI.
CFontFace const* FindFontFace(std::string const& family, CFontTraits const& traits, bool exact);
// Replaces the fonts the module resolves from by these files only, and forgets every answer
// kept; false when a file cannot be added. Tests use it so that no result depends on the
// machine's fonts.
// Thread: GUI.
bool UseFontFiles(std::vector<std::string> const& files);
// Adds the file's fonts to the configuration and forgets the families resolved so far.
// Thread: GUI.
bool AddFontFile(std::string const& file);

// The font behind the handle of Font.h: a face at a size. It holds its own reference to
// Cairo's face, so it outlives any change of the face cache.
class CNativeFont : public CRefCounted
{
public:
    CNativeFont(CFontFace const& face, double size);

    std::string const& GetFamily() const { return m_Family; }
    CFontTraits const& GetTraits() const { return m_Traits; }
    double GetSize() const { return m_Size; }
    _cairo_font_face* GetCairoFace() const { return m_CairoFace; }

private:
    ~CNativeFont() override;

    std::string const m_Family;
    CFontTraits const m_Traits;
    double const m_Size;
    _cairo_font_face* const m_CairoFace;
};
}
