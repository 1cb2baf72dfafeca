#include "Platform/Cocoa/Foundation.h"
#include "WindowProbes.h"

// After the framework's headers: Xlib's macros would rename their names.
#include "Support/X11TestHost.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Pixel values as 0xRRGGBB that the key views show with and without the keys; reading one pixel
// inside a view therefore tells whether it has the focus.
std::uint32_t constexpr kFocused = 0x0000FFU;
std::uint32_t constexpr kUnfocused = 0x808080U;

// Windows of the AppKit stand-in on the X server while the test host's editor is open: what
// the window manager reads of them, and what the user does through it.
class X11WindowStyleTest : public X11EditorLogTest
{
protected:
    std::vector<unsigned long> GetAtoms(Window window, char const* name) const
    {
        return m_Host->GetProperty(window, name, XA_ATOM);
    }

    // Keeps the order of the names, and the comparisons below are of whole lists, so an additional
    // or reordered atom in a property fails them.
    std::vector<unsigned long> Atoms(std::vector<char const*> const& names) const
    {
        std::vector<unsigned long> atoms;
        for (char const* name : names)
            atoms.push_back(m_Host->GetAtom(name));
        return atoms;
    }
};

// Bits of the functions field of the Motif hints, which tell a window manager what the user may do
// with a window.
long constexpr kMotifMove = 1L << 2;
long constexpr kMotifClose = 1L << 5;

// The panel of an about or MIDI set-up dialog: titled, closable, a utility window without
// minimise and zoom buttons; its three key views show blue while they have the keys.
TEST_F(X11WindowStyleTest, ClosablePanelCarriesItsHintsTabMovesItsFocusAndTheCloseBoxClosesIt)
{
    WindowProbe probe;
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    // Style mask 19 is titled (1), closable (2) and utility window (16). The bits for minimising
    // (4) and resizing (8) are absent, hence the fixed size expected in the hints below.
    Object* const panel = CreateProbeWindow(probe, "NSPanel", MakeRect(300, screenHeight - 200 - 150, 220, 150), 19);
    HideWindowButtons(panel, {1, 2});
    Object* const title = Platform::Cocoa::CreateString("Key views");
    Send<void>(panel, Sel("setTitle:"), title);
    ReleaseObject(title);
    // Switched on before the views are added, so that Tab follows a loop worked out from their
    // positions and not one linked by hand.
    Send<void>(panel, Sel("setAutorecalculatesKeyViewLoop:"), kYes);
    Object* const content = Send<Object*>(panel, Sel("contentView"));
    // Lower edges counted from the bottom of a content 150 high. The view at 110 is 25 high and
    // covers rows 15 to 39 from the top; the others cover 60 to 84 and 105 to 129. The pixels read
    // at rows 25, 70 and 115 lie inside them.
    for (double const y : {110.0, 65.0, 20.0})
        AddKeyView(content, MakeRect(20, y, 180, 25));
    Send<void>(panel, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));

    Window const ours = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, ours);
    EXPECT_EQ(Atoms({"_NET_WM_WINDOW_TYPE_UTILITY"}), GetAtoms(ours, "_NET_WM_WINDOW_TYPE"));
    std::vector<unsigned long> const motif =
        m_Host->GetProperty(ours, "_MOTIF_WM_HINTS", m_Host->GetAtom("_MOTIF_WM_HINTS"));
    ASSERT_EQ(5U, motif.size());
    // The second item is the functions field: 4 + 32 = 36 allows moving and closing, without
    // resizing, minimising or maximising.
    EXPECT_EQ(static_cast<unsigned long>(kMotifMove | kMotifClose), motif[1]);
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()},
              m_Host->GetProperty(ours, "WM_TRANSIENT_FOR", XA_WINDOW));
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(m_Display, ours, &hints, &supplied));
    EXPECT_EQ(220, hints.min_width);
    EXPECT_EQ(220, hints.max_width);
    EXPECT_EQ(150, hints.min_height);
    EXPECT_EQ(150, hints.max_height);

    // The first key view, at the top, took the keys as the panel became key.
    ASSERT_TRUE(RunUntilTrue([&] { return m_Host->GetFocus() == ours; }));
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->ReadPixel(ours, 100, 25) == kFocused; }));
    PressKey(XK_Tab);
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->ReadPixel(ours, 100, 70) == kFocused; }));
    EXPECT_EQ(kUnfocused, m_Host->ReadPixel(ours, 100, 25));
    EXPECT_EQ(kUnfocused, m_Host->ReadPixel(ours, 100, 115));
    // Ten pixels from the left edge lies outside the views, which start at 20, so the window's
    // ground must show there.
    EXPECT_EQ(0xECECECU, m_Host->ReadPixel(ours, 10, 70));
    EXPECT_TRUE(m_Host->WritePicture(ours, testing::TempDir() + "x11-panel-key-views.png"));
    // Shift is held around the Tab to walk the loop backwards, and let go afterwards so that it
    // does not modify later keys.
    SetKey(XK_Shift_L, true);
    PressKey(XK_Tab);
    SetKey(XK_Shift_L, false);
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->ReadPixel(ours, 100, 25) == kFocused; }));

    m_Host->RequestClose(ours);
    // The close request runs through to the deallocation of the panel, so the panel pointer must
    // not be used from here on.
    EXPECT_TRUE(RunUntilTrue([&] { return probe.m_Deallocs == 1; }));
    XSync(m_Display, False);
    EXPECT_TRUE(GetOurTopLevels().empty());
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11WindowStyleTest, ScreenSaverLevelAndAlphaReachTheWindowManagerButNeverTheHostsWindows)
{
    Object* const window =
        CreateStyledWindow(Platform::Cocoa::GetAppKitClass("NSWindow"), MakeRect(50, 50, 120, 80),
                           Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable);
    Send<void>(window, Sel("setLevel:"), Platform::Cocoa::kCGScreenSaverWindowLevel);
    Send<void>(window, Sel("setAlphaValue:"), 0.5);
    // The fixture's own window gets the same alpha, yet the host's two windows, checked below,
    // must carry no opacity property.
    Send<void>(m_Window, Sel("setAlphaValue:"), 0.5);
    Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
    Window const ours = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, ours);
    EXPECT_EQ(Atoms({"_NET_WM_WINDOW_TYPE_NORMAL"}), GetAtoms(ours, "_NET_WM_WINDOW_TYPE"));
    EXPECT_EQ(Atoms({"_NET_WM_STATE_ABOVE"}), GetAtoms(ours, "_NET_WM_STATE"));
    // Xlib hands 32-bit items over as longs, sign-extended.
    std::vector<unsigned long> const opacity = m_Host->GetProperty(ours, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL);
    ASSERT_EQ(1U, opacity.size());
    // Half of 0xFFFFFFFF is 2147483647.5, rounded up to 0x80000000. Its top bit is set, so a
    // 64-bit long holds it as 0xFFFFFFFF80000000, and the mask takes the extension off.
    EXPECT_EQ(0x80000000UL, opacity[0] & 0xFFFFFFFFUL);
    for (Window const host : {m_Host->GetTopLevel(), m_Host->GetParent()})
        EXPECT_TRUE(m_Host->GetProperty(host, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL).empty());

    // Opaque and back at the normal level: the properties go.
    Send<void>(window, Sel("setAlphaValue:"), 1.0);
    Send<void>(window, Sel("setLevel:"), Platform::Cocoa::NSNormalWindowLevel);
    XSync(m_Display, False);
    EXPECT_TRUE(m_Host->GetProperty(ours, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL).empty());
    EXPECT_TRUE(GetAtoms(ours, "_NET_WM_STATE").empty());
    Send<void>(window, Sel("close"));
}

