#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Menu.h"

#include <memory>
#include <vector>

// The tracking machine of a pop-up menu, the same for every window system: it opens the menu
// and its sub-menus as panels on the screen and follows the input records of every root (its
// own panels' and the program's other roots') until an item is chosen or the menu is
// dismissed. Internal to this module; the pop-up button cell runs it.
namespace Platform::Cocoa
{
class CMenuPanel;

// Where a root's pixels lie on the screen: the top-left corner of its surface.
// Thread: GUI.
PixelPoint GetRootScreenOrigin(Object* rootView);
// Where the content of the window lies on the screen; an embedding window's host is asked
// now, since a host may move its window without a notice.
// Thread: GUI.
PixelPoint GetContentScreenOrigin(Object* window);

// The menu's top-left corner on the screen: at the point, moved so that the menu of that size
// stays on the first screen.
// Thread: GUI.
PixelPoint KeepOnScreen(PixelPoint const& topLeft, int width, int height);

// One tracking: the menu opens at its place with no item highlighted (the keys' opening: its
// first enabled item) and holds the window system's input grab until the tracker goes; the
// pointer and the keys move the highlight (Home and End to the first and last enabled item),
// open and close sub-menus, choose or dismiss. A press outside every panel dismisses and
// reaches no view. The release of the press that opened the menu chooses nothing unless the
// pointer entered another item since, so that a click opens the menu and a second click
// chooses, and a press, a drag and a release choose.
// Thread: GUI.
class CMenuTracker
{
public:
    // openingPress: the menu opens while the button of the press that opened it is held.
    // owner: the window whose view opened the menu, which its panels belong to (retained while
    // the tracker lives); nil for none.
    CMenuTracker(Object* menu, PixelPoint const& topLeft, bool openingPress, Object* owner, PopUpOpening opening);
    // Closes the panels and lets the grab go. At the next pass, the root under the pointer hears
    // that the pointer is there, as an entry and a move: the records that the menu took never
    // reached the views, and the pointer may have gone meanwhile into another root (another
    // editor's, which the menu stood over) that hears no entry, or one without a move. Its views
    // would otherwise know of no pointer over them, and the wheel and the keys would find no view
    // there until the next move.
    ~CMenuTracker();
    CMenuTracker(CMenuTracker const&) = delete;
    CMenuTracker& operator=(CMenuTracker const&) = delete;

    // Shows the menu and takes the grab; false, dismissed, when the window system refuses the
    // grab or gives no surface.
    bool Open();
    // The input filter while the menu tracks: takes every pointer and key record.
    bool HandleInput(Object* rootView, InputRecord const& record);
    // Chosen, dismissed, or the grab ended by the window system (its window gone, its
    // connection lost).
    bool IsDone() const;
    // The chosen item, retained for the caller; nil after a dismissal.
    Object* TakeChosenItem();

private:
    void MovePointer(PixelPoint const& screen);
    void Press(PixelPoint const& screen);
    void Release(PixelPoint const& screen);
    void Key(InputRecord const& record);
    void Choose(Object* item);
    void Dismiss();
    // Opens the sub-menu of the highlighted item of the panel at that depth, closing deeper ones.
    void OpenSubmenu(std::size_t depth);
    void CloseBelow(std::size_t depth);
    // The panel that the keys move in: the deepest with a highlighted item, else the top one.
    std::size_t GetKeyDepth() const;
    void MoveHighlight(std::size_t depth, int step);
    // Highlights the first enabled item from index on in the step's direction; none beyond the ends.
    void HighlightFrom(std::size_t depth, int index, int step);
    Object* GetItem(std::size_t depth, int index) const;
    int GetItemCount(std::size_t depth) const;

    Object* m_Menu;
    Object* m_Owner;
    PixelPoint const m_TopLeft;
    std::vector<std::unique_ptr<CMenuPanel>> m_Panels;
    bool m_OpeningPress;
    PopUpOpening const m_Opening;
    // The item under the pointer when the menu opened, which the pointer does not enter.
    int m_ItemAtOpening = -1;
    // The time of the last record that the menu took, which the records told after it carry.
    double m_LastInputTime = 0.0;
    bool m_Done = false;
    Object* m_Chosen = nullptr;
};
}
