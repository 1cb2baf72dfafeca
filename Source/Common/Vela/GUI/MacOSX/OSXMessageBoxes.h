#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/CMessageBoxDescription.h"

#include <cstdint>

// The framework's message boxes, as application-modal NSAlert panels run with runModal: a plain
// box (a title, a text and a style: errors loading presets or skins, warnings, information)
// and a custom box with up to four buttons and an optional time-out. Each call returns once
// the box is dismissed; meanwhile its caller sits in a nested modal-panel run of the run loop,
// where run-loop timers and posted calls go on. Each opens its own pool scope.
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

// The custom box: the index (0 to 3) of the pressed button; -1 when the box ended without one
// (its time-out, the window system's close request, no display, another thread than the GUI
// thread); 0 for a box without buttons whose run answered 0.
std::int32_t RunMessageBox(CMessageBoxDescription const& description);
}
