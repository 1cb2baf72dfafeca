/*
 * Runs NSAlert panels on an in-memory window system and checks their answers, drawn pixels, titles
 * and text layout. A test queues entries with ScriptAlerts and then sends runModal or calls
 * BeginAlert; an entry made with ActInAlert gets the panel's surface and its content record,
 * through which it delivers input or reads pixels. Buttons answer 1000, 1001 and 1002 in the order
 * they were added, and -1 is the answer of a run that no button ended. The window system is
 * shared, so the fixture resets its alerts around each test. The layout tests at the end open no
 * panel and call LayOutAlert directly.
 */
#include "InputTestViews.h"
#include "Platform/Cocoa/AlertLayout.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

// What an alert of the test is made of.
struct AlertTexts
{
    // Titles in the order they are added, which fixes the answers: index 0 answers 1000, index 1
    // answers 1001. When this is empty no title is sent, and the alert still has a button at index
    // 0 that answers 1000.
    std::vector<char const*> m_Buttons;
    std::int64_t m_Style = Platform::Cocoa::NSAlertStyleWarning;
    char const* m_Headline = "Replace the preset?";
    // Borrowed like the other texts: a test that points this into a std::string must keep the
    // string unchanged at least until CreateAlert has sent it.
    char const* m_Body = "A preset of that name exists already.";
};

// Makes a string object for one message and gives up its own reference straight after the send, so
// a receiver that needs the text later has to keep it during the call.
void SendString(Object* receiver, char const* message, char const* text)
{
    Object* const string = Platform::Cocoa::CreateString(text);
    Send<void>(receiver, Sel(message), string);
    ReleaseObject(string);
}

// A new NSAlert of the texts, which the caller releases.
Object* CreateAlert(AlertTexts const& texts)
{
    // The result of init is what gets used from here on, since an Objective-C initialiser may
    // return another object than the one it was sent to.
    Object* const alert = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSAlert")), Sel("init"));
    SendString(alert, "setMessageText:", texts.m_Headline);
    SendString(alert, "setInformativeText:", texts.m_Body);
    Send<void>(alert, Sel("setAlertStyle:"), texts.m_Style);
    // The order of these sends matters: the answers of runModal and the indices of m_ButtonRects
    // both follow it.
    for (char const* title : texts.m_Buttons)
        SendString(alert, "addButtonWithTitle:", title);
    return alert;
}

// The halves are whole numbers rounded down, so the point stays inside a rectangle that is at
// least one pixel wide and high: x 10 and width 81 give 10 + 40 = 50.
PixelPoint GetCentre(PixelRect const& rect)
{
    return {rect.m_X + rect.m_Width / 2, rect.m_Y + rect.m_Height / 2};
}

// Whether a pixel of a surface (0xAARRGGBB, opaque) is the colour (0xRRGGBB) within one step
// per channel.
bool IsNear(std::uint32_t pixel, std::uint32_t colour)
{
    // Opacity is tested apart from the colour, which carries no alpha: 0xFF2970E0 shifted right by
    // 24 gives 0xFF and goes on to the comparison, while 0x00FFFFFF gives 0 and fails even against
    // white.
    return (pixel >> 24U) == 0xFFU && IsColourWithin(pixel, colour, 1);
}

// The reset before a test lets it take GetAlerts()[0] as its own alert; the reset after it keeps
// its records from tests of other fixtures.
class AlertTest : public ::testing::Test
{
protected:
    void SetUp() override { GetTestWindowSystem().ResetAlerts(); }
    void TearDown() override { GetTestWindowSystem().ResetAlerts(); }

    // runModal of a new alert of the texts under the script; the alert goes after it.
    static std::int64_t Run(AlertTexts const& texts, std::vector<AlertScriptEntry> script)
    {
        // The script has to be in place before runModal, which returns only once the panel's run
        // has ended.
        GetTestWindowSystem().ScriptAlerts(std::move(script));
        Object* const alert = CreateAlert(texts);
        std::int64_t const answer = Send<std::int64_t>(alert, Sel("runModal"));
        // The panel goes with its alert, so an act must copy the pixels, style or title it wants
        // while the script runs. What GetAlerts recorded can still be read afterwards.
        ReleaseObject(alert);
        return answer;
    }

    // A press of a key without text. The position 5, 5 is near the panel's corner, away from the
    // buttons, so the answer comes from the key and not from what lies under the pointer.
    static InputRecord MakeKeyPress(SpecialKey key)
    {
        InputRecord record = MakeRecord(InputKind::KeyPress, TakeInputTime(), 5, 5);
        record.m_Key = key;
        return record;
    }
};

