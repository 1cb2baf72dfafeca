#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/GUI/CMessageBoxDescription.h"
#include "Vela/Graphics/CRGBColor.h"

#include <cstdint>
#include <functional>
#include <optional>

// Platform services for portable code (skin widgets, the skin window, the editor, the cursor
// factory): system colours, cursors, the mouse, point conversions and message boxes, from the
// Cocoa side.
// Native handles are the Cocoa objects (NSCursor, NSView, NSWindow).
// Thread: GUI.
namespace Vela::GUI
{
// Packed red, green, blue (red in the low byte): the system text colour for index 0, the
// text background for 1 and 2, black for any other index.
std::uint32_t GetSystemColor(int index);
// The indexes of the text widgets' colours.
int constexpr kSystemTextColor = 0;
int constexpr kSystemTextBackgroundColor = 2;
// GetSystemColor's colour as drawers take it.
Vela::Graphics::CRGBColor GetSystemRGBColor(int index);
// The native cursor of the kind, retained for the caller; kinds without a cursor of their own
// show the arrow.
Platform::ObjC::Object* CreateSystemNativeCursor(int kind);
// Null: no cursor is loaded from files here.
Platform::ObjC::Object* LoadNativeCursorFromFile(char const* path);
// In screen coordinates, from the main screen's top left.
Vela::Core::C2DPoint GetMouseScreenPosition();
// For its scope, the menus that open on the calling thread belong at the point, in screen
// coordinates: a control that a key runs places what it opens under itself, wherever the
// pointer is. Scopes nest.
class CMenuPlace
{
public:
    explicit CMenuPlace(Vela::Core::C2DPoint const& screenPoint);
    ~CMenuPlace();
    CMenuPlace(CMenuPlace const&) = delete;
    CMenuPlace& operator=(CMenuPlace const&) = delete;

private:
    friend std::optional<Vela::Core::C2DPoint> FindMenuPlace();

    Vela::Core::C2DPoint const m_Point;
    CMenuPlace const* const m_Outer;
};
// The point of the calling thread's innermost CMenuPlace; none outside every one. What opens a
// menu later, on a deferred call, takes it along.
std::optional<Vela::Core::C2DPoint> FindMenuPlace();
// Where a menu that opens now belongs, in screen coordinates: the menu place, else the mouse (a
// click opens a menu at the pointer on the control clicked).
Vela::Core::C2DPoint GetMenuScreenPosition();
Platform::ObjC::Object* GetCurrentNativeCursor();
// Makes the cursor current unless it already is.
void SetCurrentNativeCursor(Platform::ObjC::Object* cursor);
// A screen point to the view's coordinates (top left), in place; nothing when the view has no
// window.
void ConvertScreenPointToView(Platform::ObjC::Object* view, Vela::Core::C2DPoint& point);
// The rectangle's top-left point, unchanged: portable and native coordinates agree here.
Vela::Core::C2DPoint ConvertRectOrigin(Vela::Core::C2DRectangle const& rect);
// Through the framework window behind the NSWindow when there is one (its alpha below 1 is
// transparent), else the NSWindow's alpha value being exactly 1.
bool IsObjectOpaque(Platform::ObjC::Object* window);
// Through the framework window behind the NSWindow when there is one (clamped, and announced
// on a change), else straight onto the NSWindow.
void SetObjectAlpha(Platform::ObjC::Object* window, float alpha);

// The custom message box of the description, modal: the pressed button's index (0 to 3); -1
// when the box ended otherwise (its time-out, a close request, no display); 0 for a box
// without buttons that answered 0.
std::int32_t ShowMessageBox(CMessageBoxDescription const& description);
// A modal box with the title as its headline, the message as its body and one "OK" button
// (Return and Escape press it), in the critical, warning or informational style; null texts
// show "". It sits over the parent, a view's window or a window (null: the screen's middle).
void ShowErrorMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title);
void ShowWarningMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title);
void ShowInformationMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title);
// The boxes that return at once, for code inside the host's calls: onClosed runs once the box
// was dismissed (inside the call when no box could open). The box's window carries the window
// title, null for SetMessageBoxWindowTitle's. The answer closes the box early with
// CloseMessageBox until onClosed ran; null when none opened. COwnedMessageBox holds one for an
// owner that may go first.
Platform::ObjC::Object* BeginErrorMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title,
                                             char const* windowTitle, std::function<void()> onClosed);
Platform::ObjC::Object* BeginWarningMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title,
                                               char const* windowTitle, std::function<void()> onClosed);
Platform::ObjC::Object* BeginInformationMessageBox(Platform::ObjC::Object* parent, char const* message,
                                                   char const* title, char const* windowTitle,
                                                   std::function<void()> onClosed);
// The custom box of ShowMessageBox that returns at once: onClosed gets what ShowMessageBox
// answers, -1 when CloseMessageBox closed it.
Platform::ObjC::Object* BeginMessageBox(CMessageBoxDescription const& description,
                                        std::function<void(std::int32_t result)> onClosed);
// Closes a box of the Begin forms above as its close box does; its onClosed runs inside the call.
void CloseMessageBox(Platform::ObjC::Object* box);
// The window title of every message box and question that opens from now on without one of
// its own: the product's name, which the boxes' texts need not repeat.
void SetMessageBoxWindowTitle(char const* title);
// The paragraph that may end a box's text, after an empty line, to tell the user that Ctrl+C
// copies the text; the copy leaves it out.
char const* GetMessageBoxCopyHint();
}
