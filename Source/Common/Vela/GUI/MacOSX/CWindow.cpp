/*
 * Builds the NSWindow or NSPanel behind a framework window and runs it modally. The creation calls
 * for a light widget, a widget or a window each reduce the parent to a native owner and pass it to
 * the concrete class, whose chosen helper ends in CreateNativeWindow. A modal run ends from the
 * other side: the NSWindow's closing reaches OnWillClose, which stops whichever modal form is
 * going on. m_InModal marks the blocking form, m_ModalSessionWindow the session form.
 */
#include "Vela/GUI/MacOSX/CWindow.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXEvents.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <algorithm>
#include <utility>

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Class;
using Platform::ObjC::Object;

char const* const kBaseName = "CWindow";
std::int64_t constexpr kFrameStyle =
    Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable;
std::int64_t constexpr kUtilityStyle =
    Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskUtilityWindow;
}

void CWindow::RunModal()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const window = m_NativeWindow;
    if (window == nullptr)
        return;
    // OnWillClose reads this flag to know that closing the window must stop the application's
    // modal run; otherwise the run would go on after the window is gone.
    m_InModal = true;
    // Retained for the session: a window closed meanwhile deallocates only once the run has
    // returned, so Destroy fires its destroy event itself.
    SendNamed<Object*>(window, Selectors::kRetain);
    SendNamed<std::int64_t>(Platform::Cocoa::GetApplication(), Selectors::kRunModalForWindow, window);
    m_InModal = false;
    SendNamed<void>(window, Selectors::kRelease);
}

CWindow::~CWindow()
{
    // Cleared first, because ending the session runs OnModalSessionEnded inside the call, and the
    // callback must not run for an object that is being destroyed.
    m_OnModalEnded = nullptr;
    EndModal();
}

bool CWindow::BeginModal(std::function<void()> onEnded)
{
    Object* const window = m_NativeWindow;
    if (window == nullptr || m_ModalSessionWindow != nullptr)
        return false;
    // The session ends before this object goes (the destructor ends it), so the completion
    // always finds it. Over its owner, it holds only the owner's editor.
    if (!Platform::Cocoa::BeginModalSession(window, GetOwnerWindow(), [this](std::int64_t) { OnModalSessionEnded(); }))
        return false;
    m_ModalSessionWindow = window;
    m_OnModalEnded = std::move(onEnded);
    return true;
}

void CWindow::EndModal()
{
    if (m_ModalSessionWindow != nullptr)
        Platform::Cocoa::EndModalSession(m_ModalSessionWindow, Platform::Cocoa::NSModalResponseStop);
}

void CWindow::OnModalSessionEnded()
{
    // The session is cleared and the callback moved to a local before it runs, so the callback may
    // call BeginModal again, and the function being run survives the deletion of this object.
    m_ModalSessionWindow = nullptr;
    std::function<void()> const onEnded = std::move(m_OnModalEnded);
    // Last: the owner may delete this object inside it.
    if (onEnded)
        onEnded();
}

void CWindow::Center(IWindow& window)
{
    SendNamed<void>(OSXGUIUtils::CastToWindow(window.GetNativeWindow()), Selectors::kCenter);
}

void CWindow::CenterOverOwner(IWindow& window)
{
    Object* const native = OSXGUIUtils::CastToWindow(window.GetNativeWindow());
    // A window that is not a CWindowBase has no owner to ask for and is placed like one without an
    // owner.
    auto const* const owned = dynamic_cast<CWindowBase const*>(&window);
    Object* const owner = owned != nullptr ? owned->GetOwnerWindow() : nullptr;
    // Where the owner is now: a host moves an editor's window without telling it.
    Platform::Cocoa::PlaceOverWindow(native, owner);
}

Vela::Core::C2DPoint CWindow::KeepOnScreen(Vela::Core::C2DPoint const& topLeft, Vela::Core::C2DSize const& size)
{
    Platform::ObjC::Rect const screen = OSXGUIUtils::GetFirstScreenFrame();
    if (screen.m_Size.m_Width <= 0.0 || screen.m_Size.m_Height <= 0.0)
        return topLeft;
    // Screen positions count from the first screen's top left.
    int const right = std::max(0, static_cast<int>(screen.m_Size.m_Width) - size.GetWidth());
    int const bottom = std::max(0, static_cast<int>(screen.m_Size.m_Height) - size.GetHeight());
    // On a screen 1440 wide a window 400 wide has right = 1040, so x = 1200 becomes 1040 and x =
    // -20 becomes 0. A window 1600 wide would give -160; the max makes that 0, since std::clamp
    // needs a lower bound that is not above the upper one.
    return {std::clamp(topLeft.GetX(), 0, right), std::clamp(topLeft.GetY(), 0, bottom)};
}

bool CWindow::DoCreateInLightWidget(ILightWidget& parent)
{
    IWidget* const host = parent.GetHostWidget();
    if (host == nullptr)
        return false;
    Vela::Core::C2DPoint const position = parent.GetPositionInWindow();
    // The move comes before the creation, since CreateNativeWindow places the new NSWindow at the
    // position kept by then.
    Move({position.GetX(), position.GetY()});
    return DoCreateInWidget(*host);
}

bool CWindow::DoCreateInWindow(IWindow& parent)
{
    return CreateInNativeParent(parent.GetNativeWindow());
}

bool CWindow::DoCreateInWidget(IWidget& parent)
{
    return CreateInNativeParent(parent.GetOwningWindow());
}

bool CWindow::CreateFrameWindow(Object* owner)
{
    return CreateNativeWindow(owner, Platform::Cocoa::GetAppKitClass("NSWindow"), kBaseName, kFrameStyle);
}

