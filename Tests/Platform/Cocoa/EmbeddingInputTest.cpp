/*
 * Delivers pointer, focus, wheel and key records to in-memory surfaces and checks which handlers
 * the views hear, when the embedding window is key and how often the window system is asked for
 * the focus. The fixture embeds one view in a host window, which gives the host a child surface; a
 * record delivered to that surface takes the path of real input, and the probe keeps the names of
 * the handlers it ends in. The later tests add a second editor with its own host, or panels and
 * dialogs, and send a record to one surface while the pointer is in another. Record times must
 * rise, so they come from the fixture's clock or from TakeInputTime.
 */
#include "InputTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::InputKind;

using Handlers = std::vector<std::string>;

// Method body for the class built in CreateOwnedWindow: it reads back the instance variable stored
// there under the same name. The local starts as null, so a lookup that writes nothing answers no
// owner.
Object* AnswerOwner(Object* self, Selector)
{
    void* owner = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Owner", owner);
    return static_cast<Object*>(owner);
}

// A titled window that names its owner through the framework windows' owner query, as a
// framework window that closes with its owner does without being its child.
Object* CreateOwnedWindow(Object* owner, Rect const& contentRect)
{
    // Built by the first call and kept for the program's life, since several cases create such
    // windows and the class name is to be registered once.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSWindow"),
                                                                           "Platform::Cocoa::Testing.OwnedWindow");
        // As in the Objective-C runtime, instance variables are added between allocating and
        // registering the class, because registering fixes the instance layout.
        Platform::ObjC::AddInstanceVariable(built, "m_Owner", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"CWindowBase_GetOwningWindow", AnswerOwner}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const window = Platform::ObjC::CreateInstance(s_Class);
    // Set before the initialiser runs, so an owner query made while the window is being set up
    // already finds the owner.
    Platform::ObjC::SetInstanceVariable(window, "m_Owner", owner);
    // The initialiser's answer is returned rather than the created pointer, because an initialiser
    // may answer another object.
    return Send<Object*>(window, Sel("initWithContentRect:styleMask:backing:defer:"), contentRect,
                         Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered,
                         Platform::ObjC::kNo);
}

// The embedding window of a 400 by 300 host window at (100, 50) on the screen, with an input
// view of 100 by 80 embedded at (50, 120), which accepts becoming first responder.
class EmbeddingInputTest : public ::testing::Test
{
protected:
    // Each step needs the one before: the embedding window is made from the host's handle, and
    // adding the view to its content view is what gives the host the child surface that the tests
    // deliver to. The view is released once added, so its superview holds it from then on.
    void SetUp() override
    {
        m_Host = &GetTestWindowSystem().CreateHostWindow({100, 50, 400, 300});
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetHandle());
        ASSERT_NE(nullptr, m_Window);
        m_Probe.m_AcceptsFirstResponder = true;
        m_View = CreateInputView(m_Probe, MakeRect(50, 120, 100, 80));
        Send<void>(Send<Object*>(m_Window, Sel("contentView")), Sel("addSubview:"), m_View);
        ReleaseObject(m_View);
        // Checked before the list is read, since back() of an empty list is undefined. The count
        // of one also shows that the embedded view got a single surface.
        ASSERT_EQ(1U, m_Host->GetChildren().size());
        m_Surface = m_Host->GetChildren().back();
        m_Time = TakeInputTime();
    }

    void TearDown() override { Send<void>(m_Window, Sel("close")); }

    // Each record is one second later than the one before. A test that stamps its own records from
    // m_Time has to move m_Time on itself, as the click tests do with 2.0. Positions count from
    // the surface's top left: the default (5, 5) is inside the 100 by 80 view.
    void Deliver(InputKind kind, int x = 5, int y = 5)
    {
        m_Time += 1.0;
        m_Surface->Deliver(MakeRecord(kind, m_Time, x, y));
    }

    bool IsKey() const { return Send<Bool>(m_Window, Sel("isKeyWindow")) == kYes; }

    // The probe outlives the view, which goes with the window in TearDown.
    InputProbe m_Probe;
    // Belongs to the test window system; the fixture only borrows it, as it does the surface
    // below.
    Platform::Cocoa::CMemoryHostWindow* m_Host = nullptr;
    Object* m_Window = nullptr;
    Object* m_View = nullptr;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    double m_Time = 0.0;
};

