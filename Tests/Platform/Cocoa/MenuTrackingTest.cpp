#include "InputTestViews.h"
#include "MenuTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

// One thing the user does while the menu tracks, at a point of the screen, or a look the test
// takes at that moment.
struct Step
{
    InputKind m_Kind = InputKind::PointerMotion;
    PixelPoint m_Screen;
    SpecialKey m_Key = SpecialKey::None;
    std::function<void()> m_Look;
};

Step MakeStep(InputKind kind, PixelPoint const& screen, SpecialKey key = SpecialKey::None)
{
    Step step;
    step.m_Kind = kind;
    step.m_Screen = screen;
    step.m_Key = key;
    return step;
}

Step Move(int x, int y)
{
    return MakeStep(InputKind::PointerMotion, {x, y});
}

Step Press(int x, int y)
{
    return MakeStep(InputKind::PointerPress, {x, y});
}

Step Release(int x, int y)
{
    return MakeStep(InputKind::PointerRelease, {x, y});
}

Step Key(SpecialKey key)
{
    return MakeStep(InputKind::KeyPress, {}, key);
}

Step Look(std::function<void()> look)
{
    Step step;
    step.m_Look = std::move(look);
    return step;
}

bool Contains(PixelRect const& rect, PixelPoint const& point)
{
    return point.m_X >= rect.m_X && point.m_X < rect.m_X + rect.m_Width && point.m_Y >= rect.m_Y &&
           point.m_Y < rect.m_Y + rect.m_Height;
}