bool CWindow::CreateDialogWindow(Object* owner)
{
    return CreateNativeWindow(owner, Platform::Cocoa::GetAppKitClass("NSWindow"), kBaseName, kFrameStyle);
}

bool CWindow::CreateUtilityPanel(Object* owner)
{
    return CreatePanel(owner, kUtilityStyle);
}

bool CWindow::CreateClosableUtilityPanel(Object* owner)
{
    return CreatePanel(owner, kUtilityStyle | Platform::Cocoa::NSWindowStyleMaskClosable);
}

bool CWindow::CreatePanel(Object* owner, std::int64_t styleMask)
{
    if (!CreateNativeWindow(owner, Platform::Cocoa::GetAppKitClass("NSPanel"), kBaseName, styleMask))
        return false;
    // The buttons belong to the NSWindow, so they can be hidden only once the creation has
    // succeeded; a refused one has returned above.
    for (std::int64_t const button : {Platform::Cocoa::NSWindowZoomButton, Platform::Cocoa::NSWindowMiniaturizeButton})
        SendNamed<void>(SendNamed<Object*>(m_NativeWindow, Selectors::kStandardWindowButton, button),
                        Selectors::kSetHidden, Platform::ObjC::kYes);
    return true;
}

bool CWindow::CreateNativeWindow(Object* owner, Class* cocoaClass, char const* baseName, std::int64_t styleMask)
{
    if (m_NativeWindow != nullptr)
        Destroy();
    OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Core::C2DRectangle const rect(m_Position, m_Size);
    Object* window = nullptr;
    if (Class* const windowClass = GetRuntimeClass(*this, cocoaClass, baseName))
    {
        // The kept rectangle is the outer frame counted from the top left, whereas Cocoa counts
        // from the bottom left and the initialiser wants the content area: hence the flip by the
        // screen height, then the step from frame to content.
        double const screenHeight = OSXGUIUtils::GetFirstScreenFrame().m_Size.m_Height;
        Platform::ObjC::Rect const content =
            Platform::Cocoa::GetContentRectForFrameRect(OSXGUIUtils::ToCocoaScreenRect(rect, screenHeight), styleMask);
        window = SendNamed<Object*>(Platform::ObjC::CreateInstance(windowClass),
                                    Selectors::kInitWithContentRectStyleMaskBackingDefer, content, styleMask,
                                    Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kYes);
    }
    OSXGUIUtils::SetWindowPosition(window, rect.GetPosition());
    OSXGUIUtils::SetNSWindowWindow(window, this);
    SendNamed<void>(window, Selectors::kSetAutorecalculatesKeyViewLoop, Platform::ObjC::kYes);
    // Must be set before the steps below: InstallObservers and SetOwnerWindow work on
    // m_NativeWindow, not on the local.
    m_NativeWindow = window;
    BindToCurrentThread();
    if (m_NativeWindow != nullptr)
    {
        InstallObservers();
        // Closing the window gives up the reference from its creation, so a close also deallocates
        // it unless something else still holds it, as RunModal does.
        SendNamed<void>(window, Selectors::kSetReleasedWhenClosed, Platform::ObjC::kYes);
        SendNamed<void>(window, Selectors::kRecalculateKeyViewLoop);
        m_DefaultButtonManager.SetDefaultButton(m_DefaultButtonManager.GetDefaultButton());
        SetOwnerWindow(owner, false);
        OSXGUIUtils::ShowWindow(window, m_Shown);
        OSXGUIUtils::SetWindowEnabled(window, m_Enabled);
        OSXGUIUtils::SetWindowTitle(window, m_Title.GetString());
        OSXGUIUtils::SetWindowAlpha(window, m_Alpha);
    }
    Private::COSXOpenEvent const open(rect);
    // A refusal destroys the finished window, so the result is read from the member; the local
    // would still hold the old address.
    if (!GetWidgetEventsHandler().OnQuery(open))
        Destroy();
    return m_NativeWindow != nullptr;
}

Class* CWindow::BuildRuntimeClass(Class* superclass, char const* name)
{
    Class* const built = CWindowBase::BuildRuntimeClass(superclass, name);
    // Instance variables can be added only while the class is being built, before its
    // registration, so the back pointer gets its slot here.
    Platform::ObjC::AddInstanceVariable(built, "m_GUIWindowBaseMember", sizeof(CWindowBase*), 3);
    return built;
}

void CWindow::OnDetached(IEvent const& event)
{
    GetWidgetEventsHandler().OnNotify(event);
    CWindowBase::OnDetached(event);
}

void CWindow::OnKeyDown(Private::COSXNativeNSEvent& event)
{
    Object* const nsEvent = event.GetNSEvent();
    if (SendNamed<std::int64_t>(nsEvent, Selectors::kType) == Platform::Cocoa::NSEventTypeKeyDown &&
        OSXGUIUtils::GetKeyCode(nsEvent) == OSXGUIUtils::kKeyEscape && m_CloseOnEscape)
    {
        // The key ends here: passing it on would send it to the window just destroyed.
        Destroy();
        return;
    }
    CWindowBase::OnKeyDown(event);
}

void CWindow::OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    event.SetAnswer(Platform::ObjC::kYes);
}

// Reached from the NSWindow's will-close notification. Stopping the blocking run lets RunModal
// return; ending the sheet brings OnModalSessionEnded later, and m_ModalSessionWindow stays set
// until then.
void CWindow::OnWillClose()
{
    if (m_InModal)
        SendNamed<void>(Platform::Cocoa::GetApplication(), Selectors::kStopModal);
    // That window's own session: another window's may be the innermost one.
    else if (m_ModalSessionWindow != nullptr)
        SendNamed<void>(Platform::Cocoa::GetApplication(), Selectors::kEndSheetReturnCode, m_ModalSessionWindow,
                        Platform::Cocoa::NSModalResponseStop);
}
}
