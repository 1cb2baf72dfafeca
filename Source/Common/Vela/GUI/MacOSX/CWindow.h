#pragma once

#include "Vela/GUI/CNativeWidgetEventsHandler.h"
#include "Vela/GUI/ICreatableWindow.h"
#include "Vela/GUI/MacOSX/CWindowBase.h"

#include <cstdint>
#include <functional>

namespace Vela::GUI
{
// The creatable native window, base of every framework window (frame windows, dialogs,
// panels): created on demand over a light widget, a widget, a window or an owner NSWindow,
// with the style the concrete class chooses in DoCreateInNativeParent, run modally (inside the
// call or in a session that returns at once), and closed by Escape when its window mode is set.
// Its owner object deletes it.
// Thread: GUI.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    CWindow() = default;
    // Ends a session of BeginModal, dropping its onEnded.
    ~CWindow() override;

    bool CreateInLightWidget(ILightWidget& parent) override { return DoCreateInLightWidget(parent); }
    bool CreateInWidget(IWidget& parent) override { return DoCreateInWidget(parent); }
    bool CreateInWindow(IWindow& parent) override { return DoCreateInWindow(parent); }
    // Each creation answers whether the NSWindow exists afterwards; an existing one is
    // destroyed first.
    bool CreateInNativeParent(Platform::ObjC::Object* owner) { return DoCreateInNativeParent(owner); }

    // Runs the window as an application-modal session, returning when the window closes
    // (close box, Destroy, Escape, its owner closing); at once without an NSWindow.
    void RunModal();
    // The form of RunModal for code inside the host's calls: the window becomes the modal one in
    // a session of its own that lives on the run loop's passes, and the call returns at once.
    // It holds the windows of its owner's editor only, as a sheet (of every window without an
    // owner).
    // onEnded runs once the window closed as it ends RunModal, at a later run-loop pass, or
    // inside EndModal. False, nothing run, without an NSWindow or while a session of this window
    // goes on. The object may be deleted inside onEnded; deleted before, it ends the session
    // and drops onEnded.
    bool BeginModal(std::function<void()> onEnded);
    // Ends the session of BeginModal inside the call: onEnded runs, the window stays as it is.
    // Nothing without one.
    void EndModal();
    bool IsInModalSession() const { return m_ModalSessionWindow != nullptr; }

    // Centres the window's NSWindow on the first screen.
    static void Center(IWindow& window);
    // Centres the window's NSWindow over its owner window (an editor's box over the editor,
    // which may lie anywhere on a large screen), or on the first screen without one.
    static void CenterOverOwner(IWindow& window);
    // The top-left corner nearest to the given one at which a window of that size lies wholly
    // on the first screen, as the menus keep to it; a window larger than the screen keeps its
    // top-left corner on it. The point unchanged without a screen.
    static Vela::Core::C2DPoint KeepOnScreen(Vela::Core::C2DPoint const& topLeft, Vela::Core::C2DSize const& size);

protected:
    // Moved by the light widget's place in its window, over the light widget's host; false,
    // the window unmoved, while the light widget is not hosted.
    virtual bool DoCreateInLightWidget(ILightWidget& parent);
    // Owned by the given window's NSWindow.
    virtual bool DoCreateInWindow(IWindow& parent);
    // Owned by the NSWindow that holds the widget's view.
    virtual bool DoCreateInWidget(IWidget& parent);
    // The concrete class calls one of the creation helpers.
    virtual bool DoCreateInNativeParent(Platform::ObjC::Object* owner) = 0;
    // Asked to let the creation proceed (OnQuery) and told of the NSWindow's end (OnNotify).
    virtual IWidgetEventsTarget& GetWidgetEventsHandler() { return m_WidgetEventsHandler; }

    // A titled, closable NSWindow.
    bool CreateFrameWindow(Platform::ObjC::Object* owner);
    bool CreateDialogWindow(Platform::ObjC::Object* owner);
    // A titled utility NSPanel without miniaturise and zoom buttons; the closable one keeps its
    // close button.
    bool CreateUtilityPanel(Platform::ObjC::Object* owner);
    bool CreateClosableUtilityPanel(Platform::ObjC::Object* owner);
    // Makes the NSWindow of the window's run-time class under the Cocoa class at the cached
    // position and size, applies the cached state, the default button and the owner, then
    // asks the events handler, whose refusal destroys it again.
    bool CreateNativeWindow(Platform::ObjC::Object* owner, Platform::ObjC::Class* cocoaClass, char const* baseName,
                            std::int64_t styleMask);

    // Adds the back-pointer variable "m_GUIWindowBaseMember".
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;
    // Tells the events handler, then cancels what the invoker has pending.
    void OnDetached(IEvent const& event) override;
    // Escape destroys the window while its window mode is set; everything else goes on to
    // Cocoa.
    void OnKeyDown(Private::COSXNativeNSEvent& event) override;
    // Every framework window takes the keyboard, whatever its style.
    void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    // Ends the modal session of the window.
    void OnWillClose() override;

    CNativeWidgetEventsHandler m_WidgetEventsHandler{*this};
    bool m_InModal = false;

private:
    bool CreatePanel(Platform::ObjC::Object* owner, std::int64_t styleMask);
    void OnModalSessionEnded();

    // While BeginModal's session goes on: its window (held by the session, which outlives a
    // Destroy) and what runs at its end.
    Platform::ObjC::Object* m_ModalSessionWindow = nullptr;
    std::function<void()> m_OnModalEnded;
};
}