// With no click and no focus record, the key state follows the pointer alone: key after the enter,
// not key after the leave. The motion inside must not reach the view as an event either.
TEST_F(EmbeddingInputTest, ThePointerInAnEmbeddedRootMakesTheWindowKeyWithoutTakingTheKeyboardFocus)
{
    EXPECT_FALSE(IsKey());
    Deliver(InputKind::PointerEnter);
    EXPECT_TRUE(IsKey());
    Deliver(InputKind::PointerMotion, 20, 30);
    // Column 120 lies past the view's 100 columns, so the pointer leaves to the right.
    Deliver(InputKind::PointerLeave, 120, 30);
    EXPECT_FALSE(IsKey());
    EXPECT_EQ(0, m_Surface->GetFocusRequestCount());
    EXPECT_TRUE(m_Probe.m_Events.empty());
}

// Two things can hold the window key here, the pointer and the focus, and it stops being key when
// both are gone. The leave after FocusIn therefore changes nothing, while FocusOut with the
// pointer already outside ends it.
TEST_F(EmbeddingInputTest, AClickAsksForTheFocusOnceAndTheWindowStaysKeyUntilTheFocusGoes)
{
    Deliver(InputKind::PointerEnter);
    // The click starts one second on and m_Time then moves by two, so the next Deliver is stamped
    // later than the click.
    Click(*m_Surface, m_Time + 1.0, 5, 5);
    m_Time += 2.0;
    EXPECT_EQ(1, m_Surface->GetFocusRequestCount());
    // The window was key by the pointer: the click reached the view without acceptsFirstMouse:.
    EXPECT_EQ((Handlers{"becomeFirstResponder", "mouseDown:", "mouseUp:"}), m_Probe.GetHandlers());
    // The surface has only counted the request so far; the test plays the window system's part and
    // grants the focus.
    Deliver(InputKind::FocusIn);
    Deliver(InputKind::PointerLeave, 120, 30);
    EXPECT_TRUE(IsKey());
    // The host's keys now come to the editor's first responder.
    m_Probe.m_Events.clear();
    // The position is outside the view, which shows that the key is routed by the focus and not by
    // the place it carries.
    Platform::Cocoa::InputRecord key = MakeRecord(InputKind::KeyPress, m_Time + 1.0, 120, 30);
    key.m_Text = "d";
    m_Surface->Deliver(key);
    EXPECT_EQ((Handlers{"keyDown:"}), m_Probe.GetHandlers());
    // A click while it holds the focus asks for nothing more.
    Deliver(InputKind::PointerEnter);
    // The count is compared with 1 again, not 2, because it adds up over the whole test.
    Click(*m_Surface, m_Time + 1.0, 5, 5);
    m_Time += 2.0;
    EXPECT_EQ(1, m_Surface->GetFocusRequestCount());
    Deliver(InputKind::PointerLeave, 120, 30);
    Deliver(InputKind::FocusOut);
    EXPECT_FALSE(IsKey());
}

// What the modal run's observer sees of the embedding window, once, before it ends the run.
struct ModalLook
{
    Object* m_Window = nullptr;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    // Set on the first call. The test asserts it, because the event count below starts at the
    // expected 0 and would pass even if the observer had never run.
    bool m_Looked = false;
    // Starts as the opposite of the expected kNo, so a look that never happened cannot pass for a
    // result.
    Bool m_KeyDuringRun = kYes;
    std::size_t m_EventsDuringRun = 0;
    InputProbe* m_Probe = nullptr;
};

