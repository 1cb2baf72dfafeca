/*
 * Drives a child surface with synthetic X input and checks the input records that come out of it.
 * The fixture opens a host surface on the test host's parent window, creates the child in it and
 * has a listener append incoming records to one list; a test moves the pointer or presses keys,
 * then WaitFor polls that list until enough records of the wanted kinds are there. WaitFor doesn't
 * empty the list, so a step that counts records must clear what earlier steps left. Key tests
 * request the focus first, because the fixture gives it to the host. The cursor test compares
 * pictures read back from the server instead.
 */
#include "AppKitTestViews.h"
#include "Support/X11TestHost.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

// SpecialKey::None, whose name Xlib's None macro takes.
SpecialKey constexpr kNoSpecialKey = SpecialKey{};

// The child surface is at (20, 30) in the parent, which is at (50, 50) on the screen.
int constexpr kLeft = 70;
// 50 + 30, as kLeft is 50 + 20. Subtracting the two from a screen position gives the position a
// record should carry: the screen point (100, 100) is (30, 20) in the child.
int constexpr kTop = 80;

// A child surface of the test host's parent window whose input records the test keeps; the
// user's input comes through XTEST on the test's own connection.
class X11InputTest : public X11HostTest
{
protected:
    void SetUp() override
    {
        X11HostTest::SetUp();
        // The surfaces stay null when the base fixture isn't ready, so a test body that can still
        // run then has to check IsReady itself before it uses them.
        if (!IsReady())
            return;
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        // The four output values are required by the call but not used; what counts is whether the
        // server has XTEST, since the synthetic input depends on it.
        ASSERT_TRUE(XTestQueryExtension(m_Display, &event, &error, &major, &minor));
        m_HostSurface = GetX11TestSystem()->OpenHostSurface(m_Host->GetParent());
        ASSERT_NE(nullptr, m_HostSurface);
        // 200 by 100 at (20, 30) covers 70 to 269 across and 80 to 179 down on the screen. Tests
        // rely on (5, 5) being outside it and on offsets such as (10, 10) being inside.
        m_Surface = m_HostSurface->CreateChildSurface({20, 30, 200, 100});
        // The listener holds a pointer to the fixture, so the surface must not outlive m_Records;
        // TearDown destroys it while the list still exists.
        m_Surface->SetInputListener([this](InputRecord const& record) { m_Records.push_back(record); });
        m_Surface->SetVisible(true);
        // The pointer starts outside the child, over the host's own window.
        MovePointer(5, 5);
        m_Child = WaitForOneChild();
        ASSERT_NE(None, m_Child);
        // With the focus at the host, a later request by the child is a real change and yields a
        // FocusIn record.
        FocusHost();
        // Lets records caused by showing the window and placing the focus come in before the list
        // is cleared; otherwise they could be counted as the test's own.
        RunPasses(2);
        m_Records.clear();
    }

    void TearDown() override
    {
        // The child goes before the host surface that created it, and the pass afterwards runs
        // with both gone.
        m_Surface.reset();
        m_HostSurface.reset();
        RunPasses(1);
    }

    // The records of those kinds, once at least count came.
    std::vector<InputRecord> WaitFor(std::vector<InputKind> const& kinds, std::size_t count)
    {
        // Rebuilt from the whole list on each poll, in order of arrival. The count is a minimum:
        // the result can be longer, and it is shorter when the wait ends without enough records,
        // so callers check the size themselves.
        std::vector<InputRecord> found;
        RunUntilTrue(
            [&]
            {
                found.clear();
                for (InputRecord const& record : m_Records)
                {
                    if (std::find(kinds.begin(), kinds.end(), record.m_Kind) != kinds.end())
                        found.push_back(record);
                }
                return found.size() >= count;
            });
        return found;
    }

    void TakeFocus()
    {
        // Clears the list once the focus has come, which also drops the enter and motion records
        // of the pointer move before it. A failed assertion here leaves this helper, not the
        // calling test.
        m_Surface->RequestKeyboardFocus();
        ASSERT_EQ(1U, WaitFor({InputKind::FocusIn}, 1).size());
        m_Records.clear();
    }

    std::unique_ptr<Platform::Cocoa::IHostSurface> m_HostSurface;
    std::unique_ptr<Platform::Cocoa::IRootSurface> m_Surface;
    Window m_Child = None;
    std::vector<InputRecord> m_Records;
};