TEST_F(X11WindowStyleTest, MoveByAnotherClientPostsOneMoveAndTheFrameReadsTheNewPlace)
{
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    Object* const window = CreateStyledWindow(Platform::Cocoa::GetAppKitClass("NSWindow"),
                                              MakeRect(100, screenHeight - 100 - 80, 120, 80), 3);
    Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
    Window const ours = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, ours);
    // Lets the events of the first showing pass before the observers exist, so that they count
    // nothing but the move below.
    RunPasses(2);
    CNoticeObserver const moves(Platform::Cocoa::NSWindowDidMoveNotification(), window);
    CNoticeObserver const resizes(Platform::Cocoa::NSWindowDidResizeNotification(), window);
    XMoveWindow(m_Display, ours, 330, 240);
    XSync(m_Display, False);
    EXPECT_TRUE(RunUntilTrue([&] { return moves.Get().m_Count == 1; }));
    // The wait above ends at the first notification; these passes give a second one the chance to
    // appear.
    RunPasses(3);
    EXPECT_EQ(1, moves.Get().m_Count);
    EXPECT_EQ(0, resizes.Get().m_Count);
    Rect const frame = Send<Rect>(window, Sel("frame"));
    EXPECT_EQ(330.0, frame.m_Origin.m_X);
    // The window's top is now at 240 and it is 80 high, so on a screen of 1080 the frame's y would
    // be 1080 - 240 - 80 = 760.
    EXPECT_EQ(double(screenHeight - 240 - 80), frame.m_Origin.m_Y);
    EXPECT_EQ(120.0, frame.m_Size.m_Width);
    Send<void>(window, Sel("close"));
}
}
}
}