// A 400 by 300 host window at (100, 50) on the screen with a popper view filling it, and the
// menus driven by input records: each step reaches the window system as X11 would send it,
// one per pass of the event-tracking mode: to the menu under the pointer, else to the editor
// under it, else to the menu holding the grab; keys to the menu holding the grab.
class MenuTrackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_System = &GetTestWindowSystem();
        m_System->GetMenus().Reset();
        m_System->GetMenus().SetInputDriven(true);
        m_Host = &m_System->CreateHostWindow({100, 50, 400, 300});
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetHandle());
        ASSERT_NE(nullptr, m_Window);
        Object* const view = CreatePopperView(m_Popper, MakeRect(0, 0, 400, 300));
        Send<void>(Send<Object*>(m_Window, Sel("contentView")), Sel("addSubview:"), view);
        ReleaseObject(view);
        m_View = view;
        m_Editor = m_Host->GetChildren().back();
        m_Target = CreateMenuTarget(m_Chosen);
        m_Menu = CreateMenu();
        m_Popper.m_Menu = m_Menu;
        for (char const* title : {"One", "Two", "Three"})
            m_Items.push_back(AddItem(m_Menu, title, m_Target));
        m_Items.push_back(AddSeparator(m_Menu));
        m_Items.push_back(AddItem(m_Menu, "Disabled", m_Target));
        Send<void>(m_Items.back(), Sel("setEnabled:"), Platform::ObjC::kNo);
        m_Submenu = CreateMenu();
        m_SubTarget = CreateMenuTarget(m_SubChosen);
        m_SubItems.push_back(AddItem(m_Submenu, "Sub A", m_SubTarget));
        m_SubItems.push_back(AddItem(m_Submenu, "Sub B", m_SubTarget));
        m_Items.push_back(AddSubmenu(m_Menu, "More", m_Submenu));
        ReleaseObject(m_Submenu);
        m_Time = TakeInputTime();
        // The pointer in the editor makes its window key: presses reach its views.
        m_Editor->Deliver(MakeRecord(InputKind::PointerEnter, m_Time, 1, 1));
    }

    void TearDown() override
    {
        ReleaseObject(m_Menu);
        ReleaseObject(m_Target);
        ReleaseObject(m_SubTarget);
        Send<void>(m_Window, Sel("close"));
        m_System->GetMenus().Reset();
    }

    // The middle of the item's row in the test's menu opened at the point: 22 pixels a titled
    // row and 9 the separator's, below a margin of 4.
    static int RowY(PixelPoint const& topLeft, int index)
    {
        static int const kMiddles[] = {15, 37, 59, 74, 90, 112};
        return topLeft.m_Y + kMiddles[index];
    }

    // Presses the left button at the screen point (inside the editor), which pops the menu up
    // there; the steps run while it tracks. A menu still open after them is dismissed with
    // Escape and the test fails.
    void PopUpAt(PixelPoint const& press, std::vector<Step> steps)
    {
        m_Steps = std::move(steps);
        m_Next = 0;
        Platform::Cocoa::RunLoopTimer* const timer =
            Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.001, RunStep, this);
        Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer,
                                  Platform::Cocoa::NSEventTrackingRunLoopMode);
        Deliver(InputKind::PointerPress, press, SpecialKey::None);
        Platform::Cocoa::RemoveTimer(Platform::Cocoa::GetCurrentRunLoop(), timer,
                                     Platform::Cocoa::NSEventTrackingRunLoopMode);
        Platform::Cocoa::ReleaseTimer(timer);
        EXPECT_EQ(m_Steps.size(), m_Next) << "the menu ended before its steps";
        EXPECT_FALSE(m_Overran) << "the menu was still open after its steps";
        EXPECT_TRUE(GetMenuSurfaces().empty());
    }

    // Opens the menu at once (BeginPopUpMenu) over the view's top left corner, as the keys or the
    // pointer open it; the steps run while it tracks, on the run loop's passes. A menu still
    // open after them is dismissed with Escape and the test fails.
    void BeginPopUp(Object* menu, PopUpOpening opening, std::vector<Step> steps)
    {
        m_Steps = std::move(steps);
        m_Next = 0;
        m_Overran = false;
        Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
        Platform::Cocoa::RunLoopTimer* const timer =
            Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.001, RunStep, this);
        Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Object* const cell = CreatePopUpCell(menu);
        bool const opened = BeginPopUpMenu(
            cell, MakeRect(0, 280, 10, 10), m_View, [](Object*) {}, opening);
        ReleaseObject(cell);
        if (opened)
            Platform::Cocoa::RunUntil(Platform::Cocoa::kCFRunLoopDefaultMode,
                                      [] { return !Platform::Cocoa::IsPopUpMenuOpen(); });
        Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
        EXPECT_TRUE(opened);
        EXPECT_EQ(m_Steps.size(), m_Next) << "the menu ended before its steps";
        EXPECT_FALSE(m_Overran) << "the menu was still open after its steps";
        EXPECT_TRUE(GetMenuSurfaces().empty());
    }

    static void RunStep(Platform::Cocoa::RunLoopTimer*, void* info)
    {
        auto* const self = static_cast<MenuTrackingTest*>(info);
        if (self->m_Next == self->m_Steps.size())
        {
            self->m_Overran = true;
            self->Deliver(InputKind::KeyPress, {}, SpecialKey::Escape);
            return;
        }
        Step const step = self->m_Steps[self->m_Next++];
        if (step.m_Look)
            step.m_Look();
        else
            self->Deliver(step.m_Kind, step.m_Screen, step.m_Key);
    }

    std::vector<CMemorySurface*> GetMenuSurfaces() const
    {
        std::vector<CMemorySurface*> shown;
        for (CMemorySurface* surface : m_System->GetTopLevelSurfaces())
        {
            if (surface->IsVisible())
                shown.push_back(surface);
        }
        return shown;
    }

    void Deliver(InputKind kind, PixelPoint const& screen, SpecialKey key)
    {
        CMemorySurface* receiver = nullptr;
        PixelPoint origin;
        std::vector<CMemorySurface*> const menus = GetMenuSurfaces();
        for (CMemorySurface* menu : menus)
        {
            if (Contains(menu->GetGeometry(), screen) || (kind == InputKind::KeyPress && menu->IsGrabbed()))
                receiver = menu;
        }
        if (receiver == nullptr && Contains(m_Host->GetGeometry(), screen))
        {
            receiver = m_Editor;
            origin = {m_Host->GetGeometry().m_X, m_Host->GetGeometry().m_Y};
        }
        for (CMemorySurface* menu : menus)
        {
            if (receiver == nullptr && menu->IsGrabbed())
                receiver = menu;
        }
        ASSERT_NE(nullptr, receiver);
        if (receiver != m_Editor)
            origin = {receiver->GetGeometry().m_X, receiver->GetGeometry().m_Y};
        m_System->SetPointerPosition(screen);
        m_Time += 0.05;
        Platform::Cocoa::InputRecord record =
            MakeButtonRecord(kind, m_Time, screen.m_X - origin.m_X, screen.m_Y - origin.m_Y, kLeftButton);
        record.m_Key = key;
        receiver->Deliver(record);
    }

    Platform::Cocoa::CMemoryWindowSystem* m_System = nullptr;
    Platform::Cocoa::CMemoryHostWindow* m_Host = nullptr;
    Object* m_Window = nullptr;
    // The popper view, which the window keeps.
    Object* m_View = nullptr;
    CMemorySurface* m_Editor = nullptr;
    PopperProbe m_Popper;
    TargetProbe m_Chosen;
    TargetProbe m_SubChosen;
    Object* m_Target = nullptr;
    Object* m_SubTarget = nullptr;
    Object* m_Menu = nullptr;
    Object* m_Submenu = nullptr;
    // One, Two, Three, a separator, Disabled, More (Sub A, Sub B).
    std::vector<Object*> m_Items;
    std::vector<Object*> m_SubItems;
    std::vector<Step> m_Steps;
    std::size_t m_Next = 0;
    bool m_Overran = false;
    double m_Time = 0.0;
};

