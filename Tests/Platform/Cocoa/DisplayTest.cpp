#include "AppKitTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A shown window of 100 by 50 at the screen's top left, its content unflipped.
class DisplayTest : public ShownWindowTest
{
protected:
    void SetUp() override
    {
        OpenWindow(MakeRect(0, kScreenHeight - 50, 100, 50), false);
        m_Content = GetContentView();
    }

    // A filled probe view inside the parent, at the Cocoa frame.
    static Object* AddFilled(Object* parent, ViewProbe& probe, Rect const& frame, std::uint32_t colour)
    {
        probe.m_Fills = true;
        SetColour(probe, colour);
        return AddSubview(parent, CreateProbeView(probe, frame));
    }

    // A red parent of 50 by 50 at the content's origin holding a blue child of 20 by 20 at
    // (10, 10), both drawn; answers the parent.
    Object* AddDrawnParentAndChild(ViewProbe& parentProbe, ViewProbe& childProbe)
    {
        Object* const parent = AddFilled(m_Content, parentProbe, MakeRect(0, 0, 50, 50), kRed);
        AddFilled(parent, childProbe, MakeRect(10, 10, 20, 20), kBlue);
        Display();
        return parent;
    }

    static void SetColour(ViewProbe& probe, std::uint32_t colour)
    {
        probe.m_Red = ((colour >> 16U) & 0xFFU) / 255.0;
        probe.m_Green = ((colour >> 8U) & 0xFFU) / 255.0;
        probe.m_Blue = (colour & 0xFFU) / 255.0;
    }

    std::vector<std::uint32_t> Raster() const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 50; ++y)
        {
            for (int x = 0; x < 100; ++x)
                pixels.push_back(Pixel(x, y));
        }
        return pixels;
    }

    // Probes outlive their views, which go with the window in TearDown.
    ViewProbe& NewProbe() { return m_Probes.emplace_back(); }

    std::deque<ViewProbe> m_Probes;
    Object* m_Content = nullptr;
};

// Each channel within one step of the expected value: Cairo and the compositing round.
void ExpectNear(std::uint32_t expected, std::uint32_t actual)
{
    for (unsigned shift = 0; shift < 32; shift += 8)
    {
        int const difference =
            static_cast<int>((expected >> shift) & 0xFFU) - static_cast<int>((actual >> shift) & 0xFFU);
        EXPECT_LE(std::abs(difference), 1) << std::hex << expected << " " << actual;
    }
}

// Opaque source scaled by alpha over an opaque destination, channel by channel.
std::uint32_t Blend(std::uint32_t source, double alpha, std::uint32_t destination)
{
    std::uint32_t result = 0xFF000000U;
    for (unsigned shift = 0; shift < 24; shift += 8)
    {
        double const channel = alpha * ((source >> shift) & 0xFFU) + (1.0 - alpha) * ((destination >> shift) & 0xFFU);
        result |= static_cast<std::uint32_t>(channel + 0.5) << shift;
    }
    return result;
}

TEST_F(DisplayTest, HalfTransparentUpperViewBlendsOverTheLowerInsideTheDirtyRectangleOnly)
{
    ViewProbe& lower = NewProbe();
    ViewProbe& upper = NewProbe();
    // The lower view covers rows 10 to 49 and columns 0 to 59, the upper one columns 40 to 99.
    AddFilled(m_Content, lower, MakeRect(0, 0, 60, 40), kRed);
    Object* const top = AddFilled(m_Content, upper, MakeRect(40, 0, 60, 50), kBlue);
    Send<void>(top, Sel("setAlphaValue:"), 0.5);
    Display();
    std::uint32_t const background = Pixel(5, 2);
    ASSERT_EQ(0xFF000000U, background & 0xFF000000U);
    ASSERT_NE(kRed, background);

    // New colours, and one dirty rectangle across both views (rows 20 to 39, columns 30 to
    // 69): only its pixels change.
    SetColour(lower, kGreen);
    SetColour(upper, kRed);
    Send<void>(m_Content, Sel("setNeedsDisplayInRect:"), MakeRect(30, 10, 40, 20));
    Display();
    struct Case
    {
        int m_X;
        int m_Y;
        std::uint32_t m_Expected;
    };
    Case const cases[] = {
        {35, 25, kGreen},                        // the lower view alone
        {50, 25, Blend(kRed, 0.5, kGreen)},      // both
        {65, 25, Blend(kRed, 0.5, background)},  // the upper view over the background
        {35, 15, kRed},                          // above the rectangle: as before
        {50, 45, Blend(kBlue, 0.5, kRed)},       // below it: as before
        {50, 5, Blend(kBlue, 0.5, background)},  // above the lower view: as before
        {50, 39, Blend(kRed, 0.5, kGreen)},      // its last row
        {25, 25, kRed},                          // left of it
        {70, 25, Blend(kBlue, 0.5, background)}, // right of it
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_X << "," << c.m_Y);
        ExpectNear(c.m_Expected, Pixel(c.m_X, c.m_Y));
    }
}

