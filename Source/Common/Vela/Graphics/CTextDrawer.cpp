/*
 * Draws one text read from its source and fits its own size to it. Draw sets up the surface, fills
 * the background when opaque and, in a shortening mode, passes the text through FitWidth, which
 * measures candidates from Shorten on that same surface. Changes of text, font, format or
 * automatic flags lead to UpdateAutoSize, which measures and then alters the automatic dimensions
 * only. No shortened text is kept between draws.
 */
#include "Vela/Graphics/CTextDrawer.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/SurfaceFunctions.h"
#include "Vela/Graphics/TextAbbreviation.h"

#include <algorithm>
#include <utility>

namespace Vela::Graphics
{
CTextDrawer::CTextDrawer(Core::TIConstValue<char const*>& text)
    : m_Text(text)
    , m_Font(GetDefaultFont().Clone())
{
    UpdateAutoSize();
}

void CTextDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
    // RestoreState brings back the pen colour and the native state; the font set below stays on
    // the surface, as fonts are not saved.
    surface.SaveState();
    surface.SetPenColor(m_TextColor);
    surface.SetTransparentTextBackground(m_Transparent);
    // Must come before FitWidth, which measures with the surface's current font.
    surface.SetFont(*m_Font);
    Core::C2DRectangle const area(Core::C2DPoint(), GetSize());
    if (!m_Transparent)
    {
        surface.SetFillColor(m_BackgroundColor);
        surface.FillRectangle(area);
    }

    Core::CCharString const text(GetText());
    bool const shortened = m_AbbreviationMode == kAbbreviationTruncate || m_AbbreviationMode == kAbbreviationAbbreviate;
    // Only the width decides: a text higher than the drawer is drawn whole.
    Core::CCharString const shown = shortened ? FitWidth(surface, text, GetSize().GetWidth()) : text;
    surface.DrawText(shown, area, m_Format);
    surface.RestoreState();
}

Core::CCharString CTextDrawer::Shorten(Core::CCharString const& text, int length) const
{
    if (m_AbbreviationMode == kAbbreviationAbbreviate)
        return AbbreviateText(text, length);
    // Only the bytes kept and the one after them, which tells whether the cut splits a character.
    Core::CCharString cut("");
    cut.Append(text.GetString(), std::min(length + 1, text.GetLength()), false);
    TruncateWholeCharacters(cut, length);
    return cut;
}

Core::CCharString CTextDrawer::FitWidth(IDrawSurface& surface, Core::CCharString const& text, int width) const
{
    if (text.GetLength() == 0 || surface.GetTextSize(text).GetWidth() <= width)
        return text;
    // Lengths up to fitting fit (0 unmeasured: it draws nothing); tooLong and above do not.
    int fitting = 0;
    // The whole text was just measured as too wide, so its length is a valid first upper bound.
    int tooLong = text.GetLength();
    Core::CCharString best("");
    auto const tryLength = [&](int length)
    {
        Core::CCharString candidate = Shorten(text, length);
        if (surface.GetTextSize(candidate).GetWidth() > width)
        {
            tooLong = length;
            return false;
        }
        fitting = length;
        // Lengths that fit only grow during the search, so the last one stored is the longest; if
        // even length 1 is too wide, best stays empty.
        best = std::move(candidate);
        return true;
    };
    // Doubling from the start measures texts at most twice as long as the answer, so a long text
    // in a narrow drawer costs one measurement of its whole and a few short ones.
    for (int length = 1; length < tooLong; length = length < tooLong / 2 ? 2 * length : tooLong)
    {
        if (!tryLength(length))
            break;
    }
    // With 100 bytes of which 11 fit, doubling accepts 1, 2, 4 and 8 and rejects 16; halving then
    // rejects 12 and accepts 10 and 11, and stops because 12 - 11 is 1.
    while (tooLong - fitting > 1)
        tryLength(fitting + (tooLong - fitting) / 2);
    return best;
}

bool CTextDrawer::HitTest(Core::C2DPoint)
{
    return true;
}

bool CTextDrawer::IsTransparent()
{
    return m_Transparent;
}

void CTextDrawer::SetTextColor(CRGBColor const& color)
{
    SetAndInvalidate(m_TextColor, color);
}

void CTextDrawer::SetBackgroundColor(CRGBColor const& color)
{
    SetAndInvalidate(m_BackgroundColor, color);
}

void CTextDrawer::SetTransparent(bool transparent)
{
    SetAndInvalidate(m_Transparent, transparent);
}

void CTextDrawer::SetTextFormat(CTextFormat const& format)
{
    m_Format = format;
    Invalidate();
    UpdateAutoSize();
}

void CTextDrawer::SetFont(IFont const& font)
{
    m_Font.reset(font.Clone());
    Invalidate();
    UpdateAutoSize();
}

void CTextDrawer::SetAbbreviationMode(int mode)
{
    SetAndInvalidate(m_AbbreviationMode, mode);
}

void CTextDrawer::SetAutoSize(bool automaticWidth, bool automaticHeight)
{
    if (automaticWidth == m_AutomaticWidth && automaticHeight == m_AutomaticHeight)
        return;
    m_AutomaticWidth = automaticWidth;
    m_AutomaticHeight = automaticHeight;
    // With both flags now off this returns at once, and the drawer keeps its last size.
    UpdateAutoSize();
}

void CTextDrawer::SetAutoSize(bool automatic)
{
    SetAutoSize(automatic, automatic);
}

Core::C2DSize CTextDrawer::MeasureText(int maximumWidth, IDrawSurface* surface) const
{
    return CalcTextSize(GetText(), m_Format, maximumWidth, m_Font.get(), surface);
}

void CTextDrawer::UpdateAutoSize()
{
    if (!m_AutomaticWidth && !m_AutomaticHeight)
        return;
    Core::C2DSize const current = GetSize();
    // With a fixed width of 80 and automatic height, the text is measured with 80 and only the
    // height is taken over; an automatic width passes 0 instead.
    Core::C2DSize const measured = MeasureText(m_AutomaticWidth ? 0 : current.GetWidth(), nullptr);
    SetSize(Core::C2DSize(m_AutomaticWidth ? measured.GetWidth() : current.GetWidth(),
                          m_AutomaticHeight ? measured.GetHeight() : current.GetHeight()));
}

void CTextDrawer::OnTextChanged()
{
    Invalidate();
    UpdateAutoSize();
}

char const* CTextDrawer::GetText() const
{
    char const* const text = m_Text.GetValue();
    return text != nullptr ? text : "";
}
}