// Run loop observer whose info is the ModalLook on the test's stack. An observer may be called
// many times in one run, hence the guard. It reads the key state, sends a wheel record to the
// blocked window, counts what the view has heard, and then stops the modal run, which is what lets
// runModalForWindow: return.
void LookDuringModalRun(void* info)
{
    auto& look = *static_cast<ModalLook*>(info);
    if (look.m_Looked)
        return;
    look.m_Looked = true;
    look.m_KeyDuringRun = Send<Bool>(look.m_Window, Sel("isKeyWindow"));
    Platform::Cocoa::InputRecord wheel = MakeRecord(InputKind::Wheel, TakeInputTime(), 5, 5);
    look.m_Surface->Deliver(wheel);
    // Counted right after the delivery, while the run is still on. The probe is not cleared in
    // this test, so the 0 expected also covers the enter record sent before the run.
    look.m_EventsDuringRun = look.m_Probe->m_Events.size();
    Send<void>(Platform::Cocoa::GetApplication(), Sel("stopModal"));
}

// The pointer makes the window key first; the modal run of an unrelated panel must then suspend
// that state without forgetting it, since no new enter record is sent before the last check.
TEST_F(EmbeddingInputTest, AModalRunOfAnotherWindowTakesTheKeyStateAndTheInput)
{
    Deliver(InputKind::PointerEnter);
    ASSERT_TRUE(IsKey());
    Object* const panel = CreateWindow(MakeRect(400, 500, 50, 50));
    ModalLook look;
    look.m_Window = m_Window;
    look.m_Surface = m_Surface;
    look.m_Probe = &m_Probe;
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    // Added before the run, because runModalForWindow: does not return until the observer stops
    // it. It is registered for the modal panel mode, so it is called while the loop runs in that
    // mode. It holds a pointer to the local look and is removed before that goes out of scope.
    Platform::Cocoa::RunLoopObserver* const observer =
        Platform::Cocoa::AddObserver(loop, LookDuringModalRun, &look, Platform::Cocoa::NSModalPanelRunLoopMode);
    Send<std::int64_t>(Platform::Cocoa::GetApplication(), Sel("runModalForWindow:"), panel);
    Platform::Cocoa::RemoveObserver(loop, observer);
    Send<void>(panel, Sel("close"));
    ASSERT_TRUE(look.m_Looked);
    EXPECT_EQ(kNo, look.m_KeyDuringRun);
    EXPECT_EQ(0U, look.m_EventsDuringRun);
    // The pointer never left: the window is key again once the run is over.
    EXPECT_TRUE(IsKey());
}

