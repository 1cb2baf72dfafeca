/*
 * Joins a curve viewer, a drawer that reads it together with a clock, and a repeating timer into
 * one widget, whose constructor starts the timer last.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// At most about 20 timer calls a second.
int constexpr kRefreshPeriodMilliseconds = 50;
}

CGUICurveOverTimeColorMap::CGUICurveOverTimeColorMap(System::ITimerProvider& timerProvider,
                                                     Controls::CConstCurveObject& curve,
                                                     System::CPreciseCPUWatch const& clock)
    : m_Viewer(curve)
    , m_Drawer(m_Viewer, clock)
    , m_TimerProvider(timerProvider)
{
    SetBehaviorFlag(false);
    ConnectDrawer();
    m_TimerProvider.AddTimer(kRefreshPeriodMilliseconds, &m_TimerCommand);
}

CGUICurveOverTimeColorMap::~CGUICurveOverTimeColorMap()
{
    DisconnectDrawer();
    // The provider was given the address of a member, so it must let go before that member is
    // destroyed.
    m_TimerProvider.RemoveTimer(&m_TimerCommand, false);
}

Graphics::I2DGraphics* CGUICurveOverTimeColorMap::GetDrawer()
{
    return &m_Drawer;
}
}
