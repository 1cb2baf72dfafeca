#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::Graphics
{
class CNativeFont;
}

// Where the characters of a text field's line lie. Internal to this module.
namespace Platform::Cocoa
{
// The x of each boundary between the characters of a line from its start, as a line of the text
// places them: each character one after the other by its advance in the font, without shaping,
// so that a boundary's x is the sum of the advances before it, added in the same order. A field
// may hold a megabyte: the layout keeps the byte and the x of every 256th boundary and each
// character's advance once per font (a few bytes for 256 characters, where a line keeps a glyph
// of 24 bytes for each), and walks at most 256 characters from such a mark for an answer.
// Thread: GUI.
class CTextFieldLayout
{
public:
    CTextFieldLayout();
    ~CTextFieldLayout();
    CTextFieldLayout(CTextFieldLayout const&) = delete;
    CTextFieldLayout& operator=(CTextFieldLayout const&) = delete;

    // The font to measure in (retained); null for the user interface font. Forgets the layout
    // and the advances measured.
    void SetFont(Platform::Graphics::CNativeFont* font);
    // Lays the text out, unless it is laid out since the last Forget. The layout reads the text
    // for its answers: it must stay as it is until the next Forget.
    void LayOut(std::string const& text);
    void Forget();

    // The line's width; 0 before a layout.
    double GetWidth() const { return m_Width; }
    // The x of the boundary at or before the byte.
    double GetOffset(std::size_t byte) const;
    // The boundary nearest to the x (the first of two as near).
    std::size_t FindBoundary(double x) const;
    // The start of the character under the x: the last boundary at or before it (0 before
    // the line, the text's size after it).
    std::size_t FindCharacter(double x) const;

private:
    struct Mark
    {
        std::size_t m_Byte = 0;
        double m_X = 0.0;
    };

    // The length of the character at the byte and its advance.
    double Measure(std::size_t byte, std::size_t& length);
    double GetAdvance(std::size_t byte, std::size_t& length) const;
    // The last mark at or before the byte.
    Mark const& FindMarkOfByte(std::size_t byte) const;
    // The last mark whose x is before the x (or at it, with atX), the first mark without one.
    Mark const& FindMarkOfX(double x, bool atX) const;

    Platform::Graphics::CNativeFont* m_Font = nullptr;
    std::string const* m_Text = nullptr;
    std::vector<Mark> m_Marks;
    double m_Width = 0.0;
    // The advances measured in the font: ASCII's by code (negative while unknown), the others'
    // by code point.
    std::array<double, 128> m_AsciiAdvances{};
    std::unordered_map<char32_t, double> m_OtherAdvances;
};
}