// The panel's own handling, through input at the rectangles the record gives.
TEST_F(AlertTest, PanelPressesAButtonOnAPressAndReleaseOnItAndOnReturnAndEscape)
{
    // Escape finds the button titled "Cancel" by its title, not by its place at the end of the
    // row: here it has index 1, hence the answer 1001.
    std::vector<char const*> const withCancel = {"Replace", "Cancel", "Keep Both"};
    std::vector<char const*> const withoutCancel = {"Yes", "No"};
    using Act = std::function<void(CMemorySurface&, AlertContent const&)>;
    struct Case
    {
        char const* m_Name;
        std::vector<char const*> m_Buttons;
        Act m_Act;
        // Either 1000 plus the index of the pressed button, or -1 from the CloseAlert entry that
        // follows an act which pressed nothing.
        std::int64_t m_Answer;
    };
    // Gives back an act for the script. The index is captured by value because the act runs long
    // after this call has returned.
    auto const click = [](int button)
    {
        return [button](CMemorySurface& panel, AlertContent const& content)
        {
            // The rectangles are indexed in the order of the titles and are relative to the panel,
            // as the delivered positions are.
            PixelPoint const centre = GetCentre(content.m_ButtonRects[std::size_t(button)]);
            Click(panel, TakeInputTime(), centre.m_X, centre.m_Y);
        };
    };
    auto const key = [](SpecialKey special)
    { return [special](CMemorySurface& panel, AlertContent const&) { panel.Deliver(MakeKeyPress(special)); }; };
    std::vector<Case> const cases = {
        {"click on the second button", withCancel, click(1), 1001},
        {"click on the third button", withCancel, click(2), 1002},
        {"press on the first, release on the second", withCancel,
         [](CMemorySurface& panel, AlertContent const& content)
         {
             PixelPoint const from = GetCentre(content.m_ButtonRects[0]);
             PixelPoint const to = GetCentre(content.m_ButtonRects[1]);
             // One base time for the whole drag, so that press, motion and release carry rising
             // stamps. A press on "Replace" let go on "Cancel" must give neither 1000 nor 1001.
             double const time = TakeInputTime();
             panel.Deliver(MakeButtonRecord(InputKind::PointerPress, time, from.m_X, from.m_Y, kLeftButton));
             panel.Deliver(MakeRecord(InputKind::PointerMotion, time + 0.01, to.m_X, to.m_Y));
             panel.Deliver(MakeButtonRecord(InputKind::PointerRelease, time + 0.02, to.m_X, to.m_Y, kLeftButton));
         },
         -1},
        {"click beside the buttons", withCancel,
         [](CMemorySurface& panel, AlertContent const& content)
         {
             // The button added last is the leftmost, so four pixels left of its edge is the
             // margin of the row, at a height where the buttons are.
             PixelRect const& last = content.m_ButtonRects.back();
             Click(panel, TakeInputTime(), last.m_X - 4, last.m_Y + 4);
         },
         -1},
        {"right click on a button", withCancel,
         [](CMemorySurface& panel, AlertContent const& content)
         {
             // A left click at this point answers 1001, so the -1 expected here is due to the
             // mouse button alone.
             PixelPoint const centre = GetCentre(content.m_ButtonRects[1]);
             Click(panel, TakeInputTime(), centre.m_X, centre.m_Y, kRightButton);
         },
         -1},
        {"Return", withCancel, key(SpecialKey::Return), 1000},
        {"Escape", withCancel, key(SpecialKey::Escape), 1001},
        {"Escape without Cancel", withoutCancel, key(SpecialKey::Escape), -1},
        // A box that only acknowledges goes with Escape too.
        {"Escape on a box with one button", {"OK"}, key(SpecialKey::Escape), 1000},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // The count below expects exactly one alert, which holds only if the record of the case
        // before is dropped. An act that presses a button also leaves its CloseAlert entry
        // unneeded.
        GetTestWindowSystem().ResetAlerts();
        AlertTexts texts;
        texts.m_Buttons = c.m_Buttons;
        // Input that presses nothing leaves the panel up: the window manager's close ends it.
        EXPECT_EQ(c.m_Answer, Run(texts, {ActInAlert(c.m_Act), Platform::Cocoa::CloseAlert()}));
        ASSERT_EQ(1U, GetTestWindowSystem().GetAlerts().size());
        EXPECT_FALSE(GetTestWindowSystem().GetAlerts()[0].m_Unscripted);
    }
}