PixelPoint const kAt{200, 100};
int const kInside = kAt.m_X + 30;

TEST_F(MenuTrackingTest, PressDragAndReleaseOnTheThirdItemChooseIt)
{
    PopUpAt(kAt, {Move(kInside, RowY(kAt, 0)), Move(kInside, RowY(kAt, 2)), Release(kInside, RowY(kAt, 2))});
    EXPECT_EQ(std::vector<Object*>{m_Items[2]}, m_Chosen.m_Senders);
}

TEST_F(MenuTrackingTest, AClickOpensTheMenuAndASecondClickChooses)
{
    PopUpAt(kAt, {Release(kAt.m_X, kAt.m_Y), Press(kInside, RowY(kAt, 1)), Release(kInside, RowY(kAt, 1))});
    EXPECT_EQ(std::vector<Object*>{m_Items[1]}, m_Chosen.m_Senders);
}

// Each press comes 50 ms after the step before it, well inside a double click's interval.
TEST_F(MenuTrackingTest, APressRightAfterAMenuEndedIsAFirstClickThatOpensTheMenuAgain)
{
    PopUpAt(kAt, {Release(kAt.m_X, kAt.m_Y), Key(SpecialKey::Escape)});
    PopUpAt(kAt, {Release(kAt.m_X, kAt.m_Y), Key(SpecialKey::Down), Key(SpecialKey::Return)});
    EXPECT_EQ(2, m_Popper.m_PopUps);
    EXPECT_EQ((std::vector<std::int64_t>{1, 1}), m_Popper.m_ClickCounts);
    EXPECT_EQ(std::vector<Object*>{m_Items[0]}, m_Chosen.m_Senders);
}

TEST_F(MenuTrackingTest, TheOpeningReleaseOverAnItemChoosesNothingUntilThePointerEntersAnother)
{
    // Moved up to stay on the screen, the menu opens with its last item under the pointer.
    Object* const menu = CreateMenu();
    for (char const* title : {"One", "Two", "Three"})
        AddItem(menu, title, m_Target);
    Object* const last = Send<Object*>(menu, Sel("itemAtIndex:"), std::int64_t{2});
    m_Popper.m_Menu = menu;
    m_Host->SetGeometry({kScreenWidth - 60, kScreenHeight - 40, 60, 40});
    PixelPoint const press{kScreenWidth - 5, kScreenHeight - 5};
    PopUpAt(press, {Release(press.m_X, press.m_Y), Look([this] { EXPECT_TRUE(m_Chosen.m_Senders.empty()); }),
                    Press(press.m_X, press.m_Y), Release(press.m_X, press.m_Y)});
    EXPECT_EQ(std::vector<Object*>{last}, m_Chosen.m_Senders);
    m_Chosen.m_Senders.clear();
    PopUpAt(press, {Move(press.m_X, press.m_Y - 22), Move(press.m_X, press.m_Y), Release(press.m_X, press.m_Y)});
    EXPECT_EQ(std::vector<Object*>{last}, m_Chosen.m_Senders);
    ReleaseObject(menu);
}

