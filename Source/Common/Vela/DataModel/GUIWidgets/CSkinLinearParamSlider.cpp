/*
 * Joins a parameter control, a state value, a drawer and two input handlers into one widget. The
 * drawer and the handlers take references to members declared before them, so the declaration
 * order matters. A size change of the course leads through the subscription to new pixel ranges
 * for both handlers.
 */
#include "Vela/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "Vela/Core/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace Vela::DataModel::GUIWidgets
{
CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_Graphics(m_Control, GetState())
    , m_MouseTarget(&CLightWidget::GetMouseTarget(), *this, m_PushableState, m_Control, m_Graphics)
    , m_KeyboardControl(&CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    // Called directly so that the drawer has its state and position before it is connected.
    m_Graphics.OnStateChanged();
    m_Graphics.OnPositionChanged();
    SetFocusOnHover(true);
    ConnectDrawer();
    // Subscribing does not compute a range, so the handlers keep their initial ones until the
    // course reports a size.
    m_PixelRangeSubscription.Subscribe(&m_Graphics.GetCourseDrawer().GetSizeChangedEvent(), &m_PixelRangeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectDrawer();
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_Graphics.GetCourseDrawer().SetHorizontal(horizontal);
    m_MouseTarget.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_MouseTarget.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::OnCourseSizeChanged()
{
    CMultiBitmapLinearDrawer const& course = m_Graphics.GetCourseDrawer();
    // A horizontal course 200 wide with margins of 10 and 15 gives 175; one 20 wide gives -5,
    // which becomes 0. The 64-bit type keeps the subtraction from overflowing.
    std::int64_t const extent = course.IsHorizontal() ? course.GetSize().GetWidth() : course.GetSize().GetHeight();
    // A negative range would drag backwards; without room for the margins nothing moves.
    std::int64_t const range = extent - course.GetMarginBefore() - course.GetMarginAfter();
    SetPixelRange(Core::SaturateToInt(std::max<std::int64_t>(range, 0)));
}
}
