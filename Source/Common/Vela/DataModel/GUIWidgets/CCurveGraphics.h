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
// The drawer of a curve graph: the curve sampled through its viewer and drawn as a line or as
// bars from the y axis's default value, horizontally or vertically, on whole pixels or
// anti-aliased. A stepped x axis gives one sample per step, a continuous one sample-rate
// samples per pixel. Values outside the y range run off the area. The curve viewer widget owns
// it and the viewer it borrows.
// Thread: GUI.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    // 0 draws a line, any other value bars.
    enum EGraphStyle : int
    {
        kLineGraph = 0,
        kBarGraph = 1,
    };

    // Redraws when the viewer's view changes; the viewer must outlive the drawer.
    explicit CCurveGraphics(Controls::CCurveViewer& viewer);
    CCurveGraphics(CCurveGraphics const&) = delete;
    CCurveGraphics& operator=(CCurveGraphics const&) = delete;

    // The whole curve; the region is not used. The point buffers grow to the largest count
    // drawn and stay, so that redraws allocate nothing.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // Within 2 pixels of the line, across the curve's axis; between the curve and the base for
    // bars.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The setters redraw the whole drawer when the value changes.
    void SetColor(Graphics::CRGBColor const& color);
    // Handed to the surface as it is.
    void SetPenStyle(int style);
    void SetGraphStyle(int style);
    void SetAntiAlias(bool antiAlias);
    bool IsAntiAlias() const { return m_AntiAlias; }
    // Samples per pixel along a continuous x axis; NaN is ignored, 0 or below draws nothing.
    void SetSampleRate(float sampleRate);
    float GetSampleRate() const { return m_SampleRate; }
    // (zoom - 1) × the drawer's width for the x axis, × its height for the y axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fired when the extra pixels may have changed: a size or zoom change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsChangedEvent; }

private:
    // The samples of one draw along the curve's axis: their count and spacing in pixels.
    struct CSampling
    {
        int m_Count = 0;
        double m_HorizontalSpacing = 0.0;
        double m_VerticalSpacing = 0.0;
    };

    bool GetSampling(CSampling& sampling) const;
    double GetCurvePosition(double xPosition) const;
    void DrawLine(Graphics::IDrawSurface& surface, int count, double spacing);
    void DrawSmoothLine(Graphics::IDrawSurface& surface, int count, double spacing);
    void DrawBars(Graphics::IDrawSurface& surface, double spacing);
    void DrawSmoothBars(Graphics::IDrawSurface& surface, double spacing);

    Controls::CCurveViewer& m_Viewer;
    Graphics::CRGBColor m_Color;
    int m_PenStyle = 0;
    int m_GraphStyle = kLineGraph;
    Core::CEventProvider m_ExtraPixelsChangedEvent;
    float m_SampleRate = 1.0f;
    bool m_AntiAlias = false;
    std::vector<Core::C2DPoint> m_Points;
    std::vector<Core::C2DFloatPoint> m_FloatPoints;
    Core::TCommand<CCurveGraphics> m_InvalidateCommand{&CCurveGraphics::Invalidate, this};
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand{&Core::CEventProvider::OnNotify,
                                                              &m_ExtraPixelsChangedEvent};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