TEST_F(MenuTrackingTest, APressOutsideDismissesAndTheViewBelowReceivesNothing)
{
    PopUpAt(kAt, {Release(kAt.m_X, kAt.m_Y), Press(120, 300)});
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    // The opening press's own down only: its release and drags went to the menu.
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, m_Popper.m_Handlers);
    Deliver(InputKind::PointerRelease, {120, 300}, SpecialKey::None);
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, m_Popper.m_Handlers);
}

TEST_F(MenuTrackingTest, DisabledItemsAndSeparatorsAreChosenNeitherByTheMouseNorByReturn)
{
    for (int const index : {3, 4})
    {
        SCOPED_TRACE(index);
        m_Chosen.m_Senders.clear();
        PopUpAt(kAt,
                {Move(kInside, RowY(kAt, index)), Release(kInside, RowY(kAt, index)), Press(kInside, RowY(kAt, index)),
                 Release(kInside, RowY(kAt, index)), Key(SpecialKey::Return), Key(SpecialKey::Escape)});
        EXPECT_TRUE(m_Chosen.m_Senders.empty());
    }
}

TEST_F(MenuTrackingTest, DownDownReturnChoosesTheSecondEnabledItemAcrossASeparator)
{
    Object* const menu = CreateMenu();
    Object* const first = AddItem(menu, "Alpha", m_Target);
    Send<void>(first, Sel("setEnabled:"), Platform::ObjC::kNo);
    AddSeparator(menu);
    AddItem(menu, "Beta", m_Target);
    AddSeparator(menu);
    Object* const gamma = AddItem(menu, "Gamma", m_Target);
    m_Popper.m_Menu = menu;
    PopUpAt(kAt, {Release(kAt.m_X, kAt.m_Y), Key(SpecialKey::Down), Key(SpecialKey::Down), Key(SpecialKey::Return)});
    EXPECT_EQ(std::vector<Object*>{gamma}, m_Chosen.m_Senders);
    ReleaseObject(menu);
}

