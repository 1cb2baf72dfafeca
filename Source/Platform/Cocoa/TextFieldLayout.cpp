/*
 * Turns byte offsets in a line into x positions and back, from the advances of single characters.
 * LayOut walks the text once, measures characters not yet known and leaves marks at regular
 * intervals; the queries search the marks, then walk on with the cached advances. The text is held
 * by pointer, so a change to it needs Forget and then LayOut. The advances outlive Forget and go
 * only with SetFont, so a new layout after an edit measures just the characters not met before in
 * that font.
 */
#include "Platform/Cocoa/TextFieldLayout.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextEncoding.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>

namespace Platform::Cocoa
{
namespace
{
// Characters between two marks.
constexpr std::size_t kMarkSpacing = 256;

char32_t Decode(std::string const& text, std::size_t byte, std::size_t& length)
{
    // ASCII, most of a long text, is its own one byte.
    char32_t code = static_cast<unsigned char>(text[byte]);
    length = 1;
    if (code < 0x80U)
        return code;
    if (!Platform::Graphics::DecodeUTF8Sequence(text.data() + byte, text.size() - byte, code, length))
    {
        // A field's text is well-formed; a stray byte stands alone, without width.
        length = 1;
        return 0;
    }
    return code;
}
}

CTextFieldLayout::CTextFieldLayout()
{
    // A negative value means not measured yet; zero could not, being a possible advance.
    m_AsciiAdvances.fill(-1.0);
}

CTextFieldLayout::~CTextFieldLayout()
{
    Platform::Graphics::Release(m_Font);
}

void CTextFieldLayout::SetFont(Platform::Graphics::CNativeFont* font)
{
    // Retaining first keeps the font alive when the same one is set again and this object holds
    // its last reference.
    Platform::Graphics::Retain(font);
    Platform::Graphics::Release(m_Font);
    m_Font = font;
    m_AsciiAdvances.fill(-1.0);
    m_OtherAdvances.clear();
    Forget();
}

void CTextFieldLayout::Forget()
{
    // A null text is the sign that no layout exists: LayOut works again, and the queries answer 0
    // until it has.
    m_Text = nullptr;
    m_Marks.clear();
    m_Width = 0.0;
}

double CTextFieldLayout::Measure(std::size_t byte, std::size_t& length)
{
    char32_t const code = Decode(*m_Text, byte, length);
    // Codes below 128 index the array directly; the others go through the map.
    double* const known = code < m_AsciiAdvances.size() ? &m_AsciiAdvances[code] : nullptr;
    if (known != nullptr && *known >= 0.0)
        return *known;
    if (known == nullptr)
    {
        if (auto const found = m_OtherAdvances.find(code); found != m_OtherAdvances.end())
            return found->second;
    }
    // The default font is made at the first measurement that needs it, then kept and released like
    // one that was set.
    if (m_Font == nullptr)
        m_Font = Platform::Graphics::CreateSystemUIFont();
    // A line of the character alone is as wide as its advance.
    Platform::Graphics::CTextAttributes attributes;
    attributes.font = m_Font;
    Platform::Graphics::CTextLine* const line =
        code == 0 ? nullptr : Platform::Graphics::CreateTextLine(m_Text->substr(byte, length).c_str(), attributes);
    double const advance = Platform::Graphics::GetLineTypographicBounds(line).width;
    Platform::Graphics::Release(line);
    if (known != nullptr)
        *known = advance;
    else
        m_OtherAdvances.emplace(code, advance);
    return advance;
}

double CTextFieldLayout::GetAdvance(std::size_t byte, std::size_t& length) const
{
    // LayOut has measured every character of this text, so the lookup needs no font and can stay
    // const; a miss counts as zero width.
    char32_t const code = Decode(*m_Text, byte, length);
    if (code < m_AsciiAdvances.size())
        return std::max(0.0, m_AsciiAdvances[code]);
    auto const found = m_OtherAdvances.find(code);
    return found != m_OtherAdvances.end() ? found->second : 0.0;
}

void CTextFieldLayout::LayOut(std::string const& text)
{
    // The argument is not compared with the text laid out: without a Forget, even a different
    // string is ignored.
    if (m_Text != nullptr)
        return;
    m_Text = &text;
    m_Marks.clear();
    // Characters never outnumber bytes, so this is enough: 600 ASCII characters give 600 / 256 + 1
    // = 3 marks, at 0, 256 and 512.
    m_Marks.reserve(text.size() / kMarkSpacing + 1);
    double x = 0.0;
    std::size_t count = 0;
    for (std::size_t byte = 0; byte < text.size(); ++count)
    {
        if (count % kMarkSpacing == 0)
            m_Marks.push_back({byte, x});
        std::size_t length = 1;
        x += Measure(byte, length);
        byte += length;
    }
    // An empty text still gets a mark at zero, because the searches return a reference to one.
    if (m_Marks.empty())
        m_Marks.push_back({});
    m_Width = x;
}

CTextFieldLayout::Mark const& CTextFieldLayout::FindMarkOfByte(std::size_t byte) const
{
    // Finds the first mark past the byte and steps back one: with marks at 0, 256 and 512, byte
    // 300 finds 512 and yields 256.
    auto const after = std::upper_bound(m_Marks.begin(), m_Marks.end(), byte,
                                        [](std::size_t wanted, Mark const& mark) { return wanted < mark.m_Byte; });
    return after == m_Marks.begin() ? m_Marks.front() : *(after - 1);
}

CTextFieldLayout::Mark const& CTextFieldLayout::FindMarkOfX(double x, bool atX) const
{
    // The search relies on marks that ascend in x. Where several share the x, atX picks the last
    // of them and its absence the mark before them all.
    auto const after = std::partition_point(m_Marks.begin(), m_Marks.end(),
                                            [x, atX](Mark const& mark) { return atX ? mark.m_X <= x : mark.m_X < x; });
    return after == m_Marks.begin() ? m_Marks.front() : *(after - 1);
}

double CTextFieldLayout::GetOffset(std::size_t byte) const
{
    if (m_Text == nullptr)
        return 0.0;
    Mark const& mark = FindMarkOfByte(byte);
    double x = mark.m_X;
    for (std::size_t at = mark.m_Byte; at < m_Text->size();)
    {
        std::size_t length = 1;
        double const advance = GetAdvance(at, length);
        // A byte inside a character yields that character's start: in "aé", byte 2 stops before
        // "é" and gives the width of "a".
        if (at + length > byte)
            break;
        x += advance;
        at += length;
    }
    return x;
}

std::size_t CTextFieldLayout::FindCharacter(double x) const
{
    if (m_Text == nullptr)
        return 0;
    Mark const& mark = FindMarkOfX(x, true);
    double start = mark.m_X;
    std::size_t at = mark.m_Byte;
    while (at < m_Text->size())
    {
        std::size_t length = 1;
        double const end = start + GetAdvance(at, length);
        // The end is exclusive: with advances of 10, x 20 belongs to the third character. The
        // start lies past the x only for an x left of the line, which gives 0.
        if (end > x)
            return start <= x ? at : 0;
        start = end;
        at += length;
    }
    return at;
}

std::size_t CTextFieldLayout::FindBoundary(double x) const
{
    if (m_Text == nullptr)
        return 0;
    // The first boundary at or after the x, and the one before it.
    Mark const& mark = FindMarkOfX(x, false);
    double before = mark.m_X;
    std::size_t at = mark.m_Byte;
    // Only the first mark can be at or past the x, so this is the line's start.
    if (before >= x)
        return at;
    while (at < m_Text->size())
    {
        std::size_t length = 1;
        double const after = before + GetAdvance(at, length);
        // With advances of 10, x 15 is 5 from both sides and takes the boundary at 10; x 16 takes
        // the one at 20.
        if (after >= x)
            return x - before <= after - x ? at : at + length;
        before = after;
        at += length;
    }
    return at;
}
}
