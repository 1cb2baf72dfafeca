#include "Platform/Cocoa/TextWrap.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

namespace Platform::Cocoa
{
namespace Graphics = Platform::Graphics;

namespace
{
// Splits a word wider than the width after its last "/" that fits, so that a path breaks
// between its folders' names; with no such "/" after its first character, after its last
// character that fits (at least one).
std::vector<std::string> BreakWord(std::string word, Graphics::CNativeFont* font, double width)
{
    std::vector<std::string> pieces;
    while (MeasureTextWidth(word, font) > width)
    {
        std::size_t end = word.size();
        while (end > 0 && MeasureTextWidth(word.substr(0, end), font) > width)
            end = GetPreviousCharacter(word, end);
        if (end == 0)
        {
            // Not even one character fits: it stands alone.
            end = 1;
            while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0U) == 0x80U)
                ++end;
        }
        else
        {
            std::size_t const slash = word.rfind('/', end - 1);
            if (slash != std::string::npos && slash > 0)
                end = slash + 1;
        }
        pieces.push_back(word.substr(0, end));
        word.erase(0, end);
    }
    pieces.push_back(word);
    return pieces;
}
}

CUIFontScope::CUIFontScope()
    : m_Font(Graphics::CreateSystemUIFont())
{
}

CUIFontScope::~CUIFontScope()
{
    Graphics::Release(m_Font);
}

double MeasureTextWidth(std::string const& text, Graphics::CNativeFont* font)
{
    Graphics::CTextLine* const line = Graphics::CreateTextLine(text.c_str(), {font});
    double const width = Graphics::GetLineTypographicBounds(line).width;
    Graphics::Release(line);
    return width;
}

std::size_t GetPreviousCharacter(std::string const& text, std::size_t end)
{
    std::size_t begin = end == 0 ? 0 : end - 1;
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0U) == 0x80U)
        --begin;
    return begin;
}

std::string AbbreviateInMiddle(std::string const& text, std::vector<std::size_t> const& boundaries,
                               std::function<double(std::string const&)> const& measure, double width)
{
    if (measure(text) <= width)
        return text;
    char const* const ellipsis = "\xE2\x80\xA6";
    std::size_t const characters = boundaries.size() - 1;
    auto const shown = [&](std::size_t kept)
    { return text.substr(0, boundaries[(kept + 1) / 2]) + ellipsis + text.substr(boundaries[characters - kept / 2]); };
    // The most characters kept that fit lies in [fits, tooMany): the whole text does not fit.
    std::size_t fits = 0;
    std::size_t tooMany = characters;
    while (tooMany - fits > 1)
    {
        std::size_t const kept = fits + (tooMany - fits) / 2;
        if (measure(shown(kept)) <= width)
            fits = kept;
        else
            tooMany = kept;
    }
    return fits == 0 ? ellipsis : shown(fits);
}

std::string AbbreviateLineInMiddle(std::string const& text, Graphics::CNativeFont* font, double width)
{
    std::vector<std::size_t> boundaries;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U)
            boundaries.push_back(at);
    boundaries.push_back(text.size());
    return AbbreviateInMiddle(
        text, boundaries, [font](std::string const& line) { return MeasureTextWidth(line, font); }, width);
}

std::vector<std::string> WrapText(std::string const& text, Graphics::CNativeFont* font, double width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;)
    {
        std::size_t const end = text.find('\n', start);
        std::string const paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A path breaks after its "/" only: its spaces belong to its folders' names.
        bool const path = paragraph.compare(0, 1, "/") == 0;
        std::string current;
        std::size_t wordStart = 0;
        while (wordStart <= paragraph.size())
        {
            std::size_t wordEnd = paragraph.find(path ? '/' : ' ', wordStart);
            wordEnd = wordEnd == std::string::npos ? paragraph.size() : wordEnd + (path ? 1 : 0);
            std::string const word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = path ? (wordEnd == paragraph.size() ? wordEnd + 1 : wordEnd) : wordEnd + 1;
            std::string const candidate = current.empty() ? word : current + (path ? "" : " ") + word;
            if (MeasureTextWidth(candidate, font) <= width)
            {
                current = candidate;
                continue;
            }
            if (!current.empty())
                lines.push_back(current);
            std::vector<std::string> pieces = BreakWord(word, font, width);
            current = pieces.back();
            pieces.pop_back();
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        }
        lines.push_back(current);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}
}
