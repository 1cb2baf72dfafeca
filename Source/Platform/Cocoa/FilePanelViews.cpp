/*
 * Paints the file panel's background, texts and entry list, and turns the list's mouse and key
 * events into calls on the panel. BuildFilePanelPartClasses binds these functions to runtime
 * classes, and the drawing and input functions look up the panel's state at each call, because a
 * view can outlive it. The list only reads the selection: changes go through SelectFileRow and
 * ActivateFileRow. Drawing, hit testing and scrolling share one geometry, rows of m_RowHeight
 * counted down from the list's top, and must change together.
 */
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/FilePanel.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/ScrollView.h"
#include "Platform/Cocoa/TextWrap.h"

#include <utility>

namespace Platform::Cocoa
{
void CFilePanelStatus::SetText(std::string text)
{
    m_Text = std::move(text);
    m_Shown.clear();
    // No real width is negative, so the next GetShown measures again even at the width it had
    // before.
    m_ShownWidth = -1.0;
}

std::string const& CFilePanelStatus::GetShown(double width)
{
    // DrawContent derives the width from the layout by the same arithmetic each time, so an exact
    // comparison holds until the layout changes. The reference returned shows new text after the
    // next SetText and GetShown.
    if (width != m_ShownWidth)
    {
        CUIFontScope const font;
        m_Shown = AbbreviateLineInMiddle(m_Text, font.Get(), width);
        m_ShownWidth = width;
    }
    return m_Shown;
}

namespace
{
constexpr double kRowTextInset = 6.0;
constexpr std::uint32_t kTextColour = 0x1A1A1A;

// One line of text, from the area's left, clipped to it.
void DrawText(CControlPainter const& painter, std::string const& text, std::uint32_t colour, TopDownRect const& area)
{
    Object* const string = CreateString(text.c_str());
    painter.DrawTitle(string, nullptr, colour, area, false);
    // CreateString hands over a reference, which is given back once the line is drawn.
    Send<void>(string, GetSelectors().m_Release);
}

// The content view: the panel's grey, the status line under the list and the name label.
void DrawContent(Object* self, Selector, Rect)
{
    CFilePanelState* const state = FindFilePanelState(self);
    CControlPainter const painter(self, true);
    // Filled before the state is tested, so that a view whose panel is gone still paints its
    // background.
    painter.FillColour(GetTopDownBounds(self), kFilePanelBackgroundColour);
    if (state == nullptr)
        return;
    FilePanelContent const& layout = state->m_Content;
    PixelRect const& list = layout.m_List;
    if (!state->m_Status.GetText().empty())
    {
        // A long typed path shortens in its middle, so that the line ends inside the list's
        // width, as clear of its end as the rows' texts.
        DrawText(painter, state->m_Status.GetShown(list.m_Width - kRowTextInset), kFilePanelStatusColour,
                 {double(list.m_X), double(list.m_Y + list.m_Height + 4), double(list.m_Width), 18.0});
    }
    if (state->m_Save)
    {
        // The label takes the space between the list's left edge and the name field, at the
        // field's height.
        PixelRect const& name = layout.m_NameField;
        DrawText(painter, "Name:", kTextColour,
                 {double(list.m_X), double(name.m_Y), double(name.m_X - list.m_X), double(name.m_Height)});
    }
}

// The list: one row per entry, folders ending with "/", the selected one highlighted.
void DrawList(Object* self, Selector, Rect)
{
    CFilePanelState const* const state = FindFilePanelState(self);
    CControlPainter const painter(self, true);
    TopDownRect const bounds = GetTopDownBounds(self);
    painter.FillColour(bounds, kFileListBackgroundColour);
    if (state == nullptr)
        return;
    double const rowHeight = state->m_Content.m_RowHeight;
    bool const focused = IsFirstResponder(self);
    for (std::size_t index = 0; index < state->m_Entries.size(); ++index)
    {
        FilePanelEntry const& entry = state->m_Entries[index];
        TopDownRect const row{0.0, double(index) * rowHeight, bounds.m_Width, rowHeight};
        std::uint32_t colour = kTextColour;
        // No selection is -1, which equals no index, so no row is highlighted then.
        if (int(index) == state->m_Selected)
        {
            painter.FillColour(row, focused ? kButtonAccentColour : kFileListInactiveSelectionColour);
            if (focused)
                colour = kButtonAccentTitleColour;
        }
        // The "/" is added to the drawn text only; m_Name stays the bare name that the folder
        // lists. ".." goes without it.
        std::string const text = entry.m_Folder && entry.m_Name != ".." ? entry.m_Name + "/" : entry.m_Name;
        DrawText(painter, text, colour, {kRowTextInset, row.m_Y, row.m_Width - 2.0 * kRowTextInset, row.m_Height});
    }
}

// A press selects the row under it; a double click activates it.
void ListMouseDown(Object* self, Selector, Object* event)
{
    Object* const panel = FindFilePanel(self);
    CFilePanelState const* const state = FindFilePanelState(self);
    if (state == nullptr)
        return;
    // The panel is used again after SelectFileRow returns, so it is held for the whole handler,
    // whatever that call sets off.
    CRetainScope const keep(panel);
    Point const point = GetTopDownEventPoint(self, event);
    // With rows of 18, a press at y 40 is in row 2. A negative y is caught first because the
    // conversion to int cuts toward zero and would turn -3 into row 0.
    int const row = point.m_Y < 0.0 ? -1 : int(point.m_Y / state->m_Content.m_RowHeight);
    // ResizeFileList makes the list at least as tall as its clip view, so the space under the last
    // row belongs to it. A press there clears the selection and returns before the click count is
    // read, so a double click activates nothing.
    if (row >= int(state->m_Entries.size()))
    {
        SelectFileRow(panel, -1);
        return;
    }
    SelectFileRow(panel, row);
    if (Send<std::int64_t>(event, RegisterSelector("clickCount")) >= 2)
        ActivateFileRow(panel, row);
}

// Up and Down move the selection; other keys go on to the panel.
void ListKeyDown(Object* self, Selector, Object* event)
{
    Object* const panel = FindFilePanel(self);
    CFilePanelState const* const state = FindFilePanelState(self);
    if (state == nullptr)
        return;
    Object* const characters = Send<Object*>(event, RegisterSelector("characters"));
    // Only an event that carries exactly one UTF-16 unit can be an arrow key; anything else counts
    // as 0.
    std::uint16_t const key =
        Send<std::int64_t>(characters, RegisterSelector("length")) == 1
            ? Send<std::uint16_t>(characters, RegisterSelector("characterAtIndex:"), std::int64_t{0})
            : 0;
    // In an empty list this is -1, and both branches then select -1, which is no row. With five
    // rows and none selected, Down picks row 0 and Up picks row 4; at either end the selection
    // stays.
    int const last = int(state->m_Entries.size()) - 1;
    if (key == GetSpecialKeyCharacter(SpecialKey::Down))
    {
        SelectFileRow(panel, std::min(state->m_Selected + 1, last));
        return;
    }
    if (key == GetSpecialKeyCharacter(SpecialKey::Up))
    {
        SelectFileRow(panel, state->m_Selected < 0 ? last : std::max(state->m_Selected - 1, 0));
        return;
    }
    // This class's keyDown: replaces the inherited one, so a key that is not passed on here would
    // never reach the panel.
    Send<void>(panel, RegisterSelector("keyDown:"), event);
}

// The list shows whether it takes the keys in the selection's colour.
Bool ListFollowFocus(Object* self, Selector)
{
    // Serves both gaining and losing the focus. It only marks the list for drawing; DrawList asks
    // IsFirstResponder itself when it runs. The answer lets the change of focus go ahead.
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    return kYes;
}
}

void ResizeFileList(Object* panel)
{
    CFilePanelState const* const state = FindFilePanelState(panel);
    if (state == nullptr)
        return;
    Size const visible = Send<Size>(state->m_ScrollView, RegisterSelector("contentSize"));
    // Depends on the number of entries, so the list needs resizing whenever they change. In a clip
    // view 200 high, 3 rows of 18 give a height of 200 and 20 rows give 360.
    double const rows = double(state->m_Entries.size()) * state->m_Content.m_RowHeight;
    Send<void>(state->m_List, GetSelectors().m_SetFrame, Rect{{}, {visible.m_Width, std::max(rows, visible.m_Height)}});
}

void ShowSelectedRow(Object* panel)
{
    CFilePanelState const* const state = FindFilePanelState(panel);
    if (state == nullptr || state->m_Selected < 0)
        return;
    Object* const clip = Send<Object*>(state->m_ScrollView, GetSelectors().m_ContentView);
    Rect const visible = Send<Rect>(clip, RegisterSelector("documentVisibleRect"));
    double const rowHeight = state->m_Content.m_RowHeight;
    double const top = state->m_Selected * rowHeight;
    double y = visible.m_Origin.m_Y;
    // Scrolls by the least that shows the whole row. With rows of 18 and 180 visible from y 0, row
    // 12 ends at 234, so y becomes 54; going back to row 1, whose top is 18, sets y to 18. A row
    // already in full view moves nothing.
    if (top < y)
        y = top;
    else if (top + rowHeight > y + visible.m_Size.m_Height)
        y = top + rowHeight - visible.m_Size.m_Height;
    if (y != visible.m_Origin.m_Y)
        Send<void>(clip, RegisterSelector("scrollToPoint:"), Point{visible.m_Origin.m_X, y});
}

FilePanelPartClasses BuildFilePanelPartClasses(AppKitClasses const& classes)
{
    FilePanelPartClasses parts;
    // Each class gets its variable and methods before it is registered, since the runtime adds no
    // instance variables to a registered class.
    parts.m_ContentView = AllocateFlippedViewClass(classes.m_View, "VelaFilePanelView", "m_Panel");
    Platform::ObjC::AddTypedMethods(parts.m_ContentView, {{"drawRect:", DrawContent}});
    Platform::ObjC::RegisterClass(parts.m_ContentView);

    parts.m_List = AllocateFlippedViewClass(classes.m_View, "VelaFileListView", "m_Panel");
    Platform::ObjC::AddTypedMethods(parts.m_List, {{"acceptsFirstResponder", AnswerYes},
                                                   {"canBecomeKeyView", AnswerYes},
                                                   {"becomeFirstResponder", ListFollowFocus},
                                                   {"resignFirstResponder", ListFollowFocus},
                                                   {"drawRect:", DrawList},
                                                   {"mouseDown:", ListMouseDown},
                                                   {"keyDown:", ListKeyDown}});
    Platform::ObjC::RegisterClass(parts.m_List);

    // Derived from NSClipView and not from the plain view class, so it adds its own "m_Panel".
    // Being flipped, it measures the scroll position from the top, as ShowSelectedRow expects.
    parts.m_ClipView = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSClipView"), "VelaFileListClipView");
    Platform::ObjC::AddInstanceVariable(parts.m_ClipView, "m_Panel", sizeof(void*), 3);
    Platform::ObjC::AddTypedMethods(parts.m_ClipView, {{"isFlipped", AnswerYes}});
    Platform::ObjC::RegisterClass(parts.m_ClipView);
    return parts;
}
}
