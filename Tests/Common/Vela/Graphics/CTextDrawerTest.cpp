/*
 * Tests how a text drawer shortens, sizes, redraws and paints the text it reads from a notifying
 * source. The fitting tests draw on a surface that gives text an artificial width of ten units a
 * byte and records the calls, so expected cuts follow from simple arithmetic. The sizing and
 * painting tests use real font measurements, and the painting ones inspect the pixels of a bitmap.
 * Tests that need a given area turn automatic sizing off before they set the size.
 */
#include "Vela/Graphics/CTextDrawer.h"

#include "CPinnedFonts.h"
#include "CSurfacePixels.h"
#include "Support/CDrawerListeners.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Graphics/CDrawSurface.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/SurfaceFunctions.h"
#include "Vela/Graphics/TextAbbreviation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Vela::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Vela::Testing;

// A text source that notifies on every SetText, equal text or not; null stays null.
class CTestText : public Core::TIConstValue<char const*>
{
public:
    explicit CTestText(char const* text)
        : m_Text(text)
    {
    }
    char const* GetValue() const override { return m_Null ? nullptr : m_Text.GetString(); }
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_Changed; }
    void SetText(char const* text)
    {
        // The null flag and the text are both updated before the notification, so a listener that
        // reads GetValue in its callback already gets the new value.
        m_Null = text == nullptr;
        m_Text = text;
        m_Changed.Notify();
    }

private:
    Core::CCharString m_Text;
    bool m_Null = false;
    Core::CEventProvider m_Changed;
};

// The measuring surface and the expected values share this format, so recorded calls can be
// compared as plain strings.
std::string Text(C2DRectangle const& r)
{
    std::ostringstream text;
    text << "(" << r.GetX() << ", " << r.GetY() << ", " << r.GetWidth() << ", " << r.GetHeight() << ")";
    return text.str();
}

// A surface without a context on which every byte of a line is 10 units wide and 10 high. It
// writes down the texts it measures one line at a time, and its fills and texts drawn.
class CMeasuringSurface : public CDrawSurface
{
public:
    CMeasuringSurface()
        : CDrawSurface(nullptr)
    {
    }

    C2DSize GetTextSize(char const* text) const override
    {
        m_Measured.emplace_back(text);
        // Bytes count, not characters: "Freq" is 40 wide, and a two-byte character adds 20. The
        // height stays 10 whatever the text.
        return C2DSize(10 * Core::CCharString::LengthOf(text), 10);
    }
    void FillRectangle(C2DRectangle const& r) override { m_Drawn.push_back("fill " + Text(r)); }
    void DrawText(char const* text, C2DRectangle const& r, CTextFormat const&) override
    {
        m_Drawn.push_back("text '" + std::string(text) + "' " + Text(r));
    }

    // Mutable because GetTextSize is const and still has to record its argument.
    mutable std::vector<std::string> m_Measured;
    std::vector<std::string> m_Drawn;
};

// "Décalage" in UTF-8 (9 bytes).
char const kDecalage[] = "D\xC3\xA9"
                         "calage";

// Drawers measure with DejaVu Sans, whatever else the machine has.
class CTextDrawerTest : public CPinnedFontsTest
{
};

