#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/MenuState.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Platform/Cocoa/RunLoop.h"

#include <algorithm>
#include <memory>

namespace Platform::Cocoa
{
namespace
{
// One runModalForWindow: that runs, or a session of BeginModalSession; stopModal ends the
// innermost.
struct ModalSession
{
    Object* m_Window = nullptr;
    // The window over which it runs (retained), when its window has no parent to lead there.
    Object* m_Owner = nullptr;
    bool m_Stopped = false;
    std::int64_t m_Response = NSModalResponseStop;
    // A session without a run of its own: ended at a timer once stopped.
    ModalCompletion m_Completion;
    RunLoopTimer* m_EndTimer = nullptr;
    // Whether the window was modal before the session.
    bool m_WasModal = false;
};

// NSApp's state: the key window and the modal sessions (GUI thread), and the first screen.
class CApplicationState : public Platform::ObjC::IObjectState
{
public:
    ~CApplicationState() override { Send<void>(m_Screen, GetSelectors().m_Release); }

    Object* m_KeyWindow = nullptr;
    std::vector<ModalSession*> m_ModalSessions;
    // Not retained: each window leaves as it deallocates.
    std::vector<Object*> m_Windows;
    Object* m_Screen = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeApplicationState()
{
    return std::make_unique<CApplicationState>();
}

// Holds NSApp for the image's lifetime; made after the runtime, so gone before it.
class CApplicationHolder
{
public:
    CApplicationHolder()
    {
        Platform::ObjC::EnsureRuntime();
        m_Application = Platform::ObjC::CreateInstance(GetAppKitClasses().m_Application);
    }
    ~CApplicationHolder() { Send<void>(m_Application, GetSelectors().m_Release); }
    CApplicationHolder(CApplicationHolder const&) = delete;
    CApplicationHolder& operator=(CApplicationHolder const&) = delete;

