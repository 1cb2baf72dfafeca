#include "Platform/Cocoa/AlertLayout.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/RunLoopState.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
// The titles, the style and the panel of one NSAlert, and what its panel shows while it runs.
// The panel (a VelaAlertPanel whose content view is a VelaAlertView) is made on first use and
// kept until the alert goes; both point back to the alert through their m_Alert variable.
class CAlertState : public Platform::ObjC::IObjectState
{
public:
    ~CAlertState() override;

    std::string m_MessageText;
    std::string m_InformativeText;
    std::int64_t m_Style = NSAlertStyleWarning;
    std::vector<std::string> m_ButtonTitles;
    Object* m_Panel = nullptr;
    // What runModal shows: the content and layout of the last run.
    AlertContent m_Content;
    AlertLayout m_Layout;
    // The button that a left press went down on (-1: none), and whether the pointer is still
    // on it, so that it shows held.
    int m_PressedButton = -1;
    bool m_PressedInside = false;
    // The button that Return presses, drawn in the accent colour: the first at each run; Tab
    // and the arrow keys move it.
    int m_DefaultButton = 0;
    class CAlertRun* m_Run = nullptr;
};

struct AlertClasses
{
    Class* m_Panel = nullptr;
    Class* m_View = nullptr;
};

AlertClasses& GetAlertClasses()
{
    static AlertClasses s_Classes;
    return s_Classes;
}

CAlertState& GetState(Object* alert)
{
    return *static_cast<CAlertState*>(Platform::ObjC::GetObjectState(alert));
}

// The state of the alert behind a panel or its view; null once the alert is gone.
CAlertState* FindAlertState(Object* panelOrView)
{
    void* alert = nullptr;
    Platform::ObjC::GetInstanceVariable(panelOrView, "m_Alert", alert);
    return alert != nullptr ? &GetState(static_cast<Object*>(alert)) : nullptr;
}

// Whether the panel's modal run goes on, not yet ended.
bool IsPanelRunning(CAlertState const& state)
{
    return state.m_Run != nullptr && IsWindowInModalRun(state.m_Panel);
}

// Ends the run with the button's answer; nothing for an index without a button.
void PressAlertButton(CAlertState const& state, int index)
{
    if (!IsPanelRunning(state) || index < 0 || index >= static_cast<int>(state.m_Content.m_ButtonTitles.size()))
        return;
    Send<void>(GetApplication(), RegisterSelector("endSheet:returnCode:"), state.m_Panel,
               NSAlertFirstButtonReturn + index);
}

class CAlertRun final : public IAlertRun
{
public:
    explicit CAlertRun(CAlertState& state)
        : m_State(state)
    {
    }

    AlertContent const& GetContent() const override { return m_State.m_Content; }
    IRootSurface* GetSurface() const override
    {
        return GetRootSurface(Send<Object*>(m_State.m_Panel, GetSelectors().m_ContentView));
    }
    bool IsRunning() const override { return m_State.m_Run == this && IsPanelRunning(m_State); }
    void PressButton(int index) override { PressAlertButton(m_State, index); }

    // Whether the window system was told that the run began.
    bool m_Begun = false;
    // BeginAlert's: tells the window system at the first pass; gone with the run, so that
    // nothing holds the alert once it ended.
    RunLoopTimer* m_BeganTimer = nullptr;
    // The loop of the thread that began the run: the run may end on another thread that holds
    // the GUI lock (an effect's close), which takes the timer out of this loop.
    RunLoop* m_BeganLoop = nullptr;

private:
    CAlertState& m_State;
};