TEST_F(CTextDrawerTest, AWideTextIsCutOrAbbreviatedUntilItsWidthFitsAndDrawnInTheWholeArea)
{
    struct Case
    {
        char const* what;
        int mode;
        char const* text;
        C2DSize area;
        char const* drawn;
    };
    // At ten units a byte, "Frequency" is 90 wide and an area of 40 leaves room for four bytes.
    // "D" and the two-byte character after it need 30, so an area of 20 keeps only "D". "Delay
    // Time" has ten bytes and must shrink to seven for 70. A width of 5 holds not even one byte,
    // which gives an empty text. Mode 5 leaves the text whole, as mode 0 does.
    Case const cases[] = {
        {"cut", 1, "Frequency", {40, 10}, "Freq"},
        // The cut takes the two bytes of 'é' together, never one of them.
        {"cut at a two-byte character", 1, kDecalage, {20, 10}, "D"},
        {"abbreviated", 2, "Delay Time", {70, 10}, "DelayTm"},
        {"abbreviated to nothing", 2, "Delay Time", {5, 10}, ""},
        {"not shortened", 0, "Frequency", {40, 10}, "Frequency"},
        {"an unknown mode", 5, "Frequency", {40, 10}, "Frequency"},
        // Only the width decides.
        {"higher than the area", 1, "Freq", {40, 4}, "Freq"},
        {"a null text", 1, nullptr, {40, 10}, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestText text(c.text);
        CTextDrawer drawer(text);
        // Automatic sizing is switched off first, so that the size set next is the one used for
        // drawing and not one measured from the text.
        drawer.SetAutoSize(false);
        drawer.SetSize(c.area);
        drawer.SetAbbreviationMode(c.mode);
        CMeasuringSurface surface;
        drawer.Draw(surface, nullptr);
        std::string const area = Text(C2DRectangle(C2DPoint(), c.area));
        // The fill must come before the text, or it would cover it. Both get the full area rather
        // than the box of the shortened text, and the text call is made even when nothing is left
        // to draw.
        EXPECT_EQ((std::vector<std::string>{"fill " + area, "text '" + std::string(c.drawn) + "' " + area}),
                  surface.m_Drawn);
    }
}

// Compares the drawer's result with a plain linear search over the same shortening functions, so a
// faster search in the drawer may not settle for a shorter text than necessary.
TEST_F(CTextDrawerTest, TheShortenedTextIsTheLongestCutOrAbbreviationThatFitsAtEveryWidth)
{
    struct Case
    {
        char const* what;
        int mode;
        char const* text;
    };
    Case const cases[] = {
        {"cut", 1, "Modulation depth (ms) LR"},
        {"cut between two-byte characters", 1,
         "D\xC3\xA9\xC3\xA9\xC3\xA9"
         "calage"},
        {"abbreviated", 2, "Modulation depth (ms) LR"},
        {"abbreviated with two-byte characters", 2, kDecalage},
    };
    for (Case const& c : cases)
    {
        CCharString const whole(c.text);
        // Steps by one unit, not by ten, to include widths that fall between two byte counts. The
        // 24-byte text is tried at 0 to 240, and at 39 it must be fitted as at 30.
        for (int width = 0; width <= 10 * whole.GetLength(); ++width)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(width) + " wide");
            // The reference: every length from the whole text down, as the mode shortens it.
            std::string expected;
            // Going downwards, the first text that fits is the result. If none fits earlier,
            // length 0 gives the empty text, which fits even a width of 0.
            for (int length = whole.GetLength(); length >= 0; --length)
            {
                CCharString shortened(whole);
                if (c.mode == 1)
                    TruncateWholeCharacters(shortened, length);
                else
                    shortened = AbbreviateText(whole, length);
                // The actual length is tested, not the requested one, because shortening can
                // return fewer bytes: a request for two bytes of "D" and a two-byte character
                // leaves just "D".
                if (10 * shortened.GetLength() <= width)
                {
                    expected = shortened.GetString();
                    break;
                }
            }
            CTestText text(c.text);
            CTextDrawer drawer(text);
            drawer.SetAutoSize(false);
            drawer.SetSize(C2DSize(width, 10));
            drawer.SetAbbreviationMode(c.mode);
            // A transparent drawer does not fill its background, so the text is the only recorded
            // call.
            drawer.SetTransparent(true);
            CMeasuringSurface surface;
            drawer.Draw(surface, nullptr);
            EXPECT_EQ(std::vector<std::string>{"text '" + expected + "' " + Text(C2DRectangle(0, 0, width, 10))},
                      surface.m_Drawn);
        }
    }
}

// An error quoted whole in a notice: its fitting must not measure it again and again.
TEST_F(CTextDrawerTest, ALongTextIsFittedWithAFewMeasurementsOfItsWholeAndOfTextsAsShortAsWhatFits)
{
    std::string longText;
    // The running number keeps the text from being a mere repetition, and the loop ends once it
    // has at least 200 * 1024 bytes.
    for (int i = 0; longText.size() < 200 * 1024; ++i)
        longText += "(x" + std::to_string(i) + " + ";
    // The number of bytes that fit, so the area below is 370 wide.
    int const fitting = 37;
    for (int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        CTestText text(longText.c_str());
        CTextDrawer drawer(text);
        drawer.SetAutoSize(false);
        drawer.SetSize(C2DSize(10 * fitting, 10));
        drawer.SetAbbreviationMode(mode);
        CMeasuringSurface surface;
        drawer.Draw(surface, nullptr);

        ASSERT_FALSE(surface.m_Measured.empty());
        // Measuring the whole text first is what tells the drawer that it has to shorten at all.
        EXPECT_EQ(longText, surface.m_Measured.front());
        // Doubling to 64, then halving the interval from 32 to 64.
        EXPECT_LE(surface.m_Measured.size(), 1u + 7u + 5u);
        // Index 0 is the whole text and is skipped. The later texts may have at most 74 bytes,
        // which admits the trial length of 64 but not one of 128.
        for (std::size_t i = 1; i < surface.m_Measured.size(); ++i)
            EXPECT_LE(surface.m_Measured[i].size(), 2u * fitting) << i;
        ASSERT_EQ(2u, surface.m_Drawn.size());
        std::string const drawn = surface.m_Drawn.back();
        // Checks that exactly 37 bytes were drawn without naming them: the prefix has 6 characters
        // and the suffix 17, so the record must be 60 long in both modes.
        EXPECT_EQ(std::string("text '").size() + fitting + std::string("' (0, 0, 370, 10)").size(), drawn.size())
            << drawn;
    }
}

