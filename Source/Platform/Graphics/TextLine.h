#pragma once

#include "Platform/Graphics/Geometry.h"

#include <vector>

namespace Platform::Graphics
{
// Lines of text: UTF-8 text in one font laid out left to right by the glyphs' advances,
// without shaping, measured and drawn into contexts. Reference counted like every object of
// this module: a create call gives one reference, Release gives one back, and the last one
// frees the line. Used on the GUI thread.
class CNativeContext;
class CNativeFont;
class CTextLine;

// What a line is drawn with. Measuring needs only the font; colours are red, green and blue
// from 0 to 1 (clamped), opaque.
struct CTextAttributes
{
    CNativeFont* font = nullptr;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    bool underline = false;
};

// A line's typographic measures in user-space units: the advance, the face's ascent and
// descent (both positive) and its leading (the line gap).
struct CTypographicBounds
{
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double leading = 0.0;
};

// A line of the text with the attributes; it holds a reference to the font. Null for a null
// text or font, text that is not valid UTF-8, or without memory.
// Thread: GUI.
CTextLine* CreateTextLine(char const* text, CTextAttributes const& attributes);
// Adds a reference and returns the line; null gives null.
// Thread: GUI.
CTextLine* Retain(CTextLine* line);
// Gives back a reference; the last one frees the line and gives back its font. Null does
// nothing.
// Thread: GUI.
void Release(CTextLine* line);

// All 0 for null.
// Thread: GUI.
CTypographicBounds GetLineTypographicBounds(CTextLine const* line);
// The x of each boundary between the line's characters (UTF-8 sequences) from its start, in
// user-space units: 0 first, the width last, one more than the text has characters. Each is the
// width that a line of the text before the boundary has, read from this line's one layout, so
// that the carets of a long text cost one layout rather than one per character. Empty for null.
// Thread: GUI.
std::vector<double> GetLineCaretOffsets(CTextLine const* line);
// The box of the ink of the line's glyphs in text space (y upwards, the baseline at y = 0),
// moved by the context's text position; (0, 0, 0, 0) for a null line or text without ink.
// A null context counts as one at position (0, 0).
// Thread: GUI.
CRect GetLineImageBounds(CTextLine const* line, CNativeContext const* context);
// Draws the line at the context's text position: the baseline through it, the glyphs upright
// in text space, mapped by the text matrix (without its translation) and then by the
// context's transformation, so that the text matrix (1, 0, 0, -1, 0, 0) gives upright text
// in a top-down user space. The clip, global alpha and the anti-alias switch apply; an
// underline is drawn in the text colour at the face's underline position and thickness.
// Nothing for a null context or line, or a text matrix that cannot be inverted.
// Thread: GUI.
void DrawTextLine(CNativeContext* context, CTextLine const* line);
}
