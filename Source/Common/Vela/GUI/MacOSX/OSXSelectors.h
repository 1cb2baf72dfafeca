/*
 * Holds the selector names as compile-time constants and as an array, both expanded from a single
 * macro list so that the two cannot drift apart. At run time a constant goes to GetSelector, which
 * reads only its name and registers it with the Objective-C runtime at the point of use. The class
 * list plays no part in sending; only the check reads it, walking the array and asking each named
 * class whether it answers. The check reports and returns false without disabling anything, so an
 * entry that fails it can still be sent. Adding a message therefore means adding one Entry line,
 * with no second place to update.
 */
#pragma once

#include "Vela/Core/IMessageLog.h"

#include <cstddef>

// Every message that the Cocoa side of the framework sends or implements, by selector name, in
// one table: a misspelt name is not caught by the compiler, and the runtime would only stop at
// the first send of it. LoadApplication checks the table once, when AppKit's classes are
// registered, so that a name its class does not answer is reported at start-up.
namespace Vela::GUI
{
// A selector's name and the AppKit and Foundation classes that answer it, separated by spaces
// (each one the framework sends it to, or overrides it in a subclass of). No class for the
// messages only the framework's own objects answer: their classes are built, and their methods
// added, under these same constants, and no AppKit class stands for them.
struct CCocoaSelector
{
    // The exact text the runtime registers, colons included, since they are part of the selector:
    // "close" takes no argument, "orderFront:" one and "setFrame:display:" two. Case counts as
    // well. The number of colons has to match the arguments given to SendNamed, which accepts any
    // number and type of them and cannot compare them with this text. The pointer is stored
    // without a copy, so the text must outlive the entry; the table uses string literals, which
    // last for the whole run. It must not be null in an entry that is checked, because the check
    // also joins it into its error text.
    char const* m_Name = nullptr;
    // Every class listed must answer, not just one of them: "NSView NSWindow NSScreen" for frame
    // leads to three lookups, and each failing class gives its own error and makes the entry fail.
    // Exactly one space goes between names. With two, the check would cut out an empty name
    // between them and look that up as a class; a leading space does the same. Null and "" both
    // mean that there is nothing to check, so a misspelt selector in such an entry goes
    // unreported. When the framework starts sending a message to a further class, that class
    // belongs in this list, or the check does not cover it.
    char const* m_Classes = nullptr;
};
}