// Tab and the arrow keys move the default button (the first, rightmost, at first) along the
// row, and Return presses the one they left it on; the accent colour goes with it.
TEST_F(AlertTest, TabAndTheArrowKeysMoveTheDefaultButtonThatReturnPressesAndTheAccentFollows)
{
    // Laid out right to left: "Replace" (1000), "Cancel" (1001), "Keep Both" (1002).
    std::vector<char const*> const buttons = {"Replace", "Cancel", "Keep Both"};
    ModifierSet const shift = ToModifierSet(ModifierKey::Shift);
    struct Press
    {
        SpecialKey m_Key;
        ModifierSet m_Modifiers;
    };
    struct Case
    {
        char const* m_Name;
        std::vector<Press> m_Keys;
        // Serves twice: as the answer of Return, and, less 1000, as the index of the button that
        // must be drawn in the accent colour.
        std::int64_t m_Answer;
    };
    // Indices grow leftwards from 0 at the right edge. Tab steps right and wraps, so it goes 0, 2,
    // 1; Shift-Tab goes 0, 1, 2, 0. The arrows do not wrap: four times Left gives 1, 2, 2, 2, and
    // Up, Up, Down gives 1, 2, 1.
    Case const cases[] = {
        {"Return alone", {}, 1000},
        {"Tab goes right, around to the leftmost", {{SpecialKey::Tab, 0}}, 1002},
        {"Tab twice", {{SpecialKey::Tab, 0}, {SpecialKey::Tab, 0}}, 1001},
        {"Shift-Tab goes left", {{SpecialKey::Tab, shift}}, 1001},
        {"Shift-Tab around", {{SpecialKey::Tab, shift}, {SpecialKey::Tab, shift}, {SpecialKey::Tab, shift}}, 1000},
        {"Left", {{SpecialKey::Left, 0}}, 1001},
        {"Left stops at the leftmost",
         {{SpecialKey::Left, 0}, {SpecialKey::Left, 0}, {SpecialKey::Left, 0}, {SpecialKey::Left, 0}},
         1002},
        {"Right stops at the rightmost", {{SpecialKey::Right, 0}}, 1000},
        {"Up and Down as Left and Right", {{SpecialKey::Up, 0}, {SpecialKey::Up, 0}, {SpecialKey::Down, 0}}, 1001},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        GetTestWindowSystem().ResetAlerts();
        AlertTexts texts;
        texts.m_Buttons = buttons;
        std::vector<std::uint32_t> accents;
        auto const act = [&c, &accents](CMemorySurface& panel, AlertContent const& content)
        {
            for (Press const& press : c.m_Keys)
            {
                InputRecord record = MakeKeyPress(press.m_Key);
                record.m_Modifiers = press.m_Modifiers;
                panel.Deliver(record);
            }
            // One pass of the run loop lets the panel draw its new default button; pixels read
            // before it could still show the old one.
            RunOnce(NSModalPanelRunLoopMode);
            // Three pixels in from the corner is past the button's border and still short of its
            // title, so the sample is the plain fill.
            for (PixelRect const& button : content.m_ButtonRects)
                accents.push_back(panel.GetPixel(button.m_X + 3, button.m_Y + 3));
            // Return comes last because it ends the run, after which there is nothing left to
            // sample.
            panel.Deliver(MakeKeyPress(SpecialKey::Return));
        };
        EXPECT_EQ(c.m_Answer, Run(texts, {ActInAlert(act), Platform::Cocoa::CloseAlert()}));
        // Stops here if the act did not run or the record lacks a button, since the loop would
        // then check too little.
        ASSERT_EQ(buttons.size(), accents.size());
        for (std::size_t index = 0; index < accents.size(); ++index)
        {
            SCOPED_TRACE(index);
            // For the answer 1002 only index 2 may be blue. The other buttons must be white, which
            // also shows that the accent has left the button it was on at first.
            bool const isDefault = static_cast<std::int64_t>(index) == c.m_Answer - 1000;
            EXPECT_TRUE(IsNear(accents[index], isDefault ? 0x2970E0 : 0xFFFFFF)) << std::hex << accents[index];
        }
    }
}

// A box quotes what the user may need elsewhere (a path, a reason): Control-C copies its
// texts, as the desktops' message boxes do, and leaves the box up. The hint that tells of the
// copy is about the box, not part of its message: the copy leaves it out.
TEST_F(AlertTest, ControlCCopiesThePanelsTextsToTheClipboard)
{
    std::string const body = "It is here:\n\n/home/user/.vst/Chorus data/manual.pdf";
    struct Case
    {
        char const* what;
        std::string body;
    };
    // Both cases expect the same clipboard text, so in the second one the hint has to go together
    // with the blank line in front of it.
    Case const cases[] = {
        {"a body", body},
        {"a body that ends in the hint", body + "\n\n" + Platform::Cocoa::kAlertCopyHint},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Takes the clipboard away from the program first, so that contents owned afterwards come
        // from this case's copy and not from the case before.
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram({});
        AlertTexts texts;
        texts.m_Buttons = {"OK"};
        texts.m_Body = c.body.c_str();
        auto const copy = [](CMemorySurface& panel, AlertContent const&)
        {
            InputRecord record = MakeRecord(InputKind::KeyPress, TakeInputTime(), 5, 5);
            // The letter arrives as the record's text with Control as its modifier; it is not one
            // of the special keys that MakeKeyPress makes.
            record.m_Text = "c";
            record.m_Modifiers = ToModifierSet(ModifierKey::Control);
            panel.Deliver(record);
        };
        // The -1 comes from CloseAlert, which had a panel left to close only because the copy did
        // not end the run.
        EXPECT_EQ(-1, Run(texts, {ActInAlert(copy), Platform::Cocoa::CloseAlert()}));
        ClipboardContents const* const owned = GetTestWindowSystem().GetMemoryClipboard().GetOwnedContents();
        ASSERT_NE(nullptr, owned);
        ASSERT_EQ(1u, owned->m_Data.count("NSStringPboardType"));
        std::vector<unsigned char> const& bytes = owned->m_Data.at("NSStringPboardType");
        // Compared with the plain body, not with c.body. Headline and body are joined by one blank
        // line, and the blank line and the space in the path inside the body must come through
        // unchanged.
        EXPECT_EQ(std::string(texts.m_Headline) + "\n\n" + body, std::string(bytes.begin(), bytes.end()));
    }
}

