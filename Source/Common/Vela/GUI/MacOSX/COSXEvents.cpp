/*
 * Turns Cocoa's mouse, wheel and key values into the numbers that portable handlers read. A getter
 * fetches the NSEvent through the wrapped native event and asks it at the time of the call, so the
 * native event has to outlive its wrapper. Held mouse buttons are the exception: they are fixed at
 * construction from the flags passed in. Modifier tests all go through one shared helper.
 */
#include "Vela/GUI/MacOSX/COSXEvents.h"

#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <cstdint>

namespace Vela::GUI::Private
{
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;
using Platform::ObjC::Object;
using Platform::ObjC::Point;

namespace
{
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kOtherButton = 2;
// IsAnyButtonDown asks the buttons up to this index, one past the three there are.
constexpr int kLastButtonAsked = 3;
}

COSXMouseEvent::COSXMouseEvent(INativeEvent* event, bool leftButtonDown, bool rightButtonDown, bool otherButtonDown)
    : m_Event(event)
    , m_RightButtonDown(rightButtonDown)
    , m_LeftButtonDown(leftButtonDown)
    , m_OtherButtonDown(otherButtonDown)
{
}

Vela::Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    Object* const event = m_Event->GetNSEvent();
    Object* const view = OSXGUIUtils::CastToView(m_Event->GetSender());
    if (event == nullptr || view == nullptr)
        return {};
    Point const inWindow = OSXGUIUtils::SendNamed<Point>(event, Selectors::kLocationInWindow);
    // A nil source view makes Cocoa read the point as window coordinates, which is what
    // locationInWindow gives.
    Point const inView =
        OSXGUIUtils::SendNamed<Point>(view, Selectors::kConvertPointFromView, inWindow, static_cast<Object*>(nullptr));
    return OSXGUIUtils::FromCocoaViewPoint(inView, view);
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
    return OSXGUIUtils::IsModifierDown(modifier, m_Event->GetNSEvent());
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    if (m_Event->GetNSEvent() == nullptr)
        return false;
    switch (button)
    {
    case kLeftButton:
        return m_LeftButtonDown;
    case kRightButton:
        return m_RightButtonDown;
    case kOtherButton:
        return m_OtherButtonDown;
    default:
        return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // Index 3 reaches the default case and adds nothing; without an NSEvent no index counts as
    // held.
    for (int button = 0; button <= kLastButtonAsked; ++button)
    {
        if (IsButtonDown(button))
            return true;
    }
    return false;
}

int COSXMouseWheelEvent::GetWheelDelta() const
{
    return OSXGUIUtils::TruncateToInt(OSXGUIUtils::SendNamed<double>(m_Event->GetNSEvent(), Selectors::kDeltaY));
}

bool COSXMouseWheelEvent::IsModifierDown(int modifier) const
{
    return OSXGUIUtils::IsModifierDown(modifier, m_Event->GetNSEvent());
}

int COSXKeyEvent::GetKeyCode() const
{
    return OSXGUIUtils::GetKeyCode(m_Event->GetNSEvent());
}

int COSXKeyEvent::GetCharacter() const
{
    Object* const characters = OSXGUIUtils::SendNamed<Object*>(m_Event->GetNSEvent(), Selectors::kCharacters);
    // Zero or several UTF-16 units, as from a dead key or composed text, have no single code.
    if (OSXGUIUtils::SendNamed<std::int64_t>(characters, Selectors::kLength) != 1)
        return -1;
    auto const character =
        OSXGUIUtils::SendNamed<std::uint16_t>(characters, Selectors::kCharacterAtIndex, std::int64_t{0});
    // Only the low byte survives, read as signed: 0xE9 gives -23, and 0x0141 gives 65, the same as
    // a plain A.
    return static_cast<signed char>(character & 0xFF);
}

bool COSXKeyEvent::IsModifierDown(int modifier) const
{
    return OSXGUIUtils::IsModifierDown(modifier, m_Event->GetNSEvent());
}

bool COSXModifierKeyEvent::IsModifierDown(int modifier) const
{
    // Asks m_Event directly, since this class's GetNativeEvent gives the empty event, whose
    // NSEvent is null.
    return OSXGUIUtils::IsModifierDown(modifier, m_Event->GetNSEvent());
}
}
