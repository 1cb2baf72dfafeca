#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/CWidgetRoot.h"
#include "Vela/GUI/CWindowRoot.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

namespace Vela::GUI
{
// The Cocoa side that a native widget and a window share over their Cocoa object (an NSView, an
// NSWindow): the run-time class whose methods route the object's messages back, the Cocoa
// superclass that handles what the framework leaves, one thread invoker and one timer provider
// bound to the thread that made or adopted the object, and the order in which the framework
// object lets go of its Cocoa object, whether it destroys it or Cocoa deallocates it.
// Root: CWidgetRoot or CWindowRoot, the portable state that the Cocoa object's messages update.
// Thread: GUI, where Cocoa's messages arrive; GetThreadInvoker any.
template <class Root>
class TOSXObjectBase : public Root
{
public:
    // The invoker's execution lock has that row of the lock table.
    explicit TOSXObjectBase(Platform::Locks::ELock executionRank = Platform::Locks::ELock::ViewInvokerExecution)
        : m_ThreadInvoker(nullptr, executionRank)
    {
    }

    // Removes or closes the Cocoa object; when somebody else keeps it alive, fires the destroy
    // event itself and lets go of it.
    void Destroy() override;
    // The Cocoa superclass handles the message.
    void WindowProc(INativeEvent* event) override { CallSuperImplementation(event); }
    Vela::System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    // Thread: any.
    Vela::System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }

    // The run-time class of this kind of object under the Cocoa superclass, built by the first
    // object of its kind with its BuildRuntimeClass and registered; the object's Cocoa
    // superclass becomes the given one. Null when no class can be made. Makes Cocoa usable in
    // the host first.
    static Platform::ObjC::Class* GetRuntimeClass(TOSXObjectBase& object, Platform::ObjC::Class* superclass,
                                                  char const* baseName);

protected:
    // A new class of that name under the Cocoa superclass, unregistered and without methods:
    // the bases add theirs after calling it, then the derived kinds (a method added twice keeps
    // the first).
    virtual Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name);
    // Lets the Cocoa superclass handle the message; nothing without a Cocoa object.
    void CallSuperImplementation(INativeEvent* event);
    // Binds the invoker and the timer provider to the calling thread and its run loop.
    void BindToCurrentThread();
    // Every native-event listener sees the event once, after the object handled it.
    void NotifyNativeEvent(IEvent const& event) { this->m_EventReceivedEvent.Notify(event); }
    // The Cocoa object is being deallocated: the destroy event fires, OnDetached and the
    // native-event listeners see the event, which is its dealloc message, and the superclass
    // handles it.
    virtual void DetachNativeObject(INativeEvent& event);
    // The framework object is losing its Cocoa object. Cancels what the invoker has pending.
    virtual void OnDetached(IEvent const& event);
    // For the destructors: clears the back pointer before the Cocoa object is removed or closed,
    // so that its dealloc no longer reaches the framework object; no event fires.
    void ReleaseOnDestruction();

    Platform::ObjC::Class* m_NativeSuperclass = nullptr;
    Vela::GUI::COSXTimerProvider m_TimerProvider;
    Vela::GUI::COSXThreadInvoker m_ThreadInvoker;

private:
    virtual Platform::ObjC::Object* GetNativeObject() const = 0;
    // Removes the view from its superview or closes the window: Cocoa deallocates it unless
    // somebody else keeps it alive.
    virtual void ReleaseNativeObject(Platform::ObjC::Object* object) = 0;
    // Clears the Cocoa object's back pointer to the framework object.
    virtual void UnlinkNativeObject() = 0;
    virtual void RemoveObservers() = 0;
    // Forgets the Cocoa object and the state kept with it; the superclass is forgotten here.
    virtual void ForgetNativeObject() = 0;

    void Forget();
};

extern template class TOSXObjectBase<CWidgetRoot>;
extern template class TOSXObjectBase<CWindowRoot>;
}