TEST_F(X11InputTest, PointerOverAnOpenGLWindowOfTheRootStaysInTheRootWhereItsInputArrives)
{
    if (!IsReady())
        return;
    std::unique_ptr<Platform::Cocoa::IGLPixelFormat> const format = GetX11TestSystem()->CreateGLPixelFormat({});
    ASSERT_NE(nullptr, format);
    std::unique_ptr<Platform::Cocoa::IGLDrawable> const drawable =
        m_Surface->CreateGLDrawable(*format, {50, 20, 60, 40});
    ASSERT_NE(nullptr, drawable);
    drawable->SetVisible(true);
    // The OpenGL window is an X window of its own inside the child's; the pointer must not cross
    // it before it exists, or the test would prove nothing.
    ASSERT_TRUE(RunUntilTrue([this] { return m_Host->GetChildren(m_Child).size() == 1; }));
    // Into the root, onto the OpenGL window, a click there, back and out.
    MovePointer(kLeft + 10, kTop + 10);
    // The drawable spans 50 to 109 across and 20 to 59 down in the root, so (70, 30) is at (20,
    // 10) within it. The press is expected at (70, 30), which shows that positions are given in
    // the root's coordinates.
    MovePointer(kLeft + 70, kTop + 30);
    Click(1);
    MovePointer(kLeft + 10, kTop + 10);
    MovePointer(5, 5);
    // Crossing between the root and its OpenGL window must add no leave or enter: the five moves
    // and clicks give one enter, one press and one leave. The release is not asked for, so it
    // isn't counted.
    std::vector<InputRecord> const records =
        WaitFor({InputKind::PointerEnter, InputKind::PointerLeave, InputKind::PointerPress}, 3);
    ASSERT_EQ(3U, records.size());
    EXPECT_EQ(InputKind::PointerEnter, records[0].m_Kind);
    EXPECT_EQ(InputKind::PointerPress, records[1].m_Kind);
    EXPECT_EQ(70, records[1].m_Position.m_X);
    EXPECT_EQ(30, records[1].m_Position.m_Y);
    EXPECT_EQ(InputKind::PointerLeave, records[2].m_Kind);
    KeepOpenGLDriversLoaded();
}

TEST_F(X11InputTest, ButtonsArriveAsPressesAndReleasesAtTheirPlaceInTheRoot)
{
    struct Case
    {
        unsigned m_XButton;
        int m_Button;
    };
    // X counts the middle button as 2 and the right one as 3, so the numbers can't be passed
    // through unchanged. Buttons 4 to 7 are wheel notches, and button 8, the first after them, is
    // expected as 3.
    Case const cases[] = {{1, Platform::Cocoa::kLeftButton},
                          {3, Platform::Cocoa::kRightButton},
                          {2, Platform::Cocoa::kMiddleButton},
                          {8, 3}};
    MovePointer(kLeft + 30, kTop + 20);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_XButton);
        m_Records.clear();
        Click(c.m_XButton);
        std::vector<InputRecord> const records = WaitFor({InputKind::PointerPress, InputKind::PointerRelease}, 2);
        ASSERT_EQ(2U, records.size());
        EXPECT_EQ(InputKind::PointerPress, records[0].m_Kind);
        EXPECT_EQ(InputKind::PointerRelease, records[1].m_Kind);
        for (InputRecord const& record : records)
        {
            EXPECT_EQ(c.m_Button, record.m_Button);
            EXPECT_EQ(30, record.m_Position.m_X);
            EXPECT_EQ(20, record.m_Position.m_Y);
        }
    }
}

TEST_F(X11InputTest, DragLeavingTheRootKeepsComingToItOutsideItsPixels)
{
    MovePointer(kLeft + 10, kTop + 10);
    SetButton(1, true);
    // Outside the 200 by 100 child on two sides: past its right edge and above its top. X grabs
    // the pointer for the window where a button went down, so motion and release still go there,
    // with positions that may be negative or beyond the size.
    MovePointer(kLeft + 250, kTop - 20);
    SetButton(1, false);
    std::vector<InputRecord> records =
        WaitFor({InputKind::PointerPress, InputKind::PointerMotion, InputKind::PointerRelease}, 3);
    // From the press on: the pointer moved into the root before.
    records.erase(records.begin(),
                  std::find_if(records.begin(), records.end(),
                               [](InputRecord const& record) { return record.m_Kind == InputKind::PointerPress; }));
    // Without a press the erase above empties the list and this fails before front() and back()
    // are used. More than three is allowed, as the number of motion records is not fixed.
    ASSERT_GE(records.size(), 3U);
    EXPECT_EQ(InputKind::PointerPress, records.front().m_Kind);
    EXPECT_EQ(InputKind::PointerRelease, records.back().m_Kind);
    EXPECT_EQ(250, records.back().m_Position.m_X);
    EXPECT_EQ(-20, records.back().m_Position.m_Y);
    InputRecord const& motion = records[records.size() - 2];
    EXPECT_EQ(InputKind::PointerMotion, motion.m_Kind);
    EXPECT_EQ(250, motion.m_Position.m_X);
    EXPECT_EQ(-20, motion.m_Position.m_Y);
}

