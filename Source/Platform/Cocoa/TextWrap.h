#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Graphics
{
class CNativeFont;
}

// Measuring and wrapping UTF-8 text in one font, for the panels the stand-in draws itself
// (alerts, menus, tooltips). Internal to this module.
namespace Platform::Cocoa
{
// The user interface font, for one measure or one drawing.
// Thread: GUI.
class CUIFontScope
{
public:
    CUIFontScope();
    ~CUIFontScope();
    CUIFontScope(CUIFontScope const&) = delete;
    CUIFontScope& operator=(CUIFontScope const&) = delete;

    Platform::Graphics::CNativeFont* Get() const { return m_Font; }

private:
    Platform::Graphics::CNativeFont* m_Font;
};

// The typographic width of the text on one line.
// Thread: GUI.
double MeasureTextWidth(std::string const& text, Platform::Graphics::CNativeFont* font);

// Where the UTF-8 character that begins at start ends (the text's size at most).
// Thread: any.
std::size_t GetNextCharacter(std::string const& text, std::size_t start);
// Where the UTF-8 character that ends before end begins.
// Thread: any.
std::size_t GetPreviousCharacter(std::string const& text, std::size_t end);

// The text on one line of the width by the measure: whole when it fits, else its middle
// replaced by "…", as many UTF-8 characters kept from its start and its end as fit (one more
// from the start when odd). The measure must add up along a line, a longer text never the
// narrower (as a line's advances do): then the measures go only as far into the text as what
// fits and twice that, found by doubling and then halving the kept count, so that a text of a
// megabyte costs what a line of it costs.
// Thread: any.
std::string AbbreviateInMiddle(std::string const& text, std::function<double(std::string const&)> const& measure,
                               double width);
// The same with the font's widths, over the text's UTF-8 characters.
// Thread: GUI.
std::string AbbreviateLineInMiddle(std::string const& text, Platform::Graphics::CNativeFont* font, double width);

// The text's lines: its own line breaks kept, words wrapped to the width, a word wider than
// the width split after its last "/" that fits (a path between its folders' names), else after
// its last character that fits (at least one). A line that starts with "/" is a path, wrapped
// after its "/" only, never at the spaces of its folders' names.
// Thread: GUI.
std::vector<std::string> WrapText(std::string const& text, Platform::Graphics::CNativeFont* font, double width);
}
