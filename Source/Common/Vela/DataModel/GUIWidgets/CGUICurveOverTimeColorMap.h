#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::GUIWidgets
{
// The curve-over-time colour map widget of skins: the recent history of a curve scrolling like
// a spectrogram. It owns the curve viewer, the drawer and the drawer's timer, which it
// registers with the given provider for its lifetime; it ignores the mouse.
// Thread: GUI. The timer provider must run its commands on the GUI thread, which draws: the
// drawer's history is shared without a lock.
class CGUICurveOverTimeColorMap : public GUI::CLightWidget
{
public:
    // Steps the drawer every 50 ms. The provider and the curve must outlive the widget, or the
    // curve be replaced through the viewer first; tests give the drawer a clock of their own.
    CGUICurveOverTimeColorMap(System::ITimerProvider& timerProvider, Controls::CConstCurveObject& curve,
                              System::CPreciseCPUWatch const& clock = System::CPreciseCPUWatch());
    ~CGUICurveOverTimeColorMap() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGUICurveOverTimeColorMapDrawer& GetColorMapDrawer() { return m_Drawer; }

private:
    Controls::CCurveViewer m_Viewer;
    CGUICurveOverTimeColorMapDrawer m_Drawer;
    System::ITimerProvider& m_TimerProvider;
    Core::TCommand<CGUICurveOverTimeColorMapDrawer> m_TimerCommand{&CGUICurveOverTimeColorMapDrawer::OnTimer,
                                                                   &m_Drawer};
};
}
