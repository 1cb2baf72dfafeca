/*
 * Steps through a parent view's subviews by index and hands out the widget behind each. First,
 * Last, Next and Previous go through MoveTo, which keeps the index with the widget found there. A
 * null widget ends the walk; from then on Next and Previous do nothing until First or Last starts
 * it again.
 */
#include "Vela/GUI/MacOSX/CWidgetIterator.h"

#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

#include <cstdint>

namespace Vela::GUI
{
namespace
{
std::int64_t CountSubviews(Platform::ObjC::Object* view)
{
    return OSXGUIUtils::SendNamed<std::int64_t>(
        OSXGUIUtils::SendNamed<Platform::ObjC::Object*>(view, Selectors::kSubviews), Selectors::kCount);
}
}

CWidgetIterator::CWidgetIterator(IWidget& parent)
    : m_Parent(parent)
{
}

void CWidgetIterator::Reset()
{
    m_Current = nullptr;
    m_Index = -1;
}

void CWidgetIterator::First()
{
    MoveTo(0);
}

void CWidgetIterator::Next()
{
    if (!IsEnd())
        MoveTo(m_Index + 1);
}

void CWidgetIterator::Last()
{
    // Without subviews this asks for index 0 - 1 = -1, which GetChildAt answers with null, so the
    // iterator is at its end.
    MoveTo(static_cast<int>(CountSubviews(m_Parent.GetNativeView()) - 1));
}

void CWidgetIterator::Previous()
{
    if (!IsEnd())
        MoveTo(m_Index - 1);
}

IWidget* CWidgetIterator::GetChildAt(int index) const
{
    Platform::ObjC::Object* const view = m_Parent.GetNativeView();
    if (view == nullptr || index < 0 || index >= CountSubviews(view))
        return nullptr;
    Platform::ObjC::Object* const subviews =
        OSXGUIUtils::SendNamed<Platform::ObjC::Object*>(view, Selectors::kSubviews);
    return CWidgetAdapter::GetWidgetForView(
        OSXGUIUtils::SendNamed<Platform::ObjC::Object*>(subviews, Selectors::kObjectAtIndex, std::int64_t(index)));
}

void CWidgetIterator::MoveTo(int index)
{
    m_Index = index;
    m_Current = GetChildAt(index);
}
}
