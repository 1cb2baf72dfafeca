#include "Vela/GUI/MacOSX/OSXMessageBoxes.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <algorithm>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Object;

constexpr std::int32_t kMaximumButtons = 4;
constexpr std::int64_t kFirstButtonAnswer = 1000;

// The runModal answer that ends a box by its time-out.
constexpr std::int64_t kClosedAnswer = -1;

// The modes in which the time-out must fire: runModal runs the modal-panel mode, and a
// default-mode timer alone would never fire while the box is up.
constexpr Platform::Cocoa::RunLoopModes kTimeOutModes = Platform::Cocoa::kCFRunLoopDefaultMode |
                                                        Platform::Cocoa::NSModalPanelRunLoopMode |
                                                        Platform::Cocoa::NSEventTrackingRunLoopMode;

// Sends the text as a new NSString ("" for null), released after use.
void SendText(Object* receiver, CCocoaSelector const& message, char const* text)
{
    Object* const string = ToNSString(text);
    SendNamed<void>(receiver, message, string);
    SendNamed<void>(string, Selectors::kRelease);
}

// A new alert with the text as its body, the title as its headline and the style.
Object* CreateAlert(char const* text, char const* title, int alertStyle)
{
    Object* const alert =
        SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAlert")), Selectors::kInit);
    SendText(alert, Selectors::kSetInformativeText, text);
    SendText(alert, Selectors::kSetMessageText, title);
    SendNamed<void>(alert, Selectors::kSetAlertStyle, std::int64_t{alertStyle});
    return alert;
}

// Style codes of the description: 2 error, 3 warning, anything else informational.
int ToAlertStyle(std::int32_t style)
{
    if (style == 2)
        return kAlertStyleCritical;
    if (style == 3)
        return kAlertStyleWarning;
    return kAlertStyleInformational;
}

std::int32_t ToResult(std::int64_t answer, std::int32_t buttonCount)
{
    if (answer >= kFirstButtonAnswer && answer < kFirstButtonAnswer + kMaximumButtons)
        return static_cast<std::int32_t>(answer - kFirstButtonAnswer);
    if (buttonCount <= 0 && answer == 0)
        return 0;
    return -1;
}

// The time-out: ends the alert's run as its panel's sheet, then hides and closes the panel.
void CloseOnTimeOut(Platform::Cocoa::RunLoopTimer*, void* info)
{
    auto* const alert = static_cast<Object*>(info);
    if (alert == nullptr)
        return;
    Object* const window = SendNamed<Object*>(alert, Selectors::kWindow);
    SendNamed<void>(Platform::Cocoa::GetApplication(), Selectors::kEndSheetReturnCode, window, kClosedAnswer);
    SendNamed<void>(window, Selectors::kOrderOut, static_cast<Object*>(nullptr));
    SendNamed<void>(window, Selectors::kClose);
}

// The time-out of a box of BeginMessageBox: its session ends at the next pass, where the box's
// completion removes this timer.
void EndSessionOnTimeOut(Platform::Cocoa::RunLoopTimer*, void* info)
{
    SendNamed<void>(Platform::Cocoa::GetApplication(), Selectors::kEndSheetReturnCode,
                    SendNamed<Object*>(static_cast<Object*>(info), Selectors::kWindow), kClosedAnswer);
}

// A new alert of the description with its buttons.
Object* CreateCustomAlert(CMessageBoxDescription const& description)
{
    Object* const alert = CreateAlert(description.m_Message, description.m_Title, ToAlertStyle(description.m_Style));
    std::int32_t const buttons = std::min(description.m_ButtonCount, kMaximumButtons);
    for (std::int32_t index = 0; index < buttons; ++index)
        SendText(alert, Selectors::kAddButtonWithTitle, description.m_ButtonTitles[index]);
    return alert;
}

Platform::Cocoa::RunLoop* GetCurrentCFRunLoop()
{
    return static_cast<Platform::Cocoa::RunLoop*>(
        SendNamed<void*>(Platform::Cocoa::GetCurrentNSRunLoop(), Selectors::kGetCFRunLoop));
}

// The window of the parent, a view or a window; nil for anything else.
Object* FindParentWindow(Object* parent)
{
    Object* const parentView = CastToView(parent);
    return parentView != nullptr ? SendNamed<Object*>(parentView, Selectors::kWindow) : CastToWindow(parent);
}

// Makes the alert's panel a child of the parent's window, when there is one: the window manager
// keeps it over the editor, the panel opens in the editor's middle, and a session holds that
// editor only. The parent's window does not hold the panel: the link goes as the alert
// deallocates.
void OpenOverParent(Object* alert, Object* parent)
{
    if (Object* const window = FindParentWindow(parent))
        SendNamed<void>(window, Selectors::kAddChildWindowOrdered, SendNamed<Object*>(alert, Selectors::kWindow),
                        Platform::Cocoa::NSWindowAbove);
}
}

