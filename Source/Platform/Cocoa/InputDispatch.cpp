#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
// The view that received a button's press, retained until the release: it gets the drags and
// the release wherever the pointer goes.
struct Capture
{
    Object* m_View = nullptr;
    std::int64_t m_ClickCount = 0;
};

// The last press, which the next one counts on.
struct LastPress
{
    bool m_Valid = false;
    Object* m_Root = nullptr;
    int m_Button = kLeftButton;
    double m_Time = 0.0;
    PixelPoint m_Position;
    std::int64_t m_ClickCount = 0;
};

// The GUI thread's pointer state across roots.
struct InputState
{
    std::map<int, Capture> m_Captures;
    LastPress m_LastPress;
    InputFilter m_Filter;
};

InputState& GetInputState()
{
    static InputState s_State;
    return s_State;
}

// The event types and handlers of one kind of button.
struct ButtonMessages
{
    std::int64_t m_DownType;
    char const* m_Down;
    std::int64_t m_UpType;
    char const* m_Up;
    std::int64_t m_DraggedType;
    char const* m_Dragged;
};

ButtonMessages const& GetButtonMessages(int button)
{
    static constexpr ButtonMessages kLeft = {
        NSEventTypeLeftMouseDown,    "mouseDown:",   NSEventTypeLeftMouseUp, "mouseUp:",
        NSEventTypeLeftMouseDragged, "mouseDragged:"};
    static constexpr ButtonMessages kRight = {
        NSEventTypeRightMouseDown,    "rightMouseDown:",   NSEventTypeRightMouseUp, "rightMouseUp:",
        NSEventTypeRightMouseDragged, "rightMouseDragged:"};
    static constexpr ButtonMessages kOther = {
        NSEventTypeOtherMouseDown,    "otherMouseDown:",   NSEventTypeOtherMouseUp, "otherMouseUp:",
        NSEventTypeOtherMouseDragged, "otherMouseDragged:"};
    if (button == kLeftButton)
        return kLeft;
    return button == kRightButton ? kRight : kOther;
}

// Sends the receiver the handler with a new event of the fields.
void SendEvent(Object* receiver, char const* handler, EventFields const& fields)
{
    Object* const event = CreateEvent(fields);
    Send<void>(receiver, RegisterSelector(handler), event);
    Send<void>(event, GetSelectors().m_Release);
}

std::int64_t CountClick(Object* rootView, InputRecord const& record)
{
    LastPress& last = GetInputState().m_LastPress;
    double const interval = record.m_Time - last.m_Time;
    bool const repeats = last.m_Valid && last.m_Root == rootView && last.m_Button == record.m_Button &&
                         interval >= 0.0 && interval <= kDoubleClickInterval &&
                         std::abs(record.m_Position.m_X - last.m_Position.m_X) <= kDoubleClickDistance &&
                         std::abs(record.m_Position.m_Y - last.m_Position.m_Y) <= kDoubleClickDistance;
    std::int64_t const count = repeats ? last.m_ClickCount + 1 : 1;
    last = {true, rootView, record.m_Button, record.m_Time, record.m_Position, count};
    return count;
}

void Press(Object* rootView, Object* window, InputRecord const& record, EventFields event)
{
    AppKitSelectors const& selectors = GetSelectors();
    ButtonMessages const& messages = GetButtonMessages(record.m_Button);
    event.m_Type = messages.m_DownType;
    event.m_ButtonNumber = record.m_Button;
    event.m_ClickCount = CountClick(rootView, record);
    bool const wasKey = Send<Bool>(window, selectors.m_IsKeyWindow) == kYes;
    if (IsEmbeddingWindow(window))
    {
        // A click is what takes the host's keyboard focus into the editor, and only a click.
        RootInputState const* const input = GetRootInputState(rootView);
        IRootSurface* const surface = GetRootSurface(rootView);
        if (input != nullptr && !input->m_HasKeyboardFocus && surface != nullptr)
            surface->RequestKeyboardFocus();
    }
    else if (!wasKey)
    {
        Send<void>(window, selectors.m_MakeKeyWindow);
    }
    Object* const content = Send<Object*>(window, selectors.m_ContentView);
    Object* const hit = Send<Object*>(content, selectors.m_HitTest, event.m_LocationInWindow);
    if (hit == nullptr)
        return;
    CRetainScope const keepHit(hit);
    Object* const message = CreateEvent(event);
    if (wasKey || Send<Bool>(hit, selectors.m_AcceptsFirstMouse, message) == kYes)
    {
        if (record.m_Button == kLeftButton && Send<Bool>(hit, selectors.m_AcceptsFirstResponder) == kYes)
            Send<Bool>(window, selectors.m_MakeFirstResponder, hit);
        Capture& capture = GetInputState().m_Captures[record.m_Button];
        Send<void>(capture.m_View, selectors.m_Release);
        capture = {Send<Object*>(hit, selectors.m_Retain), event.m_ClickCount};
        Send<void>(hit, RegisterSelector(messages.m_Down), message);
    }
    Send<void>(message, selectors.m_Release);
}