TEST_F(CTextDrawerTest, SettersRedrawTheWholeDrawerOnAChangeAndFontAndFormatAlways)
{
    CTestText text("Rate");
    CTextDrawer drawer(text);
    // A separate font object built from the default description. It shows that SetFont redraws
    // without regard to whether the font is equal to the present one.
    CFont const equalFont(GetDefaultFontDescription());
    CTextFormat const centred = drawer.GetTextFormat();
    struct Case
    {
        char const* what;
        std::function<void()> set;
        int redraws;
    };
    // The rows run in order on one drawer, so reordering them can change the results. The "same"
    // rows rely on the values the drawer starts with, and each "another" row leaves its new value
    // in place for the rows that follow.
    Case const cases[] = {
        {"the same text colour", [&] { drawer.SetTextColor(CRGBColor()); }, 0},
        {"another text colour", [&] { drawer.SetTextColor(CRGBColor(0, 0, 1)); }, 1},
        {"the same background", [&] { drawer.SetBackgroundColor(CRGBColor()); }, 0},
        {"another background", [&] { drawer.SetBackgroundColor(CRGBColor(1, 0, 0)); }, 1},
        {"the same transparency", [&] { drawer.SetTransparent(false); }, 0},
        {"transparent", [&] { drawer.SetTransparent(true); }, 1},
        {"an equal font", [&] { drawer.SetFont(equalFont); }, 1},
        {"the same format", [&] { drawer.SetTextFormat(centred); }, 1},
        {"the same mode", [&] { drawer.SetAbbreviationMode(0); }, 0},
        {"another mode", [&] { drawer.SetAbbreviationMode(2); }, 1},
        {"an equal text", [&] { text.SetText("Rate"); }, 1},
    };
    C2DSize const size = drawer.GetSize();
    ASSERT_GT(size.GetWidth(), 0);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRedrawRecorder redraws;
        CCounter sizes;
        drawer.GetRedrawEvent().AddListener(&redraws);
        drawer.GetSizeChangedEvent().AddListener(&sizes);
        c.set();
        // Builds a vector of that many copies of the drawer's full rectangle, so 0 expects no
        // redraw and 1 expects a single redraw of the whole area.
        EXPECT_EQ(std::vector<C2DRectangle>(c.redraws, C2DRectangle(C2DPoint(), size)), redraws.m_Rectangles);
        // Nothing here changes what the text measures.
        EXPECT_EQ(0, sizes.m_Count);
        EXPECT_EQ(size, drawer.GetSize());
        Core::TIArgNotify<C2DRectangle const&>* redrawListener = &redraws;
        // The recorders live for one pass of the loop while the drawer lives on, so they must be
        // unsubscribed before they are destroyed.
        drawer.GetRedrawEvent().RemoveListener(redrawListener, false);
        Core::INotify* sizeListener = &sizes;
        drawer.GetSizeChangedEvent().RemoveListener(sizeListener, false);
    }
}

TEST_F(CTextDrawerTest, AutomaticDimensionsFollowTheTextAndFixedOnesStay)
{
    CTestText text("Rate");
    CTextDrawer drawer(text);
    C2DSize const shortSize = drawer.GetSize();
    ASSERT_GT(shortSize.GetWidth(), 0);
    ASSERT_GT(shortSize.GetHeight(), 0);

    CCounter sizes;
    drawer.GetSizeChangedEvent().AddListener(&sizes);
    // 14 characters replace 4, which makes the text more than twice as wide on the same single
    // line, and the change is reported once.
    text.SetText("Rate and depth");
    C2DSize const longSize = drawer.GetSize();
    EXPECT_GT(longSize.GetWidth(), 2 * shortSize.GetWidth());
    EXPECT_EQ(shortSize.GetHeight(), longSize.GetHeight());
    EXPECT_EQ(1, sizes.m_Count);

    // A fixed width stays while the height still follows the text.
    drawer.SetAutoSize(false, true);
    drawer.SetSize(C2DSize(30, 3));
    // Repeating the present setting measures nothing anew: the height of 3 stands although height
    // is automatic, until the next text change replaces it.
    drawer.SetAutoSize(false, true);
    EXPECT_EQ(C2DSize(30, 3), drawer.GetSize());
    text.SetText("Rate and depth and more");
    EXPECT_EQ(C2DSize(30, longSize.GetHeight()), drawer.GetSize());

    // Neither automatic: the text changes no size.
    drawer.SetAutoSize(false);
    drawer.SetSize(C2DSize(7, 8));
    text.SetText("R");
    EXPECT_EQ(C2DSize(7, 8), drawer.GetSize());

    // Switching back to automatic resizes at once, without waiting for a text change. The result
    // must equal a direct measurement of the current text in the default font.
    drawer.SetAutoSize(true);
    EXPECT_EQ(CalcTextSize("R", drawer.GetTextFormat(), 0, &GetDefaultFont(), nullptr), drawer.GetSize());
    // The counter was declared after the drawer and is destroyed before it, so it has to be
    // removed here.
    Core::INotify* listener = &sizes;
    drawer.GetSizeChangedEvent().RemoveListener(listener, false);
}

