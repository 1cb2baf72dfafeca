#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/PanelWindow.h"

#include <string>
#include <vector>

// One open menu on the screen: the rows of its items and the borderless window (a pop-up-menu
// root of the window system) whose content view draws them. Internal to this module; the
// tracking makes and ends panels on the GUI thread.
namespace Platform::Cocoa
{
// Where an item lies in its menu, in pixels from the menu's top edge.
struct MenuRow
{
    int m_Top = 0;
    int m_Height = 0;
};

// The size of a menu, the rows of its items and the titles they show, measured with the user
// interface font.
// Thread: GUI.
class CMenuLayout
{
public:
    // As wide as its widest title, up to the first screen's width.
    explicit CMenuLayout(Object* menu);
    // At most maximumWidth pixels wide, though never narrower than a menu's minimum: a title too
    // long for it shows with "…" in its middle, its start and its end kept, so that titles
    // that differ only at their end (a long preset name and its copy) stay apart. The items
    // keep their own titles.
    CMenuLayout(Object* menu, int maximumWidth);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    std::vector<MenuRow> const& GetRows() const { return m_Rows; }
    // The item whose row holds the point (the menu's pixels); -1 for none.
    int FindItem(PixelPoint const& point) const;
    // The top of the item's row; the first row's top for an index out of range.
    int GetRowTop(int index) const;
    // The title the item's row shows; empty for a separator and an index out of range.
    std::string const& GetTitle(int index) const;

private:
    std::vector<MenuRow> m_Rows;
    std::vector<std::string> m_Titles;
    int m_Width = 0;
    int m_Height = 0;
};

// A menu shown at its place with one item highlighted or none, its window a child of the window
// it opens over (nil for none). The menu is retained; the window is closed when the panel goes.
// Thread: GUI.
class CMenuPanel
{
public:
    CMenuPanel(Object* menu, CMenuLayout layout, PixelPoint const& topLeft, Object* owner);
    ~CMenuPanel();
    CMenuPanel(CMenuPanel const&) = delete;
    CMenuPanel& operator=(CMenuPanel const&) = delete;

    Object* GetMenu() const { return m_Menu; }
    CMenuLayout const& GetLayout() const { return m_Layout; }
    // On the screen.
    PixelRect GetGeometry() const;
    // The item under the screen point; -1 outside the panel and between items.
    int FindItem(PixelPoint const& screen) const;
    bool Contains(PixelPoint const& screen) const;
    int GetHighlight() const { return m_Highlight; }
    // Redraws the items whose highlight changes.
    void SetHighlight(int index);
    // The surface of the panel's window; null when the window system gave none.
    IRootSurface* GetSurface() const;
    // Draws the panel into the current graphics context (its content view's drawRect:).
    void Draw() const;

private:
    Object* m_Menu;
    CMenuLayout const m_Layout;
    PixelPoint const m_TopLeft;
    int m_Highlight = -1;
    CPanelWindow const m_Window;
};

// Builds the content view class of the panels (VelaMenuView); called by BuildMenuClasses.
void BuildMenuViewClass(AppKitClasses& classes);
}