    Object* Get() const { return m_Application; }

private:
    Object* m_Application = nullptr;
};

CApplicationState& GetApplicationState()
{
    return *static_cast<CApplicationState*>(Platform::ObjC::GetObjectState(GetApplication()));
}

// The window's state takes the owner of its first session that has one, none without.
void UpdateSessionOwner(Object* window)
{
    CWindowState* const state = GetWindowState(window);
    if (state == nullptr)
        return;
    state->m_SessionOwner = nullptr;
    for (ModalSession const* session : GetApplicationState().m_ModalSessions)
    {
        if (session->m_Window == window && session->m_Owner != nullptr)
        {
            state->m_SessionOwner = session->m_Owner;
            return;
        }
    }
}

// The window shown as the modal one, it and its owner retained for the session.
void OpenModalSession(ModalSession& session)
{
    Object* const window = session.m_Window;
    Send<Object*>(window, GetSelectors().m_Retain);
    Send<Object*>(session.m_Owner, GetSelectors().m_Retain);
    CWindowState* const windowState = GetWindowState(window);
    session.m_WasModal = windowState != nullptr && windowState->m_Modal;
    if (windowState != nullptr)
        windowState->m_Modal = true;
    // Listed first: the window manager's hints name the editor that the session stands over.
    GetApplicationState().m_ModalSessions.push_back(&session);
    UpdateSessionOwner(window);
    UpdateTopLevelStyle(window);
    Send<void>(window, RegisterSelector("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
}

// Out of the sessions (sessions of either kind may end in any order), the window's state back.
void CloseModalSession(ModalSession& session)
{
    std::vector<ModalSession*>& sessions = GetApplicationState().m_ModalSessions;
    sessions.erase(std::remove(sessions.begin(), sessions.end(), &session), sessions.end());
    if (CWindowState* const state = GetWindowState(session.m_Window))
        state->m_Modal = session.m_WasModal;
    UpdateSessionOwner(session.m_Window);
    UpdateTopLevelStyle(session.m_Window);
    Send<void>(session.m_Owner, GetSelectors().m_Release);
    Send<void>(session.m_Window, GetSelectors().m_Release);
}

// The window the window stands over: the owner that the window itself names, else its parent,
// else the owner of its session. A framework window owned by an editor's window without being
// its child (one that closes with its owner) names that owner through the owner query.
Object* FindWindowUnder(Object* window)
{
    CWindowState const* const state = GetWindowState(window);
    if (state == nullptr)
        return nullptr;
    static Selector const ownerQuery = RegisterSelector("CWindowBase_GetOwningWindow");
    if (Send<Bool>(window, GetSelectors().m_RespondsToSelector, ownerQuery) == kYes)
    {
        if (Object* const owner = Send<Object*>(window, ownerQuery); GetWindowState(owner) != nullptr)
            return owner;
    }
    return state->m_ParentWindow != nullptr ? state->m_ParentWindow : state->m_SessionOwner;
}

std::int64_t RunModalForWindow(Object*, Selector, Object* window)
{
    ModalSession session;
    session.m_Window = window;
    OpenModalSession(session);
    RunUntil(NSModalPanelRunLoopMode, [&session] { return session.m_Stopped; });
    CloseModalSession(session);
    return session.m_Response;
}

// The end of a session of BeginModalSession, which owns it.
void FinishAsyncSession(ModalSession* finished)
{
    std::unique_ptr<ModalSession> const owned(finished);
    ModalSession& session = *owned;
    if (session.m_EndTimer != nullptr)
    {
        RemoveTimer(GetCurrentRunLoop(), session.m_EndTimer, kCFRunLoopCommonModes);
        ReleaseTimer(session.m_EndTimer);
    }
    CloseModalSession(session);
    ModalCompletion const completion = std::move(session.m_Completion);
    completion(session.m_Response);
}

void EndAsyncSession(RunLoopTimer*, void* info)
{
    FinishAsyncSession(static_cast<ModalSession*>(info));
}

// Stops the session once; one without a run of its own ends at the next pass, out of the
// handler that stopped it (a button's, whose window the completion may let go).
void StopSession(ModalSession& session, std::int64_t response)
{
    if (session.m_Stopped)
        return;
    session.m_Stopped = true;
    session.m_Response = response;
    if (!session.m_Completion)
        return;
    session.m_EndTimer = CreateTimer(GetAbsoluteTime(), 0.0, EndAsyncSession, &session);
    AddTimer(GetCurrentRunLoop(), session.m_EndTimer, kCFRunLoopCommonModes);
}

void StopModalWithCode(Object*, Selector, std::int64_t response)
{
    std::vector<ModalSession*> const& sessions = GetApplicationState().m_ModalSessions;
    if (sessions.empty())
        return;
    StopSession(*sessions.back(), response);
}

// Ends the run of that window's own session, which returns once the runs nested in it ended.
void EndSheet(Object*, Selector, Object* window, std::int64_t response)
{
    std::vector<ModalSession*> const& sessions = GetApplicationState().m_ModalSessions;
    for (auto session = sessions.rbegin(); session != sessions.rend(); ++session)
    {
        if ((*session)->m_Window == window && !(*session)->m_Stopped)
        {
            StopSession(**session, response);
            return;
        }
    }
}

void StopModal(Object* self, Selector)
{
    StopModalWithCode(self, nullptr, NSModalResponseStop);
}

Object* GetModalWindow(Object*, Selector)
{
    std::vector<ModalSession*> const& sessions = GetApplicationState().m_ModalSessions;
    return sessions.empty() ? nullptr : sessions.back()->m_Window;
}

Object* GetKeyWindowMessage(Object*, Selector)
{
    return GetKeyWindow();
}

Object* GetWindowsMessage(Object*, Selector)
{
    return CreateAutoreleasedArray(GetApplicationState().m_Windows);
}

// The key window, else an embedding window that is key (NSApp's key window is a top-level
// one).
Object* FindWindowTakingKeys()
{
    if (Object* const key = GetKeyWindow())
        return key;
    for (Object* window : GetApplicationState().m_Windows)
    {
        if (IsEmbeddingWindow(window) && Send<Bool>(window, GetSelectors().m_IsKeyWindow) == kYes)
            return window;
    }
    return nullptr;
}

// A nil target is the first object of the key window's responder chain that answers the
// action. Answers whether the action was sent.
Bool SendAction(Object*, Selector, Selector action, Object* target, Object* sender)
{
    Object* receiver = target;
    Selector const nextResponder = RegisterSelector("nextResponder");
    Object* const first =
        target == nullptr ? Send<Object*>(FindWindowTakingKeys(), GetSelectors().m_FirstResponder) : nullptr;
    for (Object* responder = first; responder != nullptr && receiver == nullptr;
         responder = Send<Object*>(responder, nextResponder))
    {
        if (Send<Bool>(responder, GetSelectors().m_RespondsToSelector, action) == kYes)
            receiver = responder;
    }
    if (action == nullptr || receiver == nullptr ||
        Send<Bool>(receiver, GetSelectors().m_RespondsToSelector, action) != kYes)
        return kNo;
    CRetainScope const keep(receiver);
    Send<void>(receiver, action, sender);
    return kYes;
}

Rect GetScreenFrame(Object*, Selector)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
        return {};
    return {{}, {double(windowSystem->GetScreenWidth()), double(windowSystem->GetScreenHeight())}};
}

AppKitClasses BuildAppKit()
{
    EnsureFoundation();
    AppKitClasses classes;
    BuildViewClasses(classes);
    BuildWindowClasses(classes);
    BuildPanelClasses(classes);
    BuildAlertClasses(classes);
    BuildDisplayClasses(classes);
    BuildEventClasses(classes);
    BuildTrackingAreaClasses(classes);
    BuildMenuClasses(classes);
    BuildCursorClasses(classes);
    BuildColorClasses(classes);
    BuildScrollViewClasses(classes);
    BuildTabViewClasses(classes);
    BuildFontClass(classes);
    BuildButtonClasses(classes);
    BuildPopUpButtonClass(classes);
    BuildTextFieldClasses(classes);
    BuildFilePanelClasses(classes);
    BuildOpenGLClasses(classes);
    BuildToolTipClasses(classes);

    classes.m_Screen = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSScreen");
    Platform::ObjC::AddTypedMethods(classes.m_Screen, {{"frame", GetScreenFrame}, {"visibleFrame", GetScreenFrame}});
    Platform::ObjC::RegisterClass(classes.m_Screen);

    classes.m_Application = Platform::ObjC::AllocateClass(classes.m_Responder, "NSApplication");
    Platform::ObjC::SetInstanceStateMaker(classes.m_Application, MakeApplicationState);
    Platform::ObjC::AddTypedMethods(classes.m_Application, {{"runModalForWindow:", RunModalForWindow},
                                                            {"stopModal", StopModal},
                                                            {"stopModalWithCode:", StopModalWithCode},
                                                            {"endSheet:returnCode:", EndSheet},
                                                            {"modalWindow", GetModalWindow},
                                                            {"keyWindow", GetKeyWindowMessage},
                                                            {"windows", GetWindowsMessage},
                                                            {"sendAction:to:from:", SendAction}});
    Platform::ObjC::RegisterClass(classes.m_Application);
    return classes;
}
}

AppKitClasses const& GetAppKitClasses()
{
    static AppKitClasses const s_Classes = BuildAppKit();
    return s_Classes;
}

AppKitSelectors const& GetSelectors()
{
    static AppKitSelectors const s_Selectors;
    return s_Selectors;
}

void EnsureAppKit()
{
    GetAppKitClasses();
}

Platform::ObjC::Bool ApplicationLoad()
{
    GetApplication();
    return kYes;
}

Object* GetApplication()
{
    static CApplicationHolder const s_Application;
    return s_Application.Get();
}

Class* GetAppKitClass(char const* name)
{
    EnsureAppKit();
    return Platform::ObjC::FindClass(name);
}

Object* GetScreens()
{
    std::vector<Object*> screens;
    if (GetUsableWindowSystem() != nullptr)
    {
        CApplicationState& state = GetApplicationState();
        if (state.m_Screen == nullptr)
            state.m_Screen = Platform::ObjC::CreateInstance(GetAppKitClasses().m_Screen);
        if (state.m_Screen != nullptr)
            screens.push_back(state.m_Screen);
    }
    return CreateAutoreleasedArray(screens);
}

void PostAppKitNotification(Object* name, Object* object)
{
    Send<void>(GetDefaultCenter(), RegisterSelector("postNotificationName:object:"), name, object);
}

Object* CreateAutoreleasedArray(std::vector<Object*> const& objects)
{
    Object* const array = CreateArray(objects.data(), static_cast<std::int64_t>(objects.size()));
    return Send<Object*>(array, RegisterSelector("autorelease"));
}

IWindowSystem* GetUsableWindowSystem()
{
    IWindowSystem* const windowSystem = GetWindowSystem();
    return windowSystem != nullptr && windowSystem->IsUsableFromCurrentThread() ? windowSystem : nullptr;
}

bool IsWindowSystemOfCurrentThread()
{
    IWindowSystem const* const windowSystem = GetWindowSystem();
    return windowSystem != nullptr && windowSystem->IsBoundToCurrentThread();
}

bool BeginModalSession(Object* window, Object* owner, ModalCompletion completion)
{
    if (window == nullptr || !completion || IsWindowInModalRun(window) || owner == window)
        return false;
    auto session = std::make_unique<ModalSession>();
    session->m_Window = window;
    session->m_Owner = owner;
    session->m_Completion = std::move(completion);
    OpenModalSession(*session);
    // Owned by the session list until EndAsyncSession.
    session.release();
    return true;
}

bool EndModalSession(Object* window, std::int64_t response)
{
    std::vector<ModalSession*> const& sessions = GetApplicationState().m_ModalSessions;
    auto const found = std::find_if(sessions.begin(), sessions.end(),
                                    [window](ModalSession const* session)
                                    { return session->m_Window == window && session->m_Completion; });
    if (found == sessions.end())
        return false;
    ModalSession* const session = *found;
    if (!session->m_Stopped)
    {
        session->m_Stopped = true;
        session->m_Response = response;
    }
    FinishAsyncSession(session);
    return true;
}

Object* FindBottomWindow(Object* window)
{
    // Bounded, as owners given by hand may form a loop.
    std::size_t const bound = GetApplicationState().m_Windows.size() + 1;
    for (std::size_t step = 0; step < bound; ++step)
    {
        Object* const under = FindWindowUnder(window);
        if (under == nullptr)
            break;
        window = under;
    }
    return window;
}

bool IsKeptFromInput(Object* window)
{
    Object* const bottom = FindBottomWindow(window);
    std::vector<ModalSession*> const& sessions = GetApplicationState().m_ModalSessions;
    // The innermost session over the same bottom window decides; one over no window holds
    // every window of the program.
    for (auto session = sessions.rbegin(); session != sessions.rend(); ++session)
    {
        Object* const sessionBottom = FindBottomWindow((*session)->m_Window);
        if (sessionBottom == (*session)->m_Window || sessionBottom == bottom)
            return (*session)->m_Window != window;
    }
    return false;
}

bool IsWindowInModalRun(Object* window)
{
    for (ModalSession const* session : GetApplicationState().m_ModalSessions)
    {
        if (session->m_Window == window && !session->m_Stopped)
            return true;
    }
    return false;
}

Object* GetKeyWindow()
{
    return GetApplicationState().m_KeyWindow;
}

bool SetKeyWindow(Object* window)
{
    CApplicationState& state = GetApplicationState();
    if (state.m_KeyWindow == window)
        return true;
    if (window == nullptr || Send<Bool>(window, RegisterSelector("canBecomeKeyWindow")) == Platform::ObjC::kNo)
        return false;
    Object* const old = state.m_KeyWindow;
    state.m_KeyWindow = window;
    if (old != nullptr)
        Send<void>(old, RegisterSelector("resignKeyWindow"));
    // The old window's resignKeyWindow may have chosen yet another key window.
    if (state.m_KeyWindow != window)
        return false;
    Send<void>(window, RegisterSelector("becomeKeyWindow"));
    return state.m_KeyWindow == window;
}

void ForgetKeyWindow(Object* window)
{
    CApplicationState& state = GetApplicationState();
    if (state.m_KeyWindow != window || window == nullptr)
        return;
    state.m_KeyWindow = nullptr;
    Send<void>(window, RegisterSelector("resignKeyWindow"));
}

void DropKeyWindow(Object* window)
{
    CApplicationState& state = GetApplicationState();
    if (state.m_KeyWindow == window)
        state.m_KeyWindow = nullptr;
}

void RegisterWindow(Object* window)
{
    std::vector<Object*>& windows = GetApplicationState().m_Windows;
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void UnregisterWindow(Object* window)
{
    std::vector<Object*>& windows = GetApplicationState().m_Windows;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

std::vector<Object*> const& GetWindows()
{
    return GetApplicationState().m_Windows;
}
}