// Two editors in one program: a session over the first editor's window (its window a child of
// that window, or begun with it as owner) holds the first editor only, as a sheet; a session
// over no window holds both.
TEST_F(EmbeddingInputTest, ASessionOverOneEditorLeavesTheOtherEditorItsInput)
{
    // The first host spans columns 100 to 499 of the screen, so this one at 600 does not overlap
    // it.
    Platform::Cocoa::CMemoryHostWindow& otherHost = GetTestWindowSystem().CreateHostWindow({600, 50, 400, 300});
    Object* const other = Platform::Cocoa::CreateEmbeddingWindow(otherHost.GetHandle());
    ASSERT_NE(nullptr, other);
    // Outlives the view, which goes with its window at the end.
    InputProbe otherProbe;
    Object* const otherView = CreateInputView(otherProbe, MakeRect(50, 120, 100, 80));
    Send<void>(Send<Object*>(other, Sel("contentView")), Sel("addSubview:"), otherView);
    ReleaseObject(otherView);
    Platform::Cocoa::CMemorySurface* const otherSurface = otherHost.GetChildren().back();
    // The ways a session can be tied to the first editor. Owner passes the window to
    // BeginModalSession, while NamedOwner passes null there and leaves the link to the panel's own
    // owner query.
    enum class Over
    {
        Parent,
        Owner,
        NamedOwner,
        None,
    };
    struct Case
    {
        char const* m_Name;
        Over m_Over;
        // The first editor is expected to be held in all four cases, so only the second one needs
        // a column.
        bool m_OtherTakesInput;
    };
    Case const cases[] = {
        {"a child of the first editor's window", Over::Parent, true},
        {"begun with the first editor's window as owner", Over::Owner, true},
        {"naming the first editor's window as its owner", Over::NamedOwner, true},
        {"over no window", Over::None, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Object* const panel = c.m_Over == Over::NamedOwner ? CreateOwnedWindow(m_Window, MakeRect(400, 500, 50, 50))
                                                           : CreateWindow(MakeRect(400, 500, 50, 50));
        if (c.m_Over == Over::Parent)
            Send<void>(m_Window, Sel("addChildWindow:ordered:"), panel, Platform::Cocoa::NSWindowAbove);
        // The end code is of no interest here, so the completion callback does nothing.
        ASSERT_TRUE(Platform::Cocoa::BeginModalSession(panel, c.m_Over == Over::Owner ? m_Window : nullptr,
                                                       [](std::int64_t) {}));
        m_Probe.m_Events.clear();
        otherProbe.m_Events.clear();
        // Each surface gets a whole visit, ending with a leave, so the pointer is out of one
        // editor before it enters the other and out of both when the next case starts.
        for (Platform::Cocoa::CMemorySurface* const surface : {m_Surface, otherSurface})
        {
            surface->Deliver(MakeRecord(InputKind::PointerEnter, TakeInputTime(), 5, 5));
            surface->Deliver(MakeRecord(InputKind::Wheel, TakeInputTime(), 5, 5));
            surface->Deliver(MakeRecord(InputKind::PointerLeave, TakeInputTime(), 120, 30));
        }
        EXPECT_TRUE(m_Probe.m_Events.empty());
        // The comparison is exact: one wheel record gives one scrollWheel:, and the enter and
        // leave must add nothing.
        EXPECT_EQ(c.m_OtherTakesInput ? Handlers{"scrollWheel:"} : Handlers{}, otherProbe.GetHandlers());
        // The session ends before its panel closes, so the next case starts with no window held.
        EXPECT_TRUE(Platform::Cocoa::EndModalSession(panel, 0));
        Send<void>(panel, Sel("close"));
    }
    // The fixture's TearDown closes only its own window. This one goes here, while the probe its
    // view reports to still exists.
    Send<void>(other, Sel("close"));
}

// Two editors in one program, a click having given the second one the window system's focus,
// which then sends it every key: a key acts in the editor of the window under the pointer, the
// focused one's when the pointer is in no window of ours.
TEST_F(EmbeddingInputTest, AKeyThatComesToAFocusedEditorActsInTheEditorUnderThePointer)
{
    Platform::Cocoa::CMemoryHostWindow& otherHost = GetTestWindowSystem().CreateHostWindow({600, 50, 400, 300});
    Object* const other = Platform::Cocoa::CreateEmbeddingWindow(otherHost.GetHandle());
    ASSERT_NE(nullptr, other);
    // The probes outlive their views, which go with their windows at the end.
    InputProbe otherProbe;
    otherProbe.m_AcceptsFirstResponder = true;
    Object* const otherView = CreateInputView(otherProbe, MakeRect(50, 120, 100, 80));
    Send<void>(Send<Object*>(other, Sel("contentView")), Sel("addSubview:"), otherView);
    ReleaseObject(otherView);
    Platform::Cocoa::CMemorySurface* const otherSurface = otherHost.GetChildren().back();
    // Set directly, because this editor gets no click; without a first responder its view could
    // not hear the key in the first case.
    EXPECT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_View));
    otherSurface->Deliver(MakeRecord(InputKind::PointerEnter, TakeInputTime(), 5, 5));
    // The click makes the second view first responder, which the assertion below confirms. The
    // leave that follows puts the pointer in no window, the state each case starts from.
    Click(*otherSurface, TakeInputTime(), 5, 5);
    otherSurface->Deliver(MakeRecord(InputKind::FocusIn, TakeInputTime()));
    otherSurface->Deliver(MakeRecord(InputKind::PointerLeave, TakeInputTime(), 120, 30));
    ASSERT_EQ(otherView, Send<Object*>(other, Sel("firstResponder")));

    enum class Pointer
    {
        InTheFirstEditor,
        NowhereOfOurs,
        InAPanelOfTheFocusedEditor,
        InAWindowOfNoEditor,
    };
    struct Case
    {
        char const* m_Name;
        Pointer m_Pointer;
        // Which of the three probes must hear the keys: "first", "focused" or "window". The other
        // two must hear nothing.
        char const* m_Hearer;
    };
    Case const cases[] = {
        {"the pointer in the first editor", Pointer::InTheFirstEditor, "first"},
        {"the pointer in no window of ours", Pointer::NowhereOfOurs, "focused"},
        {"the pointer in a panel of the focused editor", Pointer::InAPanelOfTheFocusedEditor, "focused"},
        {"the pointer in a window of no editor", Pointer::InAWindowOfNoEditor, "window"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Made anew for each case and declared before its window, which closes at the end of the
        // loop body while the probe is still alive.
        InputProbe windowProbe;
        windowProbe.m_AcceptsFirstResponder = true;
        Object* const window = CreateWindow(MakeRect(400, 500, 120, 100));
        Object* const windowView = CreateInputView(windowProbe, MakeRect(10, 10, 100, 80));
        Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), windowView);
        ReleaseObject(windowView);
        // This link is all that tells the panel case from the case of a window of no editor: with
        // it the keys stay with the focused editor, without it the window under the pointer takes
        // them.
        if (c.m_Pointer == Pointer::InAPanelOfTheFocusedEditor)
            Send<void>(other, Sel("addChildWindow:ordered:"), window, Platform::Cocoa::NSWindowAbove);
        Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
        EXPECT_EQ(kYes, Send<Bool>(window, Sel("makeFirstResponder:"), windowView));
        // Read right after orderFront:, when the newest top-level surface is the one of the window
        // just shown.
        Platform::Cocoa::CMemorySurface* const windowSurface = GetTestWindowSystem().GetTopLevelSurfaces().back();
        // The last branch serves both cases with the pointer in the extra window. A null surface
        // means that no enter is sent, so the pointer stays outside.
        Platform::Cocoa::CMemorySurface* const pointerSurface = c.m_Pointer == Pointer::InTheFirstEditor ? m_Surface
                                                                : c.m_Pointer == Pointer::NowhereOfOurs  ? nullptr
                                                                                                        : windowSurface;
        if (pointerSurface != nullptr)
            pointerSurface->Deliver(MakeRecord(InputKind::PointerEnter, TakeInputTime(), 5, 5));
        m_Probe.m_Events.clear();
        otherProbe.m_Events.clear();
        windowProbe.m_Events.clear();
        // Both records go to the focused editor's surface in every case; only the pointer's place
        // differs. The release is sent too, since it must reach the same view as the press.
        for (InputKind const kind : {InputKind::KeyPress, InputKind::KeyRelease})
        {
            Platform::Cocoa::InputRecord key = MakeRecord(kind, TakeInputTime(), 120, 30);
            key.m_Text = "d";
            otherSurface->Deliver(key);
        }
        std::string const hearer = c.m_Hearer;
        Handlers const keys{"keyDown:", "keyUp:"};
        EXPECT_EQ(hearer == "first" ? keys : Handlers{}, m_Probe.GetHandlers());
        EXPECT_EQ(hearer == "focused" ? keys : Handlers{}, otherProbe.GetHandlers());
        EXPECT_EQ(hearer == "window" ? keys : Handlers{}, windowProbe.GetHandlers());
        // Takes the pointer out again, so the next case does not inherit its place.
        if (pointerSurface != nullptr)
            pointerSurface->Deliver(MakeRecord(InputKind::PointerLeave, TakeInputTime(), 500, 500));
        Send<void>(window, Sel("close"));
    }
    Send<void>(other, Sel("close"));
}