// The table, VELA_COCOA_SELECTORS(Entry) calling Entry(constant, selector, classes) once per
// message, grouped by the first class that answers it: the one list gives both the named
// constants below and the array the check walks.
// clang-format off
#define VELA_COCOA_SELECTORS(Entry) \
    /* NSObject */ \
    Entry(Autorelease, "autorelease", "NSObject") \
    Entry(Dealloc, "dealloc", "NSObject") \
    Entry(Init, "init", "NSObject") \
    Entry(IsKindOfClass, "isKindOfClass:", "NSObject") \
    Entry(PerformSelector, "performSelector:", "NSObject") \
    Entry(Release, "release", "NSObject") \
    Entry(RespondsToSelector, "respondsToSelector:", "NSObject") \
    Entry(Retain, "retain", "NSObject") \
    /* NSString */ \
    Entry(CharacterAtIndex, "characterAtIndex:", "NSString") \
    Entry(Length, "length", "NSString NSData") \
    Entry(UTF8String, "UTF8String", "NSString") \
    /* NSArray */ \
    Entry(Count, "count", "NSArray") \
    Entry(ObjectAtIndex, "objectAtIndex:", "NSArray") \
    /* NSMutableArray */ \
    Entry(AddObject, "addObject:", "NSMutableArray") \
    Entry(InitWithCapacity, "initWithCapacity:", "NSMutableArray") \
    /* NSRunLoop */ \
    Entry(GetCFRunLoop, "getCFRunLoop", "NSRunLoop") \
    /* NSNotificationCenter */ \
    Entry(AddObserverSelectorNameObject, "addObserver:selector:name:object:", "NSNotificationCenter") \
    Entry(RemoveObserverNameObject, "removeObserver:name:object:", "NSNotificationCenter") \
    /* NSResponder */ \
    Entry(AcceptsFirstResponder, "acceptsFirstResponder", "NSResponder") \
    Entry(BecomeFirstResponder, "becomeFirstResponder", "NSResponder") \
    Entry(FlagsChanged, "flagsChanged:", "NSResponder") \
    Entry(KeyDown, "keyDown:", "NSResponder") \
    Entry(KeyUp, "keyUp:", "NSResponder") \
    Entry(MouseDown, "mouseDown:", "NSResponder") \
    Entry(MouseDragged, "mouseDragged:", "NSResponder") \
    Entry(MouseEntered, "mouseEntered:", "NSResponder") \
    Entry(MouseExited, "mouseExited:", "NSResponder") \
    Entry(MouseMoved, "mouseMoved:", "NSResponder") \
    Entry(MouseUp, "mouseUp:", "NSResponder") \
    Entry(OtherMouseDown, "otherMouseDown:", "NSResponder") \
    Entry(OtherMouseDragged, "otherMouseDragged:", "NSResponder") \
    Entry(OtherMouseUp, "otherMouseUp:", "NSResponder") \
    Entry(PerformKeyEquivalent, "performKeyEquivalent:", "NSResponder") \
    Entry(ResignFirstResponder, "resignFirstResponder", "NSResponder") \
    Entry(RightMouseDown, "rightMouseDown:", "NSResponder") \
    Entry(RightMouseDragged, "rightMouseDragged:", "NSResponder") \
    Entry(RightMouseUp, "rightMouseUp:", "NSResponder") \
    Entry(ScrollWheel, "scrollWheel:", "NSResponder") \
    /* NSView */ \
    Entry(AcceptsFirstMouse, "acceptsFirstMouse:", "NSView") \
    Entry(AddSubview, "addSubview:", "NSView") \
    Entry(AddSubviewPositionedRelativeTo, "addSubview:positioned:relativeTo:", "NSView") \
    Entry(AddToolTipRectOwnerUserData, "addToolTipRect:owner:userData:", "NSView") \
    Entry(AddTrackingArea, "addTrackingArea:", "NSView") \
    Entry(AlphaValue, "alphaValue", "NSView NSWindow") \
    Entry(Bounds, "bounds", "NSView") \
    Entry(CanBecomeKeyView, "canBecomeKeyView", "NSView") \
    Entry(ConvertPointFromView, "convertPoint:fromView:", "NSView") \
    Entry(ConvertPointToView, "convertPoint:toView:", "NSView") \
    Entry(DisplayIfNeeded, "displayIfNeeded", "NSView") \
    Entry(DrawRect, "drawRect:", "NSView") \
    Entry(Frame, "frame", "NSView NSWindow NSScreen") \
    Entry(GetRectsBeingDrawnCount, "getRectsBeingDrawn:count:", "NSView") \
    Entry(HitTest, "hitTest:", "NSView") \
    Entry(InitWithFrame, "initWithFrame:", "NSView") \
    Entry(IsFlipped, "isFlipped", "NSView") \
    Entry(IsHidden, "isHidden", "NSView") \
    Entry(IsHiddenOrHasHiddenAncestor, "isHiddenOrHasHiddenAncestor", "NSView") \
    Entry(IsOpaque, "isOpaque", "NSView") \
    Entry(LockFocus, "lockFocus", "NSView") \
    Entry(RemoveFromSuperview, "removeFromSuperview", "NSView") \
    Entry(RemoveToolTip, "removeToolTip:", "NSView") \
    Entry(RemoveTrackingArea, "removeTrackingArea:", "NSView") \
    Entry(SetAlphaValue, "setAlphaValue:", "NSView NSWindow") \
    Entry(SetFrame, "setFrame:", "NSView") \
    Entry(SetFrameOrigin, "setFrameOrigin:", "NSView NSWindow") \
    Entry(SetFrameSize, "setFrameSize:", "NSView") \
    Entry(SetHidden, "setHidden:", "NSView") \
    Entry(SetNeedsDisplay, "setNeedsDisplay:", "NSView") \
    Entry(SetNeedsDisplayInRect, "setNeedsDisplayInRect:", "NSView") \
    Entry(SetPostsFrameChangedNotifications, "setPostsFrameChangedNotifications:", "NSView") \
    Entry(Subviews, "subviews", "NSView") \
    Entry(Superview, "superview", "NSView") \
    Entry(ViewDidHide, "viewDidHide", "NSView") \
    Entry(ViewDidMoveToWindow, "viewDidMoveToWindow", "NSView") \
    Entry(ViewDidUnhide, "viewDidUnhide", "NSView") \
    Entry(Window, "window", "NSView NSEvent NSAlert") \
    /* NSWindow */ \
    Entry(AddChildWindowOrdered, "addChildWindow:ordered:", "NSWindow") \
    Entry(BecomeKeyWindow, "becomeKeyWindow", "NSWindow") \
    Entry(CanBecomeKeyWindow, "canBecomeKeyWindow", "NSWindow") \
    Entry(Center, "center", "NSWindow") \
    Entry(Close, "close", "NSWindow") \
    Entry(ContentRectForFrameRect, "contentRectForFrameRect:", "NSWindow") \
    Entry(ContentView, "contentView", "NSWindow NSScrollView") \
    Entry(ConvertBaseToScreen, "convertBaseToScreen:", "NSWindow") \
    Entry(ConvertScreenToBase, "convertScreenToBase:", "NSWindow") \
    Entry(DefaultButtonCell, "defaultButtonCell", "NSWindow") \
    Entry(FirstResponder, "firstResponder", "NSWindow") \
    Entry(InitWithContentRectStyleMaskBackingDefer, "initWithContentRect:styleMask:backing:defer:", "NSWindow") \
    Entry(IsKeyWindow, "isKeyWindow", "NSWindow") \
    Entry(IsVisible, "isVisible", "NSWindow") \
    Entry(Level, "level", "NSWindow") \
    Entry(MakeFirstResponder, "makeFirstResponder:", "NSWindow") \
    Entry(MakeKeyAndOrderFront, "makeKeyAndOrderFront:", "NSWindow") \
    Entry(MakeKeyWindow, "makeKeyWindow", "NSWindow") \
    Entry(OrderFront, "orderFront:", "NSWindow") \
    Entry(OrderOut, "orderOut:", "NSWindow") \
    Entry(ParentWindow, "parentWindow", "NSWindow") \
    Entry(RecalculateKeyViewLoop, "recalculateKeyViewLoop", "NSWindow") \
    Entry(RemoveChildWindow, "removeChildWindow:", "NSWindow") \
    Entry(ResignKeyWindow, "resignKeyWindow", "NSWindow") \
    Entry(SetAutorecalculatesKeyViewLoop, "setAutorecalculatesKeyViewLoop:", "NSWindow") \
    Entry(SetContentSize, "setContentSize:", "NSWindow") \
    Entry(SetContentView, "setContentView:", "NSWindow NSScrollView") \
    Entry(SetDefaultButtonCell, "setDefaultButtonCell:", "NSWindow") \
    Entry(SetFrameDisplay, "setFrame:display:", "NSWindow") \
    Entry(SetFrameTopLeftPoint, "setFrameTopLeftPoint:", "NSWindow") \
    Entry(SetLevel, "setLevel:", "NSWindow") \
    Entry(SetReleasedWhenClosed, "setReleasedWhenClosed:", "NSWindow") \
    Entry(SetTitle, "setTitle:", "NSWindow NSMenu NSMenuItem NSButton") \
    Entry(StandardWindowButton, "standardWindowButton:", "NSWindow") \
    Entry(Title, "title", "NSWindow NSMenu NSMenuItem NSButton") \
    Entry(WindowShouldClose, "windowShouldClose:", "NSWindow") \
    /* NSApplication */ \
    Entry(EndSheetReturnCode, "endSheet:returnCode:", "NSApplication") \
    Entry(RunModalForWindow, "runModalForWindow:", "NSApplication") \
    Entry(SendActionToFrom, "sendAction:to:from:", "NSApplication") \
    Entry(StopModal, "stopModal", "NSApplication") \
    /* NSEvent */ \
    Entry(Characters, "characters", "NSEvent") \
    Entry(CharactersIgnoringModifiers, "charactersIgnoringModifiers", "NSEvent") \
    Entry(ClickCount, "clickCount", "NSEvent") \
    Entry(DeltaY, "deltaY", "NSEvent") \
    Entry(LocationInWindow, "locationInWindow", "NSEvent") \
    Entry(ModifierFlags, "modifierFlags", "NSEvent") \
    Entry(Type, "type", "NSEvent") \
    /* NSGraphicsContext */ \
    Entry(GraphicsPort, "graphicsPort", "NSGraphicsContext") \
    Entry(RestoreGraphicsState, "restoreGraphicsState", "NSGraphicsContext") \
    Entry(SaveGraphicsState, "saveGraphicsState", "NSGraphicsContext") \
    /* NSColor */ \
    Entry(BlueComponent, "blueComponent", "NSColor") \
    Entry(ColorUsingColorSpaceName, "colorUsingColorSpaceName:", "NSColor") \
    Entry(GreenComponent, "greenComponent", "NSColor") \
    Entry(RedComponent, "redComponent", "NSColor") \
    /* NSCursor */ \
    Entry(Set, "set", "NSCursor") \
    /* NSTrackingArea */ \
    Entry(InitWithRectOptionsOwnerUserInfo, "initWithRect:options:owner:userInfo:", "NSTrackingArea") \
    /* NSMenu */ \
    Entry(AddItem, "addItem:", "NSMenu") \
    Entry(AddItemWithTitleActionKeyEquivalent, "addItemWithTitle:action:keyEquivalent:", "NSMenu") \
    Entry(IndexOfItem, "indexOfItem:", "NSMenu") \
    Entry(ItemAtIndex, "itemAtIndex:", "NSMenu NSPopUpButton") \
    Entry(NumberOfItems, "numberOfItems", "NSMenu NSPopUpButton") \
    Entry(SetAutoenablesItems, "setAutoenablesItems:", "NSMenu NSPopUpButtonCell NSPopUpButton") \
    Entry(SetSubmenuForItem, "setSubmenu:forItem:", "NSMenu") \
    /* NSMenuItem */ \
    Entry(Menu, "menu", "NSMenuItem NSPopUpButtonCell NSPopUpButton") \
    Entry(SetAction, "setAction:", "NSMenuItem NSButton") \
    Entry(SetEnabled, "setEnabled:", "NSMenuItem NSPopUpButton NSButton NSTextField") \
    Entry(SetState, "setState:", "NSMenuItem NSButton") \
    Entry(SetTarget, "setTarget:", "NSMenuItem NSButton") \
    Entry(State, "state", "NSMenuItem NSButton") \
    /* NSPopUpButtonCell */ \
    Entry(IndexOfSelectedItem, "indexOfSelectedItem", "NSPopUpButtonCell NSPopUpButton") \
    Entry(InitTextCellPullsDown, "initTextCell:pullsDown:", "NSPopUpButtonCell") \
    Entry(PerformClickWithFrameInView, "performClickWithFrame:inView:", "NSPopUpButtonCell") \
    Entry(SelectItemAtIndex, "selectItemAtIndex:", "NSPopUpButtonCell NSPopUpButton") \
    Entry(SetAltersStateOfSelectedItem, "setAltersStateOfSelectedItem:", "NSPopUpButtonCell") \
    Entry(SetMenu, "setMenu:", "NSPopUpButtonCell") \
    /* NSPopUpButton */ \
    Entry(AddItemWithTitle, "addItemWithTitle:", "NSPopUpButton") \
    Entry(SetFont, "setFont:", "NSPopUpButton NSButton NSTextField") \
    Entry(SetObjectValue, "setObjectValue:", "NSPopUpButton") \
    Entry(SetPullsDown, "setPullsDown:", "NSPopUpButton") \
    Entry(SynchronizeTitleAndSelectedItem, "synchronizeTitleAndSelectedItem", "NSPopUpButton") \
    /* NSButton */ \
    Entry(Cell, "cell", "NSButton NSTextField") \
    Entry(PerformClick, "performClick:", "NSButton NSButtonCell") \
    Entry(SetAllowsMixedState, "setAllowsMixedState:", "NSButton") \
    Entry(SetBezelStyle, "setBezelStyle:", "NSButton") \
    Entry(SetButtonType, "setButtonType:", "NSButton") \
    /* NSTextField */ \
    Entry(Copy, "copy:", "NSTextField") \
    Entry(Cut, "cut:", "NSTextField") \
    Entry(Paste, "paste:", "NSTextField") \
    Entry(SelectAll, "selectAll:", "NSTextField") \
    Entry(SelectText, "selectText:", "NSTextField") \
    Entry(SetBackgroundColor, "setBackgroundColor:", "NSTextField") \
    Entry(SetBordered, "setBordered:", "NSTextField") \
    Entry(SetStringValue, "setStringValue:", "NSTextField") \
    Entry(SetTextColor, "setTextColor:", "NSTextField") \
    Entry(StringValue, "stringValue", "NSTextField") \
    Entry(TextDidBeginEditing, "textDidBeginEditing:", "NSTextField") \
    Entry(TextDidChange, "textDidChange:", "NSTextField") \
    Entry(TextDidEndEditing, "textDidEndEditing:", "NSTextField") \
    /* NSTextFieldCell */ \
    Entry(SetLineBreakMode, "setLineBreakMode:", "NSTextFieldCell") \
    Entry(SetScrollable, "setScrollable:", "NSTextFieldCell") \
    /* NSScrollView */ \
    Entry(DocumentView, "documentView", "NSScrollView NSClipView") \
    Entry(SetAutohidesScrollers, "setAutohidesScrollers:", "NSScrollView") \
    Entry(SetDocumentView, "setDocumentView:", "NSScrollView NSClipView") \
    Entry(SetHasHorizontalScroller, "setHasHorizontalScroller:", "NSScrollView") \
    Entry(SetHasVerticalScroller, "setHasVerticalScroller:", "NSScrollView") \
    Entry(SetHorizontalLineScroll, "setHorizontalLineScroll:", "NSScrollView") \
    Entry(SetVerticalLineScroll, "setVerticalLineScroll:", "NSScrollView") \
    /* NSTabView */ \
    Entry(AddTabViewItem, "addTabViewItem:", "NSTabView") \
    Entry(IndexOfTabViewItem, "indexOfTabViewItem:", "NSTabView") \
    Entry(NumberOfTabViewItems, "numberOfTabViewItems", "NSTabView") \
    Entry(RemoveTabViewItem, "removeTabViewItem:", "NSTabView") \
    Entry(SelectedTabViewItem, "selectedTabViewItem", "NSTabView") \
    Entry(SelectTabViewItem, "selectTabViewItem:", "NSTabView") \
    Entry(SelectTabViewItemAtIndex, "selectTabViewItemAtIndex:", "NSTabView") \
    Entry(SetDelegate, "setDelegate:", "NSTabView") \
    Entry(TabViewItemAtIndex, "tabViewItemAtIndex:", "NSTabView") \
    /* NSTabViewItem */ \
    Entry(InitWithIdentifier, "initWithIdentifier:", "NSTabViewItem") \
    Entry(SetLabel, "setLabel:", "NSTabViewItem") \
    Entry(SetView, "setView:", "NSTabViewItem NSOpenGLContext") \
    Entry(View, "view", "NSTabViewItem NSOpenGLContext") \
    /* NSAlert */ \
    Entry(AddButtonWithTitle, "addButtonWithTitle:", "NSAlert") \
    Entry(RunModal, "runModal", "NSAlert") \
    Entry(SetAlertStyle, "setAlertStyle:", "NSAlert") \
    Entry(SetInformativeText, "setInformativeText:", "NSAlert") \
    Entry(SetMessageText, "setMessageText:", "NSAlert") \
    /* NSSavePanel */ \
    Entry(Filename, "filename", "NSSavePanel") \
    Entry(RunModalForDirectoryFile, "runModalForDirectory:file:", "NSSavePanel") \
    Entry(SetAllowedFileTypes, "setAllowedFileTypes:", "NSSavePanel") \
    Entry(SetTreatsFilePackagesAsDirectories, "setTreatsFilePackagesAsDirectories:", "NSSavePanel") \
    /* NSOpenPanel */ \
    Entry(RunModalForDirectoryFileTypes, "runModalForDirectory:file:types:", "NSOpenPanel") \
    Entry(SetCanChooseDirectories, "setCanChooseDirectories:", "NSOpenPanel") \
    Entry(SetCanChooseFiles, "setCanChooseFiles:", "NSOpenPanel") \
    /* NSOpenGLPixelFormat */ \
    Entry(InitWithAttributes, "initWithAttributes:", "NSOpenGLPixelFormat") \
    /* NSOpenGLContext */ \
    Entry(ClearDrawable, "clearDrawable", "NSOpenGLContext") \
    Entry(FlushBuffer, "flushBuffer", "NSOpenGLContext") \
    Entry(InitWithFormatShareContext, "initWithFormat:shareContext:", "NSOpenGLContext") \
    Entry(MakeCurrentContext, "makeCurrentContext", "NSOpenGLContext") \
    Entry(Update, "update", "NSOpenGLContext") \
    /* Sent by AppKit to the framework's targets, delegates, tooltip owners and tracking-area owners */ \
    Entry(CursorUpdate, "cursorUpdate:", "") \
    Entry(MenuItemSelected, "menuItemSelected:", "") \
    Entry(OnAction, "onAction:", "") \
    Entry(TabViewDidSelectTabViewItem, "tabView:didSelectTabViewItem:", "") \
    Entry(ViewStringForToolTipPointUserData, "view:stringForToolTip:point:userData:", "") \
    /* The framework's own methods, on the classes it builds and on the observers it registers */ \
    Entry(CWidgetBaseOnFrameChanged, "CWidgetBase_OnFrameChanged:", "") \
    Entry(CWindowBaseGetOwningWindow, "CWindowBase_GetOwningWindow", "") \
    Entry(CWindowBaseOnMoved, "CWindowBase_OnMoved:", "") \
    Entry(CWindowBaseOnParentWillClose, "CWindowBase_OnParentWillClose:", "") \
    Entry(CWindowBaseOnResized, "CWindowBase_OnResized:", "") \
    Entry(CWindowBaseOnWillClose, "CWindowBase_OnWillClose:", "") \
    Entry(HwaExtSetShouldNotMoveWhileResize, "hwaExtSetShouldNotMoveWhileResize:", "") \
    Entry(HwaExtShouldNotMoveWhileResize, "hwaExtShouldNotMoveWhileResize", "") \
    Entry(OnCallback, "OnCallback", "")
