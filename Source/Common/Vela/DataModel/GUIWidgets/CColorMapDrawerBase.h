#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CHSVColorRange.h"

#include <vector>

namespace Vela::DataModel::Controls
{
class IAxesViewer;
class IParamViewerConfig;
}

namespace Vela::DataModel::GUIWidgets
{
// What the surface and curve-over-time colour maps share: the HSV range between the low and high
// colours, the sample rate, the anti-alias flag kept for the skin, and how far zoomed
// axes extend beyond the drawer. The maps are opaque and hit everywhere. The colour, rate and
// anti-alias setters store a changed value without a redraw: the next samples use it.
// Thread: GUI.
class CColorMapDrawerBase : public Graphics::C2DGraphicsBase
{
public:
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    void SetLowColor(unsigned char red, unsigned char green, unsigned char blue);
    void SetHighColor(unsigned char red, unsigned char green, unsigned char blue);
    // Samples per pixel; NaN is ignored, 0 or below samples nothing.
    void SetSampleRate(float sampleRate);
    float GetSampleRate() const { return m_SampleRate; }
    // Drawing does not depend on it.
    void SetAntiAlias(bool antiAlias);
    bool GetAntiAlias() const { return m_AntiAlias; }
    // (zoom - 1) × the drawer's width for the x axis, × its height for the y axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fired when the extra pixels may have changed: a size or zoom change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsChangedEvent; }

    CColorMapDrawerBase(CColorMapDrawerBase const&) = delete;
    CColorMapDrawerBase& operator=(CColorMapDrawerBase const&) = delete;

protected:
    // The viewer and its two axes must outlive the drawer.
    CColorMapDrawerBase(Controls::IAxesViewer& viewer, Controls::IParamViewerConfig const& xAxis,
                        Controls::IParamViewerConfig const& yAxis);

    Graphics::CHSVColorRange const& GetColorRange() const { return m_ColorRange; }

private:
    void NotifyExtraPixelsChanged();

    Controls::IAxesViewer& m_Viewer;
    Controls::IParamViewerConfig const& m_XAxis;
    Controls::IParamViewerConfig const& m_YAxis;
    Graphics::CHSVColorRange m_ColorRange;
    Core::CEventProvider m_ExtraPixelsChangedEvent;
    float m_SampleRate = 1.0f;
    bool m_AntiAlias = false;
    Core::TCommand<CColorMapDrawerBase> m_ExtraPixelsCommand{&CColorMapDrawerBase::NotifyExtraPixelsChanged, this};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