TEST_F(X11InputTest, WheelButtonsArriveAsNotchesWithoutPresses)
{
    MovePointer(kLeft + 10, kTop + 10);
    // X sends a wheel notch as a press and release of button 4, 5, 6 or 7. These eight events must
    // become four Wheel records; asking for presses and releases as well makes any that slip
    // through spoil the count or the kinds.
    for (unsigned button : {4U, 5U, 6U, 7U})
    {
        Click(button);
    }
    std::vector<InputRecord> const records =
        WaitFor({InputKind::Wheel, InputKind::PointerPress, InputKind::PointerRelease}, 4);
    ASSERT_EQ(4U, records.size());
    WheelDirection const directions[] = {WheelDirection::Up, WheelDirection::Down, WheelDirection::Left,
                                         WheelDirection::Right};
    for (std::size_t index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(InputKind::Wheel, records[index].m_Kind);
        EXPECT_EQ(directions[index], records[index].m_Wheel);
    }
}

TEST_F(X11InputTest, PointerEnteringAndLeavingIsToldWithoutTakingTheFocus)
{
    MovePointer(kLeft + 10, kTop + 10);
    MovePointer(5, 5);
    std::vector<InputRecord> const records = WaitFor({InputKind::PointerEnter, InputKind::PointerLeave}, 2);
    ASSERT_EQ(2U, records.size());
    EXPECT_EQ(InputKind::PointerEnter, records[0].m_Kind);
    EXPECT_EQ(InputKind::PointerLeave, records[1].m_Kind);
    // Entering the child must leave the focus with the host's top-level window; taking it needs an
    // explicit request.
    EXPECT_EQ(m_Host->GetTopLevel(), m_Host->GetFocus());
    // This position is on the screen, unlike those in records, so it is the (5, 5) the pointer was
    // moved to.
    Platform::Cocoa::PixelPoint const pointer = GetX11TestSystem()->GetPointerPosition();
    EXPECT_EQ(5, pointer.m_X);
    EXPECT_EQ(5, pointer.m_Y);
}

TEST_F(X11InputTest, FocusRequestTakesTheFocusAndTheHostTakingItBackIsAFocusOut)
{
    MovePointer(kLeft + 10, kTop + 10);
    TakeFocus();
    EXPECT_EQ(m_Child, m_Host->GetFocus());
    FocusHost();
    EXPECT_EQ(1U, WaitFor({InputKind::FocusOut}, 1).size());
}

