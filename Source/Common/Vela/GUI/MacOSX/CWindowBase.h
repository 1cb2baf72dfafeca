#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CWindowRoot.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/TOSXObjectBase.h"

namespace Vela::GUI
{
// The Cocoa side of every framework window. Its run-time NSWindow (or NSPanel) subclass routes
// the NSWindow's messages and notifications back into the window; it links the NSWindow and
// the window both ways (the window owns the NSWindow, the back pointer "m_GUIWindowBaseMember"
// owns nothing); follows the content widget's size; and keeps an owned window at least at its
// owner's level and closes it with its owner. CWindow creates the NSWindow.
// The close protocol: a user's close request (windowShouldClose:, never vetoed) marks the
// window; as the NSWindow deallocates the user-closed event fires for a marked window, then
// the destroy event. A destructor fires neither.
// Thread: GUI, where Cocoa's messages arrive; GetThreadInvoker any.
class CWindowBase : public TOSXObjectBase<CWindowRoot>
{
public:
    // Makes Cocoa usable in the host.
    CWindowBase();
    // Clears the back pointer before closing the NSWindow, so that no event fires.
    ~CWindowBase() override;

    // The widget behind the NSWindow's content view (an adapter for a foreign one); null
    // without an NSWindow.
    IWidget* GetContentWidget() override;
    // Deletes the previous content widget when it was owned and is another one. With an
    // NSWindow the widget's view becomes its content view and the window wraps it; without,
    // the widget is only stored. From then on the window follows the widget's size, and
    // forgets the widget when it is deleted.
    void SetContentWidget(IWidget* widget, bool owned) override;
    void SetOwnerWindow(Platform::ObjC::Object* owner) override { SetOwnerWindow(owner, false); }

    // Stops observing the previous owner and leaves a parent window. As a child the window is
    // attached above the owner and moves with it; otherwise it closes when the owner closes.
    // Either way it goes up to the owner's level when its own is lower (compared unsigned).
    // Nil, an object that is no NSWindow, and a window without its NSWindow only end the
    // previous ownership.
    void SetOwnerWindow(Platform::ObjC::Object* owner, bool asChild);
    // The observed owner, else the NSWindow's parent window; nil without an NSWindow.
    Platform::ObjC::Object* GetOwnerWindow() const;

protected:
    // Adds the window base's methods.
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;
    // Observes the NSWindow's resizes, moves and closing; called once the NSWindow exists.
    void InstallObservers();
    // Undoes InstallObservers, stops following the content widget and ends the ownership.
    void RemoveObservers() override;
    // A window the user asked to close fires the user-closed event first; the owner is
    // forgotten last.
    void DetachNativeObject(INativeEvent& event) override;
    // Key messages carrying an NSEvent go to OnKeyDown.
    void OnNativeKeyDown(Private::COSXNativeNSEvent& event);
    virtual void OnKeyDown(Private::COSXNativeNSEvent& event) { CallSuperImplementation(&event); }
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) { CallSuperImplementation(&event); }
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) { CallSuperImplementation(&event); }
    // The NSWindow is about to close.
    virtual void OnWillClose() {}

    // Not retained.
    Platform::ObjC::Object* m_ObservedOwner = nullptr;

private:
    void StopFollowingContent();
    // A content widget deleted by its owner is forgotten.
    void OnContentDeleting();
    void OnResized();
    void OnMoved();
    Platform::ObjC::Object* GetNativeObject() const override { return m_NativeWindow; }
    void ReleaseNativeObject(Platform::ObjC::Object* window) override;
    void UnlinkNativeObject() override;
    void ForgetNativeObject() override { m_NativeWindow = nullptr; }

    Vela::Core::TCommand<CWindowBase> m_ContentDeletingCommand{&CWindowBase::OnContentDeleting, this};
    // The window follows the content widget's size and its deletion.
    Vela::Core::CSubscription m_ContentSizeSubscription;
    Vela::Core::CSubscription m_ContentDeletingSubscription;

    // The Cocoa methods of the window class reach the window's internals.
    friend struct CWindowBaseMethods;
};
}
