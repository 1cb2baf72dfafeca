/*
 * Lays out a menu in pixels and shows it in a borderless window. CMenuLayout measures the items
 * once and gives each a row and a title cut to fit; CMenuPanel places that layout on the screen,
 * turns screen points into item indices and paints the rows. Drawing reads the items' states
 * afresh but uses the stored rows and titles. A changed check mark or enabled flag therefore shows
 * at the next redraw, while a changed title needs a new layout.
 */
#include "Platform/Cocoa/MenuPanel.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/MenuState.h"
#include "Platform/Cocoa/TextWrap.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Platform::Cocoa
{
namespace Graphics = Platform::Graphics;

namespace
{
// The look of a menu, in pixels: a one-pixel border, a margin above the first row and below
// the last, rows of text and thinner rows of separators, a column for the check mark on the
// left and one for the sub-menu arrow on the right.
int constexpr kMargin = 4;
int constexpr kItemHeight = 22;
int constexpr kSeparatorHeight = 9;
int constexpr kTextLeft = 24;
int constexpr kTextRight = 16;
int constexpr kArrowColumn = 20;
int constexpr kMinimumWidth = 80;

// Grey levels: the background, the border, a separator, a disabled title; enabled titles are
// black, and the highlighted row inverts them.
double constexpr kBackground = 0.96;
double constexpr kBorder = 0.55;
double constexpr kSeparator = 0.78;
double constexpr kDisabled = 0.6;
double constexpr kText = 0.0;

// Owns a text line until the end of the scope. Copying is ruled out because two owners would
// release the same line twice.
class CLineScope
{
public:
    CLineScope(std::string const& text, Graphics::CTextAttributes const& attributes)
        : m_Line(Graphics::CreateTextLine(text.c_str(), attributes))
    {
    }
    ~CLineScope() { Graphics::Release(m_Line); }
    CLineScope(CLineScope const&) = delete;
    CLineScope& operator=(CLineScope const&) = delete;

    Graphics::CTextLine* Get() const { return m_Line; }

private:
    Graphics::CTextLine* m_Line;
};

// Returns a reference, so an object that is not a menu gets a shared empty list that outlives the
// call, and callers can loop without a check.
std::vector<Object*> const& GetItems(Object* menu)
{
    static std::vector<Object*> const s_None;
    CMenuState const* const state = GetMenuState(menu);
    return state != nullptr ? state->m_Items : s_None;
}

void Fill(Graphics::CNativeContext* context, double grey, int x, int y, int width, int height)
{
    Graphics::SetFillColor(context, grey, grey, grey);
    Graphics::FillRect(context, {double(x), double(y), double(width), double(height)});
}

// A tick in the check column, two pixels thick, centred on the row's middle.
void DrawCheckMark(Graphics::CNativeContext* context, double grey, int middle)
{
    Graphics::SetStrokeColor(context, grey, grey, grey);
    // Strokes the tick twice, one pixel lower the second time. The corner point is listed twice
    // because each pair of points is a segment of its own.
    for (int thickness = 0; thickness < 2; ++thickness)
    {
        double const y = middle + thickness;
        Graphics::CPoint const points[] = {{7.0, y}, {10.5, y + 3.5}, {10.5, y + 3.5}, {17.0, y - 4.0}};
        Graphics::StrokeLineSegments(context, points, 4);
    }
}

// A triangle pointing right in the arrow column, one pixel row at a time.
void DrawArrow(Graphics::CNativeContext* context, double grey, int right, int middle)
{
    // With right at 100 the arrow starts at 86. The row widths run 1, 2, 3, 4, 5 and back to 1, so
    // its tip ends at 91.
    int const left = right - kArrowColumn + 6;
    for (int row = -4; row <= 4; ++row)
        Fill(context, grey, left, middle + row, 5 - std::abs(row), 1);
}

void DrawMenu(void const* panel)
{
    static_cast<CMenuPanel const*>(panel)->Draw();
}

// A menu may be as wide as the first screen; without a window system, as wide as it likes.
int GetFirstScreenWidth()
{
    IWindowSystem const* const windowSystem = GetUsableWindowSystem();
    // Half the largest int leaves room for adding to the width without overflow.
    return windowSystem != nullptr ? windowSystem->GetScreenWidth() : std::numeric_limits<int>::max() / 2;
}
}

CMenuLayout::CMenuLayout(Object* menu)
    : CMenuLayout(menu, GetFirstScreenWidth())
{
}

CMenuLayout::CMenuLayout(Object* menu, int maximumWidth)
{
    CUIFontScope const font;
    // Known only after all items have been seen, so the first loop just measures, and titles are
    // shortened in a second one.
    bool arrow = false;
    int top = kMargin;
    std::vector<double> widths;
    for (Object* item : GetItems(menu))
    {
        CMenuItemState const* const state = GetMenuItemState(item);
        int const height = state->m_Separator ? kSeparatorHeight : kItemHeight;
        // Text, separator, text gives tops of 4, 26 and 35; the last row ends at 57, and the lower
        // margin makes the height 61.
        m_Rows.push_back({top, height});
        top += height;
        arrow = arrow || state->m_Submenu != nullptr;
        m_Titles.push_back(state->m_Separator ? std::string() : GetItemTitle(item));
        widths.push_back(state->m_Separator ? 0.0 : MeasureTextWidth(m_Titles.back(), font.Get()));
    }
    // One item with a sub-menu widens the menu for all rows: 40 pixels beside the text without an
    // arrow, 60 with one.
    int const columns = kTextLeft + kTextRight + (arrow ? kArrowColumn : 0);
    // A maximum below 80 counts as 80, so at least 20 pixels are left for the text even with the
    // arrow column.
    double const textWidth = std::max(kMinimumWidth, maximumWidth) - columns;
    double widest = 0.0;
    for (std::size_t index = 0; index < m_Titles.size(); ++index)
    {
        if (widths[index] > textWidth)
        {
            m_Titles[index] = AbbreviateLineInMiddle(m_Titles[index], font.Get(), textWidth);
            // Measured again, so that the menu is as wide as the shortened text and not as the
            // original.
            widths[index] = MeasureTextWidth(m_Titles[index], font.Get());
        }
        widest = std::max(widest, widths[index]);
    }
    // Rounded up so that no fraction of a glyph is cut off: a widest title of 50.2 without arrows
    // gives 40 + 51 = 91, while one of 30 gives 70 and is raised to 80.
    m_Width = std::max(kMinimumWidth, columns + static_cast<int>(std::ceil(widest)));
    m_Height = top + kMargin;
}

// Takes a point relative to the panel. The margins belong to no row and give -1, but a separator
// does give its index, so callers must still check what the item is.
int CMenuLayout::FindItem(PixelPoint const& point) const
{
    if (point.m_X < 0 || point.m_X >= m_Width)
        return -1;
    for (std::size_t index = 0; index < m_Rows.size(); ++index)
    {
        if (point.m_Y >= m_Rows[index].m_Top && point.m_Y < m_Rows[index].m_Top + m_Rows[index].m_Height)
            return static_cast<int>(index);
    }
    return -1;
}

std::string const& CMenuLayout::GetTitle(int index) const
{
    // Static because a reference is returned: a local string would be gone by then.
    static std::string const s_None;
    if (index >= 0 && index < static_cast<int>(m_Titles.size()))
        return m_Titles[static_cast<std::size_t>(index)];
    return s_None;
}

int CMenuLayout::GetRowTop(int index) const
{
    if (index >= 0 && index < static_cast<int>(m_Rows.size()))
        return m_Rows[static_cast<std::size_t>(index)].m_Top;
    return kMargin;
}

// The window takes its size from m_Layout, as the parameter has been moved from by then, so
// m_Layout must be declared before m_Window. The window also keeps this pointer for DrawMenu, so
// the panel must stay at its address.
CMenuPanel::CMenuPanel(Object* menu, CMenuLayout layout, PixelPoint const& topLeft, Object* owner)
    : m_Menu(Send<Object*>(menu, GetSelectors().m_Retain))
    , m_Layout(std::move(layout))
    , m_TopLeft(topLeft)
    // A borderless window is a pop-up menu to the window system.
    , m_Window(GetAppKitClasses().m_MenuView, {topLeft.m_X, topLeft.m_Y, m_Layout.GetWidth(), m_Layout.GetHeight()},
               this, DrawMenu, false, owner)
{
}

CMenuPanel::~CMenuPanel()
{
    Send<void>(m_Menu, GetSelectors().m_Release);
}

PixelRect CMenuPanel::GetGeometry() const
{
    return {m_TopLeft.m_X, m_TopLeft.m_Y, m_Layout.GetWidth(), m_Layout.GetHeight()};
}

// Moves the point into the panel's own space: with the panel at (100, 50), screen point (110, 80)
// becomes (10, 30), which is in the second row of a menu of text items.
int CMenuPanel::FindItem(PixelPoint const& screen) const
{
    return m_Layout.FindItem({screen.m_X - m_TopLeft.m_X, screen.m_Y - m_TopLeft.m_Y});
}

// Covers the border and margins too, so a point can be inside the panel while FindItem gives -1
// for it.
bool CMenuPanel::Contains(PixelPoint const& screen) const
{
    return screen.m_X >= m_TopLeft.m_X && screen.m_X < m_TopLeft.m_X + m_Layout.GetWidth() &&
           screen.m_Y >= m_TopLeft.m_Y && screen.m_Y < m_TopLeft.m_Y + m_Layout.GetHeight();
}

void CMenuPanel::SetHighlight(int index)
{
    if (index == m_Highlight)
        return;
    for (int const changed : {m_Highlight, index})
    {
        // An index outside the rows, such as -1, means no highlight, so there is no row to repaint
        // for it.
        if (changed < 0 || changed >= static_cast<int>(m_Layout.GetRows().size()))
            continue;
        MenuRow const& row = m_Layout.GetRows()[static_cast<std::size_t>(changed)];
        Send<void>(m_Window.GetView(), RegisterSelector("setNeedsDisplayInRect:"),
                   Rect{{0.0, double(row.m_Top)}, {double(m_Layout.GetWidth()), double(row.m_Height)}});
    }
    // Set after both rows are marked; the painting comes later and reads the new value.
    m_Highlight = index;
}

IRootSurface* CMenuPanel::GetSurface() const
{
    return GetRootSurface(m_Window.GetView());
}

void CMenuPanel::Draw() const
{
    auto* const context = static_cast<Graphics::CNativeContext*>(
        Send<void*>(GetCurrentGraphicsContext(), RegisterSelector("graphicsPort")));
    int const width = m_Layout.GetWidth();
    int const height = m_Layout.GetHeight();
    // The border colour fills the whole panel, and the background then covers all but a one-pixel
    // edge.
    Fill(context, kBorder, 0, 0, width, height);
    Fill(context, kBackground, 1, 1, width - 2, height - 2);
    CUIFontScope const font;
    // The view is flipped: text upright in a top-down space.
    Graphics::SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    // The menu may have gained or lost items since the layout was made, so the loop stops at the
    // shorter of the two lists.
    std::vector<Object*> const& items = GetItems(m_Menu);
    for (std::size_t index = 0; index < items.size() && index < m_Layout.GetRows().size(); ++index)
    {
        CMenuItemState const* const state = GetMenuItemState(items[index]);
        MenuRow const& row = m_Layout.GetRows()[index];
        int const middle = row.m_Top + row.m_Height / 2;
        if (state->m_Separator)
        {
            Fill(context, kSeparator, 1, middle, width - 2, 1);
            continue;
        }
        bool const highlighted = static_cast<int>(index) == m_Highlight;
        if (highlighted)
            Fill(context, kText, 1, row.m_Top, width - 2, row.m_Height);
        // The highlight goes before the enabled state: a highlighted row has light ink on black
        // even if its item is disabled.
        double const ink = highlighted ? kBackground : state->m_Enabled ? kText : kDisabled;
        if (state->m_State == NSControlStateValueOn)
            DrawCheckMark(context, ink, middle);
        if (state->m_Submenu != nullptr)
            DrawArrow(context, ink, width, middle);
        CLineScope const line(m_Layout.GetTitle(static_cast<int>(index)), {font.Get(), ink, ink, ink});
        Graphics::CTypographicBounds const bounds = Graphics::GetLineTypographicBounds(line.Get());
        // Centres the text in its row: top 4, height 22, ascent 12 and descent 4 give 4 + 30 / 2 =
        // 19, so the text spans 7 to 23 with 3 pixels free on either side.
        double const baseline = std::round(row.m_Top + (row.m_Height + bounds.ascent - bounds.descent) / 2.0);
        Graphics::SetTextPosition(context, kTextLeft, baseline);
        Graphics::DrawTextLine(context, line.Get());
    }
    // The flipped matrix would otherwise stay set on the context for whatever draws next.
    Graphics::SetTextMatrix(context, {});
}

void BuildMenuViewClass(AppKitClasses& classes)
{
    // Needs classes.m_View, so the view class has to be built before this one.
    classes.m_MenuView = BuildPanelViewClass(classes.m_View, "VelaMenuView");
}
}