TEST_F(CTextDrawerTest, TheMultiLineFormatSizesAutomaticDimensionsToZeroAndDrawsOnlyTheBackground)
{
    CTestText text("Rate");
    CTextDrawer drawer(text);
    drawer.SetAutoSize(false, true);
    drawer.SetSize(C2DSize(40, 20));
    CTextFormat multiLine = drawer.GetTextFormat();
    multiLine.m_Flags = 0;
    drawer.SetTextFormat(multiLine);
    // Setting the format measures again straight away: the automatic height drops to 0 while the
    // fixed width of 40 stays.
    EXPECT_EQ(C2DSize(40, 0), drawer.GetSize());

    // With both dimensions fixed, the drawer gets a real area again, so the missing text below is
    // not simply due to an empty rectangle.
    drawer.SetAutoSize(false);
    drawer.SetSize(C2DSize(40, 20));
    drawer.SetBackgroundColor(CRGBColor(0, 0, 200));
    drawer.SetTextColor(CRGBColor(255, 255, 0));
    CSurfacePixels target(40, 20);
    drawer.Draw(target.GetSurface(), nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(OpaqueWord(CRGBColor(0, 0, 200)), target.At(x, y)) << x << ", " << y;
}

TEST_F(CTextDrawerTest, TextIsDrawnCentredInItsColourOverItsBackground)
{
    CRGBColor const yellow(255, 255, 0);
    CRGBColor const blue(0, 0, 200);
    CTestText text("Rate");
    CTextDrawer drawer(text);
    // Must be read while sizing is still automatic, since afterwards GetSize returns the fixed 100
    // by 40.
    C2DSize const textSize = drawer.GetSize();
    drawer.SetAutoSize(false);
    drawer.SetSize(C2DSize(100, 40));
    drawer.SetBackgroundColor(blue);
    drawer.SetTextColor(yellow);
    CSurfacePixels target(100, 40);
    drawer.Draw(target.GetSurface(), nullptr);

    // The box of the text-coloured pixels, which antialiasing only shrinks.
    int left = 100;
    int right = -1;
    int top = 40;
    int bottom = -1;
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 100; ++x)
        {
            std::uint32_t const word = target.At(x, y);
            // Only pixels of the pure text colour count towards the box. Blended edge pixels are
            // accepted inside the measured text area, but beyond it, with one pixel of margin,
            // only the background colour may appear.
            if (word == OpaqueWord(yellow))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            else if (x < 50 - textSize.GetWidth() / 2 - 1 || x > 50 + textSize.GetWidth() / 2 + 1 ||
                     y < 20 - textSize.GetHeight() / 2 - 1 || y > 20 + textSize.GetHeight() / 2 + 1)
            {
                ASSERT_EQ(OpaqueWord(blue), word) << "outside the text's box at " << x << ", " << y;
            }
        }
    }
    ASSERT_LE(left, right);
    // Adding one before halving treats right as inclusive: pixels 40 to 59 have their centre at
    // 50. The tolerances allow for glyphs that do not fill their measured box evenly.
    EXPECT_NEAR(50, (left + right + 1) / 2, 2);
    EXPECT_NEAR(20, (top + bottom + 1) / 2, 3);
}

TEST_F(CTextDrawerTest, ADestroyedDrawerNoLongerFollowsItsText)
{
    // Declared outside the block so that it outlives the drawer and can still notify after the
    // drawer's destruction.
    CTestText text("Rate");
    {
        CTextDrawer drawer(text);
        text.SetText("Depth");
    }
    // AddressSanitizer reports a use after free if the drawer stayed subscribed.
    text.SetText("Rate");
    SUCCEED();
}
}
}
}
