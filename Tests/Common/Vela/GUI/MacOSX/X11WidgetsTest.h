#pragma once

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/Graphics/CRGBColor.h"

#include <cstdint>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace Vela::GUI::Testing
{
using Graphics::CRGBColor;
using OSXGUIUtils::SendNamed;
using Platform::Cocoa::Testing::RunUntilTrue;
using Platform::ObjC::Object;

// The test host's pixels, 0xRRGGBB.
std::uint32_t constexpr kRed = 0xFF0000U;
std::uint32_t constexpr kGreen = 0x00FF00U;
std::uint32_t constexpr kBlue = 0x0000FFU;
std::uint32_t constexpr kYellow = 0xFFFF00U;
// The test host's parent window where nothing of ours lies.
std::uint32_t constexpr kHostGrey = 0x404040U;

// An editor open in the test host's parent window for the framework's widgets and windows, with
// the autorelease pool that their messages fill.
class X11WidgetsTest : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};
}
