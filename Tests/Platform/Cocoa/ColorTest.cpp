/*
 * Checks that colours keep their components through creation, clamping and conversion between
 * named RGB spaces. Colours are made or fetched through the Cocoa functions, converted by sending
 * colorUsingColorSpaceName:, and read back one component at a time. The fixture keeps an
 * autorelease pool open around each test, so the tests release just the name strings that they
 * create.
 */
#include "AppKitTestViews.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An autorelease pool for the test's colours.
class ColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Cocoa::EnsureAppKit();
        // AppKit is set up first; the pool must exist before a test makes its first colour.
        m_Pool =
            Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
    }
    void TearDown() override { ReleaseObject(m_Pool); }

    Object* m_Pool = nullptr;
};

// The three channels of a colour, each from 0.0 to 1.0; alpha is read separately where a test
// needs it.
struct Components
{
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
};

Components GetComponents(Object* color)
{
    return {Send<double>(color, Sel("redComponent")), Send<double>(color, Sel("greenComponent")),
            Send<double>(color, Sel("blueComponent"))};
}

TEST_F(ColorTest, ACalibratedColourConvertsToBothRGBSpacesKeepingItsComponents)
{
    // These values are exact in binary floating point, so the checks below can ask for equality
    // without a tolerance.
    Object* const color = Platform::Cocoa::GetColorWithCalibratedRGB(0.25, 0.5, 0.75, 1.0);
    for (Object* const space : {Platform::Cocoa::NSCalibratedRGBColorSpace(), Platform::Cocoa::NSDeviceRGBColorSpace()})
    {
        SCOPED_TRACE(Send<char const*>(space, Sel("UTF8String")));
        // A name made elsewhere matches by its text.
        Object* const name = Platform::Cocoa::CreateString(Send<char const*>(space, Sel("UTF8String")));
        Object* const converted = Send<Object*>(color, Sel("colorUsingColorSpaceName:"), name);
        ReleaseObject(name);
        ASSERT_NE(nullptr, converted);
        Components const components = GetComponents(converted);
        EXPECT_EQ(0.25, components.m_Red);
        EXPECT_EQ(0.5, components.m_Green);
        EXPECT_EQ(0.75, components.m_Blue);
    }
    Object* const other = Platform::Cocoa::CreateString("NSCalibratedWhiteColorSpace");
    // A space that is not supported, or no name at all, gives null instead of an unconverted
    // colour, so callers must check the result.
    EXPECT_EQ(nullptr, Send<Object*>(color, Sel("colorUsingColorSpaceName:"), other));
    EXPECT_EQ(nullptr, Send<Object*>(color, Sel("colorUsingColorSpaceName:"), static_cast<Object*>(nullptr)));
    ReleaseObject(other);
}

TEST_F(ColorTest, EveryByteScaledIntoAColourComesBackFromItsComponent)
{
    // The framework scales bytes by the single-precision 1/255 and truncates the product by 255.
    double const scale = static_cast<double>(1.0F / 255.0F);
    for (int byte = 0; byte < 256; ++byte)
    {
        SCOPED_TRACE(byte);
        Object* const color = Platform::Cocoa::GetColorWithCalibratedRGB(byte * scale, 0.0, 0.0, 1.0);
        Object* const device =
            Send<Object*>(color, Sel("colorUsingColorSpaceName:"), Platform::Cocoa::NSDeviceRGBColorSpace());
        // Truncation makes this strict: a component even slightly too small would give the byte
        // below. The single-precision scale lies just above 1/255, so byte 1 comes back as about
        // 1.00000006 and truncates to 1. Byte 255 scales to just over 1.0, and clamping it to 1.0
        // still gives 255.
        EXPECT_EQ(byte, static_cast<int>(Send<double>(device, Sel("redComponent")) * 255.0));
    }
}

TEST_F(ColorTest, TextColoursAreBlackOnWhiteAndConvertible)
{
    struct Case
    {
        Object* m_Color;
        // The value expected of all three channels: 0.0 is black and 1.0 is white.
        double m_Value;
    };
    Case const cases[] = {{Platform::Cocoa::GetTextColor(), 0.0}, {Platform::Cocoa::GetTextBackgroundColor(), 1.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        Object* const converted =
            Send<Object*>(c.m_Color, Sel("colorUsingColorSpaceName:"), Platform::Cocoa::NSCalibratedRGBColorSpace());
        ASSERT_NE(nullptr, converted);
        Components const components = GetComponents(converted);
        EXPECT_EQ(c.m_Value, components.m_Red);
        EXPECT_EQ(c.m_Value, components.m_Green);
        EXPECT_EQ(c.m_Value, components.m_Blue);
    }
}

TEST_F(ColorTest, ComponentsOutsideTheRangeAreClamped)
{
    // One call covers each way out of the range: 1.5 falls to 1.0, -0.5 rises to 0.0, and an alpha
    // of 2.0 becomes 1.0. NaN compares false with both limits, so it needs care of its own to end
    // up as 0.0.
    Object* const color = Platform::Cocoa::GetColorWithCalibratedRGB(1.5, -0.5, std::nan(""), 2.0);
    Components const components = GetComponents(color);
    EXPECT_EQ(1.0, components.m_Red);
    EXPECT_EQ(0.0, components.m_Green);
    EXPECT_EQ(0.0, components.m_Blue);
    EXPECT_EQ(1.0, Send<double>(color, Sel("alphaComponent")));
}
}
}
}
