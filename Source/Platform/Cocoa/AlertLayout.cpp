/*
 * Works out the geometry of an alert panel and paints it, as two separate passes. LayOutAlert
 * measures the titles and texts with the fonts that DrawAlert later draws with, and returns pixel
 * rectangles, wrapped lines and baselines. DrawAlert measures again only to centre the mark's
 * glyph and the titles, so it must get the layout made from the same content. Each pass creates
 * its own fonts and releases them on return; no state is kept between calls. Coordinates run from
 * the panel's top left corner, y downwards.
 */
#include "Platform/Cocoa/AlertLayout.h"
#include "Platform/Cocoa/TextWrap.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>

namespace Platform::Cocoa
{
namespace
{
namespace Graphics = Platform::Graphics;

// The panel's measures in pixels.
constexpr int kPanelWidth = 420;
constexpr int kMargin = 20;
constexpr int kMarkSize = 40;
constexpr int kMarkGap = 16;
// 20 + 40 + 16 = 76: the text column starts to the right of the mark.
constexpr int kTextLeft = kMargin + kMarkSize + kMarkGap;
constexpr int kParagraphGap = 8;
constexpr int kButtonsGap = 20;
constexpr int kButtonHeight = 24;
constexpr int kButtonSpacing = 12;
constexpr int kButtonPadding = 16;
constexpr int kMinimumButtonWidth = 80;
constexpr int kBottomMargin = 16;
constexpr double kMarkGlyphSize = 28.0;

char const* const kEllipsis = "\xE2\x80\xA6";

struct Colour
{
    double m_Red;
    double m_Green;
    double m_Blue;
};

constexpr Colour kBackground = {236.0 / 255.0, 236.0 / 255.0, 236.0 / 255.0};
// The panel's one-pixel edge: without a window manager's frame, a panel over a window of its own
// light grey (an editor whose skin failed) would otherwise not stand out from it.
constexpr Colour kEdge = {0.42, 0.42, 0.42};
constexpr Colour kText = {0.1, 0.1, 0.1};
constexpr Colour kWhite = {1.0, 1.0, 1.0};
constexpr Colour kButtonBorder = {0.6, 0.6, 0.6};
constexpr Colour kButtonHeld = {0.82, 0.82, 0.82};
constexpr Colour kDefaultButton = {0.16, 0.44, 0.88};
constexpr Colour kDefaultButtonHeld = {0.1, 0.3, 0.66};

// The mark's colour: amber for a warning, blue for information, red for a critical alert.
Colour GetStyleColour(std::int64_t style)
{
    if (style == 2)
        return {0.84, 0.18, 0.16};
    if (style == 1)
        return {0.16, 0.44, 0.88};
    // Any style other than 1 and 2 ends here, so an unknown value still gets a colour.
    return {0.95, 0.62, 0.1};
}

// The user interface face, regular and bold, and the mark's glyph face, for one layout or
// drawing.
class CAlertFonts
{
public:
    CAlertFonts()
        : m_Regular(Graphics::CreateSystemUIFont())
        , m_Bold(Graphics::CreateFontCopyWithTraits(m_Regular, {true, false}))
        , m_Mark(Graphics::CreateFont("DejaVu Sans", kMarkGlyphSize))
    {
        Graphics::CNativeFont* const boldMark = Graphics::CreateFontCopyWithTraits(m_Mark, {true, false});
        // The bold copy replaces the regular face only if it could be made; the regular one is
        // released first, since m_Mark is the only pointer to it.
        if (boldMark != nullptr)
        {
            Graphics::Release(m_Mark);
            m_Mark = boldMark;
        }
    }
    ~CAlertFonts()
    {
        Graphics::Release(m_Regular);
        Graphics::Release(m_Bold);
        Graphics::Release(m_Mark);
    }
    // The destructor releases the three fonts, so a copy would release them twice.
    CAlertFonts(CAlertFonts const&) = delete;
    CAlertFonts& operator=(CAlertFonts const&) = delete;

    // Without a bold face the regular one stands in, for measuring and drawing alike.
    Graphics::CNativeFont* Get(bool bold) const { return bold && m_Bold != nullptr ? m_Bold : m_Regular; }
    Graphics::CNativeFont* GetMark() const { return m_Mark; }

private:
    Graphics::CNativeFont* m_Regular;
    Graphics::CNativeFont* m_Bold;
    Graphics::CNativeFont* m_Mark;
};

// A line of text, released with the scope.
class CLine
{
public:
    CLine(std::string const& text, Graphics::CNativeFont* font, Colour const& colour = kText)
        : m_Line(Graphics::CreateTextLine(text.c_str(), {font, colour.m_Red, colour.m_Green, colour.m_Blue, false}))
    {
    }
    ~CLine() { Graphics::Release(m_Line); }
    CLine(CLine const&) = delete;
    CLine& operator=(CLine const&) = delete;

