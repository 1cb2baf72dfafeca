/*
 * Checks that the Objective-C object made around a native font keeps that font alive through a
 * reference of its own, hands the same pointer back, and that null comes back wherever no font is
 * involved.
 */
#include "Platform/Cocoa/Font.h"

#include "AppKitTestViews.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Graphics/Font.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(FontTest, AFontObjectHoldsItsFaceUntilItGoes)
{
    Platform::Graphics::CNativeFont* const font = Platform::Graphics::CreateFont("DejaVu Sans", 11.0);
    int const live = Platform::Graphics::CountLiveFonts();
    Object* const object = CreateFontObject(font);
    // The test's own reference goes here, so an unchanged count shows that the object holds
    // another.
    Platform::Graphics::Release(font);
    EXPECT_EQ(live, Platform::Graphics::CountLiveFonts());
    EXPECT_EQ(font, GetWrappedFont(object));
    EXPECT_EQ(11.0, Send<double>(object, Sel("pointSize")));
    Object* const text = CreateString("DejaVu Sans");
    EXPECT_EQ(nullptr, GetWrappedFont(text));
    EXPECT_EQ(nullptr, GetWrappedFont(nullptr));
    EXPECT_EQ(nullptr, CreateFontObject(nullptr));
    ReleaseObject(text);
    ReleaseObject(object);
    EXPECT_EQ(live - 1, Platform::Graphics::CountLiveFonts());
}
}
}
}