// A menu that the keys opened shows its first enabled item highlighted, so that Return chooses it
// at once; one that the pointer opened, none. In both, Home and End go to the first and the last
// enabled item of the panel that the keys move in, past disabled items and separators.
TEST_F(MenuTrackingTest, AMenuThatTheKeysOpenedHighlightsItsFirstEnabledItemAndHomeAndEndGoToTheEnds)
{
    Object* const menu = CreateMenu();
    Object* const alpha = AddItem(menu, "Alpha", m_Target);
    Send<void>(alpha, Sel("setEnabled:"), Platform::ObjC::kNo);
    AddSeparator(menu);
    Object* const beta = AddItem(menu, "Beta", m_Target);
    Object* const gamma = AddItem(menu, "Gamma", m_Target);
    Object* const delta = AddItem(menu, "Delta", m_Target);
    Send<void>(delta, Sel("setEnabled:"), Platform::ObjC::kNo);
    struct Case
    {
        char const* name;
        Object* menu;
        PopUpOpening opening;
        std::vector<SpecialKey> keys;
        std::vector<Object*> chosen;
        std::vector<Object*> subChosen;
    };
    Case const cases[] = {
        {"keys: Return", menu, PopUpOpening::Keys, {SpecialKey::Return}, {beta}, {}},
        {"keys: Down, Return", menu, PopUpOpening::Keys, {SpecialKey::Down, SpecialKey::Return}, {gamma}, {}},
        {"keys: End, Return", menu, PopUpOpening::Keys, {SpecialKey::End, SpecialKey::Return}, {gamma}, {}},
        {"keys: End, Home, Return",
         menu,
         PopUpOpening::Keys,
         {SpecialKey::End, SpecialKey::Home, SpecialKey::Return},
         {beta},
         {}},
        {"pointer: Return", menu, PopUpOpening::Pointer, {SpecialKey::Return, SpecialKey::Escape}, {}, {}},
        {"pointer: End, Return", menu, PopUpOpening::Pointer, {SpecialKey::End, SpecialKey::Return}, {gamma}, {}},
        {"pointer: Home, Return", menu, PopUpOpening::Pointer, {SpecialKey::Home, SpecialKey::Return}, {beta}, {}},
        // End in the top menu reaches its sub-menu's item; in the sub-menu, its last item.
        {"keys: End, Right, End, Return",
         m_Menu,
         PopUpOpening::Keys,
         {SpecialKey::End, SpecialKey::Right, SpecialKey::End, SpecialKey::Return},
         {},
         {m_SubItems[1]}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Chosen.m_Senders.clear();
        m_SubChosen.m_Senders.clear();
        std::vector<Step> steps;
        for (SpecialKey const key : c.keys)
            steps.push_back(Key(key));
        BeginPopUp(c.menu, c.opening, steps);
        EXPECT_EQ(c.chosen, m_Chosen.m_Senders);
        EXPECT_EQ(c.subChosen, m_SubChosen.m_Senders);
    }
    ReleaseObject(menu);
}

TEST_F(MenuTrackingTest, RightOpensASubmenuWhoseItemSendsToItsOwnTarget)
{
    std::vector<Step> steps{Release(kAt.m_X, kAt.m_Y)};
    for (int down = 0; down < 4; ++down)
        steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Right));
    steps.push_back(Look([this] { EXPECT_EQ(2U, GetMenuSurfaces().size()); }));
    steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Return));
    PopUpAt(kAt, steps);
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    EXPECT_EQ(std::vector<Object*>{m_SubItems[1]}, m_SubChosen.m_Senders);
}

// The window manager and a modal session take each panel for the editor whose view opened the
// menu, not for the editor opened last.
TEST_F(MenuTrackingTest, TheMenuAndItsSubmenuBelongToTheEditorThatOpenedThem)
{
    std::vector<Step> steps{Release(kAt.m_X, kAt.m_Y)};
    for (int down = 0; down < 4; ++down)
        steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Right));
    steps.push_back(Look(
        [this]
        {
            std::vector<CMemorySurface*> const menus = GetMenuSurfaces();
            EXPECT_EQ(2U, menus.size());
            for (CMemorySurface const* menu : menus)
                EXPECT_EQ(m_Host->GetHandle(), menu->GetTopLevelStyle().m_Editor);
        }));
    steps.push_back(Key(SpecialKey::Escape));
    PopUpAt(kAt, steps);
}

TEST_F(MenuTrackingTest, LeftClosesTheSubmenuAndEscapeDismissesSendingNothing)
{
    PopUpAt(kAt, {Move(kInside, RowY(kAt, 5)), Look([this] { EXPECT_EQ(2U, GetMenuSurfaces().size()); }),
                  Key(SpecialKey::Left), Look([this] { EXPECT_EQ(1U, GetMenuSurfaces().size()); }),
                  Key(SpecialKey::Escape)});
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    EXPECT_TRUE(m_SubChosen.m_Senders.empty());
}

TEST_F(MenuTrackingTest, ACheckMarkSetBeforeThePopUpStaysWhenAnotherItemIsChosen)
{
    Send<void>(m_Items[0], Sel("setState:"), Platform::Cocoa::NSControlStateValueOn);
    PopUpAt(kAt, {Move(kInside, RowY(kAt, 1)), Release(kInside, RowY(kAt, 1))});
    EXPECT_EQ(std::vector<Object*>{m_Items[1]}, m_Chosen.m_Senders);
    EXPECT_EQ(Platform::Cocoa::NSControlStateValueOn, Send<std::int64_t>(m_Items[0], Sel("state")));
    EXPECT_EQ(Platform::Cocoa::NSControlStateValueOff, Send<std::int64_t>(m_Items[1], Sel("state")));
}