// Over the middle of its window, as far as the first screen lets it: a window at the screen's
// bottom-right corner, partly off it, gets its panel wholly on the screen.
TEST_F(AlertTest, APanelMadeAChildOfAWindowOpensOverTheMiddleOfThatWindowWhollyOnTheScreen)
{
    int const screenWidth = GetTestWindowSystem().GetScreenWidth();
    int const screenHeight = GetTestWindowSystem().GetScreenHeight();
    struct Case
    {
        char const* name;
        // The frame's bottom-left origin.
        double left;
        // AppKit's y grows upwards from the screen's bottom, so a negative value puts the lower
        // part of the frame below the screen.
        double bottom;
    };
    // In the second case 100 of the frame's 400 columns and 100 of its 300 rows are left on the
    // screen.
    Case const cases[] = {
        {"in the screen's middle", 600.0, 100.0},
        {"at the screen's bottom-right corner", screenWidth - 100.0, -200.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* const window =
            Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSWindow")),
                          Sel("initWithContentRect:styleMask:backing:defer:"), Rect{{c.left, c.bottom}, {400.0, 300.0}},
                          NSWindowStyleMaskTitled, NSBackingStoreBuffered, Platform::ObjC::kNo);
        // Without this, close would release the window by itself and the ReleaseObject at the end
        // of the loop would be one release too many.
        Send<void>(window, Sel("setReleasedWhenClosed:"), Platform::ObjC::kNo);
        Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
        // From the bottom-left origin of the frame to the screen's top-left pixels.
        PixelRect const parent{int(c.left), screenHeight - int(c.bottom) - 300, 400, 300};
        Object* const alert = CreateAlert({});
        Object* const panel = Send<Object*>(alert, Sel("window"));
        // The parent has to be set before runModal, as the panel takes its place when it opens.
        Send<void>(window, Sel("addChildWindow:ordered:"), panel, NSWindowAbove);
        // The cases of this test do not reset the record, so the check is for one alert more than
        // before.
        std::size_t const before = GetTestWindowSystem().GetAlerts().size();
        GetTestWindowSystem().ScriptAlerts({PressAlertButton(0)});
        Send<std::int64_t>(alert, Sel("runModal"));
        Send<void>(window, Sel("removeChildWindow:"), panel);

        ASSERT_EQ(before + 1, GetTestWindowSystem().GetAlerts().size());
        PixelRect const shown = GetTestWindowSystem().GetAlerts().back().m_Content.m_Geometry;
        // The middle of the window less half the panel, held within the screen. At the corner that
        // is screenWidth + 100 less half the panel's width, which is beyond the limit, so the
        // panel must end flush with the right edge. The tolerance of 1 takes up the rounding of
        // the halves.
        EXPECT_NEAR(std::clamp(parent.m_X + parent.m_Width / 2 - shown.m_Width / 2, 0, screenWidth - shown.m_Width),
                    shown.m_X, 1);
        // The same downwards: the corner window starts at screenHeight - 100 in pixels from the
        // top, its middle is 50 below the screen, and the panel must therefore sit flush with the
        // bottom.
        EXPECT_NEAR(std::clamp(parent.m_Y + parent.m_Height / 2 - shown.m_Height / 2, 0, screenHeight - shown.m_Height),
                    shown.m_Y, 1);
        ReleaseObject(alert);
        Send<void>(window, Sel("close"));
        ReleaseObject(window);
    }
}