    Graphics::CTextLine const* Get() const { return m_Line; }
    Graphics::CTypographicBounds GetBounds() const { return Graphics::GetLineTypographicBounds(m_Line); }

private:
    Graphics::CTextLine* m_Line;
};

int GetLineHeight(Graphics::CNativeFont* font)
{
    Graphics::CTypographicBounds const bounds = CLine("X", font).GetBounds();
    // Rounded up so that lines stack on whole pixels without overlapping; at least 1, so that each
    // line moves the next one down.
    return std::max(1, static_cast<int>(std::ceil(bounds.ascent + bounds.descent + bounds.leading)));
}

// The line with "…" after it, characters taken off its end until it fits the width.
std::string EndWithEllipsis(std::string line, Graphics::CNativeFont* font, double width)
{
    // Trailing spaces go too, so that the ellipsis follows a character directly. The width is
    // measured with the ellipsis included. If nothing fits, the line becomes empty and the
    // ellipsis is returned alone, even if it is too wide.
    while (!line.empty() && (line.back() == ' ' || MeasureTextWidth(line + kEllipsis, font) > width))
        line.erase(GetPreviousCharacter(line, line.size()));
    return line + kEllipsis;
}

void Fill(Graphics::CNativeContext* context, PixelRect const& rect, Colour const& colour)
{
    Graphics::SetFillColor(context, colour.m_Red, colour.m_Green, colour.m_Blue);
    Graphics::FillRect(context, {double(rect.m_X), double(rect.m_Y), double(rect.m_Width), double(rect.m_Height)});
}

// Draws the line with its baseline at (x, baseline) of the top-down user space.
void DrawLine(Graphics::CNativeContext* context, CLine const& line, double x, double baseline)
{
    // The user space has y pointing down, which would draw glyphs upside down; the -1 flips them
    // back.
    Graphics::SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    Graphics::SetTextPosition(context, x, baseline);
    Graphics::DrawTextLine(context, line.Get());
}

// Draws the text centred in the rectangle.
void DrawCentred(Graphics::CNativeContext* context, std::string const& text, Graphics::CNativeFont* font,
                 Colour const& colour, PixelRect const& rect)
{
    CLine const line(text, font, colour);
    Graphics::CTypographicBounds const bounds = line.GetBounds();
    double const x = std::floor(rect.m_X + (rect.m_Width - bounds.width) / 2.0);
    // Centres the span from ascent to descent. With height 24, ascent 12 and descent 4 the
    // baseline lies (24 + 12 - 4) / 2 = 16 below the top, leaving 4 pixels above and below the
    // text.
    double const baseline = std::floor(rect.m_Y + (rect.m_Height + bounds.ascent - bounds.descent) / 2.0);
    DrawLine(context, line, x, baseline);
}
}

// The order matters: button widths decide the panel's width, that decides where the text wraps,
// and the text's height decides where the buttons go.
AlertLayout LayOutAlert(AlertContent const& content, int maximumHeight)
{
    CAlertFonts const fonts;
    AlertLayout layout;
    layout.m_TextLeft = kTextLeft;
    layout.m_Mark = {kMargin, kMargin, kMarkSize, kMarkSize};

    std::vector<int> buttonWidths;
    int buttonsWidth = 0;
    for (std::string const& title : content.m_ButtonTitles)
    {
        int const width =
            std::max(kMinimumButtonWidth,
                     static_cast<int>(std::ceil(MeasureTextWidth(title, fonts.Get(false)))) + 2 * kButtonPadding);
        buttonWidths.push_back(width);
        // Spacing counts from the second button on: two of 80 take 80 + 92 = 172.
        buttonsWidth += width + (buttonWidths.size() > 1 ? kButtonSpacing : 0);
    }
    // A wide row of buttons widens the panel: four of 100 need 436 + 40 = 476 instead of 420.
    layout.m_Width = std::max(kPanelWidth, buttonsWidth + 2 * kMargin);
    double const textWidth = layout.m_Width - kTextLeft - kMargin;

    // The text may take what the screen leaves beside the margins and the buttons.
    int const fixedHeight = kMargin + kButtonsGap + kButtonHeight + kBottomMargin;
    // The fixed parts take 20 + 20 + 24 + 16 = 80, so a maximum height of 800 lets text reach down
    // to 740. Below 80 the limit stays at the top margin and no line fits.
    int const textBottomLimit = kMargin + std::max(0, maximumHeight - fixedHeight);
    struct Block
    {
        std::string const& m_Text;
        bool m_Bold;
    };
    Block const blocks[] = {{content.m_MessageText, true}, {content.m_InformativeText, false}};
    int y = kMargin;
    bool cut = false;
    for (Block const& block : blocks)
    {
        // Once a line was cut, the later text is left out as well, so that the ellipsis ends the
        // visible text.
        if (block.m_Text.empty() || cut)
            continue;
        Graphics::CNativeFont* const font = fonts.Get(block.m_Bold);
        Graphics::CTypographicBounds const metrics = CLine("X", font).GetBounds();
        int const lineHeight = GetLineHeight(font);
        int const top = layout.m_Lines.empty() ? y : y + kParagraphGap;
        int lineTop = top;
        for (std::string const& text : WrapText(block.m_Text, font, textWidth))
        {
            if (lineTop + lineHeight > textBottomLimit)
            {
                cut = true;
                break;
            }
            layout.m_Lines.push_back({text, lineTop + std::ceil(metrics.ascent), block.m_Bold});
            lineTop += lineHeight;
        }
        // A block of which no line fitted leaves y alone, so its paragraph gap adds no height.
        if (lineTop > top)
            y = lineTop;
    }
    if (cut && !layout.m_Lines.empty())
    {
        AlertTextLine& last = layout.m_Lines.back();
        // The last line may belong to the message when no informative line fitted, so its own face
        // is used for measuring.
        last.m_Text = EndWithEllipsis(last.m_Text, fonts.Get(last.m_Bold), textWidth);
    }

    // The mark ends at 60, so a short text still gives a height of 60 + 20 + 24 + 16 = 120.
    int const contentBottom = std::max(y, kMargin + kMarkSize);
    int const buttonsTop = contentBottom + kButtonsGap;
    layout.m_Height = buttonsTop + kButtonHeight + kBottomMargin;
    int right = layout.m_Width - kMargin;
    // Placed from the right edge leftwards, in title order: in a panel 420 wide, two buttons of 80
    // start at x 320 and 228. A rectangle's index is therefore its title's index, which hit
    // testing relies on.
    for (int const width : buttonWidths)
    {
        layout.m_Buttons.push_back({right - width, buttonsTop, width, kButtonHeight});
        right -= width + kButtonSpacing;
    }
    return layout;
}

void DrawAlert(Graphics::CNativeContext* context, AlertContent const& content, AlertLayout const& layout,
               int pressedButton, int defaultButton)
{
    CAlertFonts const fonts;
    Fill(context, {0, 0, layout.m_Width, layout.m_Height}, kEdge);
    // Painted one pixel inside the first fill, which leaves the edge visible all round.
    Fill(context, {1, 1, layout.m_Width - 2, layout.m_Height - 2}, kBackground);

    Fill(context, layout.m_Mark, GetStyleColour(content.m_Style));
    DrawCentred(context, content.m_Style == 1 ? "i" : "!", fonts.GetMark(), kWhite, layout.m_Mark);

    for (AlertTextLine const& text : layout.m_Lines)
        DrawLine(context, CLine(text.m_Text, fonts.Get(text.m_Bold)), layout.m_TextLeft, text.m_Baseline);

    // Both sizes are checked because the layout and the content arrive separately.
    for (std::size_t index = 0; index < layout.m_Buttons.size() && index < content.m_ButtonTitles.size(); ++index)
    {
        PixelRect const& rect = layout.m_Buttons[index];
        bool const held = static_cast<int>(index) == pressedButton;
        PixelRect const inside = {rect.m_X + 1, rect.m_Y + 1, rect.m_Width - 2, rect.m_Height - 2};
        // The default button is one solid fill with a white title; the others get a border fill
        // with a smaller face over it. A pressedButton of -1 matches no index, so none shows held.
        if (static_cast<int>(index) == defaultButton)
        {
            Fill(context, rect, held ? kDefaultButtonHeld : kDefaultButton);
            DrawCentred(context, content.m_ButtonTitles[index], fonts.Get(false), kWhite, rect);
            continue;
        }
        Fill(context, rect, kButtonBorder);
        Fill(context, inside, held ? kButtonHeld : kWhite);
        DrawCentred(context, content.m_ButtonTitles[index], fonts.Get(false), kText, rect);
    }
}
}