TEST_F(MenuTrackingTest, AMenuNearTheScreensBottomRightCornerStaysOnItWithItsSubmenuOnItsLeft)
{
    m_Host->SetGeometry({kScreenWidth - 60, kScreenHeight - 40, 60, 40});
    PixelPoint const press{kScreenWidth - 5, kScreenHeight - 5};
    PixelRect menu;
    PixelRect submenu;
    std::vector<Step> steps{Release(press.m_X, press.m_Y)};
    for (int down = 0; down < 4; ++down)
        steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Right));
    steps.push_back(Look(
        [&]
        {
            std::vector<CMemorySurface*> const shown = GetMenuSurfaces();
            ASSERT_EQ(2U, shown.size());
            menu = shown[0]->GetGeometry();
            submenu = shown[1]->GetGeometry();
        }));
    steps.push_back(Key(SpecialKey::Escape));
    PopUpAt(press, steps);
    for (PixelRect const& rect : {menu, submenu})
    {
        EXPECT_GE(rect.m_X, 0);
        EXPECT_GE(rect.m_Y, 0);
        EXPECT_LE(rect.m_X + rect.m_Width, kScreenWidth);
        EXPECT_LE(rect.m_Y + rect.m_Height, kScreenHeight);
    }
    EXPECT_EQ(kScreenWidth, menu.m_X + menu.m_Width);
    EXPECT_EQ(kScreenHeight, menu.m_Y + menu.m_Height);
    EXPECT_EQ(menu.m_X, submenu.m_X + submenu.m_Width);
}

TEST_F(MenuTrackingTest, ARefusedGrabDismissesTheMenuAtOnce)
{
    m_System->SetGrabsRefused(true);
    Deliver(InputKind::PointerPress, kAt, SpecialKey::None);
    m_System->SetGrabsRefused(false);
    EXPECT_TRUE(GetMenuSurfaces().empty());
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, m_Popper.m_Handlers);
}

// Counts the pixels of the rectangle (the surface's pixels) whose red level passes the test.
int CountPixels(CMemorySurface const& surface, PixelRect const& rect, bool (*passes)(std::uint32_t red))
{
    int count = 0;
    for (int y = rect.m_Y; y < rect.m_Y + rect.m_Height; ++y)
    {
        for (int x = rect.m_X; x < rect.m_X + rect.m_Width; ++x)
            count += passes((surface.GetPixel(x, y) >> 16U) & 0xFFU) ? 1 : 0;
    }
    return count;
}

bool IsDark(std::uint32_t red)
{
    return red < 0x50U;
}

bool IsLight(std::uint32_t red)
{
    return red > 0xC0U;
}

bool IsMidGrey(std::uint32_t red)
{
    return red >= 0x80U && red < 0xE8U;
}

// What a menu opened at kAt with One checked and Two highlighted shows.
void ExpectMenuDrawing(CMemorySurface const& menu)
{
    int const width = menu.GetGeometry().m_Width;
    std::uint32_t constexpr kBackground = 0xFFF5F5F5U;
    struct Case
    {
        char const* m_Name;
        int m_X;
        int m_Y;
        std::uint32_t m_Pixel;
    };
    Case const cases[] = {
        {"border", 0, 0, 0xFF8C8C8CU},
        {"margin", width / 2, 2, kBackground},
        {"plain row", width - 5, 59, kBackground},
        {"highlighted row", width - 5, 37, 0xFF000000U},
        {"separator line", width / 2, 74, 0xFFC7C7C7U},
        {"beside the separator line", width / 2, 72, kBackground},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(c.m_Pixel, menu.GetPixel(c.m_X, c.m_Y));
    }
    auto const titleRow = [width](int top) { return PixelRect{24, top, width - 44, 22}; };
    // A check mark in One's left column only.
    EXPECT_GT(CountPixels(menu, {4, 4, 18, 22}, IsDark), 4);
    EXPECT_EQ(0, CountPixels(menu, {4, 48, 18, 22}, IsDark));
    // Titles: black, light on the highlight, grey when disabled.
    EXPECT_GT(CountPixels(menu, titleRow(48), IsDark), 20);
    EXPECT_GT(CountPixels(menu, titleRow(26), IsLight), 20);
    EXPECT_EQ(0, CountPixels(menu, titleRow(79), IsDark));
    EXPECT_GT(CountPixels(menu, titleRow(79), IsMidGrey), 20);
    // The arrow in More's right column only.
    EXPECT_GT(CountPixels(menu, {width - 20, 101, 18, 22}, IsDark), 10);
    EXPECT_EQ(0, CountPixels(menu, {width - 20, 48, 18, 22}, IsDark));
}