// Samples nine pixels of the drawn panel for each of the three styles and compares them with fixed
// colours; the mark's colour is the only one that depends on the style.
TEST_F(AlertTest, PanelShowsTheMarkInItsStyleColourAndTheDefaultButtonRightmostInTheAccent)
{
    struct Case
    {
        std::int64_t m_Style;
        std::uint32_t m_Mark;
    };
    // The mark of style 1 has the same blue as the default button, so that case alone could not
    // tell the two apart; the other styles do.
    Case const cases[] = {{0, 0xF29E1A}, {1, 0x2970E0}, {2, 0xD62E29}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Style);
        AlertTexts texts;
        texts.m_Buttons = {"OK", "Cancel"};
        texts.m_Style = c.m_Style;
        std::vector<std::uint32_t> pixels;
        AlertContent shown;
        Run(texts, {ActInAlert(
                        [&](CMemorySurface& panel, AlertContent const& content)
                        {
                            RunOnce(NSModalPanelRunLoopMode);
                            shown = content;
                            PixelRect const& first = content.m_ButtonRects[0];
                            PixelRect const& second = content.m_ButtonRects[1];
                            // Panel coordinates start at 0, 0 wherever the panel is on the screen,
                            // so the last column is the width less one: 419 for a width of 420.
                            int const right = content.m_Geometry.m_Width - 1;
                            int const bottom = content.m_Geometry.m_Height - 1;
                            // The checks below go by this order: background, mark, fill of the
                            // default button, fill and left border of the second button, three
                            // points on the panel's outer edge, and the pixel just inside its
                            // corner.
                            pixels = {panel.GetPixel(4, 4),
                                      panel.GetPixel(22, 22),
                                      panel.GetPixel(first.m_X + 3, first.m_Y + 3),
                                      panel.GetPixel(second.m_X + 3, second.m_Y + 3),
                                      panel.GetPixel(second.m_X, second.m_Y + 3),
                                      panel.GetPixel(0, 0),
                                      panel.GetPixel(right, bottom / 2),
                                      panel.GetPixel(right / 2, bottom),
                                      panel.GetPixel(1, 1)};
                        }),
                    PressAlertButton(0)});
        // Guards the indices below: the vector stays empty if the act did not run.
        ASSERT_EQ(9U, pixels.size());
        EXPECT_TRUE(IsNear(pixels[0], 0xECECEC)) << std::hex << pixels[0];
        EXPECT_TRUE(IsNear(pixels[1], c.m_Mark)) << std::hex << pixels[1];
        EXPECT_TRUE(IsNear(pixels[2], 0x2970E0)) << std::hex << pixels[2];
        EXPECT_TRUE(IsNear(pixels[3], 0xFFFFFF)) << std::hex << pixels[3];
        EXPECT_TRUE(IsNear(pixels[4], 0x999999)) << std::hex << pixels[4];
        // A dark edge around the light panel, which would not stand out from a light window
        // behind it without a window manager's frame.
        for (std::size_t edge = 5; edge < 8; ++edge)
            EXPECT_TRUE(IsNear(pixels[edge], 0x6B6B6B)) << std::hex << pixels[edge];
        // One pixel in from the corner is background again, so the dark edge is a single pixel
        // wide there.
        EXPECT_TRUE(IsNear(pixels[8], 0xECECEC)) << std::hex << pixels[8];
        EXPECT_GT(shown.m_ButtonRects[0].m_X, shown.m_ButtonRects[1].m_X);
        // The right end of the default button keeps 20 pixels from the panel's right edge: at a
        // width of 420 it ends at 400.
        EXPECT_EQ(shown.m_Geometry.m_Width, shown.m_ButtonRects[0].m_X + shown.m_ButtonRects[0].m_Width + 20);
    }
}

