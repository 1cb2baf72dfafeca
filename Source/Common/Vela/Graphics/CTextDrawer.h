#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/IFont.h"

#include <memory>

namespace Vela::Graphics
{
class IDrawSurface;

// The drawer of one text (a label, a value, a caption): it reads its text source at every
// draw and measurement, draws it in its own font, colours and format over its whole area,
// can size itself to the text and, when the text is too wide, cut or abbreviate it anew at
// each draw. Held by text light widgets, skin text widgets and dialogs; it must not outlive
// its text source, whose changes it follows.
// Thread: GUI; no lock is taken.
class CTextDrawer : public C2DGraphicsBase
{
public:
    // How Draw shortens a text wider than the drawer; other values draw the text whole.
    enum EAbbreviationMode : int
    {
        kAbbreviationNone = 0,
        // Cuts characters off the end.
        kAbbreviationTruncate = 1,
        // Abbreviates the text (AbbreviateText).
        kAbbreviationAbbreviate = 2,
    };

    // One centred line in a clone of the default font, black on black with the background
    // filled, sized to the text, not shortened. The source is not owned.
    explicit CTextDrawer(Core::TIConstValue<char const*>& text);
    CTextDrawer(CTextDrawer const&) = delete;
    CTextDrawer& operator=(CTextDrawer const&) = delete;

    // Fills the whole area unless transparent, then draws the text, shortened as the mode
    // says to the longest length whose width fits, over it. The region is not consulted. A
    // text that fits costs one measurement; a shortened one a few more than twice the base-2
    // logarithm of the length kept, whatever its own length.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    // True everywhere.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The colour and transparency setters redraw the whole drawer on a change only.
    CRGBColor GetTextColor() const { return m_TextColor; }
    void SetTextColor(CRGBColor const& color);
    void SetBackgroundColor(CRGBColor const& color);
    void SetTransparent(bool transparent);
    // Both always redraw and resize, even for an equal value.
    CTextFormat GetTextFormat() const { return m_Format; }
    void SetTextFormat(CTextFormat const& format);
    // Keeps a clone of the font.
    void SetFont(IFont const& font);
    // Redraws on a change; the size stays.
    void SetAbbreviationMode(int mode);
    // Resizes when either flag changes.
    void SetAutoSize(bool automaticWidth, bool automaticHeight);
    void SetAutoSize(bool automatic);

    // The size of the current text in the drawer's font and format, on the surface or, when
    // null, on a scratch one.
    Core::C2DSize MeasureText(int maximumWidth, IDrawSurface* surface) const;
    // Sizes the automatic dimensions to the text, measured within the current width when the
    // width is fixed; a multi-line format gives them 0. Nothing when neither is automatic.
    void UpdateAutoSize();

private:
    void OnTextChanged();
    // The text in at most length bytes, cut or abbreviated as the mode says.
    Core::CCharString Shorten(Core::CCharString const& text, int length) const;
    // The longest shortening of the text no wider than width on the surface, found by doubling
    // the length from 1, then halving the interval between a length that fits and one that
    // does not: wider texts are never shorter ones.
    Core::CCharString FitWidth(IDrawSurface& surface, Core::CCharString const& text, int width) const;
    // The source's text; null reads as "".
    char const* GetText() const;

    Core::TIConstValue<char const*>& m_Text;
    std::unique_ptr<IFont> m_Font;
    CTextFormat m_Format{CTextFormat::kSingleLine, Core::Align::EVAlign::Center, Core::Align::EHAlign::Center};
    CRGBColor m_TextColor;
    CRGBColor m_BackgroundColor;
    bool m_Transparent = false;
    bool m_AutomaticWidth = true;
    bool m_AutomaticHeight = true;
    int m_AbbreviationMode = kAbbreviationNone;
    Core::TCommand<CTextDrawer> m_TextChangedCommand{&CTextDrawer::OnTextChanged, this};
    Core::CSubscription m_TextSubscription{&m_Text.GetValueChangedEventProvider(), &m_TextChangedCommand};
};
}
