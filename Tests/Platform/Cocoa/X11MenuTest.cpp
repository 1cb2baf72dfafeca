#include "MenuTestObjects.h"
#include "Support/X11TestHost.h"

#include <X11/keysym.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An editor open in the test host's parent window: a flipped popper view fills it and pops the
// test's menu up where the left button presses it. The user's input comes through XTEST, step
// by step from a timer of the event-tracking mode while the menu tracks; a step answers false
// to be tried again at the next fire. After five seconds the steps give up with Escape.
class X11MenuTest : public X11EditorTest
{
protected:
    using Action = std::function<bool()>;

    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_View = CreatePopperView(m_Popper, MakeRect(0, 0, 400, 300));
        Send<void>(m_HostView, Sel("addSubview:"), m_View);
        ReleaseObject(m_View);
        m_Target = CreateMenuTarget(m_Chosen);
        m_Menu = CreateMenu();
        m_Popper.m_Menu = m_Menu;
        for (char const* title : {"MIDI Learn", "MIDI Unlearn", "Enable Automation"})
            m_Items.push_back(AddItem(m_Menu, title, m_Target));
        m_Items.push_back(AddSeparator(m_Menu));
        m_Items.push_back(AddItem(m_Menu, "Disabled", m_Target));
        Send<void>(m_Items.back(), Sel("setEnabled:"), Platform::ObjC::kNo);
        Object* const submenu = CreateMenu();
        AddItem(submenu, "Default", m_Target);
        m_Items.push_back(AddSubmenu(m_Menu, "Skins", submenu));
        ReleaseObject(submenu);
        Send<void>(m_Items[0], Sel("setState:"), Platform::Cocoa::NSControlStateValueOn);
        ASSERT_TRUE(RunUntilTrue([this] { return m_Host->GetChildren(m_Host->GetParent()).size() == 1; }));
        MovePointer(5, 5);
        RunPasses(2);
    }

    void TearDown() override
    {
        X11EditorTest::TearDown();
        ReleaseObject(m_Menu);
        ReleaseObject(m_Target);
    }

    // The override-redirect windows on the screen: our menus.
    std::vector<Window> GetMenuWindows() const
    {
        std::vector<Window> menus;
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes const attributes = m_Host->GetAttributes(window);
            if (attributes.override_redirect && attributes.map_state == IsViewable)
                menus.push_back(window);
        }
        return menus;
    }

    // A step that waits for the one menu window to show its background, and keeps it.
    Action WaitForMenu()
    {
        return [this]
        {
            std::vector<Window> const menus = GetMenuWindows();
            if (menus.size() != 1 || m_Host->ReadPixel(menus[0], 4, 2) != 0xF5F5F5U)
                return false;
            m_MenuWindow = menus[0];
            m_MenuGeometry = m_Host->GetAttributes(m_MenuWindow);
            return true;
        };
    }

    // Presses the left button at the screen point inside the editor, which pops the menu up,
    // and runs the steps while it tracks; true once the pop-up returned.
    bool PopUpAt(int x, int y, std::vector<Action> steps)
    {
        m_Steps = std::move(steps);
        m_Next = 0;
        m_Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
        Platform::Cocoa::RunLoopTimer* const timer =
            Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.01, RunStep, this);
        Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::NSEventTrackingRunLoopMode);
        MovePointer(x, y);
        SetButton(1, true);
        bool const returned = RunUntilTrue([this] { return m_Popper.m_PopUps == 1; });
        Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::NSEventTrackingRunLoopMode);
        Platform::Cocoa::ReleaseTimer(timer);
        EXPECT_EQ(m_Steps.size(), m_Next);
        return returned;
    }

    static void RunStep(Platform::Cocoa::RunLoopTimer*, void* info)
    {
        auto* const self = static_cast<X11MenuTest*>(info);
        if (std::chrono::steady_clock::now() > self->m_Deadline)
        {
            ADD_FAILURE() << "the menu still tracks at step " << self->m_Next;
            self->m_Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            self->PressKey(XK_Escape);
            return;
        }
        if (self->m_Next < self->m_Steps.size() && self->m_Steps[self->m_Next]())
            ++self->m_Next;
    }

    static void GiveUpUnderGrab(Platform::Cocoa::RunLoopTimer*, void* info)
    {
        ADD_FAILURE() << "the menu tracked under another client's grab";
        auto* const self = static_cast<X11MenuTest*>(info);
        XUngrabPointer(self->m_Display, CurrentTime);
        self->PressKey(XK_Escape);
    }

    // Whether a second client can take both grabs now, as after the menu.
    bool CanGrab() const
    {
        Window const root = DefaultRootWindow(m_Display);
        bool const pointer = XGrabPointer(m_Display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                          None, CurrentTime) == GrabSuccess;
        bool const keyboard =
            XGrabKeyboard(m_Display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        XUngrabPointer(m_Display, CurrentTime);
        XUngrabKeyboard(m_Display, CurrentTime);
        XSync(m_Display, False);
        return pointer && keyboard;
    }

    PopperProbe m_Popper;
    TargetProbe m_Chosen;
    Object* m_View = nullptr;
    Object* m_Target = nullptr;
    Object* m_Menu = nullptr;
    // MIDI Learn (checked), MIDI Unlearn, Enable Automation, a separator, Disabled, Skins.
    std::vector<Object*> m_Items;
    std::vector<Action> m_Steps;
    std::size_t m_Next = 0;
    std::chrono::steady_clock::time_point m_Deadline;
    Window m_MenuWindow = None;
    XWindowAttributes m_MenuGeometry{};
};

