#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/GUI/CDefaultButtonManager.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/IWindow.h"
#include "Vela/GUI/IWindowProc.h"
#include "Vela/GUI/TObjectRoot.h"

namespace Vela::GUI
{
// The portable root of every framework window: it keeps the window's state before and after
// its NSWindow exists (title, cached position and size, opacity, shown and enabled flags),
// owns the content widget when asked to and the window's default-button manager, and forwards
// requests to the NSWindow once it does. The Cocoa side (CWindowBase, CWindow) creates the
// NSWindow, fills in the pure operations and fires the events that come from Cocoa.
// Thread: GUI for every call; other threads reach a window through GetThreadInvoker.
class CWindowRoot : public TObjectRoot<IWindow>, public IWindowProc
{
public:
    CWindowRoot() = default;
    // Fires the deleting event first, then lets go of the content widget (deleted when owned)
    // and of the default buttons.
    ~CWindowRoot() override;

    // Stored and announced; Cocoa's windows have no enabled state.
    void SetEnabled(bool enabled) override;
    // What the NSWindow answers as its owner (CWindowBase_GetOwningWindow), else its parent
    // window.
    Platform::ObjC::Object* GetOwningWindow() const override;
    // Orders the window front or out.
    void Show(bool show) override;
    // False without an NSWindow.
    bool IsVisible() const override;
    // Stored; an NSWindow elsewhere moves its top-left corner there. True when it moved.
    bool SetPosition(Vela::Core::C2DPoint const& position) override;
    void Move(Vela::Core::C2DVector const& offset) override;
    // On the screen; read from the NSWindow, and cached, when there is one.
    Vela::Core::C2DPoint GetPosition() const override;
    // Makes the window key and orders it front.
    void BringToFront() override;
    // Alpha below 1.
    bool IsTransparent() const override { return m_Alpha != 1.0f; }
    // True makes the window key; false leaves a key window key.
    void SetFocus(bool focus) override;
    // The window is the key window.
    bool HasFocus() const override;
    // Clamped to 0..1; a value that does not compare (not a number) counts as the stored one.
    // Applied to the NSWindow and announced on a change.
    void SetAlpha(float alpha) override;

    Platform::ObjC::Object* GetNativeWindow() const override { return m_NativeWindow; }
    // Raises the window to the screen-saver level, makes it key and orders it front.
    void BringToTopmost() override;
    Vela::Core::IEventProvider& GetUserClosedEvent() override { return m_UserClosedEvent; }
    Vela::Core::IEventProvider& GetWindowFrameEvent() override { return m_WindowFrameEvent; }
    void SetTitle(char const* title) override;
    // With an NSWindow, its title.
    char const* GetTitle() override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return m_DefaultButtonManager; }
    void SetWindowMode(bool closeOnEscape) override { m_CloseOnEscape = closeOnEscape; }

    // Stored; an NSWindow of another size gets it, its top edge kept.
    void SetSize(Vela::Core::C2DSize size) override;
    // The NSWindow's frame size, cached; 0 x 0 without one (the stored size is what the
    // NSWindow gets when it is created).
    Vela::Core::C2DSize GetSize() const override;
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    // Takes the NSWindow out of its parent window and closes it.
    void Destroy() override;
    bool IsCreated() const override { return m_NativeWindow != nullptr; }
    // The content area's size; 0 x 0 without an NSWindow.
    Vela::Core::C2DSize GetNativeSize() const override;
    // The content area on the screen, from the first screen's top left.
    Vela::Core::C2DRectangle GetClientRect() const override;
    // Fires when the window object is being deleted.
    Vela::Core::IEventProvider& GetDeletingEvent() { return m_DeletingEvent; }

    // The framework window whose NSWindow this is (its back pointer, else the image's table of
    // native windows); null for any other window and for nil.
    static IWindow* GetWindowBehindNativeWindow(Platform::ObjC::Object* window);

    CWindowRoot(CWindowRoot const&) = delete;
    CWindowRoot& operator=(CWindowRoot const&) = delete;

protected:
    // Resizes the window so that its content area takes the content widget's size.
    void OnContentSizeChanged();

    // The state the Cocoa side reads and writes as the NSWindow's messages arrive.
    Platform::ObjC::Object* m_NativeWindow = nullptr;
    Vela::Core::CEventProvider m_SizeChangedEvent;
    Vela::Core::CEventProvider m_UserClosedEvent;
    Vela::Core::CEventProvider m_WindowFrameEvent;
    Vela::Core::CCharString m_Title;
    Vela::Core::TOwnership<IWidget> m_ContentWidget{nullptr, false};
    Vela::Core::TCommand<CWindowRoot> m_FollowContentSizeCommand{&CWindowRoot::OnContentSizeChanged, this};
    CDefaultButtonManager m_DefaultButtonManager;
    bool m_CloseOnEscape = false;
    // Set when the user asked to close the window, cleared as the user-closed event fires.
    bool m_CloseRequested = false;
};
}
