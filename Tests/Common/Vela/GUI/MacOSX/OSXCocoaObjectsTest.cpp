/*
 * Checks the cast that decides whether an Objective-C object can be used as a font. It hands back
 * the same pointer for a font object and null for a string or nil, and fonts made by the graphics
 * layer pass through unchanged. The tests release by hand the references they own.
 */
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include "Platform/Cocoa/Font.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Graphics/Font.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontDescription.h"
#include "Vela/Graphics/NativeFonts.h"
#include "Vela/Graphics/NativeImage.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::ObjC::Object;

TEST(OSXCocoaObjectsTest, CastingToAFontKeepsFontObjectsOnly)
{
    Platform::Graphics::CNativeFont* const font = Platform::Graphics::CreateSystemUIFont();
    Object* const fontObject = Platform::Cocoa::CreateFontObject(font);
    // The font object is still used after this release, so it must keep what it needs of the
    // native font by itself.
    Platform::Graphics::Release(font);
    Object* const text = Platform::Cocoa::CreateString("DejaVu Sans");
    struct Case
    {
        char const* name;
        Object* object;
        Object* cast;
    };
    Case const cases[] = {{"font", fontObject, fontObject}, {"string", text, nullptr}, {"nil", nullptr, nullptr}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cast, OSXGUIUtils::CastToFont(c.object));
    }
    for (Object* held : {fontObject, text})
        Platform::ObjC::Send<void>(held, Platform::ObjC::RegisterSelector("release"));
}

// The framework's native font is the object that native controls take with setFont:.
TEST(OSXCocoaObjectsTest, TheFrameworksNativeFontsAreFontObjects)
{
    Graphics::CFontDescription description;
    description.SetName("DejaVu Sans");
    description.SetHeight(16);
    Graphics::CFont const font(description);
    Object* const native = font.GetNativeFont();
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(native, OSXGUIUtils::CastToFont(native));
    // A height of 16 comes out as 12 points, three quarters of it.
    EXPECT_EQ(12.0, Platform::ObjC::Send<double>(native, Platform::ObjC::RegisterSelector("pointSize")));
    Object* const system = Graphics::GetSystemUIFont();
    EXPECT_EQ(system, OSXGUIUtils::CastToFont(system));
    // This font comes with a reference for the caller to drop, while the one from GetNativeFont
    // stays with its CFont.
    Graphics::SafeCFRelease(system);
}
}
}
}
