#pragma once

#include "Platform/Cocoa/Foundation.h"
#include "Platform/ObjC/Types.h"

#include <cstdint>

// NSTabView and NSTabViewItem as classes of this image's runtime, built with the AppKit classes
// (GetAppKitClass("NSTabView")). The README maps every message.
//   NSTabViewItem: "initWithIdentifier:", "identifier", "label", "setLabel:", "view",
//   "setView:", "tabView"; it retains its identifier, label and view.
//   NSTabView (flipped): "addTabViewItem:", "removeTabViewItem:", "selectTabViewItem:",
//   "selectTabViewItemAtIndex:", "numberOfTabViewItems", "selectedTabViewItem",
//   "indexOfTabViewItem:" (NSNotFound for an item it does not hold), "tabViewItemAtIndex:"
//   (nil out of range), "tabViewItemAtPoint:", "delegate", "setDelegate:" (not retained),
//   "contentRect". It retains its items. The labels are drawn as a row of tabs in the UI font
//   along the top, the selected one open onto the content area below; a press on a label
//   selects its item. With more than one item the row takes the keys as a control does
//   ("acceptsFirstResponder"): Left and Up select the item before the selected one, Right and
//   Down the one after it (stopping at the ends), and the selected label shows the focus ring
//   while the row has them. Only the selected item's view is shown: it is the only subview of a
//   flipped view that covers the content area, where the view keeps its frame, so that (0, 0)
//   is the content area's top left. Adding the first item selects nothing; removing the
//   selected item selects the one that takes its place (the last one when it was last).
//   Every change of selection, by the user or in code, sends the delegate
//   "tabView:didSelectTabViewItem:" ("v@:@@") when it answers it.
// Thread: GUI, like every view in a window.
namespace Platform::Cocoa
{
// The height of the row of labels above the content area, in points.
inline constexpr double kTabRowHeight = 24.0;
// Where the first label starts, and the room on each side of a label's text.
inline constexpr double kTabRowInset = 6.0;
inline constexpr double kTabLabelPadding = 12.0;

// What the tab view draws, as grey levels from 0 to 255: the selected tab and the content
// area, the other tabs, and the edges of both.
inline constexpr int kTabContentGrey = 0xFF;
inline constexpr int kTabUnselectedGrey = 0xDC;
inline constexpr int kTabEdgeGrey = 0x90;

// Where the label of the tab view's item at the index lies, in the tab view's coordinates;
// the empty rectangle for an index out of range and for an object that is no NSTabView.
// Thread: GUI.
Platform::ObjC::Rect GetTabLabelRect(Platform::ObjC::Object* tabView, std::int64_t index);
}