TEST_F(DisplayTest, SmallDirtyRectangleChangesNoPixelOutsideIt)
{
    ViewProbe& probe = NewProbe();
    AddFilled(m_Content, probe, MakeRect(0, 0, 100, 50), kRed);
    Display();
    std::vector<std::uint32_t> const before = Raster();
    SetColour(probe, kGreen);
    // Rows 40 to 44 and columns 10 to 14 from the top.
    Send<void>(m_Content, Sel("setNeedsDisplayInRect:"), MakeRect(10, 5, 5, 5));
    Display();
    std::vector<std::uint32_t> const after = Raster();
    for (int y = 0; y < 50; ++y)
    {
        for (int x = 0; x < 100; ++x)
        {
            bool const inside = x >= 10 && x < 15 && y >= 40 && y < 45;
            std::size_t const at = static_cast<std::size_t>(y * 100 + x);
            if (inside ? after[at] != kGreen : after[at] != before[at])
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
}

TEST_F(DisplayTest, TwoDirtyRectanglesAreDrawnAsTwo)
{
    ViewProbe& probe = NewProbe();
    Object* const view = AddFilled(m_Content, probe, MakeRect(10, 10, 80, 30), kRed);
    Display();
    probe.m_DirtyRects.clear();
    Send<void>(view, Sel("setNeedsDisplayInRect:"), MakeRect(0, 0, 10, 10));
    Send<void>(view, Sel("setNeedsDisplayInRect:"), MakeRect(60, 20, 10, 10));
    // Clipped to the view: this one adds nothing.
    Send<void>(m_Content, Sel("setNeedsDisplayInRect:"), MakeRect(0, 0, 5, 5));
    Display();
    ASSERT_EQ(1U, probe.m_DirtyRects.size());
    Rect const bounding = probe.m_DirtyRects[0];
    EXPECT_EQ(0.0, bounding.m_Origin.m_X);
    EXPECT_EQ(0.0, bounding.m_Origin.m_Y);
    EXPECT_EQ(70.0, bounding.m_Size.m_Width);
    EXPECT_EQ(30.0, bounding.m_Size.m_Height);
    ASSERT_EQ(2U, probe.m_RectsBeingDrawn.size());
    Rect const expected[] = {MakeRect(60, 20, 10, 10), MakeRect(0, 0, 10, 10)};
    for (std::size_t index = 0; index < 2; ++index)
    {
        SCOPED_TRACE(index);
        Rect const& drawn = probe.m_RectsBeingDrawn[index];
        EXPECT_EQ(expected[index].m_Origin.m_X, drawn.m_Origin.m_X);
        EXPECT_EQ(expected[index].m_Origin.m_Y, drawn.m_Origin.m_Y);
        EXPECT_EQ(expected[index].m_Size.m_Width, drawn.m_Size.m_Width);
        EXPECT_EQ(expected[index].m_Size.m_Height, drawn.m_Size.m_Height);
    }
}

TEST_F(DisplayTest, HiddenSubtreeIsNotDrawn)
{
    ViewProbe& parentProbe = NewProbe();
    ViewProbe& childProbe = NewProbe();
    Object* const parent = AddDrawnParentAndChild(parentProbe, childProbe);
    EXPECT_EQ(kBlue, Pixel(15, 25));
    Send<void>(parent, Sel("setHidden:"), Platform::ObjC::kYes);
    childProbe.m_DirtyRects.clear();
    parentProbe.m_DirtyRects.clear();
    Display();
    EXPECT_TRUE(parentProbe.m_DirtyRects.empty());
    EXPECT_TRUE(childProbe.m_DirtyRects.empty());
    EXPECT_EQ(Pixel(75, 25), Pixel(15, 25));
    EXPECT_EQ(Pixel(75, 25), Pixel(5, 5));
}

TEST_F(DisplayTest, EveryViewDrawnIsSentLockFocusRightBeforeDrawRect)
{
    ViewProbe& parentProbe = NewProbe();
    ViewProbe& childProbe = NewProbe();
    Object* const parent = AddDrawnParentAndChild(parentProbe, childProbe);
    // Outside the child: only the parent draws again.
    Send<void>(parent, Sel("setNeedsDisplayInRect:"), MakeRect(0, 0, 5, 5));
    Display();
    std::vector<std::string> const once = {"lockFocus", "drawRect:"};
    EXPECT_EQ(once, childProbe.m_DrawingMessages);
    EXPECT_EQ((std::vector<std::string>{"lockFocus", "drawRect:", "lockFocus", "drawRect:"}),
              parentProbe.m_DrawingMessages);
}

TEST_F(DisplayTest, RunTimeSubclassDecidesFlippednessAndDrawing)
{
    // The same fill rectangle, (0, 0, 10, 5) in the view's coordinates: at the view's top when
    // it answers isFlipped YES, at its bottom otherwise.
    for (bool const flipped : {false, true})
    {
        SCOPED_TRACE(flipped);
        ViewProbe& probe = NewProbe();
        probe.m_Flipped = flipped;
        probe.m_FillRect = MakeRect(0, 0, 10, 5);
        Object* const view = AddFilled(m_Content, probe, MakeRect(20, 10, 30, 30), kRed);
        Display();
        // The view covers rows 10 to 39 and columns 20 to 49 from the top.
        EXPECT_EQ(flipped, Pixel(20, 10) == kRed);
        EXPECT_EQ(flipped, Pixel(29, 14) == kRed);
        EXPECT_NE(kRed, Pixel(20, 15));
        EXPECT_EQ(!flipped, Pixel(20, 39) == kRed);
        EXPECT_EQ(!flipped, Pixel(29, 35) == kRed);
        EXPECT_NE(kRed, Pixel(30, 39));
        Send<void>(view, Sel("removeFromSuperview"));
        Display();
    }
}
}
}
}
