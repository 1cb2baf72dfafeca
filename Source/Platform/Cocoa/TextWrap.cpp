#include "Platform/Cocoa/TextWrap.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>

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

std::size_t GetNextCharacter(std::string const& text, std::size_t start)
{
    std::size_t end = start + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
        ++end;
    return std::min(end, text.size());
}

std::size_t GetPreviousCharacter(std::string const& text, std::size_t end)
{
    std::size_t begin = end == 0 ? 0 : end - 1;
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0U) == 0x80U)
        --begin;
    return begin;
}

std::string AbbreviateInMiddle(std::string const& text, std::function<double(std::string const&)> const& measure,
                               double width)
{
    // The offset after the count of characters from the start, and the start of the last count
    // of characters; each walk is as long as its count.
    auto const afterFirst = [&text](std::size_t count)
    {
        std::size_t offset = 0;
        for (; count > 0 && offset < text.size(); --count)
            offset = GetNextCharacter(text, offset);
        return offset;
    };
    auto const beforeLast = [&text](std::size_t count)
    {
        std::size_t offset = text.size();
        for (; count > 0 && offset > 0; --count)
            offset = GetPreviousCharacter(text, offset);
        return offset;
    };
    // Whether the whole text fits, from starts of it that grow fourfold: a start wider than the
    // width tells that the whole is.
    for (std::size_t count = 64;; count *= 4)
    {
        std::size_t const end = afterFirst(count);
        if (end == text.size())
        {
            if (measure(text) <= width)
                return text;
            break;
        }
        if (measure(text.substr(0, end)) > width)
            break;
    }
    char const* const ellipsis = "\xE2\x80\xA6";
    // The kept characters around the ellipsis; none once they would be all of the text.
    auto const shown = [&](std::size_t kept, std::string& line)
    {
        std::size_t const head = afterFirst((kept + 1) / 2);
        std::size_t const tail = beforeLast(kept / 2);
        if (head >= tail)
            return false;
        line = text.substr(0, head) + ellipsis + text.substr(tail);
        return true;
    };
    // The most characters kept that fit lies in [fits, tooMany): doubling finds a bound, then
    // halving the count.
    std::size_t fits = 0;
    std::size_t tooMany = 1;
    std::string line;
    while (shown(tooMany, line) && measure(line) <= width)
    {
        fits = tooMany;
        tooMany *= 2;
    }
    while (tooMany - fits > 1)
    {
        std::size_t const kept = fits + (tooMany - fits) / 2;
        if (shown(kept, line) && measure(line) <= width)
            fits = kept;
        else
            tooMany = kept;
    }
    return fits == 0 || !shown(fits, line) ? ellipsis : line;
}

std::string AbbreviateLineInMiddle(std::string const& text, Graphics::CNativeFont* font, double width)
{
    return AbbreviateInMiddle(
        text, [font](std::string const& line) { return MeasureTextWidth(line, font); }, width);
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
