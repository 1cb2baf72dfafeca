#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CWindowRoot.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

namespace Vela::GUI
{
// The Cocoa side of every framework window. It builds the window's run-time NSWindow (or
// NSPanel) subclass, whose methods route the NSWindow's messages and notifications back into
// the window; links the NSWindow and the window both ways (the window owns the NSWindow, the
// back pointer "m_GUIWindowBaseMember" owns nothing); follows the content widget's size; keeps
// an owned window at least at its owner's level and closes it with its owner; and owns one
// thread invoker and one timer provider bound to the thread that made the NSWindow. CWindow
// creates the NSWindow.
// The close protocol: a user's close request (windowShouldClose:, never vetoed) marks the
// window; as the NSWindow deallocates the user-closed event fires for a marked window, then
// the destroy event. A destructor fires neither.
// Thread: GUI, where Cocoa's messages arrive; GetThreadInvoker any.
class CWindowBase : public CWindowRoot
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
    // Closes the NSWindow; when something else keeps it alive, fires the destroy event itself
    // and lets go of it.
    void Destroy() override;
    // The window's Cocoa superclass handles the message.
    void WindowProc(INativeEvent* event) override { ForwardToSuperclass(event); }
    Vela::System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    // Thread: any.
    Vela::System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }

    // Stops observing the previous owner and leaves a parent window. As a child the window is
    // attached above the owner and moves with it; otherwise it closes when the owner closes.
    // Either way it goes up to the owner's level when its own is lower (compared unsigned).
    // Nil, an object that is no NSWindow, and a window without its NSWindow only end the
    // previous ownership.
    void SetOwnerWindow(Platform::ObjC::Object* owner, bool asChild);
    // The observed owner, else the NSWindow's parent window; nil without an NSWindow.
    Platform::ObjC::Object* GetOwnerWindow() const;

    // The window class of this kind of window under the Cocoa superclass (the image's prefix,
    // the base name, "_", the superclass's name), built by the first window of its kind with
    // its BuildRuntimeClass and registered; the window's Cocoa superclass becomes the given
    // one. Null when no class can be made.
    static Platform::ObjC::Class* GetRuntimeClass(CWindowBase& window, Platform::ObjC::Class* superclass,
                                                  char const* baseName);

protected:
    // A new class of that name under the Cocoa superclass with the window base's methods,
    // unregistered; derived windows add theirs after calling it.
    virtual Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name);
    // Observes the NSWindow's resizes, moves and closing.
    void InstallObservers();
    // Undoes InstallObservers, stops following the content widget and ends the ownership.
    void RemoveObservers();
    // The NSWindow is being deallocated: the event is its dealloc message, passed on to the
    // superclass here.
    virtual void DetachNativeWindow(INativeEvent& event);
    // Key messages carrying an NSEvent go to OnKeyDown.
    void OnNativeKeyDown(Private::COSXNativeNSEvent& event);
    // Lets the window's Cocoa superclass handle the message; nothing without an NSWindow.
    void ForwardToSuperclass(INativeEvent* event);
    // Cancels what the invoker has pending.
    virtual void OnWindowDetached(IEvent const& event);
    virtual void OnKeyDown(Private::COSXNativeNSEvent& event) { ForwardToSuperclass(&event); }
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) { ForwardToSuperclass(&event); }
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) { ForwardToSuperclass(&event); }
    // The NSWindow is about to close.
    virtual void OnWillClose() {}
    // Binds the invoker and the timer provider to the calling thread and its run loop.
    void BindToCurrentThread();

    Platform::ObjC::Class* m_CocoaSuperclass = nullptr;
    Vela::GUI::COSXTimerProvider m_TimerProvider;
    Vela::GUI::COSXThreadInvoker m_ThreadInvoker;
    // Not retained.
    Platform::ObjC::Object* m_ObservedOwner = nullptr;

private:
    void StopFollowingContent();
    // A content widget deleted by its owner is forgotten.
    void OnContentDeleting();
    // Every native-event listener sees the event once.
    void NotifyNativeEvent(IEvent const& event) { m_EventReceivedEvent.Notify(event); }
    void OnResized();
    void OnMoved();

    Vela::Core::TCommand<CWindowBase> m_ContentDeletingCommand{&CWindowBase::OnContentDeleting, this};
    // The window follows the content widget's size and its deletion.
    Vela::Core::CSubscription m_ContentSizeSubscription;
    Vela::Core::CSubscription m_ContentDeletingSubscription;

    // The Cocoa methods of the window class reach the window's internals.
    friend struct CWindowBaseMethods;
};
}
