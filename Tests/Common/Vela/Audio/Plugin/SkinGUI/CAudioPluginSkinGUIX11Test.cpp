/*
 * Opens the plug-in editor inside a host window on a real X display and judges it by the pixels,
 * window attributes and properties that the X server returns. The tests share the fixture's fake
 * engine, host window and simulated pointer and keys. Drawing and input take effect as the run
 * loop turns, so a step that expects a change polls with RunUntilTrue before the exact checks. The
 * main menu and the about box are examined from callbacks that run while they are open, and those
 * callbacks also send the input that closes them.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/DrawnBounds.h"
#include "Support/FileText.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Graphics/CColorDrawer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

// Pixels are compared as 0xRRGGBB, so this is the drawer's CRGBColor(32, 128, 128): 32 is 0x20 and
// 128 is 0x80.
std::uint32_t constexpr kTeal = 0x208080U;
// The host's parent window where no view of the editor lies.
std::uint32_t constexpr kHostGrey = 0x404040U;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CAudioPluginSkinGUIX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
};

TEST_F(CAudioPluginSkinGUIX11Test, TheEditorShowsTheSkinInTheHostsWindowOnlyWhileShownAndOpen)
{
    // Without a ready fixture the test ends here, before it touches the host window or makes an
    // editor.
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    gui.SetConnections(&m_Engine.connections);
    gui.GetSkinWindow().SetBackground(
        std::make_unique<Vela::Graphics::CColorDrawer>(Vela::Graphics::CRGBColor(32, 128, 128), true));
    ASSERT_TRUE(gui.Open(m_HostView));
    gui.SetRectangle({0, 0, 200, 120});
    // That nothing appears can't be polled for, so a few passes give a premature drawing the
    // chance to reach the window before the pixel is read.
    Platform::Cocoa::Testing::RunPasses(5);
    EXPECT_EQ(kHostGrey, ParentPixel(100, 60)) << "hidden until shown";

    gui.Show(true);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kTeal; }));
    // The rectangle is 200 by 120 from the origin, so 199 and 119 are the last column and row
    // inside it, and 200 and 120 the first outside.
    ExpectParentPixels({
        {0, 0, kTeal},
        {199, 0, kTeal},
        {0, 119, kTeal},
        {199, 119, kTeal},
        {200, 60, kHostGrey},
        {100, 120, kHostGrey},
        {300, 200, kHostGrey},
    });
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-plugin-skin-gui.png"));

    gui.Close();
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kHostGrey; }));
}

// Both cases name a skin file that can't be used, so the default skin written here shows instead,
// with the notice below it. Colours tell the two apart: rows 0 to 119 are the skin, and the band
// starts at row 120.
TEST_F(CAudioPluginSkinGUIX11Test, TheSkinNoticeLiesUnderTheSkinWithEvenMarginsForAShortAndALongReasonUntilClicked)
{
    if (!IsReady())
        return;
    std::uint32_t constexpr kBand = 0x603C00U;
    std::uint32_t constexpr kSkin = 0x208080U;
    int constexpr kWidth = 400;
    int constexpr kHeight = 120;
    Vela::Testing::WriteFileText(m_Engine.defaultSkin, "<SKIN width='400' height='120' background_color='#208080'/>");
    // The folder has to exist before the second case writes its file there; the first case leaves
    // it empty.
    std::filesystem::create_directories(m_Engine.folder / "mine");
    std::string const path = (std::filesystem::path(m_Engine.folder.GetPath()) / "mine" / "skin.xml").string();
    // With the leading SKIN tag, the second case's text opens 301 elements and closes none.
    std::string nested;
    for (int i = 0; i < 300; ++i)
        nested += "<ROW>";
    struct Case
    {
        char const* name;
        // Empty: no file at all.
        std::string text;
        char const* picture;
    };
    Case const cases[] = {
        {"a missing file: one line", "", "x11-notice-short.png"},
        {"a skin nested too deep: two lines, the second cut", "<SKIN>" + nested, "x11-notice-long.png"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removing a file that isn't there is no error, so the first case passes through here too.
        std::filesystem::remove(path);
        if (!c.text.empty())
            Vela::Testing::WriteFileText(path, c.text);
        m_Engine.settings.SetSkinFile(path.c_str());
        Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
        // Keeps what opening a broken skin prints out of the test's own output; the text is
        // fetched only to end the capture.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(OpenEditor(gui));
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(0, kHeight) == kBand; }));
        Platform::Cocoa::Testing::RunPasses(5);
        EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + c.picture));

        // The skin whole, its last row too; the band under it, across its whole width and no
        // further, and the editor as tall as both.
        EXPECT_EQ(kSkin, ParentPixel(0, kHeight - 1));
        EXPECT_EQ(kSkin, ParentPixel(kWidth - 1, kHeight - 1));
        // Walks down column 0, which the text's margin leaves free, to the first row that isn't
        // band. A band of 20 rows gives 140. The walk stops at 160, and the check after it fails
        // if it got that far.
        int bandEnd = kHeight;
        while (bandEnd < kHeight + 40 && ParentPixel(0, bandEnd) == kBand)
            ++bandEnd;
        EXPECT_GT(kHeight + 40, bandEnd);
        EXPECT_EQ(kBand, ParentPixel(kWidth - 1, kHeight));
        XWindowAttributes const parent = m_Host->GetAttributes(m_Host->GetParent());
        // Column 400 can be read only if the parent window is wider than the skin.
        if (parent.width > kWidth)
        {
            EXPECT_NE(kBand, ParentPixel(kWidth, kHeight));
        }
        // bandEnd is the row after the band, counted from the editor's top, and so equals the
        // total height.
        EXPECT_EQ(Vela::Core::C2DSize(kWidth, bandEnd), gui.GetSize());
        // Its text keeps the same margin at both ends, and at least 6 pixels.
        Vela::Testing::CPixelRect const text = Vela::Testing::DrawnBounds(
            {0, kHeight, kWidth, bandEnd}, [&](int x, int y) { return ParentPixel(x, y) != kBand; });
        ASSERT_LT(text.left, text.right) << "no text on the band";
        int const left = text.left;
        // With text from 10 to 388 the margins are 10 and 12, which the tolerance of 3 accepts.
        int const rightMargin = kWidth - text.right;
        EXPECT_LE(6, left);
        EXPECT_LE(6, rightMargin);
        EXPECT_NEAR(left, rightMargin, 3);

        // A click on the band hides it, and the editor is the skin's size again.
        MovePointer(kParentLeft + kWidth / 2, kParentTop + kHeight + 2);
        Click();
        // The size and the pixels are waited for separately, as the window may still show the old
        // band when the size has already changed.
        EXPECT_TRUE(RunUntilTrue([&] { return gui.GetSize() == Vela::Core::C2DSize(kWidth, kHeight); }));
        EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(0, kHeight) != kBand; }));
        EXPECT_EQ(kSkin, ParentPixel(0, kHeight - 1));
        gui.Close();
    }
}

TEST_F(CAudioPluginSkinGUIX11Test, TheMainMenuOpensAtThePointerWithTheGlobalSkinCheckedAndTheDisabledItemsGrey)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    ASSERT_TRUE(PointIntoEditor());

    // The presets sub-menu and a separator come first.
    int const setPresetSkinTop = kMenuMargin + kItemHeight + kSeparatorHeight;
    // Each top adds up the rows and separators above it; "Undo", for instance, lies below the
    // margin, three items and two separators.
    int const useGlobalSkinTop = setPresetSkinTop + kItemHeight;
    int const undoTop = useGlobalSkinTop + kItemHeight + kSeparatorHeight;
    int const redoTop = undoTop + kItemHeight;
    // The checks have to run inside this callback, because the menu's window exists only while the
    // menu tracks.
    RunWhileMainMenuTracks(gui,
                           [&](Window menu, XWindowAttributes const& geometry)
                           {
                               EXPECT_EQ(kInEditorX, geometry.x);
                               EXPECT_EQ(kInEditorY, geometry.y);
                               // Pixels of a part of a row that pass the test.
                               auto const countPixels = [&](int top, int left, int right, auto const& test)
                               {
                                   int count = 0;
                                   // Leaves out the first four and last two pixel rows, so that
                                   // the edges of the row don't count.
                                   for (int checkY = top + 4; checkY < top + kItemHeight - 2; ++checkY)
                                       for (int checkX = left; checkX < right; ++checkX)
                                           count += test(m_Host->ReadPixel(menu, checkX, checkY)) ? 1 : 0;
                                   return count;
                               };
                               auto const drawn = [](std::uint32_t pixel) { return pixel != kMenuBackground; };
                               // Darker than the grey of disabled items.
                               auto const dark = [](std::uint32_t pixel) { return pixel < 0x505050U; };
                               // A check mark beside "Use Global Skin" only, whose title is grey as
                               // that of "Redo", while "Set Preset Skin..." and "Undo" are dark.
                               EXPECT_GT(countPixels(useGlobalSkinTop, 4, 20, drawn), 4);
                               EXPECT_EQ(0, countPixels(setPresetSkinTop, 4, 20, drawn));
                               // Columns 4 to 19 hold the check mark and 20 to 99 the title. The
                               // dark test compares the whole pixel as one number, which suits
                               // greys: 0x404040 passes and 0x808080 doesn't.
                               EXPECT_GT(countPixels(setPresetSkinTop, 20, 100, dark), 20);
                               EXPECT_EQ(0, countPixels(useGlobalSkinTop, 20, 100, dark));
                               EXPECT_GT(countPixels(undoTop, 20, 100, dark), 10);
                               EXPECT_EQ(0, countPixels(redoTop, 20, 100, dark));
                               EXPECT_TRUE(m_Host->WritePicture(menu, testing::TempDir() + "x11-plugin-main-menu.png"));
                               // Comes last, since it closes the menu whose pixels were read
                               // above.
                               PressKey(XK_Escape);
                               return true;
                           });
    EXPECT_TRUE(RunUntilTrue([&] { return FindMenuWindow() == None; }));
    gui.Close();
}

TEST_F(CAudioPluginSkinGUIX11Test, AboutFromTheMenuShowsTheAboutSkinOverTheEditorUntilItsButtonClosesIt)
{
    if (!IsReady())
        return;
    // The stereo product's about skin in the fake engine's data folder.
    std::filesystem::copy(VELA_CHORUS_STEREO_DATA "/About", m_Engine.folder / "About");
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    ASSERT_TRUE(PointIntoEditor());

    // "About" is the last item: after the presets, skin, undo and settings groups.
    int const aboutMiddle = kMenuMargin + 7 * kItemHeight + 4 * kSeparatorHeight + kItemHeight / 2;
    // Seven items in four groups come before "About", hence the four separators. The click only
    // defers the command, which leaves time to add the timer below before the box takes over the
    // thread.
    ClickMainMenuRow(gui, aboutMiddle);

    // The box runs modally in the deferred command: this step plays the user meanwhile.
    constexpr std::uint32_t kButtonDisc = 0x353A40U;
    // Written by the timer step and read after the box has gone, which is why its attributes are
    // kept in place.
    Window box = None;
    bool closed = false;
    XWindowAttributes place{};
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Vela::Testing::CFunctionCommand step(
        [&]
        {
            if (closed)
                return;
            // Without this limit, a box that never draws its button would keep its modal loop, and
            // the test, running.
            if (std::chrono::steady_clock::now() > deadline)
            {
                ADD_FAILURE() << "the about box never showed its button";
                closed = true;
                PressKey(XK_Escape);
                return;
            }
            // The one utility window that shows.
            for (Window const candidate : GetOurTopLevels())
                if (m_Host->GetProperty(candidate, "_NET_WM_WINDOW_TYPE", XA_ATOM) ==
                        std::vector<unsigned long>{m_Host->GetAtom("_NET_WM_WINDOW_TYPE_UTILITY")} &&
                    m_Host->GetAttributes(candidate).map_state == IsViewable)
                    box = candidate;
            // Not there yet: the timer calls the step again.
            if (box == None)
                return;
            // The close button's middle: 32 pixels above the skin's bottom, inside the box's frame.
            place = m_Host->GetAttributes(box);
            int constexpr frame = Vela::AppEngine::CGUISkinAboutDialog::kFrameWidth;
            // Looks 12 pixels above the button's middle, in the centre column of the 400 pixel
            // wide skin. Waiting for the disc's colour ensures that the skin is drawn before the
            // picture and the click.
            if (m_Host->ReadPixel(box, frame + 200, place.height - frame - 32 - 12) != kButtonDisc)
                return;
            EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()},
                      m_Host->GetProperty(box, "WM_TRANSIENT_FOR", XA_WINDOW));
            EXPECT_TRUE(m_Host->WritePicture(box, testing::TempDir() + "x11-plugin-about-box.png"));
            MovePointer(place.x + frame + 200, place.y + place.height - frame - 32);
            Click();
            // Means that the button was clicked, not that the box has gone; later ticks then
            // return at once.
            closed = true;
        });
    gui.GetIsolationView().GetTimerProvider().AddTimer(20, &step);
    EXPECT_TRUE(RunUntilTrue([&] { return closed; }));
    Platform::Cocoa::Testing::RunPasses(5);
    // The step lives on this stack and refers to its locals, so the timer has to let go of it
    // before the function ends, including by the assertion that follows.
    gui.GetIsolationView().GetTimerProvider().RemoveTimer(&step, false);

    ASSERT_NE(None, box);
    EXPECT_EQ(400 + 2 * Vela::AppEngine::CGUISkinAboutDialog::kFrameWidth, place.width);
    // Centred over the host's window that holds the editor, not on the screen.
    XWindowAttributes const editor = m_Host->GetAttributes(m_Host->GetParent());
    // Both sides are middles in screen coordinates; halving odd widths rounds down, hence the
    // tolerance of one pixel.
    EXPECT_NEAR(kParentLeft + editor.width / 2, place.x + place.width / 2, 1);
    EXPECT_NEAR(kParentTop + editor.height / 2, place.y + place.height / 2, 1);
    EXPECT_TRUE(RunUntilTrue(
        [&]
        {
            // Looks for the box's id in a fresh list instead of querying the window itself, which
            // may already be destroyed.
            std::vector<Window> const windows = GetOurTopLevels();
            return std::find(windows.begin(), windows.end(), box) == windows.end();
        }));
    // The editor goes on: its menu opens again.
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    RunWhileMainMenuTracks(gui,
                           [&](Window, XWindowAttributes const&)
                           {
                               PressKey(XK_Escape);
                               return true;
                           });
    gui.Close();
}
}
}