// Ends the button's capture, handing its view (retained) to the caller; no view when there was
// none.
Capture EndCapture(int button)
{
    std::map<int, Capture>& captures = GetInputState().m_Captures;
    auto const found = captures.find(button);
    if (found == captures.end())
        return {};
    Capture const capture = found->second;
    captures.erase(found);
    return capture;
}

void Release(InputRecord const& record, EventFields event)
{
    Capture const capture = EndCapture(record.m_Button);
    CRetainScope const keepView(capture.m_View);
    Send<void>(capture.m_View, GetSelectors().m_Release);
    // A view pressed before a modal run of another window began hears of no release.
    if (capture.m_View == nullptr || IsKeptFromInput(Send<Object*>(capture.m_View, RegisterSelector("window"))))
        return;
    ButtonMessages const& messages = GetButtonMessages(record.m_Button);
    event.m_Type = messages.m_UpType;
    event.m_ButtonNumber = record.m_Button;
    event.m_ClickCount = capture.m_ClickCount;
    SendEvent(capture.m_View, messages.m_Up, event);
}

// The drag goes to the view of the left button when it is held, else of the right, else of
// the lowest other button.
void Drag(EventFields event)
{
    std::map<int, Capture> const& captures = GetInputState().m_Captures;
    auto found = captures.find(kLeftButton);
    if (found == captures.end())
        found = captures.find(kRightButton);
    if (found == captures.end())
        found = captures.begin();
    if (found == captures.end())
        return;
    int const button = found->first;
    Capture const capture = found->second;
    if (IsKeptFromInput(Send<Object*>(capture.m_View, RegisterSelector("window"))))
        return;
    CRetainScope const keepView(capture.m_View);
    ButtonMessages const& messages = GetButtonMessages(button);
    event.m_Type = messages.m_DraggedType;
    event.m_ButtonNumber = button;
    event.m_ClickCount = capture.m_ClickCount;
    SendEvent(capture.m_View, messages.m_Dragged, event);
}

void Scroll(Object* window, InputRecord const& record, EventFields event)
{
    Object* const content = Send<Object*>(window, GetSelectors().m_ContentView);
    Object* const hit = Send<Object*>(content, GetSelectors().m_HitTest, event.m_LocationInWindow);
    if (hit == nullptr)
        return;
    CRetainScope const keepHit(hit);
    event.m_Type = NSEventTypeScrollWheel;
    // One notch is one line: up and left count positive, as AppKit's deltas do.
    switch (record.m_Wheel)
    {
    case WheelDirection::Up:
        event.m_DeltaY = 1.0;
        break;
    case WheelDirection::Down:
        event.m_DeltaY = -1.0;
        break;
    case WheelDirection::Left:
        event.m_DeltaX = 1.0;
        break;
    case WheelDirection::Right:
        event.m_DeltaX = -1.0;
        break;
    }
    SendEvent(hit, "scrollWheel:", event);
}