TEST_F(X11MenuTest, AClickInTheEditorOpensTheMenuAtThePointerAndAClickOnTheThirdItemChoosesIt)
{
    int const x = kParentLeft + 60;
    int const y = kParentTop + 50;
    // The third item's middle: a 4-pixel margin, then 22 pixels a row.
    int const third = 4 + 2 * 22 + 11;
    bool const returned =
        PopUpAt(x, y,
                {[this]
                 {
                     SetButton(1, false);
                     return true;
                 },
                 WaitForMenu(),
                 [&]
                 {
                     EXPECT_EQ(x, m_MenuGeometry.x);
                     EXPECT_EQ(y, m_MenuGeometry.y);
                     MovePointer(x + 30, y + third);
                     return true;
                 },
                 [&]
                 {
                     // The third row inverted, the others not; a check mark beside the first title.
                     if (m_Host->ReadPixel(m_MenuWindow, m_MenuGeometry.width - 5, third) != 0x000000U)
                         return false;
                     EXPECT_EQ(0xF5F5F5U, m_Host->ReadPixel(m_MenuWindow, m_MenuGeometry.width - 5, third - 22));
                     EXPECT_EQ(0x8C8C8CU, m_Host->ReadPixel(m_MenuWindow, 0, 0));
                     EXPECT_EQ(0xC7C7C7U, m_Host->ReadPixel(m_MenuWindow, m_MenuGeometry.width / 2, 74));
                     int dark = 0;
                     for (int checkY = 8; checkY < 24; ++checkY)
                     {
                         for (int checkX = 4; checkX < 20; ++checkX)
                             dark += m_Host->ReadPixel(m_MenuWindow, checkX, checkY) < 0x505050U ? 1 : 0;
                     }
                     EXPECT_GT(dark, 4);
                     EXPECT_TRUE(m_Host->WritePicture(m_MenuWindow, testing::TempDir() + "x11-menu.png"));
                     Click();
                     return true;
                 }});
    ASSERT_TRUE(returned);
    EXPECT_EQ(std::vector<Object*>{m_Items[2]}, m_Chosen.m_Senders);
    XSync(m_Display, False);
    EXPECT_TRUE(GetMenuWindows().empty());
    EXPECT_TRUE(CanGrab());
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, m_Popper.m_Handlers);
}

TEST_F(X11MenuTest, EscapeAndAPressOutsideDismissTheMenuAndReleaseTheGrabs)
{
    struct Case
    {
        char const* m_Name;
        int m_X;
        int m_Y;
    };
    // Escape; a press on the host's own window; a press in the editor beside the menu.
    Case const cases[] = {{"Escape", -1, -1}, {"host", 620, 400}, {"editor", kParentLeft + 20, kParentTop + 80}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Popper.m_PopUps = 0;
        m_Popper.m_Handlers.clear();
        bool const returned = PopUpAt(kParentLeft + 60, kParentTop + 50,
                                      {[this]
                                       {
                                           SetButton(1, false);
                                           return true;
                                       },
                                       WaitForMenu(),
                                       [&]
                                       {
                                           if (c.m_X < 0)
                                           {
                                               PressKey(XK_Escape);
                                               return true;
                                           }
                                           MovePointer(c.m_X, c.m_Y);
                                           SetButton(1, true);
                                           return true;
                                       }});
        ASSERT_TRUE(returned);
        SetButton(1, false);
        RunPasses(3);
        EXPECT_TRUE(m_Chosen.m_Senders.empty());
        EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, m_Popper.m_Handlers);
        EXPECT_TRUE(GetMenuWindows().empty());
        EXPECT_TRUE(CanGrab());
    }
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11MenuTest, WhileAnotherClientHoldsThePointerGrabTheMenuIsDismissedAtOnce)
{
    ASSERT_EQ(GrabSuccess, XGrabPointer(m_Display, m_Host->GetTopLevel(), False, ButtonPressMask, GrabModeAsync,
                                        GrabModeAsync, None, None, CurrentTime));
    XSync(m_Display, False);
    // Were the menu to track, the only way out would be the test's own.
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    Platform::Cocoa::RunLoopTimer* const guard =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 2.0, 0.0, GiveUpUnderGrab, this);
    Platform::Cocoa::AddTimer(loop, guard, Platform::Cocoa::NSEventTrackingRunLoopMode);
    PopUpMenu(m_Menu, m_View, MakeRect(100, 100, 10, 10));
    Platform::Cocoa::RemoveTimer(loop, guard, Platform::Cocoa::NSEventTrackingRunLoopMode);
    Platform::Cocoa::ReleaseTimer(guard);
    XUngrabPointer(m_Display, CurrentTime);
    XSync(m_Display, False);
    RunPasses(2);
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    EXPECT_TRUE(GetMenuWindows().empty());
    EXPECT_TRUE(CanGrab());
}
}
}
}