void ShowAlert(Object* parent, char const* text, char const* title, int alertStyle)
{
    CAutoreleasePool const pool;
    Object* const alert = CreateAlert(text, title, alertStyle);
    // A child of the parent's window: the window manager keeps it over the editor, and the
    // panel opens in the editor's middle. Callers hand a view or a window.
    Object* const window = FindParentWindow(parent);
    Object* const panel = SendNamed<Object*>(alert, Selectors::kWindow);
    if (window != nullptr)
        SendNamed<void>(window, Selectors::kAddChildWindowOrdered, panel, Platform::Cocoa::NSWindowAbove);
    SendNamed<std::int64_t>(alert, Selectors::kRunModal);
    if (window != nullptr)
        SendNamed<void>(window, Selectors::kRemoveChildWindow, panel);
    SendNamed<void>(alert, Selectors::kRelease);
}

Object* BeginAlertBox(Object* parent, char const* text, char const* title, char const* windowTitle, int alertStyle,
                      std::function<void()> onClosed)
{
    CAutoreleasePool const pool;
    Object* const alert = CreateAlert(text, title, alertStyle);
    if (windowTitle != nullptr)
        SendText(SendNamed<Object*>(alert, Selectors::kWindow), Selectors::kSetTitle, windowTitle);
    OpenOverParent(alert, parent);
    auto const ended = [alert, onClosed](std::int64_t)
    {
        if (onClosed)
            onClosed();
        SendNamed<void>(alert, Selectors::kRelease);
    };
    if (!Platform::Cocoa::BeginAlert(alert, ended))
    {
        SendNamed<void>(alert, Selectors::kRelease);
        if (onClosed)
            onClosed();
        return nullptr;
    }
    return alert;
}

void CloseAlertBox(Object* box)
{
    Platform::Cocoa::EndModalSession(SendNamed<Object*>(box, Selectors::kWindow), kClosedAnswer);
}

void SetAlertWindowTitle(char const* title)
{
    Platform::Cocoa::SetAlertWindowTitle(title);
}

void ShowErrorAlert(Object* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kAlertStyleCritical);
}

void ShowWarningAlert(Object* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kAlertStyleWarning);
}

void ShowInformationAlert(Object* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kAlertStyleInformational);
}

std::int32_t RunMessageBox(CMessageBoxDescription const& description)
{
    CAutoreleasePool const pool;
    Object* const alert = CreateCustomAlert(description);
    OpenOverParent(alert, description.m_Parent);

    Platform::Cocoa::RunLoop* loop = nullptr;
    Platform::Cocoa::RunLoopTimer* timer = nullptr;
    if (description.m_TimeOut > 0)
    {
        loop = GetCurrentCFRunLoop();
        timer = Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + description.m_TimeOut, 0.0,
                                             CloseOnTimeOut, alert);
        Platform::Cocoa::AddTimer(loop, timer, kTimeOutModes);
    }

    std::int64_t const answer = SendNamed<std::int64_t>(alert, Selectors::kRunModal);

    if (timer != nullptr)
    {
        // Out of the run loop whether or not it fired: a later box must not meet it.
        Platform::Cocoa::RemoveTimer(loop, timer, kTimeOutModes);
        Platform::Cocoa::ReleaseTimer(timer);
    }
    SendNamed<void>(alert, Selectors::kRelease);
    return ToResult(answer, description.m_ButtonCount);
}

Object* BeginMessageBox(CMessageBoxDescription const& description, std::function<void(std::int32_t result)> onClosed)
{
    CAutoreleasePool const pool;
    Object* const alert = CreateCustomAlert(description);
    OpenOverParent(alert, description.m_Parent);
    Platform::Cocoa::RunLoop* const loop = GetCurrentCFRunLoop();
    Platform::Cocoa::RunLoopTimer* const timer =
        description.m_TimeOut > 0
            ? Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + description.m_TimeOut, 0.0,
                                           EndSessionOnTimeOut, alert)
            : nullptr;
    std::int32_t const buttonCount = description.m_ButtonCount;
    auto const ended = [alert, loop, timer, buttonCount, onClosed](std::int64_t answer)
    {
        // Out of the run loop whether or not it fired: a later box must not meet it.
        if (timer != nullptr)
        {
            Platform::Cocoa::RemoveTimer(loop, timer, kTimeOutModes);
            Platform::Cocoa::ReleaseTimer(timer);
        }
        SendNamed<void>(alert, Selectors::kRelease);
        if (onClosed)
            onClosed(ToResult(answer, buttonCount));
    };
    if (!Platform::Cocoa::BeginAlert(alert, ended))
    {
        ended(kClosedAnswer);
        return nullptr;
    }
    if (timer != nullptr)
        Platform::Cocoa::AddTimer(loop, timer, kTimeOutModes);
    return alert;
}
}