CAlertState::~CAlertState()
{
    if (m_Panel == nullptr)
        return;
    // The panel may outlive the alert when somebody else holds it: it forgets its alert.
    Platform::ObjC::SetInstanceVariable(m_Panel, "m_Alert", nullptr);
    Platform::ObjC::SetInstanceVariable(Send<Object*>(m_Panel, GetSelectors().m_ContentView), "m_Alert", nullptr);
    Send<void>(m_Panel, GetSelectors().m_Release);
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeAlertState()
{
    return std::make_unique<CAlertState>();
}

std::string ToText(Object* string)
{
    char const* const text = Send<char const*>(string, RegisterSelector("UTF8String"));
    return text != nullptr ? text : "";
}

Object* InitAlert(Object* self, Selector)
{
    return self;
}

void SetMessageText(Object* self, Selector, Object* text)
{
    GetState(self).m_MessageText = ToText(text);
}

void SetInformativeText(Object* self, Selector, Object* text)
{
    GetState(self).m_InformativeText = ToText(text);
}

void SetAlertStyle(Object* self, Selector, std::int64_t style)
{
    GetState(self).m_Style = style;
}

std::int64_t GetAlertStyle(Object* self, Selector)
{
    return GetState(self).m_Style;
}

// There are no button objects here: it answers nothing.
void AddButtonWithTitle(Object* self, Selector, Object* title)
{
    GetState(self).m_ButtonTitles.push_back(ToText(title));
}

// SetAlertWindowTitle's: one product per library, whose every box carries its name.
std::string& GetAlertWindowTitle()
{
    static std::string s_Title;
    return s_Title;
}

// The panel, made on first use: titled (a dialog to the window manager, never a pop-up) with
// the alert panels' window title, which the alert's owner may replace through [[alert window]
// setTitle:]; no close box, kept when closed, since the alert owns it.
Object* GetPanel(Object* self, Selector)
{
    CAlertState& state = GetState(self);
    if (state.m_Panel != nullptr)
        return state.m_Panel;
    Object* const panel = Platform::ObjC::CreateInstance(GetAlertClasses().m_Panel);
    Platform::ObjC::SetInstanceVariable(panel, "m_Alert", self);
    Rect const frame{{}, {1.0, 1.0}};
    Send<Object*>(panel, RegisterSelector("initWithContentRect:styleMask:backing:defer:"), frame,
                  NSWindowStyleMaskTitled, NSBackingStoreBuffered, kNo);
    Send<void>(panel, RegisterSelector("setReleasedWhenClosed:"), kNo);
    Object* const title = CreateString(GetAlertWindowTitle().c_str());
    Send<void>(panel, RegisterSelector("setTitle:"), title);
    Send<void>(title, GetSelectors().m_Release);
    Object* const view = Send<Object*>(Platform::ObjC::CreateInstance(GetAlertClasses().m_View),
                                       RegisterSelector("initWithFrame:"), frame);
    Platform::ObjC::SetInstanceVariable(view, "m_Alert", self);
    Send<void>(panel, RegisterSelector("setContentView:"), view);
    Send<void>(view, GetSelectors().m_Release);
    state.m_Panel = panel;
    return panel;
}

// Seconds until the run-loop timer armed for the alert (its info) fires in the modal-panel
// mode; negative for none.
double FindTimeOut(Object* alert)
{
    RunLoop* const loop = GetCurrentRunLoop();
    if (loop == nullptr)
        return -1.0;
    for (RunLoopTimer const* timer : loop->m_Timers)
    {
        if (timer->m_Info == alert && timer->m_Valid && (timer->m_Modes & NSModalPanelRunLoopMode) != 0)
            return GetTimerFireDate(timer) - GetAbsoluteTime();
    }
    return -1.0;
}

// Lays the panel out for the texts and titles, sizes it and places it.
void PreparePanel(Object* self, IWindowSystem& windowSystem)
{
    CAlertState& state = GetState(self);
    AlertContent& content = state.m_Content;
    content = {};
    content.m_Style = state.m_Style;
    content.m_MessageText = state.m_MessageText;
    content.m_InformativeText = state.m_InformativeText;
    content.m_ButtonTitles = state.m_ButtonTitles;
    if (content.m_ButtonTitles.empty())
        content.m_ButtonTitles.emplace_back("OK");
    state.m_Layout = LayOutAlert(content, windowSystem.GetScreenHeight());
    content.m_ButtonRects = state.m_Layout.m_Buttons;
    content.m_TimeOut = FindTimeOut(self);
    state.m_PressedButton = -1;
    state.m_PressedInside = false;
    state.m_DefaultButton = 0;

    Object* const panel = GetPanel(self, nullptr);
    Size const size{double(state.m_Layout.m_Width), double(state.m_Layout.m_Height)};
    Send<void>(panel, RegisterSelector("setFrame:display:"), Rect{{}, size}, kYes);
    PlaceOverEditor(panel);
    content.m_Geometry = GetWindowScreenGeometry(panel);
    Send<void>(Send<Object*>(panel, GetSelectors().m_ContentView), RegisterSelector("setNeedsDisplay:"), kYes);
}

// Runs inside the modal run's first pass, queued as the run began.
void TellRunBegan(Object* self, Selector)
{
    CAlertState const& state = GetState(self);
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (state.m_Run == nullptr || state.m_Run->m_Begun || windowSystem == nullptr)
        return;
    state.m_Run->m_Begun = true;
    windowSystem->BeginAlert(*state.m_Run);
}

void TellAlertRunBegan(RunLoopTimer*, void* info)
{
    TellRunBegan(static_cast<Object*>(info), nullptr);
}

// The panel's run over: hidden, and the window system told.
void EndRun(Object* self, CAlertRun& run, std::int64_t answer)
{
    CAlertState& state = GetState(self);
    if (run.m_BeganTimer != nullptr)
    {
        RemoveTimer(run.m_BeganLoop, run.m_BeganTimer, kCFRunLoopCommonModes);
        ReleaseTimer(run.m_BeganTimer);
    }
    state.m_Run = nullptr;
    state.m_PressedButton = -1;
    Send<void>(state.m_Panel, RegisterSelector("orderOut:"), static_cast<Object*>(nullptr));
    if (run.m_Begun)
    {
        if (IWindowSystem* const windowSystem = GetUsableWindowSystem())
            windowSystem->EndAlert(run, answer);
    }
}

// Without a window system usable here (no display, another thread than the GUI thread) no
// one could answer the panel: the texts go to the standard error stream, and the run ends as
// a time-out does.
std::int64_t RunModal(Object* self, Selector)
{
    CAlertState& state = GetState(self);
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
    {
        std::fprintf(stderr, "%s\n%s\n", state.m_MessageText.c_str(), state.m_InformativeText.c_str());
        return -1;
    }
    if (state.m_Run != nullptr)
        return -1;
    Send<Object*>(self, GetSelectors().m_Retain);
    PreparePanel(self, *windowSystem);
    CAlertRun run(state);
    state.m_Run = &run;
    PerformSelectorOnThread(self, RegisterSelector("velaAlertRunBegan"), GetCurrentThread(), nullptr, false);
    std::int64_t const answer =
        Send<std::int64_t>(GetApplication(), RegisterSelector("runModalForWindow:"), state.m_Panel);
    EndRun(self, run, answer);
    Send<void>(self, GetSelectors().m_Release);
    return answer;
}

// The window system's close request ends the run as a time-out does.
void PanelPerformClose(Object* self, Selector, Object*)
{
    CAlertState const* const state = FindAlertState(self);
    if (state != nullptr && IsPanelRunning(*state))
        Send<void>(GetApplication(), RegisterSelector("endSheet:returnCode:"), self, std::int64_t{-1});
}

// The first character of the event's characters as one UTF-16 unit; 0 for none or several.
std::uint16_t GetKeyCharacter(Object* event)
{
    Object* const characters = Send<Object*>(event, RegisterSelector("characters"));
    if (Send<std::int64_t>(characters, RegisterSelector("length")) != 1)
        return 0;
    return Send<std::uint16_t>(characters, RegisterSelector("characterAtIndex:"), std::int64_t{0});
}

// Where the key moves the default button among the buttons, the first at the right: Left and
// Up one button to the left, Right and Down one to the right, both stopping at the ends; Tab
// one to the right and Shift-Tab one to the left, around the row. The same index for another
// key.
int MoveDefaultButton(int current, int count, std::uint16_t key, bool shift)
{
    int constexpr kTab = 9;
    int constexpr kBackTab = 0x19;
    if (key == kTab && !shift)
        return (current + count - 1) % count;
    if (key == kTab || key == kBackTab)
        return (current + 1) % count;
    if (key == GetSpecialKeyCharacter(SpecialKey::Left) || key == GetSpecialKeyCharacter(SpecialKey::Up))
        return std::min(current + 1, count - 1);
    if (key == GetSpecialKeyCharacter(SpecialKey::Right) || key == GetSpecialKeyCharacter(SpecialKey::Down))
        return std::max(current - 1, 0);
    return current;
}

// Return (and Enter) presses the default button, which Tab and the arrow keys move; Escape the
// button titled "Cancel", or the only button of a box that has one (an "OK" that only
// acknowledges), and else closes the box as the close request does: its owner then answers as
// for a box closed without a button.
void PanelKeyDown(Object* self, Selector, Object* event)
{
    CAlertState* const found = FindAlertState(self);
    if (found == nullptr)
        return;
    CAlertState& state = *found;
    std::string const characters = ToText(Send<Object*>(event, RegisterSelector("characters")));
    if (characters == "\r" || characters == "\x03")
    {
        PressAlertButton(state, state.m_DefaultButton);
        return;
    }
    std::vector<std::string> const& titles = state.m_Content.m_ButtonTitles;
    if (characters != "\x1B")
    {
        if (titles.empty())
            return;
        bool const shift =
            (Send<std::uint64_t>(event, RegisterSelector("modifierFlags")) & NSEventModifierFlagShift) != 0;
        int const moved =
            MoveDefaultButton(state.m_DefaultButton, static_cast<int>(titles.size()), GetKeyCharacter(event), shift);
        if (moved == state.m_DefaultButton)
            return;
        state.m_DefaultButton = moved;
        Send<void>(Send<Object*>(self, GetSelectors().m_ContentView), RegisterSelector("setNeedsDisplay:"), kYes);
        return;
    }
    for (std::size_t index = 0; index < titles.size(); ++index)
    {
        if (titles[index] == "Cancel")
        {
            PressAlertButton(state, static_cast<int>(index));
            return;
        }
    }
    if (titles.size() == 1)
        PressAlertButton(state, 0);
    else
        PanelPerformClose(self, nullptr, nullptr);
}

// Control-C (Command-C) copies the box's texts, as a message box of the desktops does: a path or
// a reason that the box quotes can then be pasted elsewhere; without the hint that tells of the
// copy. Other shortcuts go on.
Bool PanelPerformKeyEquivalent(Object* self, Selector selector, Object* event)
{
    CAlertState const* const state = FindAlertState(self);
    std::string const characters = ToText(Send<Object*>(event, RegisterSelector("charactersIgnoringModifiers")));
    if (state != nullptr && IsPanelRunning(*state) && HasShortcutModifierOnly(event) &&
        (characters == "c" || characters == "C"))
    {
        std::string text = state->m_Content.m_MessageText;
        if (!state->m_Content.m_InformativeText.empty())
            text += (text.empty() ? "" : "\n\n") + state->m_Content.m_InformativeText;
        std::string const hint = std::string("\n\n") + kAlertCopyHint;
        if (text.size() >= hint.size() && text.compare(text.size() - hint.size(), hint.size(), hint) == 0)
            text.erase(text.size() - hint.size());
        CopyTextToGeneralPasteboard(text.c_str());
        return kYes;
    }
    return Platform::ObjC::SendSuper<Bool>(self, GetAppKitClasses().m_Window, selector, event);
}

void ViewDrawRect(Object* self, Selector, Rect)
{
    CAlertState const* const found = FindAlertState(self);
    if (found == nullptr)
        return;
    CAlertState const& state = *found;
    auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
        Send<void*>(GetCurrentGraphicsContext(), RegisterSelector("graphicsPort")));
    DrawAlert(port, state.m_Content, state.m_Layout, state.m_PressedInside ? state.m_PressedButton : -1,
              state.m_DefaultButton);
}