TEST_F(X11InputTest, KeysArriveAsTextOrSpecialKeysAndModifiersAsTheirOwnRecords)
{
    MovePointer(kLeft + 10, kTop + 10);
    TakeFocus();
    ModifierSet const shift = ToModifierSet(ModifierKey::Shift);
    struct Case
    {
        KeySym m_Keysym;
        InputKind m_PressKind;
        std::string m_Text;
        SpecialKey m_Key;
        // Compared just for the modifier rows; the Shift in the rows of ordinary keys is a filler.
        ModifierKey m_Modifier;
        ModifierSet m_PressModifiers;
    };
    Case const cases[] = {
        {XK_a, InputKind::KeyPress, "a", kNoSpecialKey, ModifierKey::Shift, 0},
        {XK_Up, InputKind::KeyPress, "", SpecialKey::Up, ModifierKey::Shift, 0},
        {XK_Return, InputKind::KeyPress, "", SpecialKey::Return, ModifierKey::Shift, 0},
        {XK_F5, InputKind::KeyPress, "", SpecialKey::F5, ModifierKey::Shift, 0},
        {XK_Shift_L, InputKind::ModifierPress, "", kNoSpecialKey, ModifierKey::Shift, shift},
        {XK_Control_L, InputKind::ModifierPress, "", kNoSpecialKey, ModifierKey::Control,
         ToModifierSet(ModifierKey::Control)},
        {XK_Alt_L, InputKind::ModifierPress, "", kNoSpecialKey, ModifierKey::Alt, ToModifierSet(ModifierKey::Alt)},
        {XK_Super_L, InputKind::ModifierPress, "", kNoSpecialKey, ModifierKey::Super,
         ToModifierSet(ModifierKey::Super)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(XKeysymToString(c.m_Keysym));
        m_Records.clear();
        PressKey(c.m_Keysym);
        std::vector<InputRecord> const records = WaitFor(
            {InputKind::KeyPress, InputKind::KeyRelease, InputKind::ModifierPress, InputKind::ModifierRelease}, 2);
        ASSERT_EQ(2U, records.size());
        EXPECT_EQ(c.m_PressKind, records[0].m_Kind);
        // A modifier's press already counts itself and its release no longer does. X reports the
        // state from just before the event, so a Shift press arrives without Shift and its release
        // with it; the records have to correct both.
        EXPECT_EQ(c.m_PressModifiers, records[0].m_Modifiers);
        EXPECT_EQ(0U, records[1].m_Modifiers);
        EXPECT_FALSE(records[0].m_Repeat);
        if (c.m_PressKind == InputKind::KeyPress)
        {
            EXPECT_EQ(InputKind::KeyRelease, records[1].m_Kind);
            EXPECT_EQ(c.m_Text, records[0].m_Text);
            EXPECT_EQ(c.m_Key, records[0].m_Key);
        }
        else
        {
            EXPECT_EQ(InputKind::ModifierRelease, records[1].m_Kind);
            EXPECT_EQ(c.m_Modifier, records[0].m_Modifier);
        }
    }
}

TEST_F(X11InputTest, ShiftedAndControlledKeysTypeTheirTextWithoutControlsEffect)
{
    MovePointer(kLeft + 10, kTop + 10);
    TakeFocus();
    struct Case
    {
        KeySym m_Modifier;
        std::string m_Text;
        ModifierSet m_Modifiers;
    };
    // Control with a would conventionally give the control character 1; the record must carry "a"
    // and tell of Control in its modifiers. Shift does change the text, to "A".
    Case const cases[] = {
        {XK_Shift_L, "A", ToModifierSet(ModifierKey::Shift)},
        {XK_Control_L, "a", ToModifierSet(ModifierKey::Control)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Text);
        m_Records.clear();
        SetKey(c.m_Modifier, true);
        PressKey(XK_a);
        SetKey(c.m_Modifier, false);
        // The modifier's own press is a ModifierPress, so a single KeyPress remains, that of the
        // letter.
        std::vector<InputRecord> const records = WaitFor({InputKind::KeyPress}, 1);
        ASSERT_EQ(1U, records.size());
        EXPECT_EQ(c.m_Text, records[0].m_Text);
        EXPECT_EQ(c.m_Modifiers, records[0].m_Modifiers);
    }
}

// A key the keyboard map gives a letter beyond ASCII types it as UTF-8, once our connection
// heard of the new map.
TEST_F(X11InputTest, KeyOfALetterBeyondAsciiTypesItAsUTF8)
{
    MovePointer(kLeft + 10, kTop + 10);
    TakeFocus();
    int minimum = 0;
    int maximum = 0;
    XDisplayKeycodes(m_Display, &minimum, &maximum);
    KeySym eacute = XK_eacute;
    // Gives the highest keycode the new letter. The passes after the sync let the surface's side
    // take in the changed map before the key is pressed; an earlier press could be looked up in
    // the old one.
    XChangeKeyboardMapping(m_Display, maximum, 1, &eacute, 1);
    XSync(m_Display, False);
    RunPasses(2);
    XTestFakeKeyEvent(m_Display, static_cast<unsigned>(maximum), True, CurrentTime);
    XTestFakeKeyEvent(m_Display, static_cast<unsigned>(maximum), False, CurrentTime);
    XSync(m_Display, False);
    std::vector<InputRecord> const records = WaitFor({InputKind::KeyPress}, 1);
    ASSERT_EQ(1U, records.size());
    // The letter is U+00E9, whose bits 11101001 split into 00011 and 101001; with the UTF-8
    // prefixes 110 and 10 these make C3 and A9.
    EXPECT_EQ("\xC3\xA9", records[0].m_Text);
}

// A held key repeats as presses without releases between them, the later ones flagged, and
// ends with one release.
TEST_F(X11InputTest, HeldKeyRepeatsAsFlaggedPressesAndEndsWithOneRelease)
{
    MovePointer(kLeft + 10, kTop + 10);
    TakeFocus();
    // The server repeats after 30 ms, every 10 ms.
    ASSERT_TRUE(XkbSetAutoRepeatRate(m_Display, XkbUseCoreKbd, 30, 10));
    XAutoRepeatOn(m_Display);
    SetKey(XK_Up, true);
    // Held until the first repeat has come, however late the server makes it.
    WaitFor({InputKind::KeyPress}, 2);
    SetKey(XK_Up, false);
    // Waits for the release, then runs two more passes so that stray records after it would be
    // seen as well.
    std::vector<InputRecord> records = WaitFor({InputKind::KeyRelease}, 1);
    RunPasses(2);
    records = WaitFor({InputKind::KeyPress, InputKind::KeyRelease}, 3);
    ASSERT_GE(records.size(), 3U);
    // Stops before the last record, which must be the release. With the fewest records, three,
    // index 0 is the unflagged press and index 1 the flagged repeat; a release in between would
    // fail the kind check.
    for (std::size_t index = 0; index + 1 < records.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(InputKind::KeyPress, records[index].m_Kind);
        EXPECT_EQ(SpecialKey::Up, records[index].m_Key);
        EXPECT_EQ(index > 0, records[index].m_Repeat);
    }
    EXPECT_EQ(InputKind::KeyRelease, records.back().m_Kind);
}

// What the server shows of the cursor: its size, hot spot and pixels.
std::vector<unsigned long> ReadShownCursor(Display* display)
{
    // Stays empty when the server gives no image, which callers must tell apart from a cursor.
    // Otherwise four numbers precede the pixels, so a 16 by 16 cursor gives 4 + 256 = 260 entries,
    // and cursors differing just in hot spot compare unequal.
    std::vector<unsigned long> picture;
    if (XFixesCursorImage* const image = XFixesGetCursorImage(display))
    {
        picture = {image->width, image->height, image->xhot, image->yhot};
        picture.insert(picture.end(), image->pixels, image->pixels + image->width * image->height);
        XFree(image);
    }
    return picture;
}

TEST_F(X11InputTest, CursorShapesAreShownOverTheRootUnderThePointerOnly)
{
    MovePointer(5, 5);
    XSync(m_Display, False);
    // The baseline for both later checks: the child's shapes must differ from it over the child,
    // and it must be back once the pointer has left.
    std::vector<unsigned long> const hosts = ReadShownCursor(m_Display);
    MovePointer(kLeft + 10, kTop + 10);
    WaitFor({InputKind::PointerEnter}, 1);
    Platform::Cocoa::CursorShape const shapes[] = {
        Platform::Cocoa::CursorShape::PointingHand, Platform::Cocoa::CursorShape::IBeam,
        Platform::Cocoa::CursorShape::Crosshair, Platform::Cocoa::CursorShape::OperationNotAllowed,
        Platform::Cocoa::CursorShape::ResizeLeftRight};
    std::vector<std::vector<unsigned long>> shown;
    for (Platform::Cocoa::CursorShape const shape : shapes)
    {
        GetX11TestSystem()->SetCursor(shape);
        XSync(m_Display, False);
        shown.push_back(ReadShownCursor(m_Display));
        ASSERT_FALSE(shown.back().empty());
    }
    // Each shape shows a cursor of its own, none the host's.
    for (std::size_t first = 0; first < shown.size(); ++first)
    {
        SCOPED_TRACE(first);
        EXPECT_NE(hosts, shown[first]);
        // Starting after the first compares each pair once: five shapes make 4 + 3 + 2 + 1 = 10
        // pairs.
        for (std::size_t second = first + 1; second < shown.size(); ++second)
            EXPECT_NE(shown[first], shown[second]);
    }
    // Over the host's window the host's cursor stays, whatever ours is.
    MovePointer(5, 5);
    // The shape is set after the leave has been recorded, so this tests a change made while the
    // pointer is known to be outside.
    WaitFor({InputKind::PointerLeave}, 1);
    GetX11TestSystem()->SetCursor(Platform::Cocoa::CursorShape::IBeam);
    XSync(m_Display, False);
    EXPECT_EQ(hosts, ReadShownCursor(m_Display));
    EXPECT_TRUE(GetX11Log().empty());
}
}
}
}
