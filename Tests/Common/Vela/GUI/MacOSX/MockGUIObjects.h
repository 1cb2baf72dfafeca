/*
 * Stands gMock doubles in for the GUI's widget and window interfaces, so that native code can be
 * driven without real ones. A class template derives from the interface it is given and mocks the
 * general object operations; the widget and window mocks build on it and add the rest. Each method
 * is marked override, so a changed signature in an interface breaks the build here instead of
 * leaving a mock that is never called. No behaviour is built in: a test sets the calls it expects
 * and the values they answer.
 */
#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IObject.h"
#include "Vela/GUI/IWindow.h"

#include <gmock/gmock.h>

#include <memory>

// Mocks of the GUI's object interfaces, for the native widget and window tests.
namespace Vela::GUI::Testing
{
// The IObject operations of a mock.
template <class Interface>
class TMockObject : public Interface
{
public:
    // With no action set, gMock answers a bool with false and a number with 0, so an unprepared
    // mock reads as disabled, hidden and with an alpha of 0. Code that checks these first needs an
    // action set before it runs.
    MOCK_METHOD(bool, IsEnabled, (), (const, override));
    // gMock has no built-in default for a returned reference, so a call without an action fails at
    // run time. A test whose code asks for this provider must supply one with ReturnRef, and it
    // must outlive the calls. The same goes for the other methods here that return a reference.
    MOCK_METHOD(Vela::Core::IEventProvider&, GetEnableChangedEventProvider, (), (override));
    MOCK_METHOD(void, SetEnabled, (bool), (override));
    MOCK_METHOD(Vela::Core::C2DSize, GetSize, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetSizeChangedEvent, (), (override));
    MOCK_METHOD(void, SetSize, (Vela::Core::C2DSize), (override));
    MOCK_METHOD(Platform::ObjC::Object*, GetOwningWindow, (), (const, override));
    MOCK_METHOD(void, Show, (bool), (override));
    MOCK_METHOD(bool, IsShown, (), (const, override));
    MOCK_METHOD(bool, IsVisible, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetShowChangedEvent, (), (override));
    MOCK_METHOD(bool, SetPosition, (Vela::Core::C2DPoint const&), (override));
    MOCK_METHOD(void, Move, (Vela::Core::C2DVector const&), (override));
    MOCK_METHOD(Vela::Core::C2DPoint, GetPosition, (), (const, override));
    MOCK_METHOD(void, BringToFront, (), (override));
    MOCK_METHOD(bool, IsTransparent, (), (const, override));
    MOCK_METHOD(void, SetFocus, (bool), (override));
    MOCK_METHOD(bool, HasFocus, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetFocusEvent, (), (override));
    MOCK_METHOD(void, SetAlpha, (float), (override));
    MOCK_METHOD(float, GetAlpha, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetAlphaChangedEvent, (), (override));
    MOCK_METHOD(Vela::Core::TArgEventProvider<IEvent const&>&, GetEventReceivedEvent, (), (override));
};

class CMockLightWidget : public TMockObject<ILightWidget>
{
public:
    MOCK_METHOD(void, SetFocusOnHover, (bool), (override));
    MOCK_METHOD(bool, GetFocusOnHover, (), (const, override));
    MOCK_METHOD(bool, IsMouseOver, (), (const, override));
    MOCK_METHOD(bool, HitTest, (Vela::Core::C2DPoint const&), (const, override));
    MOCK_METHOD(Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&>&, GetMousePositionEvent, (), (override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetHoverEvent, (), (override));
    MOCK_METHOD(void, SetBehaviorFlag, (bool), (override));
    MOCK_METHOD(bool, GetBehaviorFlag, (), (const, override));
    MOCK_METHOD(void, InvalidateRect, (Vela::Core::C2DRectangle const&), (override));
    MOCK_METHOD(void, Invalidate, (), (override));
    MOCK_METHOD(void, SetCursor, (ICursor*), (override));
    MOCK_METHOD(ICursor*, GetCursor, (), (const, override));
    MOCK_METHOD(Vela::Core::C2DPoint, GetPositionInWindow, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetMovedEvent, (), (override));
    MOCK_METHOD(void, OnMoved, (), (override));
    MOCK_METHOD(IWidget*, GetHostWidget, (), (const, override));
    MOCK_METHOD(IInputManager*, GetInputManager, (), (const, override));
    // Nothing is remembered: after SetHost, GetHostWidget and GetInputManager still answer null
    // until the test gives them actions. The same holds for SetParent and GetParent, and for
    // SetCursor and GetCursor.
    MOCK_METHOD(void, SetHost, (IWidget*, IInputManager*), (override));
    MOCK_METHOD(ILightWidget*, GetParent, (), (const, override));
    MOCK_METHOD(void, SetParent, (ILightWidget*, bool), (override));
    // The mock keeps no child and ignores the flag, so a widget passed here stays the test's to
    // delete unless an action takes it over.
    MOCK_METHOD(void, AddChild, (ILightWidget*, bool), (override));
    MOCK_METHOD(bool, RemoveChild, (ILightWidget*), (override));
    MOCK_METHOD(void, RemoveAllChildren, (), (override));
    // The return type can only be moved and defaults to an empty pointer. Code that walks the
    // children more than once needs an action that makes a new iterator for each call, as a moved
    // pointer serves one call only.
    MOCK_METHOD(std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>>, CreateChildIterator, (), (override));
    // The two overloads differ in const alone. A plain expectation on a non-const mock picks this
    // one; the other needs Const(mock). Setting just one leaves the other answering null.
    MOCK_METHOD(Vela::Graphics::I2DGraphics*, GetDrawer, (), (override));
    MOCK_METHOD(Vela::Graphics::I2DGraphics const*, GetDrawer, (), (const, override));
    MOCK_METHOD(Vela::Graphics::I2DGraphics&, GetRecursiveGraphics, (), (override));
    MOCK_METHOD(IKeyboardTarget&, GetKeyboardTarget, (), (override));
    MOCK_METHOD(IMouseTarget&, GetMouseTarget, (), (override));
    MOCK_METHOD(Vela::Core::TIConstValue<EWidgetState>&, GetState, (), (override));
    MOCK_METHOD(void, SetLayerCaching, (bool), (override));
    MOCK_METHOD(bool, IsLayerCaching, (), (const, override));
    MOCK_METHOD(Vela::Core::C2DPoint, GetScreenPosition, (), (const, override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetInvalidatedEvent, (), (override));
    MOCK_METHOD(Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&>&, GetInvalidatedRectEvent, (),
                (override));
};

// A window, mocked.
class CMockWindow : public TMockObject<IWindow>
{
public:
    // A call raises no event by itself; a test that needs the destroy event must raise it through
    // the provider it returns from GetDestroyEvent.
    MOCK_METHOD(void, Destroy, (), (override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetDestroyEvent, (), (override));
    MOCK_METHOD(bool, IsCreated, (), (const, override));
    MOCK_METHOD(Vela::Core::C2DSize, GetNativeSize, (), (const, override));
    MOCK_METHOD(Vela::Core::C2DRectangle, GetClientRect, (), (const, override));
    MOCK_METHOD(Vela::System::ITimerProvider&, GetTimerProvider, (), (override));
    MOCK_METHOD(Vela::System::IThreadInvoker&, GetThreadInvoker, (), (override));
    MOCK_METHOD(Platform::ObjC::Object*, GetNativeWindow, (), (const, override));
    MOCK_METHOD(void, BringToTopmost, (), (override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetUserClosedEvent, (), (override));
    MOCK_METHOD(Vela::Core::IEventProvider&, GetWindowFrameEvent, (), (override));
    // gMock compares a char const* by address, so an expectation on the text needs StrEq.
    MOCK_METHOD(void, SetTitle, (char const*), (override));
    MOCK_METHOD(char const*, GetTitle, (), (override));
    MOCK_METHOD(IWidget*, GetContentWidget, (), (override));
    MOCK_METHOD(void, SetContentWidget, (IWidget*, bool), (override));
    MOCK_METHOD(CDefaultButtonManager&, GetDefaultButtonManager, (), (override));
    MOCK_METHOD(void, SetWindowMode, (bool), (override));
    MOCK_METHOD(void, SetOwnerWindow, (Platform::ObjC::Object*), (override));
};
}