// The button under the event's pointer; -1 for none.
int FindButton(Object* view, CAlertState const& state, Object* event)
{
    Point const inWindow = Send<Point>(event, RegisterSelector("locationInWindow"));
    Point const point =
        Send<Point>(view, RegisterSelector("convertPoint:fromView:"), inWindow, static_cast<Object*>(nullptr));
    std::vector<PixelRect> const& buttons = state.m_Content.m_ButtonRects;
    for (std::size_t index = 0; index < buttons.size(); ++index)
    {
        PixelRect const& rect = buttons[index];
        if (point.m_X >= rect.m_X && point.m_X < rect.m_X + rect.m_Width && point.m_Y >= rect.m_Y &&
            point.m_Y < rect.m_Y + rect.m_Height)
            return static_cast<int>(index);
    }
    return -1;
}

// A left press and release on one button presses it; the button shows held while the pointer
// stays on it.
void ViewMouseDown(Object* self, Selector, Object* event)
{
    CAlertState* const found = FindAlertState(self);
    if (found == nullptr)
        return;
    CAlertState& state = *found;
    state.m_PressedButton = FindButton(self, state, event);
    state.m_PressedInside = state.m_PressedButton >= 0;
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

void ViewMouseDragged(Object* self, Selector, Object* event)
{
    CAlertState* const found = FindAlertState(self);
    if (found == nullptr)
        return;
    CAlertState& state = *found;
    bool const inside = state.m_PressedButton >= 0 && FindButton(self, state, event) == state.m_PressedButton;
    if (inside == state.m_PressedInside)
        return;
    state.m_PressedInside = inside;
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

void ViewMouseUp(Object* self, Selector, Object* event)
{
    CAlertState* const found = FindAlertState(self);
    if (found == nullptr)
        return;
    CAlertState& state = *found;
    int const pressed = state.m_PressedButton;
    state.m_PressedButton = -1;
    state.m_PressedInside = false;
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    if (pressed >= 0 && FindButton(self, state, event) == pressed)
        PressAlertButton(state, pressed);
}
}

void BuildAlertClasses(AppKitClasses const& classes)
{
    AlertClasses& alertClasses = GetAlertClasses();
    alertClasses.m_Panel = Platform::ObjC::AllocateClass(classes.m_Window, "VelaAlertPanel");
    Platform::ObjC::AddInstanceVariable(alertClasses.m_Panel, "m_Alert", sizeof(void*), 3);
    Platform::ObjC::AddTypedMethods(alertClasses.m_Panel, {{"performClose:", PanelPerformClose},
                                                           {"keyDown:", PanelKeyDown},
                                                           {"performKeyEquivalent:", PanelPerformKeyEquivalent}});
    Platform::ObjC::RegisterClass(alertClasses.m_Panel);

    alertClasses.m_View = AllocateFlippedViewClass(classes.m_View, "VelaAlertView", "m_Alert");
    Platform::ObjC::AddTypedMethods(alertClasses.m_View, {{"drawRect:", ViewDrawRect},
                                                          {"mouseDown:", ViewMouseDown},
                                                          {"mouseDragged:", ViewMouseDragged},
                                                          {"mouseUp:", ViewMouseUp}});
    Platform::ObjC::RegisterClass(alertClasses.m_View);

    Class* const alert = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSAlert");
    Platform::ObjC::SetInstanceStateMaker(alert, MakeAlertState);
    Platform::ObjC::AddTypedMethods(alert, {{"init", InitAlert},
                                            {"setMessageText:", SetMessageText},
                                            {"setInformativeText:", SetInformativeText},
                                            {"setAlertStyle:", SetAlertStyle},
                                            {"alertStyle", GetAlertStyle},
                                            {"addButtonWithTitle:", AddButtonWithTitle},
                                            {"window", GetPanel},
                                            {"runModal", RunModal},
                                            {"velaAlertRunBegan", TellRunBegan}});
    Platform::ObjC::RegisterClass(alert);
}

void SetAlertWindowTitle(char const* title)
{
    GetAlertWindowTitle() = title != nullptr ? title : "";
}

bool BeginAlert(Object* alert, ModalCompletion completion)
{
    if (alert == nullptr || !completion)
        return false;
    CAlertState& state = GetState(alert);
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
    {
        std::fprintf(stderr, "%s\n%s\n", state.m_MessageText.c_str(), state.m_InformativeText.c_str());
        return false;
    }
    if (state.m_Run != nullptr)
        return false;
    Send<Object*>(alert, GetSelectors().m_Retain);
    PreparePanel(alert, *windowSystem);
    auto run = std::make_unique<CAlertRun>(state);
    CAlertRun* const running = run.get();
    auto const ended = [alert, owned = std::shared_ptr<CAlertRun>(std::move(run)),
                        completion = std::move(completion)](std::int64_t answer)
    {
        EndRun(alert, *owned, answer);
        completion(answer);
        Send<void>(alert, GetSelectors().m_Release);
    };
    if (!BeginModalSession(state.m_Panel, nullptr, ended))
    {
        Send<void>(alert, GetSelectors().m_Release);
        return false;
    }
    state.m_Run = running;
    running->m_BeganTimer = CreateTimer(GetAbsoluteTime(), 0.0, TellAlertRunBegan, alert);
    running->m_BeganLoop = GetCurrentRunLoop();
    AddTimer(running->m_BeganLoop, running->m_BeganTimer, kCFRunLoopCommonModes);
    return true;
}
}