// The UTF-8 text of a character of the basic plane.
std::string EncodeCharacter(std::uint16_t character)
{
    std::string text;
    if (character < 0x80)
    {
        text += static_cast<char>(character);
    }
    else if (character < 0x800)
    {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

// Keys and modifier changes go to the first responder, the window itself when it has none.
void SendKey(Object* window, InputRecord const& record, EventFields event)
{
    Object* const responder = Send<Object*>(window, GetSelectors().m_FirstResponder);
    CRetainScope const keepResponder(responder);
    char const* handler = "flagsChanged:";
    event.m_Type = NSEventTypeFlagsChanged;
    if (record.m_Kind == InputKind::KeyPress || record.m_Kind == InputKind::KeyRelease)
    {
        bool const press = record.m_Kind == InputKind::KeyPress;
        handler = press ? "keyDown:" : "keyUp:";
        event.m_Type = press ? NSEventTypeKeyDown : NSEventTypeKeyUp;
        event.m_Repeat = press && record.m_Repeat;
        if (record.m_Key == SpecialKey::None)
        {
            event.m_Characters = record.m_Text;
        }
        else
        {
            event.m_Characters = EncodeCharacter(GetSpecialKeyCharacter(record.m_Key));
            if (IsFunctionKey(record.m_Key))
                event.m_ModifierFlags |= NSEventModifierFlagFunction;
        }
    }
    // Shortcuts are offered to the window's views before the first responder hears the key.
    if (event.m_Type == NSEventTypeKeyDown && (event.m_ModifierFlags & GetShortcutModifierFlags()) != 0)
    {
        Object* const message = CreateEvent(event);
        bool const taken = Send<Bool>(window, RegisterSelector("performKeyEquivalent:"), message) == kYes;
        Send<void>(message, GetSelectors().m_Release);
        if (taken)
            return;
    }
    SendEvent(responder, handler, event);
}

bool IsKeyRecord(InputRecord const& record)
{
    return record.m_Kind == InputKind::KeyPress || record.m_Kind == InputKind::KeyRelease ||
           record.m_Kind == InputKind::ModifierPress || record.m_Kind == InputKind::ModifierRelease;
}

// Whether a window manager gave the root's own window (a dialog, a panel) the focus that it
// holds, as a click-to-focus one does where the user clicked into a text field: the keys that
// come to it are its own wherever the pointer goes.
bool HoldsManagedFocus(Object* rootView, Object* window)
{
    if (IsEmbeddingWindow(window))
        return false;
    IRootSurface* const surface = GetRootSurface(rootView);
    return surface != nullptr && surface->HoldsManagedFocus();
}

// The root whose window hears a key that came to the root. The window system sends the keys to
// the root that holds its focus, wherever the pointer is: an editor's after a click into it, or
// a window that an editor opened (a dialog, a panel), which keeps the focus without a window
// manager while the pointer goes elsewhere. With the pointer in a window that stands over
// another editor (or over none), the key is that window's, as the wheel and the focus-on-hover
// there are; otherwise the root's itself. A modal window keeps the keys while the pointer is in
// a window that its run holds (a box over the whole program, the pointer in an editor), and so
// does a window that a window manager gave the focus.
Object* FindKeyRoot(Object* rootView, Object* window)
{
    Object* const pointerRoot = FindPointerRoot();
    CViewState const* const pointerState = GetViewState(pointerRoot);
    if (pointerState == nullptr || pointerState->m_Window == nullptr ||
        FindBottomWindow(pointerState->m_Window) == FindBottomWindow(window) ||
        (IsWindowInModalRun(window) && IsKeptFromInput(pointerState->m_Window)) || HoldsManagedFocus(rootView, window))
        return rootView;
    return pointerRoot;
}

// A key for none of this image's roots under the pointer goes to a root of another copy of the
// framework in the program (the other plug-in) when the pointer is in one, as it would to
// another editor of this image. A menu that tracks keeps the keys, and so do a box whose modal
// run holds the whole program and a window that a window manager gave the focus.
bool PassKeyToOtherCopy(Object* rootView, Object* window)
{
    if (FindPointerRoot() != nullptr || GetInputState().m_Filter ||
        (IsWindowInModalRun(window) && FindBottomWindow(window) == window) || HoldsManagedFocus(rootView, window))
        return false;
    IRootSurface* const surface = GetRootSurface(rootView);
    return surface != nullptr && surface->PassKeyToOtherCopy();
}

// What the record changes of the root's and its window's state, whatever a modal run lets
// through.
void FollowRootState(Object* rootView, Object* window, InputRecord const& record, bool blocked)
{
    RootInputState* const input = GetRootInputState(rootView);
    bool const embedded = IsEmbeddingWindow(window);
    switch (record.m_Kind)
    {
    case InputKind::PointerEnter:
        input->m_PointerInside = true;
        break;
    case InputKind::PointerLeave:
        input->m_PointerInside = false;
        break;
    case InputKind::FocusIn:
        input->m_HasKeyboardFocus = true;
        if (!embedded && !blocked)
            SetKeyWindow(window);
        break;
    case InputKind::FocusOut:
        input->m_HasKeyboardFocus = false;
        if (!embedded)
            ForgetKeyWindow(window);
        break;
    default:
        break;
    }
}
}

InputFilter ExchangeInputFilter(InputFilter filter)
{
    InputFilter previous = std::move(GetInputState().m_Filter);
    GetInputState().m_Filter = std::move(filter);
    return previous;
}

bool IsPointerButtonHeld()
{
    return !GetInputState().m_Captures.empty();
}

void EndPointerCapturesOf(Object* window)
{
    std::vector<Object*> ended;
    std::map<int, Capture>& captures = GetInputState().m_Captures;
    for (auto capture = captures.begin(); capture != captures.end();)
    {
        Object* const view = capture->second.m_View;
        Object* const viewWindow = Send<Object*>(view, RegisterSelector("window"));
        if (view != nullptr && viewWindow != nullptr && viewWindow != window)
        {
            ++capture;
            continue;
        }
        ended.push_back(view);
        capture = captures.erase(capture);
    }
    // Released once the map is consistent: a view's dealloc may reach the input state.
    for (Object* view : ended)
        Send<void>(view, GetSelectors().m_Release);
}

void ForgetLastPressIn(Object* rootView)
{
    LastPress& last = GetInputState().m_LastPress;
    if (last.m_Root == rootView)
        last = {};
}

void ForgetLastPress()
{
    GetInputState().m_LastPress = {};
}

void DispatchInput(Object* receivingRoot, InputRecord const& record)
{
    CViewState const* const receivingState = GetViewState(receivingRoot);
    if (receivingState == nullptr || receivingState->m_Window == nullptr || GetRootInputState(receivingRoot) == nullptr)
        return;
    if (IsKeyRecord(record) && PassKeyToOtherCopy(receivingRoot, receivingState->m_Window))
        return;
    Object* const rootView = IsKeyRecord(record) ? FindKeyRoot(receivingRoot, receivingState->m_Window) : receivingRoot;
    Object* const window = GetViewState(rootView)->m_Window;
    CRetainScope const keepRoot(rootView);
    CRetainScope const keepWindow(window);
    bool const blocked = IsKeptFromInput(window);
    FollowRootState(rootView, window, record, blocked);
    // The filter may replace itself (a menu that ends): the call runs a copy.
    InputFilter const filter = GetInputState().m_Filter;
    bool const filtered = filter && filter(rootView, record);
    // A release that a modal run or a menu keeps from its view still ends the press: later
    // motion would otherwise go on as drags.
    if ((blocked || filtered) && record.m_Kind == InputKind::PointerRelease)
        Send<void>(EndCapture(record.m_Button).m_View, GetSelectors().m_Release);
    Point const inRoot =
        GetRootToPixels(rootView).InvertToPixel(Point{double(record.m_Position.m_X), double(record.m_Position.m_Y)});
    TrackToolTips(rootView, record, inRoot, blocked || filtered);
    if (blocked || filtered || record.m_Kind == InputKind::FocusIn || record.m_Kind == InputKind::FocusOut)
        return;

    EventFields event;
    event.m_Window = window;
    event.m_Timestamp = record.m_Time;
    event.m_ModifierFlags = ToModifierFlags(record.m_Modifiers);
    event.m_LocationInWindow = GetViewToBase(rootView).ApplyToPixel(inRoot);
    bool const dragging = !GetInputState().m_Captures.empty();
    switch (record.m_Kind)
    {
    case InputKind::PointerEnter:
        TrackPointer(rootView, event, inRoot, false, false, dragging);
        break;
    case InputKind::PointerLeave:
        TrackPointer(rootView, event, inRoot, true, false, dragging);
        break;
    case InputKind::PointerMotion:
        TrackPointer(rootView, event, inRoot, false, true, dragging);
        if (dragging)
            Drag(event);
        break;
    case InputKind::PointerPress:
        Press(rootView, window, record, event);
        break;
    case InputKind::PointerRelease:
        Release(record, event);
        break;
    case InputKind::Wheel:
        Scroll(window, record, event);
        break;
    case InputKind::KeyPress:
    case InputKind::KeyRelease:
    case InputKind::ModifierPress:
    case InputKind::ModifierRelease:
        SendKey(window, record, event);
        break;
    case InputKind::FocusIn:
    case InputKind::FocusOut:
        break;
    }
}
}