// clang-format on

namespace Vela::GUI::Selectors
{
// Pastes k before the first argument, so Entry(Frame, "frame", "NSView NSWindow NSScreen") becomes
// the constant kFrame with those two texts. The semicolon belongs to the macro because the list
// puts nothing between its entries; the array's macro ends in a comma for the same reason. Being
// inline, a constant is one object shared by all source files that include this header. Two
// entries with the same first argument fail to compile as a redefinition, whereas the same
// selector text under two different constants compiles and is simply checked twice.
#define VELA_DECLARE_COCOA_SELECTOR(Constant, Name, Classes) inline constexpr CCocoaSelector k##Constant{Name, Classes};
// Expands the list into one constant per entry; the array below expands it again and holds its own
// copies, so a constant that no code uses is checked all the same. The array keeps the order of
// the list, which is also the order of the error reports. The list is one macro: every line of it
// except the last needs a trailing backslash, so an entry added after OnCallback needs one put on
// the OnCallback line. Comments inside it must be of the block kind, because a double-slash
// comment would run on through the joined lines and swallow all the entries after it.
VELA_COCOA_SELECTORS(VELA_DECLARE_COCOA_SELECTOR)
#undef VELA_DECLARE_COCOA_SELECTOR

#define VELA_LIST_COCOA_SELECTOR(Constant, Name, Classes) CCocoaSelector{Name, Classes},
inline constexpr CCocoaSelector kTable[] = {VELA_COCOA_SELECTORS(VELA_LIST_COCOA_SELECTOR)};
#undef VELA_LIST_COCOA_SELECTOR
}

namespace Vela::GUI::OSXGUIUtils
{
// Whether every class that each entry names exists and answers the entry's selector; each one
// that does not is reported to the log as an error naming the class and the selector.
// Thread: any, once the classes are registered.
bool CheckCocoaSelectors(CCocoaSelector const* selectors, std::size_t count, Vela::Core::IMessageLog& log);

// CheckCocoaSelectors of Selectors::kTable, reporting to the standard error stream, after
// building AppKit's and Foundation's classes and the notification center's.
// Thread: any.
bool CheckCocoaSelectorTable();
}