// Without a window manager a dialog of the first editor keeps the window system's focus while
// the pointer goes to the second editor: a key acts in the editor under the pointer, the
// dialog's own when the pointer is in its editor or in no window of ours, or in a window that
// the dialog's modal run holds.
TEST_F(EmbeddingInputTest, AKeyThatComesToADialogOfOneEditorActsInTheEditorUnderThePointer)
{
    Platform::Cocoa::CMemoryHostWindow& otherHost = GetTestWindowSystem().CreateHostWindow({600, 50, 400, 300});
    Object* const other = Platform::Cocoa::CreateEmbeddingWindow(otherHost.GetHandle());
    ASSERT_NE(nullptr, other);
    // The probes outlive their views, which go with their windows at the end.
    InputProbe otherProbe;
    otherProbe.m_AcceptsFirstResponder = true;
    Object* const otherView = CreateInputView(otherProbe, MakeRect(50, 120, 100, 80));
    Send<void>(Send<Object*>(other, Sel("contentView")), Sel("addSubview:"), otherView);
    ReleaseObject(otherView);
    // Neither editor is clicked or given the focus in this test, so both first responders are set
    // directly. The focus goes to the dialog's surface inside the loop.
    EXPECT_EQ(kYes, Send<Bool>(other, Sel("makeFirstResponder:"), otherView));
    EXPECT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_View));
    Platform::Cocoa::CMemorySurface* const otherSurface = otherHost.GetChildren().back();

    enum class Pointer
    {
        InTheOtherEditor,
        InTheDialogsEditor,
        InTheDialog,
        NowhereOfOurs,
    };
    enum class Dialog
    {
        // A child of the first editor's window.
        Child,
        // A window that names the first editor's window as its owner.
        Owned,
        // A box in a session over no window, which holds every window of the program.
        BoxOverAll,
    };
    struct Case
    {
        char const* m_Name;
        Dialog m_Dialog;
        Pointer m_Pointer;
        // Either "other" or "dialog". The dialog's own editor is never the hearer, not even with
        // the pointer in it.
        char const* m_Hearer;
    };
    Case const cases[] = {
        {"a child dialog, the pointer in the other editor", Dialog::Child, Pointer::InTheOtherEditor, "other"},
        {"an owned dialog, the pointer in the other editor", Dialog::Owned, Pointer::InTheOtherEditor, "other"},
        {"an owned dialog, the pointer in its editor", Dialog::Owned, Pointer::InTheDialogsEditor, "dialog"},
        {"an owned dialog, the pointer in it", Dialog::Owned, Pointer::InTheDialog, "dialog"},
        {"an owned dialog, the pointer in no window of ours", Dialog::Owned, Pointer::NowhereOfOurs, "dialog"},
        {"a box over the program, the pointer in an editor", Dialog::BoxOverAll, Pointer::InTheOtherEditor, "dialog"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        InputProbe dialogProbe;
        dialogProbe.m_AcceptsFirstResponder = true;
        Object* const dialog = c.m_Dialog == Dialog::Owned ? CreateOwnedWindow(m_Window, MakeRect(400, 500, 120, 100))
                                                           : CreateWindow(MakeRect(400, 500, 120, 100));
        Object* const dialogView = CreateInputView(dialogProbe, MakeRect(10, 10, 100, 80));
        Send<void>(Send<Object*>(dialog, Sel("contentView")), Sel("addSubview:"), dialogView);
        ReleaseObject(dialogView);
        if (c.m_Dialog == Dialog::Child)
            Send<void>(m_Window, Sel("addChildWindow:ordered:"), dialog, Platform::Cocoa::NSWindowAbove);
        if (c.m_Dialog == Dialog::BoxOverAll)
        {
            // With no owner and no parent the session holds the second editor as well, so its key
            // falls back to the dialog although the pointer is there.
            ASSERT_TRUE(Platform::Cocoa::BeginModalSession(dialog, nullptr, [](std::int64_t) {}));
        }
        Send<void>(dialog, Sel("orderFront:"), static_cast<Object*>(nullptr));
        EXPECT_EQ(kYes, Send<Bool>(dialog, Sel("makeFirstResponder:"), dialogView));
        Platform::Cocoa::CMemorySurface* const dialogSurface = GetTestWindowSystem().GetTopLevelSurfaces().back();
        // Stands for the window system giving the dialog the focus; the keys below are then
        // delivered to this same surface.
        dialogSurface->Deliver(MakeRecord(InputKind::FocusIn, TakeInputTime()));
        Platform::Cocoa::CMemorySurface* const pointerSurface = c.m_Pointer == Pointer::InTheOtherEditor ? otherSurface
                                                                : c.m_Pointer == Pointer::InTheDialogsEditor ? m_Surface
                                                                : c.m_Pointer == Pointer::InTheDialog ? dialogSurface
                                                                                                      : nullptr;
        if (pointerSurface != nullptr)
            pointerSurface->Deliver(MakeRecord(InputKind::PointerEnter, TakeInputTime(), 5, 5));
        m_Probe.m_Events.clear();
        otherProbe.m_Events.clear();
        for (InputKind const kind : {InputKind::KeyPress, InputKind::KeyRelease})
        {
            Platform::Cocoa::InputRecord key = MakeRecord(kind, TakeInputTime(), 20, 20);
            key.m_Text = "d";
            dialogSurface->Deliver(key);
        }
        std::string const hearer = c.m_Hearer;
        Handlers const keys{"keyDown:", "keyUp:"};
        EXPECT_EQ(hearer == "other" ? keys : Handlers{}, otherProbe.GetHandlers());
        EXPECT_EQ(Handlers{}, m_Probe.GetHandlers());
        // The dialog's probe is not cleared after the dialog gets its first responder and the
        // focus, so it may hold other handlers, such as becomeFirstResponder. Only the key
        // handlers are compared.
        Handlers dialogKeys;
        for (std::string const& handler : dialogProbe.GetHandlers())
        {
            if (handler == "keyDown:" || handler == "keyUp:")
                dialogKeys.push_back(handler);
        }
        EXPECT_EQ(hearer == "dialog" ? keys : Handlers{}, dialogKeys);
        if (pointerSurface != nullptr)
            pointerSurface->Deliver(MakeRecord(InputKind::PointerLeave, TakeInputTime(), 500, 500));
        if (c.m_Dialog == Dialog::BoxOverAll)
        {
            // Ended before the dialog closes and the next case starts; the other kinds of dialog
            // began no session.
            EXPECT_TRUE(Platform::Cocoa::EndModalSession(dialog, 0));
        }
        Send<void>(dialog, Sel("close"));
    }
    Send<void>(other, Sel("close"));
}