// The panel is a modal dialog centred on the first screen that asked for the keyboard focus;
// it is hidden once its run ended and goes with its alert.
TEST_F(AlertTest, PanelIsAModalDialogCentredOnTheScreenWhileItRunsTitledWithTheProductsName)
{
    Platform::Cocoa::SetAlertWindowTitle("Chorus");
    AlertTexts texts;
    texts.m_Buttons = {"OK"};
    Object* const alert = CreateAlert(texts);
    Platform::Cocoa::TopLevelStyle style;
    PixelRect surfaceGeometry;
    int focusRequests = 0;
    bool visible = false;
    GetTestWindowSystem().ScriptAlerts({ActInAlert(
                                            [&](CMemorySurface& panel, AlertContent const&)
                                            {
                                                style = panel.GetTopLevelStyle();
                                                surfaceGeometry = panel.GetGeometry();
                                                focusRequests = panel.GetFocusRequestCount();
                                                visible = panel.IsVisible();
                                            }),
                                        PressAlertButton(0)});
    // Taken after the alert exists but before it runs. The panel's surface appears only with the
    // run, which is why the count is one higher afterwards and falls back when the alert is
    // released.
    std::size_t const surfaces = GetTestWindowSystem().GetTopLevelSurfaces().size();
    EXPECT_EQ(1000, Send<std::int64_t>(alert, Sel("runModal")));
    // The title is a setting outside the alert and would outlive it, so it is put back once the
    // run is over to keep it out of later tests.
    Platform::Cocoa::SetAlertWindowTitle("");
    EXPECT_EQ(Platform::Cocoa::TopLevelKind::Dialog, style.m_Kind);
    EXPECT_EQ("Chorus", style.m_Title);
    EXPECT_TRUE(style.m_Modal);
    EXPECT_TRUE(visible);
    EXPECT_EQ(1, focusRequests);
    PixelRect const& geometry = GetTestWindowSystem().GetAlerts()[0].m_Content.m_Geometry;
    EXPECT_EQ((kScreenWidth - geometry.m_Width) / 2, surfaceGeometry.m_X);
    EXPECT_EQ((kScreenHeight - geometry.m_Height) / 2, surfaceGeometry.m_Y);
    EXPECT_EQ(geometry.m_Height, surfaceGeometry.m_Height);

    Object* const panel = Send<Object*>(alert, Sel("window"));
    // Hidden but not gone: the window still answers messages and its surface is still counted
    // until its alert is released.
    EXPECT_EQ(Platform::ObjC::kNo, Send<Platform::ObjC::Bool>(panel, Sel("isVisible")));
    EXPECT_EQ(surfaces + 1, GetTestWindowSystem().GetTopLevelSurfaces().size());
    ReleaseObject(alert);
    EXPECT_EQ(surfaces, GetTestWindowSystem().GetTopLevelSurfaces().size());
}