TEST_F(MenuTrackingTest, TheMenuDrawsChecksGreyDisabledTitlesSeparatorsArrowsAndAnInvertedHighlight)
{
    Send<void>(m_Items[0], Sel("setState:"), Platform::Cocoa::NSControlStateValueOn);
    PopUpAt(kAt, {Move(kInside, RowY(kAt, 1)),
                  Look(
                      [this]
                      {
                          std::vector<CMemorySurface*> const shown = GetMenuSurfaces();
                          ASSERT_EQ(1U, shown.size());
                          ExpectMenuDrawing(*shown[0]);
                      }),
                  Key(SpecialKey::Escape)});
}

// A sub-menu with a title of 120 letters is wider than the room on either side of a menu in the
// screen's middle: it opens beside its parent on the wider side, shortened to stay on the screen,
// and its long item, drawn whole within the row, is chosen as itself.
TEST_F(MenuTrackingTest, ASubmenuTooWideForEitherSideStaysBesideItsParentAndItsLongItemIsChosen)
{
    std::string title = "A preset named at length ";
    while (title.size() < 120)
        title += "ever longer ";
    title.resize(120);
    Object* const longItem = AddItem(m_Submenu, title.c_str(), m_SubTarget);
    int const left = kScreenWidth / 2 - 100;
    m_Host->SetGeometry({left - 50, 50, 400, 300});
    PixelPoint const press{left, 100};
    PixelRect menu;
    PixelRect submenu;
    std::vector<Step> steps{Release(press.m_X, press.m_Y)};
    for (int down = 0; down < 4; ++down)
        steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Right));
    steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Key(SpecialKey::Down));
    steps.push_back(Look(
        [&]
        {
            std::vector<CMemorySurface*> const shown = GetMenuSurfaces();
            ASSERT_EQ(2U, shown.size());
            menu = shown[0]->GetGeometry();
            submenu = shown[1]->GetGeometry();
            // The long item's row (the third, highlighted: light text on black) holds its text
            // within the row, clear of the right margin of 16 pixels.
            CMemorySurface const& panel = *shown[1];
            PixelRect const text{24, 4 + 2 * 22, submenu.m_Width - 24 - 16, 22};
            PixelRect const margin{submenu.m_Width - 16, 4 + 2 * 22, 15, 22};
            EXPECT_GT(CountPixels(panel, {text.m_X + text.m_Width - 40, text.m_Y, 40, text.m_Height}, IsLight), 10);
            EXPECT_EQ(0, CountPixels(panel, margin, IsLight));
        }));
    steps.push_back(Key(SpecialKey::Return));
    PopUpAt(press, steps);
    EXPECT_GE(submenu.m_X, 0);
    EXPECT_LE(submenu.m_X + submenu.m_Width, kScreenWidth);
    // Beside its parent on the wider side (the right), overlapping none of it.
    EXPECT_EQ(menu.m_X + menu.m_Width, submenu.m_X);
    // The room up to the screen's edge, less what a character takes.
    EXPECT_GT(submenu.m_X + submenu.m_Width, kScreenWidth - 20);
    EXPECT_EQ(std::vector<Object*>{longItem}, m_SubChosen.m_Senders);
    EXPECT_STREQ(title.c_str(), Send<char const*>(Send<Object*>(longItem, Sel("title")), Sel("UTF8String")));
}
}
}
}
