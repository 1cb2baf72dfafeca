#pragma once

#include "Vela/Core/C2DFloatPoint.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"

#include <vector>

namespace Vela::DataModel::Controls
{
class CCurveViewer;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of XY curves: one curve against another, the x curve's value giving the
// horizontal and the y curve's the vertical coordinate, sampled at a fixed number of positions
// of a common parameter from 0 to 1 (a Lissajous figure, a phase scope). The XY curves viewer
// owns it and the two viewers it borrows.
// Thread: GUI.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle : int
    {
        kDots = 0,
        kCurve = 1,
    };

    // Redraws when either viewer's view changes; both must outlive the drawer.
    CXYCurvesGraphics(Controls::CCurveViewer& xViewer, Controls::CCurveViewer& yViewer);
    CXYCurvesGraphics(CXYCurvesGraphics const&) = delete;
    CXYCurvesGraphics& operator=(CXYCurvesGraphics const&) = delete;

    // The whole figure as dots or one polyline; the region is not used. At most kMaxGraphSteps
    // positions; the point buffers grow to the largest count drawn and stay, so that redraws
    // allocate nothing.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // True everywhere.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The setters redraw the whole drawer when the value changes. Pen styles are handed to the
    // surface as they are.
    void SetColor(Graphics::CRGBColor const& color);
    void SetPenStyle(int style);
    void SetGraphStyle(EGraphStyle style);
    EGraphStyle GetGraphStyle() const { return m_GraphStyle; }
    // Fractional coordinates, anti-aliased by the surface.
    void SetAntiAlias(bool antiAlias);
    bool GetAntiAlias() const { return m_AntiAlias; }
    // Fewer than 2 draws nothing.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_PositionsCount; }
    // (zoom - 1) × the drawer's width, the zoom of the x viewer's y axis, which maps the
    // x curve's values to columns; and the same for the height and the y viewer.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fired on size changes and on zoom changes of either viewer's axes.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsChangedEvent; }

private:
    Controls::CCurveViewer& m_XViewer;
    Controls::CCurveViewer& m_YViewer;
    Graphics::CRGBColor m_Color;
    int m_PenStyle = 0;
    EGraphStyle m_GraphStyle = kDots;
    Core::CEventProvider m_ExtraPixelsChangedEvent;
    bool m_AntiAlias = false;
    int m_PositionsCount = 1024;
    std::vector<Core::C2DPoint> m_Points;
    std::vector<Core::C2DFloatPoint> m_FloatPoints;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand{&Core::CEventProvider::OnNotify,
                                                              &m_ExtraPixelsChangedEvent};
    Core::TCommand<CXYCurvesGraphics> m_InvalidateCommand{&CXYCurvesGraphics::Invalidate, this};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