// A box whose own title names it better than the product gives its panel that title; the
// product's name does not overwrite it as the panel opens.
TEST_F(AlertTest, APanelTitledByItsOwnerKeepsThatTitleWhileItRuns)
{
    struct Case
    {
        char const* name;
        char const* ownTitle;
        char const* shown;
    };
    Case const cases[] = {
        {"untitled", nullptr, "Chorus"},
        {"titled", "Load Preset Error", "Load Preset Error"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Platform::Cocoa::SetAlertWindowTitle("Chorus");
        Object* const alert = CreateAlert({});
        // A null title sends nothing, which leaves the panel to take the product's name. A title
        // of its own must be set before runModal to show that opening the panel keeps it.
        if (c.ownTitle != nullptr)
            SendString(Send<Object*>(alert, Sel("window")), "setTitle:", c.ownTitle);
        std::string title;
        GetTestWindowSystem().ScriptAlerts(
            {ActInAlert([&](CMemorySurface& panel, AlertContent const&) { title = panel.GetTopLevelStyle().m_Title; }),
             PressAlertButton(0)});
        EXPECT_EQ(1000, Send<std::int64_t>(alert, Sel("runModal")));
        Platform::Cocoa::SetAlertWindowTitle("");
        EXPECT_EQ(c.shown, title);
        ReleaseObject(alert);
    }
}

// What the framework's time-out does: endSheet:returnCode: ends the run with the code, and the
// panel, hidden and closed, stays the alert's.
TEST_F(AlertTest, EndSheetEndsTheRunWithItsCodeAndTheClosedPanelStaysTheAlerts)
{
    AlertTexts texts;
    texts.m_Buttons = {"OK", "Cancel"};
    Object* const alert = CreateAlert(texts);
    // There is no CloseAlert entry behind this act, so it is endSheet:returnCode: itself that has
    // to end the run.
    GetTestWindowSystem().ScriptAlerts({ActInAlert(
        [alert](CMemorySurface&, AlertContent const&)
        {
            Object* const panel = Send<Object*>(alert, Sel("window"));
            // The code is written as a 64-bit value because Send takes the argument's type from
            // what it is given, and a bare -1 would go as an int.
            Send<void>(GetApplication(), Sel("endSheet:returnCode:"), panel, std::int64_t{-1});
            Send<void>(panel, Sel("orderOut:"), static_cast<Object*>(nullptr));
            Send<void>(panel, Sel("close"));
        })});
    EXPECT_EQ(-1, Send<std::int64_t>(alert, Sel("runModal")));
    // The panel serves the next run too.
    GetTestWindowSystem().ScriptAlerts({PressAlertButton(1)});
    // The answer 1001 shows that neither the code -1 of the first run nor the close has stuck to
    // the panel.
    EXPECT_EQ(1001, Send<std::int64_t>(alert, Sel("runModal")));
    ReleaseObject(alert);
}

// The form for code inside the host's calls: BeginAlert returns before the panel ends, the panel
// is the modal window meanwhile, and the completion runs at a later pass with runModal's answer.
TEST_F(AlertTest, AnAsynchronousAlertReturnsAtOnceAndAnswersThroughItsCompletion)
{
    struct Case
    {
        char const* m_Name;
        std::vector<AlertScriptEntry> m_Script;
        // The program ends the session itself before any pass.
        bool m_End;
        std::int64_t m_Answer;
    };
    Case const cases[] = {
        {"a pressed button", {PressAlertButton(1)}, false, 1001},
        {"the close request", {CloseAlert()}, false, -1},
        {"the program's end", {}, true, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        GetTestWindowSystem().ResetAlerts();
        GetTestWindowSystem().ScriptAlerts(c.m_Script);
        AlertTexts texts;
        texts.m_Buttons = {"OK", "Cancel"};
        Object* const alert = CreateAlert(texts);
        Object* const panel = Send<Object*>(alert, Sel("window"));
        // A list rather than a single number, so that a completion called twice would show as two
        // answers.
        std::vector<std::int64_t> answers;
        ASSERT_TRUE(Platform::Cocoa::BeginAlert(alert, [&answers](std::int64_t answer) { answers.push_back(answer); }));
        EXPECT_EQ(panel, Send<Object*>(GetApplication(), Sel("modalWindow")));
        // While one alert is up, a second BeginAlert is refused with false, and its completion has
        // no part in the answers.
        EXPECT_FALSE(Platform::Cocoa::BeginAlert(alert, [](std::int64_t) {}));
        EXPECT_TRUE(answers.empty());
        if (c.m_End)
        {
            // EndModalSession runs the completion before it returns: the answer is there although
            // no pass of the run loop has taken place.
            EXPECT_TRUE(Platform::Cocoa::EndModalSession(panel, -1));
            EXPECT_EQ(std::vector<std::int64_t>{c.m_Answer}, answers);
        }
        // The passes let the script act and the completion follow. In the case ended by the
        // program they must add no second answer.
        for (int pass = 0; pass < 3; ++pass)
            RunOnce(NSModalPanelRunLoopMode);
        EXPECT_EQ(std::vector<std::int64_t>{c.m_Answer}, answers);
        EXPECT_EQ(nullptr, Send<Object*>(GetApplication(), Sel("modalWindow")));
        // Once the session is over there is nothing left to end for this panel, and the call says
        // so with false.
        EXPECT_FALSE(Platform::Cocoa::EndModalSession(panel, -1));
        ReleaseObject(alert);
    }
}

TEST_F(AlertTest, WhileThePanelRunsAnotherWindowGetsNoClick)
{
    Object* const window = CreateWindow(MakeRect(100, 500, 200, 100));
    InputProbe probe;
    // A window that is not key passes its first click on only to a view that accepts it. Without
    // this flag the missing click could be due to that rule and not to the modal panel.
    probe.m_AcceptsFirstMouse = true;
    Object* const view = CreateInputView(probe, MakeRect(0, 0, 200, 100));
    Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), view);
    // The content view keeps the view it was given, so the reference from CreateInputView can go.
    ReleaseObject(view);
    Send<void>(window, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    // The last surface in the list is the one of the window just shown; it has to be fetched
    // before the alert adds the panel's surface.
    CMemorySurface* const surface = GetTestWindowSystem().GetTopLevelSurfaces().back();
    AlertTexts texts;
    texts.m_Buttons = {"OK"};
    Run(texts,
        {ActInAlert([surface](CMemorySurface&, AlertContent const&) { Click(*surface, TakeInputTime(), 50, 50); }),
         PressAlertButton(0)});
    EXPECT_TRUE(probe.m_Events.empty());
    // The same click again with the panel gone. That it now arrives proves the position and the
    // view were right, so the silence before was the panel's doing.
    Click(*surface, TakeInputTime(), 50, 50);
    EXPECT_FALSE(probe.m_Events.empty());
    Send<void>(window, Sel("close"));
}

TEST(AlertLayoutTest, PanelGrowsWithItsTextUpToTheHeightGivenAndEndsCutTextWithAnEllipsis)
{
    // The result is not used: the call has the test window system in place before text is laid
    // out, as no fixture does it for these tests.
    GetTestWindowSystem();
    auto const layOut = [](int lines, int maximumHeight)
    {
        AlertContent content;
        content.m_MessageText = "Headline";
        for (int line = 0; line < lines; ++line)
            content.m_InformativeText += (line == 0 ? "Line " : "\nLine ") + std::to_string(line + 1);
        content.m_ButtonTitles = {"OK"};
        return Platform::Cocoa::LayOutAlert(content, maximumHeight);
    };
    Platform::Cocoa::AlertLayout const one = layOut(1, 900);
    Platform::Cocoa::AlertLayout const three = layOut(3, 900);
    // At more than 10 pixels a line, 200 lines need over 2000 pixels, so this text is sure to be
    // cut at 900.
    Platform::Cocoa::AlertLayout const many = layOut(200, 900);
    ASSERT_EQ(2U, one.m_Lines.size());
    ASSERT_EQ(4U, three.m_Lines.size());
    // Taken between two lines of the body, as the step from the headline to the body may differ
    // from it.
    int const lineHeight = int(three.m_Lines[3].m_Baseline - three.m_Lines[2].m_Baseline);
    EXPECT_GT(lineHeight, 10);
    // Two more lines add exactly two line heights; headline, margins and button row stay as they
    // are.
    EXPECT_EQ(one.m_Height + 2 * lineHeight, three.m_Height);
    EXPECT_EQ("Line 3", three.m_Lines.back().m_Text);

    EXPECT_LE(many.m_Height, 900);
    // The text is cut no earlier than needed: with a line height of 16, the panel would have to be
    // 885 to 900 pixels high.
    EXPECT_GT(many.m_Height, 900 - lineHeight);
    ASSERT_LT(many.m_Lines.size(), 201U);
    std::string const last = "Line " + std::to_string(many.m_Lines.size() - 1) + "\xE2\x80\xA6";
    EXPECT_EQ(last, many.m_Lines.back().m_Text);
    // Cutting the text must not push the buttons out: the row still ends 16 pixels above the
    // panel's bottom.
    EXPECT_EQ(many.m_Height - 16, many.m_Buttons[0].m_Y + many.m_Buttons[0].m_Height);
}

TEST(AlertLayoutTest, LongWordsBreakToTheTextWidthAndLongTitlesWidenThePanel)
{
    GetTestWindowSystem();
    AlertContent content;
    content.m_MessageText = std::string(120, 'W');
    content.m_ButtonTitles = {"A very long first button title", "Another very long title", "And a third one", "Fourth"};
    Platform::Cocoa::AlertLayout const layout = Platform::Cocoa::LayOutAlert(content, 900);
    EXPECT_GT(layout.m_Lines.size(), 2U);
    std::string joined;
    for (Platform::Cocoa::AlertTextLine const& line : layout.m_Lines)
        joined += line.m_Text;
    // Joined without separators, the pieces must give the word back, so a break inside a word adds
    // no hyphen and loses no letter.
    EXPECT_EQ(content.m_MessageText, joined);
    EXPECT_GT(layout.m_Width, 420);
    // The last button is the leftmost. Its start at 20, the margin kept at the right too, shows
    // that the panel has grown just as far as the row needs.
    EXPECT_EQ(20, layout.m_Buttons.back().m_X);
}

// A path wider than the panel breaks after a "/" (between its folders' names), never within a
// name, also where names hold spaces; its lines give the path back whole. A word of a sentence
// that is a path breaks after a "/" as well.
TEST(AlertLayoutTest, AWidePathBreaksAfterItsSlashes)
{
    GetTestWindowSystem();
    struct Case
    {
        char const* what;
        std::string text;
        // The words before the path, on a line of their own.
        std::string lead;
    };
    Case const cases[] = {
        {"a path of one word",
         "/home/somebody/.vst/Chorus-data-folder/Skins/Alternative-skins/an-alternative-skin-with-a-long-name/"
         "skin-definition.xml",
         ""},
        {"a path with spaces in its names",
         "/home/someone/Documents/Harrow Audio/Harrow's Chorus 4/Stereo/Skins/Borrowed From A Friend/Very Dark "
         "With Large Knobs/dark-large-knobs.xml",
         ""},
        {"a sentence that ends in a path",
         "See file:/home/somebody/.vst/Chorus-data-folder/Skins/Alternative-skins/an-alternative-skin-with-a-long-"
         "name/skin-definition.xml",
         "See "},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        AlertContent content;
        content.m_InformativeText = c.text;
        content.m_ButtonTitles = {"OK"};
        Platform::Cocoa::AlertLayout const layout = Platform::Cocoa::LayOutAlert(content, 900);
        // More than two lines, so that at least one break falls within the path even where the
        // lead has a line to itself.
        ASSERT_GT(layout.m_Lines.size(), 2U);
        std::size_t const first = c.lead.empty() ? 0 : 1;
        std::string joined = c.lead;
        if (first == 1)
        {
            // The break after the lead swallows its space: the line reads "See" while the lead is
            // "See ". Starting joined with the lead puts that space back for the comparison at the
            // end.
            EXPECT_EQ(c.lead, layout.m_Lines[0].m_Text + " ");
        }
        for (std::size_t index = first; index < layout.m_Lines.size(); ++index)
        {
            std::string const& line = layout.m_Lines[index].m_Text;
            SCOPED_TRACE(line);
            ASSERT_FALSE(line.empty());
            // The last line is left out, as it ends with the file's name and not with a slash.
            if (index + 1 < layout.m_Lines.size())
            {
                EXPECT_EQ('/', line.back());
            }
            joined += line;
        }
        // Apart from the lead's space, no character may be lost or added at a break, which
        // includes the spaces inside folder names.
        EXPECT_EQ(c.text, joined);
    }
}
}
}
}
