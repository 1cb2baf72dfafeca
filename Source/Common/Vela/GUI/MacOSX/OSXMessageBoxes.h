#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/CMessageBoxDescription.h"

#include <cstdint>
#include <functional>

// The framework's message boxes, as application-modal NSAlert panels run with runModal: a plain
// box (a title, a text and a style: errors loading presets or skins, warnings, information)
// and a custom box with up to four buttons and an optional time-out. Each call returns once
// the box is dismissed; meanwhile its caller sits in a nested modal-panel run of the run loop,
// where run-loop timers and posted calls go on. BeginAlertBox is the plain box that returns at
// once, for code inside the host's calls. Each opens its own pool scope.
// Thread: GUI.
namespace Vela::GUI::OSXGUIUtils
{
// NSAlert's styles.
inline constexpr int kAlertStyleWarning = 0;
inline constexpr int kAlertStyleInformational = 1;
inline constexpr int kAlertStyleCritical = 2;

// The plain box: the text as the body, the title as the headline ("" for null), one "OK"
// button that Return and Escape press. Still application-modal, it is a child window of the
// parent (a view's window, or a window; null or anything else: none), over the middle of it.
void ShowAlert(Platform::ObjC::Object* parent, char const* text, char const* title, int alertStyle);
// ShowAlert in the critical, warning and informational styles.
void ShowErrorAlert(Platform::ObjC::Object* parent, char const* text, char const* title);
void ShowWarningAlert(Platform::ObjC::Object* parent, char const* text, char const* title);
void ShowInformationAlert(Platform::ObjC::Object* parent, char const* text, char const* title);

// The plain box of ShowAlert, opened in a modal session of its own (Platform::Cocoa::BeginAlert):
// the call returns at once, and onClosed runs once a button or the close request dismissed the
// box, at a later run-loop pass, or inside CloseAlertBox. Its window carries the window title
// (null: SetAlertWindowTitle's). Answers the open box for CloseAlertBox, valid until onClosed
// ran; nil when no box could open (no display, another thread than the GUI thread: the texts go
// to the standard error stream), after onClosed ran inside the call, as if the box had closed at
// once.
Platform::ObjC::Object* BeginAlertBox(Platform::ObjC::Object* parent, char const* text, char const* title,
                                      char const* windowTitle, int alertStyle, std::function<void()> onClosed);
// Closes an open box of BeginAlertBox as the close request does; its onClosed runs inside the
// call.
void CloseAlertBox(Platform::ObjC::Object* box);
// The window title of the boxes that open from now on without one of their own, and of every
// other alert panel.
void SetAlertWindowTitle(char const* title);

// The custom box, a child of the description's parent as ShowAlert's box is of its parent: the
// index (0 to 3) of the pressed button; -1 when the box ended without one (its time-out, Escape
// or the window system's close request, no display, another thread than the GUI thread); 0 for
// a box without buttons whose run answered 0.
std::int32_t RunMessageBox(CMessageBoxDescription const& description);
// The custom box of RunMessageBox in a modal session of its own, as BeginAlertBox opens the plain
// one: the call returns at once, and onClosed gets what RunMessageBox answers once a button, the
// time-out or the close request ended the box (at a later run-loop pass), or -1 inside
// CloseAlertBox. Answers the open box for CloseAlertBox, valid until onClosed ran; nil when no
// box could open, after onClosed ran inside the call with -1.
Platform::ObjC::Object* BeginMessageBox(CMessageBoxDescription const& description,
                                        std::function<void(std::int32_t result)> onClosed);
}