// With neither pointer nor focus in the window, makeKeyWindow leaves it not key. The first
// responder does change, because that is the window's own state and needs nothing from the window
// system.
TEST_F(EmbeddingInputTest, MakeKeyWindowAndMakeFirstResponderAskTheWindowSystemForNothing)
{
    Send<void>(m_Window, Sel("makeKeyWindow"));
    EXPECT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_View));
    EXPECT_EQ(0, m_Surface->GetFocusRequestCount());
    EXPECT_FALSE(IsKey());
    EXPECT_EQ(m_View, Send<Object*>(m_Window, Sel("firstResponder")));
}

// The pointer's enter is enough for the wheel: no click comes first and no focus is requested. A
// notch down arrives as a vertical delta of -1.
TEST_F(EmbeddingInputTest, AWheelNotchWithThePointerInsideReachesTheViewUnderItWithoutAClick)
{
    Deliver(InputKind::PointerEnter);
    Platform::Cocoa::InputRecord wheel = MakeRecord(InputKind::Wheel, m_Time + 1.0, 5, 6);
    wheel.m_Wheel = Platform::Cocoa::WheelDirection::Down;
    m_Surface->Deliver(wheel);
    ASSERT_EQ((Handlers{"scrollWheel:"}), m_Probe.GetHandlers());
    EXPECT_EQ(-1.0, m_Probe.m_Events[0].m_DeltaY);
    // The root's pixel (5, 6) is the host's (55, 126); the window counts rows from its bottom.
    EXPECT_EQ(55.0, m_Probe.m_Events[0].m_Location.m_X);
    // The view starts at host row 120, so its row 6 is host row 126, and 300 - 1 - 126 gives 173
    // from the bottom.
    EXPECT_EQ(300.0 - 1.0 - 126.0, m_Probe.m_Events[0].m_Location.m_Y);
    EXPECT_EQ(0, m_Surface->GetFocusRequestCount());
}
}
}
}
