/*
 * Gives portable code its Cocoa services, mostly by passing each call straight to OSXGUIUtils. Two
 * groups add logic of their own. Menu places form a per-thread chain of scope objects that decides
 * where a menu opens, with the mouse as the fallback. The opacity calls first look for a framework
 * window behind the NSWindow, so that its stored alpha and the native one stay in step.
 */
#include "Vela/GUI/GUIServices.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/CWindowRoot.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessageBoxes.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <utility>

namespace Vela::GUI
{
std::uint32_t GetSystemColor(int index)
{
    return OSXGUIUtils::GetSystemColor(index);
}

Vela::Graphics::CRGBColor GetSystemRGBColor(int index)
{
    std::uint32_t const packed = GetSystemColor(index);
    // Unpacks from the low byte up: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. The top
    // byte is dropped.
    return Vela::Graphics::CRGBColor(static_cast<unsigned char>(packed & 0xFFU),
                                     static_cast<unsigned char>((packed >> 8U) & 0xFFU),
                                     static_cast<unsigned char>((packed >> 16U) & 0xFFU));
}

Platform::ObjC::Object* CreateSystemNativeCursor(int kind)
{
    return OSXGUIUtils::CreateSystemCursorObject(kind);
}

Platform::ObjC::Object* LoadNativeCursorFromFile(char const* path)
{
    return OSXGUIUtils::LoadCursorObjectFromFile(path);
}

Vela::Core::C2DPoint GetMouseScreenPosition()
{
    return OSXGUIUtils::GetMouseScreenPosition();
}

namespace
{
// The calling thread's innermost menu place; null outside every one.
thread_local CMenuPlace const* t_MenuPlace = nullptr;
}

// Keeps its own copy of the point and remembers the place that was innermost before it, which
// links nested scopes into a chain through the stack.
CMenuPlace::CMenuPlace(Vela::Core::C2DPoint const& screenPoint)
    : m_Point(screenPoint)
    , m_Outer(t_MenuPlace)
{
    t_MenuPlace = this;
}

CMenuPlace::~CMenuPlace()
{
    // Puts the enclosing place back, or null after the outermost one. This relies on places ending
    // in reverse order of their creation and on the thread that made them; otherwise the pointer
    // could name a place that is gone.
    t_MenuPlace = m_Outer;
}

std::optional<Vela::Core::C2DPoint> FindMenuPlace()
{
    if (t_MenuPlace == nullptr)
        return std::nullopt;
    // Returned by value, so a deferred call can keep the point after the scope has ended.
    return t_MenuPlace->m_Point;
}

Vela::Core::C2DPoint GetMenuScreenPosition()
{
    // The argument of value_or is evaluated first, so the mouse position is read even when a menu
    // place supplies the answer.
    return FindMenuPlace().value_or(GetMouseScreenPosition());
}

Platform::ObjC::Object* GetCurrentNativeCursor()
{
    return OSXGUIUtils::GetCurrentCursor();
}

void SetCurrentNativeCursor(Platform::ObjC::Object* cursor)
{
    OSXGUIUtils::SetCurrentCursor(cursor);
}

void ConvertScreenPointToView(Platform::ObjC::Object* view, Vela::Core::C2DPoint& point)
{
    OSXGUIUtils::ScreenPointToView(view, point);
}

Vela::Core::C2DPoint ConvertRectOrigin(Vela::Core::C2DRectangle const& rect)
{
    return OSXGUIUtils::GetRectanglePosition(rect);
}

bool IsObjectOpaque(Platform::ObjC::Object* window)
{
    // The lookup gives null for nil and for foreign windows, which then take the native test
    // below. A framework window at alpha 0.5 is transparent, so the answer is false.
    if (IWindow const* const framework = CWindowRoot::GetWindowBehindNativeWindow(window))
        return !framework->IsTransparent();
    return OSXGUIUtils::IsWindowFullyOpaque(window);
}

void SetObjectAlpha(Platform::ObjC::Object* window, float alpha)
{
    // Setting the NSWindow directly would leave the framework window's stored alpha stale, and
    // IsObjectOpaque would then answer from the old value.
    if (IWindow* const framework = CWindowRoot::GetWindowBehindNativeWindow(window))
        framework->SetAlpha(alpha);
    else
        OSXGUIUtils::SetWindowAlpha(window, alpha);
}

std::int32_t ShowMessageBox(CMessageBoxDescription const& description)
{
    return OSXGUIUtils::RunMessageBox(description);
}

void ShowErrorMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title)
{
    OSXGUIUtils::ShowErrorAlert(parent, message, title);
}

void ShowWarningMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title)
{
    OSXGUIUtils::ShowWarningAlert(parent, message, title);
}

void ShowInformationMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title)
{
    OSXGUIUtils::ShowInformationAlert(parent, message, title);
}

Platform::ObjC::Object* BeginErrorMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title,
                                             char const* windowTitle, std::function<void()> onClosed)
{
    // The three Begin forms for plain alerts differ only in the style constant; the callback came
    // by value and is moved on, as it isn't used here again.
    return OSXGUIUtils::BeginAlertBox(parent, message, title, windowTitle, OSXGUIUtils::kAlertStyleCritical,
                                      std::move(onClosed));
}

Platform::ObjC::Object* BeginWarningMessageBox(Platform::ObjC::Object* parent, char const* message, char const* title,
                                               char const* windowTitle, std::function<void()> onClosed)
{
    return OSXGUIUtils::BeginAlertBox(parent, message, title, windowTitle, OSXGUIUtils::kAlertStyleWarning,
                                      std::move(onClosed));
}

Platform::ObjC::Object* BeginInformationMessageBox(Platform::ObjC::Object* parent, char const* message,
                                                   char const* title, char const* windowTitle,
                                                   std::function<void()> onClosed)
{
    return OSXGUIUtils::BeginAlertBox(parent, message, title, windowTitle, OSXGUIUtils::kAlertStyleInformational,
                                      std::move(onClosed));
}

Platform::ObjC::Object* BeginMessageBox(CMessageBoxDescription const& description,
                                        std::function<void(std::int32_t result)> onClosed)
{
    return OSXGUIUtils::BeginMessageBox(description, std::move(onClosed));
}

void CloseMessageBox(Platform::ObjC::Object* box)
{
    OSXGUIUtils::CloseAlertBox(box);
}

void SetMessageBoxWindowTitle(char const* title)
{
    OSXGUIUtils::SetAlertWindowTitle(title);
}

char const* GetMessageBoxCopyHint()
{
    return Platform::Cocoa::kAlertCopyHint;
}
}
