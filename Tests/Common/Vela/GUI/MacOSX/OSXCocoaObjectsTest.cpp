#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Graphics/Font.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
using Platform::ObjC::Object;

TEST(OSXCocoaObjectsTest, CastingToAFontKeepsFontObjectsOnly)
{
    Platform::Graphics::CNativeFont* const font = Platform::Graphics::CreateSystemUIFont();
    Object* const fontObject = Platform::Cocoa::CreateFontObject(font);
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
}
}
