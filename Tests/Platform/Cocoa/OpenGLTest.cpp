/*
 * Checks that a window system without OpenGL answers nil for a pixel format and for a context, and
 * that no context is then current.
 */
#include "Platform/Cocoa/OpenGL.h"

#include "AppKitTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(OpenGLTest, WithoutOpenGLInTheWindowSystemPixelFormatsAndContextsAreNil)
{
    GetTestWindowSystem();
    // Keys with their values in line, here a depth size of 24, ended by 0.
    std::uint32_t const attributes[] = {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 24, 0};
    Object* const format = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSOpenGLPixelFormat")),
                                         Sel("initWithAttributes:"), static_cast<void const*>(attributes));
    EXPECT_EQ(nullptr, format);
    // The format passed on is the nil from above.
    Object* const context = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSOpenGLContext")),
                                          Sel("initWithFormat:shareContext:"), format, static_cast<Object*>(nullptr));
    EXPECT_EQ(nullptr, context);
    // Has to work with no context current.
    ClearCurrentOpenGLContext();
    EXPECT_EQ(nullptr, GetCurrentOpenGLContext());
}
}
}
}
